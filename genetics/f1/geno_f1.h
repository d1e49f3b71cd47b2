// genetics/f1/geno_f1.h - Geno_f1, the genetic operators of the recursive encoding f1.
//
// Check, repair and mutation share f1_Reader: it lists text edits
// (sub-mutations) that ApplyMutations then applies. A mutation is one edit of
// one of nine kinds (sticks, branchings, commas, modifiers, neurons,
// connections, properties, weights, property values) chosen by the weights of
// the settings; an edit that inserts or deletes neurons is followed by a
// renumbering pass that keeps every relative neuron key on its neuron.
#pragma once

#include "genetics/f1/f1_reader.h"
#include "genetics/geno_operators.h"
#include <vector>

class Geno_f1 : public GenoOperators {
 public:
  // The settings table "Genetics: f1" is bound to settings.
  struct Settings {
    int32_t xo_propor = 1;
    double probabilities[f1_Reader::KIND_COUNT] = {};  // f1_smX .. f1_nmVal, by mutation kind
    SString mut_exmod;
  };

  Geno_f1();

  void setDefaults() override;
  int checkValidity(const char* geno, const char* genoname) override;
  // Always GENOPER_OK; a text the repair cannot fix stays invalid (rewritten).
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  // Two-point crossover; GENOPER_OPFAIL for a missing or empty parent.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "X"; }
  uint32_t style(const char* geno, int pos) override;
  float similarity(const char* g1, const char* g2) override;

  // Applies the active records (every record with all) in list order to text;
  // returns the number of characters changed. Overlapping or out-of-range
  // records are skipped with a message.
  static int ApplyMutations(SString& text, const std::vector<f1_SubMutation>& records, bool all);
  // Structural difference (0 same .. 1) of the stick counts of corresponding segments.
  static double StructSim(const char* g1, const char* g2);

  Geno_f1::Settings settings;

 private:
  // Chooses and activates one candidate (a matching pair for branchings); false when none.
  static bool activateCandidates(std::vector<f1_SubMutation>& candidates, int kind, const char* text);

  f1_Reader reader;
};
