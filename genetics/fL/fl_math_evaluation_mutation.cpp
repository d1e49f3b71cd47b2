// genetics/fL/fl_math_evaluation_mutation.cpp - fL_MathEvaluation: small random changes of a postfix formula.
//
// Each change works on the postfix sequence only: removing an operand with the
// operator right after it, or inserting an operand and an operator after a
// non-empty prefix, keeps a complete formula complete.
#include "genetics/fL/fl_math_evaluation.h"

#include "genetics/geno_operators.h"
#include "foundation/math/random_generator.h"

namespace {

// Makes one random edit to a formula held as postfix tokens, or appends a comparison to it. mutate
// draws the kind of edit, collects the positions where it can apply and changes one of them, with
// randomizeOperand and getRandomOperator supplying the new tokens. Numbers are allocated here and
// deleted when they leave the sequence, while pointers from getVariable and getOperator are simply
// dropped.
double fraction() { return getRandomGenerator().nextUnit(); }

bool isOperand(const fL_MathEvaluation::Token* t) { return t->kind != fL_MathEvaluation::Token::OPERATOR; }

}  // namespace

// Kind 2 leaves out the arithmetic operators, kind 1 takes only those, and other kinds draw from
// the whole list. This relies on the arithmetic operators coming first.
const fL_MathEvaluation::Operator* fL_MathEvaluation::getRandomOperator(int kind) {
  if (kind == 2) return &getOperator(kArithmeticCount + GenoOperators::randomIndex(kOperatorCount - kArithmeticCount));
  if (kind == 1) return &getOperator(GenoOperators::randomIndex(kArithmeticCount));
  return &getOperator(GenoOperators::randomIndex(kOperatorCount));
}

void fL_MathEvaluation::randomizeOperand(Token*& slot, bool allowTime) {
  int count = getVariableCount();
  if (GenoOperators::randomIndex(2) == 0 && count > 0) {
    if (slot && slot->kind == Token::NUMBER) delete slot;
    int k = GenoOperators::randomIndex(allowTime ? count + 1 : count);
    // With two variables and allowTime, k is 0, 1 or 2, and 2 becomes index -1, the time variable.
    slot = getVariable(k == count ? -1 : k);
    return;
  }
  if (slot && slot->kind == Token::NUMBER)
    static_cast<Number*>(slot)->value = fraction();
  else
    slot = new Number(fraction());
}

int fL_MathEvaluation::mutate(bool condition, bool allowTime) {
  int n = (int)postfix.size();
  if (n == 0) {
    postfix.push_back(new Number(fraction()));
    return -1;
  }
  // Insertion is offered only below seven tokens, which limits how far a formula can grow.
  int change = GenoOperators::randomIndex(n < 7 ? 4 : 3);
  std::vector<int> candidates;
  switch (change) {
    case 0:
      // In $0 2 * 1 + the pairs start at 1 and 3, and taking out 2 * leaves $0 1 +. A lone operand
      // has no such pair and stays, though 0 is still returned.
      for (int k = 0; k + 1 < n; k++)
        if (isOperand(postfix[(size_t)k]) && !isOperand(postfix[(size_t)k + 1])) candidates.push_back(k);
      if (!candidates.empty()) {
        int k = candidates[(size_t)GenoOperators::randomIndex((int)candidates.size())];
        if (postfix[(size_t)k]->kind == Token::NUMBER) delete postfix[(size_t)k];
        postfix.erase(postfix.begin() + k, postfix.begin() + k + 2);
      }
      return 0;
    case 1:
      for (int k = 0; k < n; k++)
        if (isOperand(postfix[(size_t)k])) candidates.push_back(k);
      if (!candidates.empty())
        randomizeOperand(postfix[(size_t)candidates[(size_t)GenoOperators::randomIndex((int)candidates.size())]],
                         allowTime);
      return 1;
    case 2:
      for (int k = 0; k < n; k++)
        if (!isOperand(postfix[(size_t)k])) candidates.push_back(k);
      if (!candidates.empty()) {
        size_t pick = (size_t)GenoOperators::randomIndex((int)candidates.size());
        // The last operator in postfix order gives the final result, so for a condition it is
        // drawn from the non-arithmetic ones.
        int kind = !condition ? 1 : pick + 1 == candidates.size() ? 2 : 0;
        postfix[(size_t)candidates[pick]] = const_cast<Operator*>(getRandomOperator(kind));
      }
      return 2;
    default: {
      Token* operand = nullptr;
      randomizeOperand(operand, allowTime);
      int p = GenoOperators::randomIndex(n - 1) + 1;
      int kind = !condition ? 1 : p == n - 1 ? 2 : 0;
      Token* op = const_cast<Operator*>(getRandomOperator(kind));
      postfix.insert(postfix.begin() + p, {operand, op});
      return 3;
    }
  }
}

void fL_MathEvaluation::addRandomCondition() {
  int count = getVariableCount();
  if (count == 0) return;
  bool joined = !postfix.empty();
  int i = GenoOperators::randomIndex(count);
  postfix.push_back(getVariable(i));
  if (GenoOperators::randomIndex(2) == 1 || count == 1) {
    postfix.push_back(new Number(fraction()));
  } else {
    int j = GenoOperators::randomIndex(count - 1);
    // Stepping over i keeps a variable from being compared with itself: with i = 1 of 3, a draw of
    // 0 stays 0 and a draw of 1 becomes 2.
    postfix.push_back(getVariable(j < i ? j : j + 1));
  }
  postfix.push_back(const_cast<Operator*>(&getOperator(kArithmeticCount + GenoOperators::randomIndex(kComparisonCount))));
  // Two complete formulas now stand side by side, so & has to follow to reduce them to one result.
  if (joined) postfix.push_back(const_cast<Operator*>(findOperator("&", 1)));
}
