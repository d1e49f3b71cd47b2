// genetics/f8/geno_f8.h - Geno_f8, the genetic operators of the f8 L-system of productions.
//
// Fifteen mutation kinds, drawn by relative weight: ten build the L-system,
// change one thing and write it back (f8_lsystem_mutations.cpp), five edit
// the text line by line (f8_text_mutations.cpp). A mutant is kept only when
// it is longer than 15 characters and converts, through this object's own
// converter, into a valid f1 genotype. Crossover transplants rule lists of
// same-named productions from the second parent into the first
// (f8_crossover.cpp). Checking and repairing keep the base behaviour: the
// genetics core judges f8 genotypes by converting them.
//
// Each kind returns the result text and sets a change fraction: -1 when the
// kind cannot be applied (the result is then the input), else the share of
// the input that changed. Texts that do not read, and expressions that cannot
// be evaluated, count as not applicable.
#pragma once

#include "genetics/f8/f8_production_header.h"
#include "genetics/f8/geno_conv_f81.h"
#include "genetics/geno_operators.h"
#include <vector>

class Geno_f8 : public GenoOperators {
 public:
  static constexpr int kKindCount = 15;
  // ORDER F8KINDS: the fields of "Genetics: f8" and the method numbers of mutate.
  enum Kind {
    CHANGE_BEGINNING_ARG, CHANGE_ARGUMENT, DELETE_COMMAND, INSERT_COMMANDS, ENCAPSULATE_COMMANDS,
    CHANGE_CONDITION_SIGN, ADD_PARAMETER, ADD_CONDITION, ADD_SUBPRODUCTION, CHANGE_ITERATION_NUMBER,
    DELETE_PARAMETER, DELETE_CONDITION, ADD_LOOP, DELETE_LOOP, DELETE_PRODUCTION,
  };

  Geno_f8();

  int mutate(char*& geno, float& chg, int& method) override;
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "1\n---\nP0\nP0():X\n"; }
  // Bold black for X and the branch letters (and the end), bold red ':', red '|', else plain black.
  uint32_t style(const char* geno, int pos) override;

  // 0 when the text converts into a valid f1 genotype, else 1.
  int checkGenotype(const SString& text);
  // Kinds 0 to 13 without the validity test; any other kind gives "".
  SString applyMutation(const SString& text, int kind);
  // One kind by number, 0 to 14.
  SString applyKind(const SString& text, int kind, float& chg);

  // --- Kinds on the L-system ---
  SString changeArgument(const SString& text, float& chg);
  SString deleteCommand(const SString& text, float& chg);
  SString insertCommands(const SString& text, float& chg);
  SString encapsulateCommands(const SString& text, float& chg);
  SString changeConditionSign(const SString& text, float& chg);
  SString addParameter(const SString& text, float& chg);
  SString changeIterationNumber(const SString& text, float& chg);
  SString deleteParameter(const SString& text, float& chg);
  SString deleteCondition(const SString& text, float& chg);
  SString deleteProduction(const SString& text, float& chg);
  // One of the five other relation codes, uniformly.
  static int32_t otherRelation(int32_t relation);

  // --- Kinds on the text ---
  SString changeBeginningArg(const SString& text, float& chg);
  SString addCondition(const SString& text, float& chg);
  SString addSubproduction(const SString& text, float& chg);
  // Both give the text with every line ended, change 0.
  SString addLoop(const SString& text, float& chg);
  SString deleteLoop(const SString& text, float& chg) { return addLoop(text, chg); }

  // --- Text operations ---
  // The definition lines after the start line that hold both '(' and ')'.
  static std::vector<f8_ProductionHeader> readProductionHeaders(const SString& text);
  // Lines after the start line; further "---" lines and the line after each are not counted.
  static int countProductionLines(const SString& text);
  static bool hasHeaderNamed(const std::vector<f8_ProductionHeader>& headers, const SString& name);
  static bool hasText(const std::vector<SString>& texts, const SString& text);
  // "==" <-> "!=", ">" -> "<=", "<" -> ">=", ">=" -> "<", "<=" -> ">", anything else "<".
  static SString oppositeRelation(const SString& relation);
  // Without blanks and without every 'P' up to and including the next ')'.
  static SString stripProductionCalls(const SString& text);
  // Every call of name after the head gets one more argument, 0.0.
  static SString addCallArgument(const SString& line, const SString& name);
  // Every call of name after the head loses its argument at position (0-based).
  static SString removeCallArgument(const SString& line, const SString& name, int position);
  // Keeps the lines that fit the layout (a steps line, "10" when the text
  // begins with no number; beginning arguments; "---"; the start line;
  // definitions). Always GENOPER_OK.
  static int repairGenotype(char*& genotype);

  double probabilities[kKindCount] = {};  // relative weights, by kind

 private:
  GenoConv_f81 converter;
};
