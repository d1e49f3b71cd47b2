// genetics/f0/geno_f0_fuzzy.h - Geno_f0Fuzzy, the genetic operators of the fuzzy controller in an f0 genotype.
//
// Works on the first "Fuzzy" neuron of an f0 (ball-and-stick) genotype: its
// sets "fs" and rules "fr" (formats in model/fuzzy_controller_text.h) are
// checked, repaired, mutated (sets, rules, and conditions or conclusions of
// rules added and removed) and crossed; the rest of the genotype is only
// rewritten in the Model's own f0 form. GenMan does not offer this set: an
// application makes and calls it directly.
//
// Mutation and crossover read the texts with the controller's own readers and
// refuse (GENOPER_OPFAIL) a controller whose indexes do not fit its inputs,
// outputs or sets: such a genotype needs validate first.
#pragma once

#include "genetics/geno_operators.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Geno_f0Fuzzy : public GenoOperators {
 public:
  enum Method { FUZZY_ADD_SET, FUZZY_REMOVE_SET, FUZZY_ADD_RULE, FUZZY_REMOVE_RULE, FUZZY_ADD_PAIR, FUZZY_REMOVE_PAIR,
                FUZZY_METHOD_COUNT };
  static constexpr int kMutationAttempts = 10;

  struct Pair {
    int index, set;
    bool operator==(const Pair& o) const { return index == o.index && set == o.set; }
  };
  struct Rule {
    std::vector<Pair> inputs, outputs;
  };
  using Set = std::array<double, 4>;

  Geno_f0Fuzzy();

  // 1 no usable controller, 2 empty texts or counts below 1, else the
  // position after the first faulty piece of fs (or of fr, after fs's length).
  int checkValidity(const char* geno, const char* genoname) override;
  // Repairs the controller's texts; always 0 (a genotype without a usable controller stays).
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  // Changes only g1: its controller gets the combined sets and rules.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override;

  // The check (repair false) or the repair (true) of the text.
  int checkFuzzy(char*& geno, bool repair);

  // --- Shared steps (set indexes as in the rules) ---
  static void makeRandomSet(Set& set);
  // Each number clamped into [-1, 1], then sorted ascending.
  static void sortSet(Set& set);
  // The set nearest by the sum of absolute differences (first on ties; never one 10 or more away); -1 when none.
  static int findNearestSet(const Set& set, const std::vector<Set>& sets);
  // Set indexes s below map's size become map[s].
  static void renumberRuleSets(std::vector<Rule>& rules, const std::vector<int>& map);
  // Drops the sets no rule uses, lowering the indexes of the others in map
  // (map[s] is the new index of old set s). True when some set was dropped.
  static bool dropUnusedSets(std::vector<Set>& sets, std::vector<std::string>* pieces, const std::vector<Rule>& rules,
                             std::vector<int>& map);
  // Keeps only the first pair of each index within each part of a rule.
  static void dropRepeatedIndexes(std::vector<Rule>& rules);
  // Drops a rule when an earlier one has as many conditions, all among its own.
  static void dropDuplicateRules(std::vector<Rule>& rules);
  // map[a + j] := i for every set j of b equal to a set i of a.
  static void markDuplicateSets(const std::vector<Set>& a, const std::vector<Set>& b, std::vector<int>& map);

  // --- Texts ---
  static std::string rulesText(const std::vector<Rule>& rules);
  static std::string setText(const Set& set);  // "%.4lf;" per number
  // Reads the rules (nr of them, set indexes below ns); false when the text does not read.
  static bool readRules(const char* fr, int ns, int nr, std::vector<Rule>& rules);

  // Settings (table "Genetics: f0-fuzzy").
  int32_t maxSets = 50;
  int32_t maxRules = 100;
  double probs[FUZZY_METHOD_COUNT] = {0.01, 0.0112, 0.01, 0.0222, 0.005, 0.005};

 private:
  struct Draft;
  bool mutateOnce(Draft& d, int kind);
};
