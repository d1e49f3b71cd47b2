// genetics/f8/f8_postfix.h - f8 argument expressions in postfix form: evaluation, infix text, numbers.
//
// A postfix text is a sequence of tokens, each followed by ';' (empty tokens
// are ignored). A one-character token "*", "+", "-" or "/" is an operator,
// every other token an operand. The reader stores every argument expression
// and loop count this way ("1 + n1 * 3" is "1.0;n1;3.0;*;+;").
//
// Failures throw: f8_BadConversion for an operand that is not a number,
// f8_ParseExpressionException for a missing operand or a division by zero. Every
// f8 entry point (reader, converter) catches both.
#pragma once

#include "foundation/text/sstring.h"
#include <stdexcept>

// A text is not a number; the message is parseDouble("the text").
class f8_BadConversion : public std::runtime_error {
 public:
  explicit f8_BadConversion(const SString& text);
};

// "Not enough elements on stack: " and the whole postfix text, or "Division by zero".
class f8_ParseExpressionException : public std::runtime_error {
 public:
  explicit f8_ParseExpressionException(const char* message) : std::runtime_error(message) {}
};

// The number at the start of text as a stream reads a double: leading white
// space skipped, the longest valid prefix taken, the rest ignored.
double parseDouble(const SString& text);

// The value on top of the stack after all tokens (values below it are
// ignored); a text without operands gives 0.
double evaluatePostfix(const SString& postfix);

// The same expression in infix form, without blanks or parentheses; a text
// without operands gives the empty text.
SString postfixToInfix(const SString& postfix);
