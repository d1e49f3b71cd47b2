// genetics/fL/geno_fl.h - Geno_fL, the genetic operators of the parametric L-system encoding fL.
//
// Every operation parses the genotype into an fL_Builder, works on its words,
// rules and sequences (lists, no recursion) and writes it back with toString.
// checkValidity and validate also develop it (within the builder's growth cap)
// and capture every message of that work. Crossover copies rules between the
// parents, translating their words into the receiver's vocabulary; the seven
// mutations add, define, change and delete words, add rules and conditions,
// and change the development time. Settings: the table "Genetics: fL".
#pragma once

#include "genetics/geno_operators.h"
#include "genetics/fL/fl_builder.h"
#include <memory>
#include <string>
#include <unordered_map>

class Geno_fL : public GenoOperators {
 public:
  // Mutation methods, in weight order. ORDER FL_METHODS
  enum Method { ADDITION, WORD_DEFINITION, RULE_ADDITION, RULE_CONDITION, CHANGE_WORD, CHANGE_ITERATIONS, DELETION };
  static constexpr int kMethodCount = 7;
  // Kinds of added words. ORDER FL_ADDITIONS
  enum Addition { ADD_STICK, ADD_NEURON, ADD_CONNECTION, ADD_ROTATION, ADD_OTHER, ADD_BRANCH };
  static constexpr int kAdditionCount = 6;

  Geno_fL();

  // 0 valid; the parse result (1 or 1 + a line start); -1 without a stick, when
  // development fails or the Model is not valid.
  int checkValidity(const char* geno, const char* genoname) override;
  // Rewrites a genotype whose development stopped early into its developed
  // state at the time it reached; results as checkValidity.
  int validate(char*& geno, const char* genoname) override;
  // One random edit; -1 when the text does not parse (text unchanged).
  int mutate(char*& geno, float& chg, int& method) override;
  // Copies one to three rules of each parent into the other; -1 when a parent does not parse.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "i:axiom=\"S()\", time=0, maxwords=300"; }
  uint32_t style(const char* geno, int pos) override;

  // Appends count rules drawn from source (new rules: no condition, lowest priority) to destination.
  void transferRules(fL_Builder& source, fL_Builder& destination, int count);
  using Translation = std::unordered_map<std::string, SString>;
  // A new occurrence in destination's vocabulary for w (defining a word there when needed).
  std::unique_ptr<fL_Word> translateWord(fL_Builder& destination, const fL_Word& w, Translation& map);

  // --- Settings (table "Genetics: fL") ---
  double mutationWeights[kMethodCount] = {};
  double axiomWeight = 0, ruleWeight = 0;
  double formulaWeight = 0, nameWeight = 0;
  double additionWeights[kAdditionCount] = {};
  double iterationStep = 0;
  int32_t maxDefinedWords = 0;

 private:
  // Mutation helpers (geno_fl_mutations.cpp).
  fL_Builder::Sequence& getRandomSequence(fL_Builder& builder, int& variables, int& rule);
  const fL_Word* getAdditionWord(fL_Builder& builder, int kind);
  // Inserts a new occurrence of definition before position; returns 1.
  int addWord(fL_Builder::Sequence& sequence, const fL_Word& definition, size_t position);
  static void deleteBranch(fL_Builder::Sequence& sequence, size_t bracket);
  int pickAddition(int kinds);
  void mutateAddition(fL_Builder& builder);
  void mutateWordDefinition(fL_Builder& builder);
  void mutateRuleAddition(fL_Builder& builder);
  void mutateRuleCondition(fL_Builder& builder);
  void mutateChangeWord(fL_Builder& builder);
  void mutateIterations(fL_Builder& builder);
  void mutateDeletion(fL_Builder& builder);
};
