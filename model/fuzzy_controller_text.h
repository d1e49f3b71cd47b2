// model/fuzzy_controller_text.h - FuzzyControllerText, the readers of a fuzzy controller's sets and rules texts.
//
// A fuzzy controller (neuron class "Fuzzy") keeps its trapezoid sets in "fs"
// as numbers separated by ';' (four per set: a <= b <= c <= d) and its rules
// in "fr" as "input;set;...:output;set;.../" per rule. The neuron that runs
// the controller and the genetic operators that change it both read these
// texts, so the readers live below both.
#pragma once

#include <cstdint>
#include <vector>

class Model;
class Neuro;

class FuzzyControllerText {
 public:
  // Largest index read from a rules text; longer digit runs saturate here.
  static constexpr int32_t kMaxIndex = 1000000000;

  // The first 4 * ns numbers of fs into sets (resized to 4 * ns); each piece
  // is read as strtod reads it. 0; -1 fewer numbers; -2 a set out of order.
  static int parseFuzzySets(const char* fs, std::vector<double>& sets, int ns);
  // Pair counts of every part into sizes (2 * nr: inputs and outputs of each
  // rule). 0; -1 a character other than digits and ";:/"; -2 more than 2 * nr
  // parts; -5 fewer.
  static int parseRuleSizes(const char* fr, std::vector<int32_t>& sizes, int nr);
  // The pairs of every rule (index and set alternating, inputs first) into
  // rules, shaped by sizes. 0; -4 separators out of order or a foreign
  // character; -5 a rule count other than nr; -1 a set index not below ns.
  // highestOutput is the largest output index met (-1 without any).
  static int parseRules(const char* fr, const std::vector<int32_t>& sizes, std::vector<std::vector<int32_t>>& rules,
                        int ns, int nr, int& highestOutput);
  // Inputs of the Model's Neuros that read the Neuro (twice when read twice).
  static int countOutputs(const Model& model, const Neuro* neuro);
  // Pairs of one part of a rule: (';' count + 2) / 2.
  static int pairCount(int semicolons) { return (semicolons + 2) / 2; }
};
