// fuzz/genetics/fl_math_evaluation_fuzz.cpp - the formula evaluator: reading, evaluating and writing any text.
//
// The first byte gives the variable count (0 to 3), their values and the
// random seed; the rest is the formula. A formula that is written reads back
// into the same postfix sequence (when all its numbers are finite: infinities
// have no text that reads back), and a complete formula stays complete
// through random mutations.
#include "fuzz/fuzz_support.h"
#include "foundation/math/random_generator.h"
#include "genetics/fL/fl_math_evaluation.h"
#include <cmath>

namespace {

bool allFinite(const fL_MathEvaluation& formula) {
  for (const fL_MathEvaluation::Token* t : formula.getPostfix())
    if (t->kind == fL_MathEvaluation::Token::NUMBER && !std::isfinite(static_cast<const fL_MathEvaluation::Number*>(t)->value))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size < 1) return 0;
  int count = data[0] % 4;
  SString text = fuzzText(data + 1, size - 1, 1 << 14);
  fL_MathEvaluation formula(count);
  for (int i = -1; i < count; i++) formula.setVariableValue(i, (data[0] >> 2) * 0.5 - 8 + i);
  if (formula.convertString(text) != 0) return 0;
  double value = 0;
  if (formula.evaluateRPN(value) == 0 && formula.getPostfix().size() < 64) {
    fL_MathEvaluation mutant(count);
    mutant.copyPostfixFrom(formula);
    getRandomGenerator().setSeed(data[0]);
    for (int i = 0; i < 8; i++) {
      if (i == 4) mutant.addRandomCondition();
      mutant.mutate(i & 1, i & 2);
      if (mutant.evaluateRPN(value) != 0) __builtin_trap();
    }
  }
  SString infix;
  if (formula.RPNToInfix(infix) != 0 || !allFinite(formula)) return 0;
  fL_MathEvaluation again(count);
  if (again.convertString(infix) != 0 || again.RPNToText() != formula.RPNToText()) __builtin_trap();
  return 0;
}
