// tests/genetics/fL/fl_math_evaluation_mutation_test.cpp - tests of the formula mutations of fL_MathEvaluation.
#include "genetics/fL/fl_math_evaluation.h"

#include "foundation/math/random_generator.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using Token = fL_MathEvaluation::Token;

// The kind tag is what makes the static casts to Number in these tests valid, so check it before
// any cast.
bool isNumber(const Token* t) { return t->kind == Token::NUMBER; }

TEST(FLMathEvaluationMutation, EmptyFormulaGetsOneFraction) {
  for (uint32_t seed = 0; seed < 50; seed++) {
    getRandomGenerator().setSeed(seed);
    fL_MathEvaluation formula(2);
    // The two low bits of the seed run through all four flag combinations: seed 2 gives 0 and 2,
    // which means false and true. The result -1 belongs to the empty formula; a formula that
    // already has tokens gives 0 to 3 in the long walk below.
    ASSERT_EQ(formula.mutate(seed & 1, seed & 2), -1);
    ASSERT_EQ(formula.getPostfix().size(), 1u);
    ASSERT_TRUE(isNumber(formula.getPostfix()[0]));
    double value = static_cast<const fL_MathEvaluation::Number*>(formula.getPostfix()[0])->value;
    // The new constant lies in a half-open range: 0 may come up, 1 may not.
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1);
  }
}

// Seven tokens never grow; six can reach eight.
TEST(FLMathEvaluationMutation, InsertionOnlyBelowSevenTokens) {
  struct Case {
    const char* text;
    size_t tokens;
    bool canGrow;
  };
  // Tokens count operands and operators alike: "$0+$1*2-1" has four operands and three operators.
  // "1 2 3 4 5 6" has no operator at all, yet it is read, which gives a formula of exactly six
  // tokens.
  const Case cases[] = {{"$0+$1*2-1", 7, false}, {"1 2 3 4 5 6", 6, true}, {"$0+$1*2", 5, true}};
  for (const Case& c : cases) {
    bool grew = false;
    for (uint32_t seed = 0; seed < 200; seed++) {
      getRandomGenerator().setSeed(seed);
      fL_MathEvaluation formula(2);
      ASSERT_EQ(formula.convertString(c.text), 0);
      ASSERT_EQ(formula.getPostfix().size(), c.tokens);
      int result = formula.mutate(false, false);
      size_t size = formula.getPostfix().size();
      // An insertion adds two tokens at once, so six become eight although seven may not grow.
      // Result 3 goes with it.
      if (size > c.tokens) {
        grew = true;
        EXPECT_EQ(result, 3);
        EXPECT_EQ(size, c.tokens + 2);
      }
      EXPECT_LE(size, c.tokens + 2);
    }
    // This works both ways: a formula that may grow must do so for at least one of the 200 seeds,
    // and one of seven tokens for none.
    EXPECT_EQ(grew, c.canGrow) << c.text;
  }
}

// Long random walks: every step leaves a formula that evaluates and writes back.
TEST(FLMathEvaluationMutation, ValidFormulasStayValid) {
  for (int variables = 0; variables <= 3; variables++) {
    getRandomGenerator().setSeed(1000 + variables);
    fL_MathEvaluation formula(variables);
    // With no variables "$0" could not be read, so that walk starts from constants.
    ASSERT_EQ(formula.convertString(variables ? "$0>1" : "1>0.5"), 0);
    for (int step = 0; step < 3000; step++) {
      // The periods 3 and 2 differ, so six steps in a row meet all four combinations of the two
      // flags.
      bool condition = step % 3 != 0;
      bool allowTime = step % 2 == 0;
      int result = formula.mutate(condition, allowTime);
      ASSERT_GE(result, 0);
      ASSERT_LE(result, 3);
      if (step % 50 == 0) formula.addRandomCondition();
      double value = 0;
      ASSERT_EQ(formula.evaluateRPN(value), 0) << formula.RPNToText().c_str();
      SString infix;
      ASSERT_EQ(formula.RPNToInfix(infix), 0);
      // The infix text is read into a fresh formula and the postfix texts are compared, which
      // shows a missing or misplaced parenthesis that evaluation alone could miss.
      fL_MathEvaluation again(variables);
      ASSERT_EQ(again.convertString(infix), 0) << infix.c_str();
      ASSERT_EQ(again.RPNToText(), formula.RPNToText()) << infix.c_str();
    }
  }
}

TEST(FLMathEvaluationMutation, OperandsFollowTheVariablesAllowed) {
  for (uint32_t seed = 0; seed < 200; seed++) {
    getRandomGenerator().setSeed(seed);
    fL_MathEvaluation none(0);
    Token* slot = nullptr;
    // Time is allowed here, but without variables the operand still has to be a number.
    none.randomizeOperand(slot, true);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(isNumber(slot));
    delete slot;

    fL_MathEvaluation two(2);
    ASSERT_EQ(two.convertString("$0*$1+0.5"), 0);
    for (int i = 0; i < 20; i++) two.mutate(false, false);
    // A negative index means that "$t" is not in the text after twenty mutations with time
    // forbidden.
    EXPECT_LT(two.RPNToText().indexOf("$t"), 0) << two.RPNToText().c_str();
  }
  // With time allowed, "$t" comes up.
  bool sawTime = false;
  for (uint32_t seed = 0; seed < 200 && !sawTime; seed++) {
    getRandomGenerator().setSeed(seed);
    fL_MathEvaluation one(1);
    Token* slot = nullptr;
    one.randomizeOperand(slot, true);
    // Index -1 stands for time, the variable written as "$t".
    sawTime = slot->kind == Token::VARIABLE && static_cast<fL_MathEvaluation::Variable*>(slot)->index == -1;
    // Only a number is deleted by the test; a variable token is left alone.
    if (isNumber(slot)) delete slot;
  }
  EXPECT_TRUE(sawTime);
}

TEST(FLMathEvaluationMutation, RandomConditions) {
  for (uint32_t seed = 0; seed < 100; seed++) {
    getRandomGenerator().setSeed(seed);
    fL_MathEvaluation one(1);
    one.addRandomCondition();
    const auto& postfix = one.getPostfix();
    ASSERT_EQ(postfix.size(), 3u);
    EXPECT_EQ(postfix[0]->toString(), "$0");
    EXPECT_TRUE(isNumber(postfix[1]));
    ASSERT_EQ(postfix[2]->kind, Token::OPERATOR);
    // Operators are told apart by address. The search has no bound of its own and relies on the
    // operator being one of the table's.
    int op = 0;
    while (&fL_MathEvaluation::getOperator(op) != postfix[2]) op++;
    // The comparisons follow the arithmetic operators in the table, so their indices form one
    // unbroken range.
    EXPECT_GE(op, fL_MathEvaluation::kArithmeticCount);
    EXPECT_LT(op, fL_MathEvaluation::kArithmeticCount + fL_MathEvaluation::kComparisonCount);

    fL_MathEvaluation three(3);
    ASSERT_EQ(three.convertString("$0>$2"), 0);
    three.addRandomCondition();
    // Three tokens were there, the new condition adds three and "&" joins the two, which makes
    // seven. The new condition's operands are at 3 and 4.
    ASSERT_EQ(three.getPostfix().size(), 7u);
    EXPECT_EQ(three.getPostfix()[6]->toString(), "&");
    // The second operand is a number or a variable other than the first.
    EXPECT_NE(three.getPostfix()[3]->toString(), three.getPostfix()[4]->toString());

    // A condition needs a variable on its left, so without variables nothing is added.
    fL_MathEvaluation none(0);
    none.addRandomCondition();
    EXPECT_TRUE(none.getPostfix().empty());
  }
}

TEST(FLMathEvaluationMutation, RandomOperatorKinds) {
  for (uint32_t seed = 0; seed < 300; seed++) {
    getRandomGenerator().setSeed(seed);
    for (int kind = 0; kind < 3; kind++) {
      // Kind 0 may give any operator, 1 an arithmetic one and 2 any that is not arithmetic.
      const fL_MathEvaluation::Operator* op = fL_MathEvaluation::getRandomOperator(kind);
      int index = 0;
      while (&fL_MathEvaluation::getOperator(index) != op) index++;
      if (kind == 1) {
        EXPECT_LT(index, fL_MathEvaluation::kArithmeticCount);
      } else if (kind == 2) {
        EXPECT_GE(index, fL_MathEvaluation::kArithmeticCount);
      }
      EXPECT_LT(index, fL_MathEvaluation::kOperatorCount);
    }
  }
}

}  // namespace
