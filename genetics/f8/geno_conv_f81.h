// genetics/f8/geno_conv_f81.h - GenoConv_f81, the converter of the f8 L-system of productions to f1.
//
// The text is read into an f8_LSystem, the start production (with the
// beginning arguments at its parameters' positions) is rewritten for the
// given number of steps, and the developed sequence is written as f1 text.
// Every failure gives the empty text: a text that does not read, a missing
// start production, a beginning argument that fits none of its parameters,
// an argument that cannot be evaluated, and results past the limits below or
// past f8conv_maxlen (f8_ConverterParams). No position map.
//
// Development stops early once no production is left in the sequence, since
// further steps change nothing; otherwise its cost is bounded by limits well
// above any f1 length that f8conv_maxlen (at most 10000) lets through.
#pragma once

#include "model/geno_converter.h"
#include <memory>
#include <vector>

class f8_LSystem;

class GenoConv_f81 : public GenoConverter {
 public:
  // Modules a developing sequence may hold; a step that makes more fails.
  static constexpr int kMaxSequenceLength = 100000;
  // Modules that all steps of one conversion may make together.
  static constexpr long kMaxDevelopmentWork = 2000000;

  GenoConv_f81();
  ~GenoConv_f81() override;
  GenoConv_f81(const GenoConv_f81&) = delete;
  GenoConv_f81& operator=(const GenoConv_f81&) = delete;

  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // The L-system of a text (calls of productions that no line defines
  // removed), or null when the text is rejected.
  static std::unique_ptr<f8_LSystem> buildLSystem(const SString& text);
  // True when the text reads; fills target when given, else only checks.
  static bool parseText(const SString& text, f8_LSystem* target);
  static bool checkSyntax(const SString& text) { return parseText(text, nullptr); }
  // The production names that the definition lines after the start line
  // declare: the text before the first '(' of each line beginning with 'P'.
  static std::vector<SString> collectProductionNames(const SString& text);
};

// The text without its blanks and tabs.
SString removeBlanks(const SString& text);
