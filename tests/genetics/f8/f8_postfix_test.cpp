// tests/genetics/f8/f8_postfix_test.cpp - tests of the f8 postfix expressions and number conversion.
#include "genetics/f8/f8_postfix.h"

#include <gtest/gtest.h>

namespace {

TEST(F8Postfix, EvaluatesAndWritesInfix) {
  struct Case {
    const char* postfix;
    double value;
    const char* infix;
  };
  // Each token ends with ';'. The operand on top of the stack is the right-hand one:
  // "8.0;2.0;-;1.0;-;" computes 8-2=6, then 6-1=5. Popping in the other order would spoil both the
  // value and the infix text.
  const Case cases[] = {
      {"8.0;2.0;-;1.0;-;", 5, "8.0-2.0-1.0"},       // left to right
      {"1.0;2.0;3.0;*;+;", 7, "1.0+2.0*3.0"},       // product first
      {"0.0;4.0;/;", 0, "0.0/4.0"},                 // zero divided is fine
      {"3.0;4.0;", 4, "4.0"},                       // no operator: the top value
      {"2.5;;;2.0;*;", 5, "2.5*2.0"},               // empty tokens ignored
      {"6.0;2.0;/;3.0;/;", 1, "6.0/2.0/3.0"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(evaluatePostfix(c.postfix), c.value) << c.postfix;
    EXPECT_STREQ(postfixToInfix(c.postfix).c_str(), c.infix) << c.postfix;
  }
}

TEST(F8Postfix, FailuresThrowWithTheirMessages) {
  try {
    evaluatePostfix("1.0;0.0;/;");
    FAIL() << "no exception";
  } catch (const f8_ParseExpressionException& e) {
    EXPECT_STREQ(e.what(), "Division by zero");
  }
  // Negative zero compares equal to zero, so it is refused as a divisor too.
  EXPECT_THROW(evaluatePostfix("1.0;-0.0;/;"), f8_ParseExpressionException);
  for (const char* text : {"1.0;+;", "+;"}) {
    try {
      evaluatePostfix(text);
      FAIL() << text;
    } catch (const f8_ParseExpressionException& e) {
      // The message quotes the whole postfix text, not just the operator that lacked an operand.
      EXPECT_EQ(std::string(e.what()), std::string("Not enough elements on stack: ") + text);
    }
    try {
      postfixToInfix(text);
      FAIL() << text;
    } catch (const f8_ParseExpressionException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Not enough elements on stack: ") + text);
    }
  }
  try {
    // Parameter names have to be replaced by their values before evaluation; a name left in the
    // text fails as a number, and this message quotes only the token.
    evaluatePostfix("1.0;n12;+;");
    FAIL() << "no exception";
  } catch (const f8_BadConversion& e) {
    EXPECT_STREQ(e.what(), "parseDouble(\"n12\")");
  }
}

TEST(F8Postfix, ParseDoubleReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading blanks are skipped and trailing text is ignored: "  -1.5e2x" gives -150. An exponent
  // without digits is not part of the number, so "3e" is 3.
  const Case cases[] = {{"2.0", 2}, {"  -1.5e2x", -150}, {"7abc", 7}, {".5", 0.5}, {"3e", 3}, {"+4.", 4}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseDouble(c.text), c.value) << c.text;
  for (const char* bad : {"", "n1", "inf", "nan", "-", "."}) EXPECT_THROW(parseDouble(bad), f8_BadConversion) << bad;
}

}  // namespace
