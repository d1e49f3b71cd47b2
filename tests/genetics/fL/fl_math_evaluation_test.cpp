// tests/genetics/fL/fl_math_evaluation_test.cpp - tests of fL_MathEvaluation: reading, evaluating and writing formulas.
#include "genetics/fL/fl_math_evaluation.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// One formula with its expected fate at each stage: reading, evaluating, logging and writing back.
struct Case {
  const char* text;
  int variables;
  double v0;
  // When this is false the formula is not evaluated, and the two fields that follow play no part.
  bool read;             // convertString succeeds
  bool evaluates;        // evaluateRPN succeeds
  double value;          // when it evaluates
  const char* message;   // logged error, or null
  const char* written;   // RPNToInfix, or null to skip
};

// The rows fix how operators group. "5-2-1" groups to the left and gives 2. "3>2>1" does too: 3>2
// is 1, and 1>1 is 0. "=" groups to the right, so "1=1=1" is written as "1.0=(1.0=1.0)". A sign is
// taken at the start or after a parenthesis, while "2*-3" is read but cannot be evaluated.
const Case cases[] = {
    {"-3*2", 0, 0, true, true, -6, nullptr, "-3.0*2.0"},
    {"2*-3", 0, 0, true, false, 0, "Evaluation error: The math expression is not complete", nullptr},
    {"2*(-3)", 0, 0, true, true, -6, nullptr, "2.0*(-3.0)"},
    {"-$0", 1, 4, true, true, -4, nullptr, "-1.0*$0"},
    {"+$0", 1, 4, true, true, 4, nullptr, "$0"},
    {"$x+1", 1, 0, false, false, 0, "Evaluation error: Invalid variable 'x+1'", nullptr},
    {"$2", 2, 0, false, false, 0, "Evaluation error: Invalid variable '2'", nullptr},
    {"1+$", 1, 0, false, false, 0, "Evaluation error: Invalid variable ''", nullptr},
    {"$0.5", 1, 0, false, false, 0, "Evaluation error: Invalid variable '0.5'", nullptr},
    {"3 x", 0, 0, false, false, 0, "Evaluation error: Invalid letter 'x'", nullptr},
    {"(1+2", 0, 0, false, false, 0, "Evaluation error: Parenthesis mismatch", nullptr},
    {"1+2)", 0, 0, false, false, 0, "Evaluation error: Parenthesis mismatch", nullptr},
    {"1=1=1", 0, 0, true, true, 1, nullptr, "1.0=(1.0=1.0)"},
    {"3>2>1", 0, 0, true, true, 0, nullptr, "3.0>2.0>1.0"},
    {"0x10", 0, 0, true, true, 16, nullptr, "16.0"},
    {"1>=1", 0, 0, true, true, 1, nullptr, nullptr},
    {"1=>1", 0, 0, true, false, 0, "Evaluation error: The math expression is not complete", nullptr},
    {"1+2*3", 0, 0, true, true, 7, nullptr, "1.0+2.0*3.0"},
    {"(1+2)*3", 0, 0, true, true, 9, nullptr, "(1.0+2.0)*3.0"},
    {"2>1&1>2", 0, 0, true, true, 0, nullptr, "2.0>1.0&1.0>2.0"},
    {"2>1|1>2", 0, 0, true, true, 1, nullptr, nullptr},
    {"0.5&2", 0, 0, true, true, 1, nullptr, nullptr},
    {"0|0", 0, 0, true, true, 0, nullptr, nullptr},
    {"1<>2", 0, 0, true, true, 1, nullptr, nullptr},
    {"1 2", 0, 0, true, false, 0, "Evaluation error: The math expression is not complete", nullptr},
    {"", 0, 0, true, false, 0, "Evaluation error: The math expression is not complete", ""},
    {"$t", 0, 0, true, true, 0.5, nullptr, "$t"},
    {"$-1*2", 0, 0, true, true, 1, nullptr, "$t*2.0"},
    {"5-2-1", 0, 0, true, true, 2, nullptr, "5.0-2.0-1.0"},
    {"5-(2-1)", 0, 0, true, true, 4, nullptr, "5.0-(2.0-1.0)"},
    {"$0*($0-1)", 1, 3, true, true, 6, nullptr, "$0*($0-1.0)"},
};

TEST(MathEvaluation, ReadsEvaluatesAndWritesFormulas) {
  for (const Case& c : cases) {
    LogCapture log;
    fL_MathEvaluation formula(c.variables);
    if (c.variables > 0) formula.setVariableValue(0, c.v0);
    // Index -1 sets the time, so "$t" gives 0.5 and "$-1*2" gives 1.
    formula.setVariableValue(-1, 0.5);
    ASSERT_EQ(formula.convertString(c.text) == 0, c.read) << c.text;
    // An arbitrary start value that shows whether a failed evaluation left the output alone.
    double value = 12345;
    if (c.read) {
      EXPECT_EQ(formula.evaluateRPN(value) == 0, c.evaluates) << c.text;
      if (c.evaluates) EXPECT_DOUBLE_EQ(value, c.value) << c.text;
      else EXPECT_EQ(value, 12345) << c.text;
    }
    if (c.message) {
      // An error is logged exactly once. Evaluation errors are also expected under the method name
      // "convertString", not only reading errors.
      ASSERT_EQ(log.entries().size(), 1u) << c.text << "\n" << log.text();
      EXPECT_TRUE(log.has("MathEvaluation", "convertString", LOG_ERROR, c.message)) << c.text << "\n" << log.text();
      EXPECT_EQ(log.entries()[0].text, c.message) << c.text;
    } else {
      EXPECT_EQ(log.entries().size(), 0u) << c.text << "\n" << log.text();
    }
    // Null skips the check, but an empty string does not: the empty formula has to replace
    // "unchanged" with an empty text.
    if (c.written) {
      SString text("unchanged");
      formula.RPNToInfix(text);
      EXPECT_EQ(text, c.written) << c.text;
    }
  }
}

// Postfix texts from the formulas' own writer, as infix and read back again.
TEST(MathEvaluation, InfixTextReadsBackIntoTheSamePostfix) {
  struct Round {
    const char* infix;
    const char* postfix;
    const char* written;
  };
  // Parentheses are written only where the grouping needs them. "-" groups to the left, so
  // "$0-$1-$2" stays bare and "$0-($1-$2)" keeps its pair. For "=" it is the reverse: "$0=$1=$2"
  // gains a pair on the right. Numbers get a decimal part, and a leading minus becomes a product
  // with -1.0.
  const Round rounds[] = {
      {"$0-($1-$2)", "$0 $1 $2 - - ", "$0-($1-$2)"},
      {"$0-$1-$2", "$0 $1 - $2 - ", "$0-$1-$2"},
      {"2*($0+$1)", "2.0 $0 $1 + * ", "2.0*($0+$1)"},
      {"($0+$1*$2)*$3", "$0 $1 $2 * + $3 * ", "($0+$1*$2)*$3"},
      {"$0>0.5", "$0 0.5 > ", "$0>0.5"},
      {"($0=$1)=$2", "$0 $1 = $2 = ", "($0=$1)=$2"},
      {"$0=$1=$2", "$0 $1 $2 = = ", "$0=($1=$2)"},
      {"$0*(-$1)", "$0 -1.0 $1 * * ", "$0*(-1.0*$1)"},
  };
  for (const Round& r : rounds) {
    // Four variables, since the rows use up to "$3".
    fL_MathEvaluation formula(4);
    ASSERT_EQ(formula.convertString(r.infix), 0) << r.infix;
    EXPECT_EQ(formula.RPNToText(), r.postfix) << r.infix;
    SString text;
    ASSERT_EQ(formula.RPNToInfix(text), 0) << r.infix;
    EXPECT_EQ(text, r.written) << r.infix;
    fL_MathEvaluation again(4);
    ASSERT_EQ(again.convertString(text), 0) << text.c_str();
    // Checked against the expected postfix and not the first infix, because the written text may
    // differ from the one read.
    EXPECT_EQ(again.RPNToText(), r.postfix) << r.infix;
  }
}

TEST(MathEvaluation, EveryInstanceHasItsOwnVariables) {
  fL_MathEvaluation a(1), b(1);
  ASSERT_EQ(a.convertString("$0*2"), 0);
  ASSERT_EQ(b.convertString("$0*2"), 0);
  a.setVariableValue(0, 3);
  b.setVariableValue(0, 5);
  double x = 0, y = 0;
  ASSERT_EQ(a.evaluateRPN(x), 0);
  ASSERT_EQ(b.evaluateRPN(y), 0);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 10);
  fL_MathEvaluation copy(1);
  // The copied tokens must refer to the variables of the copy: with 7 it gives 14, while the
  // source still holds 3 and gives 6. Tokens that kept pointing into the source would break one of
  // the two.
  copy.copyPostfixFrom(a);
  copy.setVariableValue(0, 7);
  ASSERT_EQ(copy.evaluateRPN(x), 0);
  EXPECT_EQ(x, 14);
  ASSERT_EQ(a.evaluateRPN(x), 0);
  EXPECT_EQ(x, 6);
}

TEST(MathEvaluation, WritingAnIncompleteSequenceFailsAndKeepsTheText) {
  LogCapture log;
  fL_MathEvaluation formula(0);
  // Reading accepts two values without an operator; the gap shows only when the formula is written
  // or evaluated.
  ASSERT_EQ(formula.convertString("1 2"), 0);
  SString text("kept");
  EXPECT_EQ(formula.RPNToInfix(text), -1);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(log.has("MathEvaluation", "RPNToInfix", LOG_ERROR,
                      "Could not convert RPN notation to infix notation - formula is not complete"));
}

// Long and deeply nested formulas take no native recursion.
TEST(MathEvaluation, DeepAndLongFormulas) {
  // Deep enough that one native call per level would risk exhausting the stack.
  const int n = 100000;
  std::string nested(n, '(');
  nested += "1";
  nested += std::string(n, ')');
  fL_MathEvaluation formula(1);
  ASSERT_EQ(formula.convertString(nested.c_str()), 0);
  double value = 0;
  ASSERT_EQ(formula.evaluateRPN(value), 0);
  EXPECT_EQ(value, 1);

  std::string chain = "1";
  std::string rightChain;
  for (int i = 0; i < n; i++) {
    chain += "+1";
    // Each round opens a parenthesis that is closed after the loop, giving "1=(1=(...1))", nested
    // on the right. The chain of "+1" nests on the left instead.
    rightChain += "1=(";
  }
  rightChain += "1" + std::string(n, ')');
  // The same object is used again, so each reading has to replace the tokens of the one before.
  ASSERT_EQ(formula.convertString(chain.c_str()), 0);
  ASSERT_EQ(formula.evaluateRPN(value), 0);
  // The leading 1 plus n more: 100001.
  EXPECT_EQ(value, n + 1);
  SString text;
  ASSERT_EQ(formula.RPNToInfix(text), 0);
  // Each of the n+1 numbers is written as "1.0", three characters, with n plus signs between them
  // and no parentheses: 300003 + 100000 = 400003.
  EXPECT_EQ(text.len(), 3 * (n + 1) + n);
  ASSERT_EQ(formula.convertString(rightChain.c_str()), 0);
  ASSERT_EQ(formula.evaluateRPN(value), 0);
  // The innermost 1=1 gives 1, which makes the next comparison outwards 1=1 again, up to the
  // outermost.
  EXPECT_EQ(value, 1);
  ASSERT_EQ(formula.RPNToInfix(text), 0);
  // A failure prints just the first 40 characters of a very long text.
  EXPECT_TRUE(text.startsWith("1.0=(1.0=(1.0=(")) << text.substr(0, 40).c_str();
}

}  // namespace
