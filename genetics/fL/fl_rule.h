// genetics/fL/fl_rule.h - fL_Rule, an "r:" line: a word that is rewritten into a sequence when a condition holds.
#pragma once

#include "genetics/fL/fl_element.h"
#include "genetics/fL/fl_word.h"
#include "genetics/fL/fl_math_evaluation.h"
#include "foundation/param/param_entry.h"
#include <memory>
#include <vector>

class fL_Rule : public fL_Element {
 public:
  fL_Rule(int begin, int end);
  ~fL_Rule() override;

  // Checks the predecessor, reads the condition and the successor; appends the rule to builder's rules.
  int processDefinition(fL_Builder& builder) override;
  // "r:pred=X, cond=$0<3.0, succ=X($0+1.0)\n", from the parsed parts.
  SString toString() override;
  // When w is an occurrence of the predecessor and the condition holds for
  // its parameter values at time t: appends the successor, bound to those
  // values, to out and returns 0. Otherwise 1, with out untouched.
  int applyRule(fL_Builder& builder, fL_Word& w, std::vector<std::unique_ptr<fL_Word>>& out, double t);
  // The fields of the table "r".
  static const ParamEntry* getTable();

  SString pred, cond, succ;
  std::unique_ptr<fL_Word> predecessor;
  std::unique_ptr<fL_MathEvaluation> condition;
  std::vector<std::unique_ptr<fL_Word>> successor;
};
