// genetics/geno_operators.h - GenoOperators, the genetic operators of one encoding, and the functions they share.
//
// Each encoding derives one operator class and overrides the operations it
// offers; the base answers GENOPER_NOOPER for the rest. GenMan owns one object
// per encoding and calls it.
//
// Genotype texts passed by reference are heap buffers made by newText and
// released by freeText, on both sides: an operation that replaces a text frees
// the old buffer and stores a new one; the caller frees the last one.
//
// The static functions keep no state; every random choice draws from the
// process-wide generator.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "model/model.h"
#include <cstdint>
#include <vector>

class Neuro;
class NeuroClass;
class ParamInterface;

enum GenoOperResult {
  GENOPER_OK = 0,
  GENOPER_OPFAIL = -1,
  GENOPER_NOOPER = -3,
};

// Style code of one genotype character: red bits 0-7, green 8-15, blue 16-23,
// underline bit 24, bold bit 25, italic bit 26, flag 8 bit 27. 0 is plain black.
enum GenoStyleBits : uint32_t {
  GENSTYLE_UNDERLINE = 1u << 24,
  GENSTYLE_BOLD = 1u << 25,
  GENSTYLE_ITALIC = 1u << 26,
  GENSTYLE_UNCLASSIFIED = 1u << 27,  // flag 8: in the alphabet but in no class; no writer shows it
};
constexpr uint32_t genStyleRGB(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

class GenoOperators {
 public:
  GenoOperators() = default;
  virtual ~GenoOperators() = default;
  GenoOperators(const GenoOperators&) = delete;
  GenoOperators& operator=(const GenoOperators&) = delete;

  // --- Operations (base: GENOPER_NOOPER) ---
  // Resets internal settings; called right after par's own defaults are set.
  virtual void setDefaults() {}
  // 0 when valid, else the 1-based position of the first faulty character (1 when unknown).
  virtual int checkValidity(const char* geno, const char* genoname);
  // Repairs as far as possible (the text may be replaced); 0 when done.
  virtual int validate(char*& geno, const char* genoname);
  // 0: geno replaced by a mutant, chg = fraction changed (0..1), method = the
  // mutation method used. GENOPER_OPFAIL when no mutant could be made.
  virtual int mutate(char*& geno, float& chg, int& method);
  // 0: g1 and g2 replaced by two children (an empty text: no child); chg1 and
  // chg2 = the fraction of each child that comes from the first parent.
  virtual int crossOver(char*& g1, char*& g2, float& chg1, float& chg2);
  // The simplest valid genotype (owned by the object), or null.
  virtual const char* getSimplest() { return nullptr; }
  // Style code of the character at pos.
  virtual uint32_t style(const char* geno, int pos);
  virtual float similarity(const char* g1, const char* g2);

  // --- Genotype buffers ---
  // A heap copy of text (null reads as "").
  static char* newText(const char* text);
  static void freeText(char* text);
  // Frees buffer and stores a heap copy of text in it.
  static void replaceText(char*& buffer, const char* text);

  // --- Random choices ---
  // int(U * n) for n > 0, else 0.
  static int randomIndex(int n);
  // Heads (true) with probability 1/2.
  static bool randomCoin();
  // Roulette wheel; -1 when no index qualifies (all weights 0).
  static int pickWeightedIndex(const double* weights, int count);
  // Uniform among the genactive classes supporting the shape type; null when none.
  static NeuroClass* getRandomNeuroClass(Model::ShapeType shapeType);
  static NeuroClass* getRandomNeuroClassWithOutput(Model::ShapeType shapeType);
  static NeuroClass* getRandomNeuroClassWithInput(Model::ShapeType shapeType);
  static NeuroClass* getRandomNeuroClassWithOutputNoInputs(Model::ShapeType shapeType);
  static int countActiveNeuroClasses(Model::ShapeType shapeType);
  // A uniform index among the entries taking inputs / giving an output; -1 when none.
  static int getRandomIndexWithInput(const std::vector<NeuroClass*>& classes);
  static int getRandomIndexWithOutput(const std::vector<NeuroClass*>& classes);
  // Position in s of a uniformly chosen character not in set; -1 when none.
  static int getRandomCharNotIn(const char* s, const char* set);

  // --- Mutation of numbers (type 'd' integer or 'f' real) ---
  // An integer always changes; a rounded real keeps 3 decimals.
  static double mutateValueGaussian(char type, bool round, double value, double deviation);
  // As mutateValueGaussian, reflected (and wrapped) into [min, max].
  static double mutateValueInRange(char type, bool round, double value, double min, double max,
                                   double deviation);
  // Deviation a tenth of the range.
  static double mutateValueInRangeDefault(char type, bool round, double value, double min, double max);
  static double getMutatedNeuronConnectionWeight(double weight);

  // --- Properties of field i ---
  // Range and default from the type text; true when it gave all three numbers.
  static bool getMinMaxDef(ParamInterface& p, int i, double& min, double& max, double& def);
  // A new value for a 'd' or 'f' field; false (out 0) for other types.
  static bool getMutatedProperty(ParamInterface& p, int i, double& out, double current);
  static bool mutateProperty(ParamInterface& p, int i);
  static bool mutatePropertyInRange(ParamInterface& p, int i);

  // --- Neuron properties: 0..99 general, 100 and up the class's own ---
  static constexpr int kClassPropertyBase = 100;
  static int selectRandomNeuronProperty(Neuro* n);
  // index -1 (connection weight) is deprecated and logs a warning.
  static double getMutatedNeuroClassProperty(double current, Neuro* n, int index);
  static bool mutateRandomNeuronProperty(Neuro* n);

  // --- Crossover mixing ---
  // a := x*a + (1-x)*b and b := x*b + (1-x)*a from the old values; sizes must match.
  static void linearMix(std::vector<double>& a, std::vector<double>& b, double x);
  static void linearMix(ParamInterface& p1, int i1, ParamInterface& p2, int i2, double x);

  // --- Names in genotype texts (the cursor moves past what matched) ---
  // The class (active or not) whose name is the longest prefix at the cursor; null when none.
  static NeuroClass* matchNeuroClassPrefix(const char*& cursor);
  // Index of the longest property id at the cursor (class properties 100 + j), -1 when none.
  // With alias: "/", "=" and "!" stand for "si", "in" and "fo".
  static int matchNeuroPropertyPrefix(const char*& cursor, NeuroClass* cls, bool alias);
  // The property id that a one-letter alias stands for ("/" "si", "=" "in", "!" "fo"), or null.
  static const char* neuroPropertyOfAlias(char c);
  static Neuro* findNeuroWithClass(Model* m, NeuroClass* cls);
  static bool canStartNeuroClassName(char c) { return (c >= 'A' && c <= 'Z') || c == '@' || c == '|' || c == '*'; }

  // --- Text ---
  static bool isWS(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  static void skipWS(const char*& cursor);
  static bool equalIgnoringWS(const char* a, const char* b);
  // Null also for c == 0.
  static const char* strchrNonzero(const char* text, char c);

  Param par;                                  // the encoding's settings table, bound by the subclass
  SString supported_format{"x"};
  SString name{"Default"};                    // operator-set name
  std::vector<SString> mutation_method_names; // by method number; empty: no names
};
