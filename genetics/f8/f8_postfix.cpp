// genetics/f8/f8_postfix.cpp - f8 argument expressions in postfix form: evaluation, infix text, numbers.
#include "genetics/f8/f8_postfix.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Turns a postfix text into a number or into infix text. Both walks use forEachToken to split at
// ';', push operands on a stack and replace the top two entries at each operator, and pop throws
// when an entry is missing. parseDouble checks the operand's form by hand and leaves only the
// conversion to strtod.
bool isOperator(const SString& token) {
  const char* t = token.c_str();
  return token.len() == 1 && (*t == '*' || *t == '+' || *t == '-' || *t == '/');
}

// Calls visit(token) for each non-empty token of the postfix text.
template <typename Visit>
void forEachToken(const SString& postfix, Visit visit) {
  int pos = 0;
  SString token;
  while (postfix.getNextToken(pos, token, ';'))
    if (token.len() > 0) visit(token);
}

template <typename T>
T pop(std::vector<T>& stack, const SString& postfix) {
  if (stack.empty()) {
    std::string message = "Not enough elements on stack: ";
    message += postfix.c_str();
    throw f8_ParseExpressionException(message.c_str());
  }
  T top = std::move(stack.back());
  stack.pop_back();
  return top;
}

std::string conversionMessage(const SString& text) {
  std::string message = "parseDouble(\"";
  message += text.c_str();
  message += "\")";
  return message;
}

}  // namespace

f8_BadConversion::f8_BadConversion(const SString& text) : std::runtime_error(conversionMessage(text)) {}

double parseDouble(const SString& text) {
  const char* start = text.c_str();
  while (isspace((unsigned char)*start)) start++;
  // The stream's grammar: sign, digits with an optional fraction, optional
  // exponent; unlike strtod no "inf", "nan" or hexadecimal forms.
  const char* p = start;
  if (*p == '+' || *p == '-') p++;
  int digits = 0;
  while (isdigit((unsigned char)*p)) p++, digits++;
  if (*p == '.') {
    p++;
    while (isdigit((unsigned char)*p)) p++, digits++;
  }
  // Digits on either side of the point count, so ".5" and "5." are accepted, while "", "+" and "."
  // throw.
  if (digits == 0) throw f8_BadConversion(text);
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') e++;
    // An exponent sign without digits is not part of the number: p stays before the 'e', and "2e+"
    // reads as 2.
    if (isdigit((unsigned char)*e)) {
      while (isdigit((unsigned char)*e)) e++;
      p = e;
    }
  }
  // strtod gets a copy of the accepted prefix only. Given the whole text it would read "0x10" as
  // 16; here the prefix is "0".
  std::string number(start, p);
  return strtod(number.c_str(), nullptr);
}

double evaluatePostfix(const SString& postfix) {
  std::vector<double> stack;
  forEachToken(postfix, [&](const SString& token) {
    if (!isOperator(token)) {
      stack.push_back(parseDouble(token));
      return;
    }
    // The right operand is on top, so it is popped first: "8;2;/;" gives a = 2, b = 8 and the
    // result 4.
    double a = pop(stack, postfix);
    double b = pop(stack, postfix);
    switch (token.c_str()[0]) {
      case '*': stack.push_back(b * a); break;
      case '+': stack.push_back(b + a); break;
      case '-': stack.push_back(b - a); break;
      default:
        if (a == 0) throw f8_ParseExpressionException("Division by zero");
        stack.push_back(b / a);
    }
  });
  return stack.empty() ? 0 : stack.back();
}

SString postfixToInfix(const SString& postfix) {
  std::vector<SString> stack;
  forEachToken(postfix, [&](const SString& token) {
    if (!isOperator(token)) {
      stack.push_back(token);
      return;
    }
    SString a = pop(stack, postfix);
    SString b = pop(stack, postfix);
    // The left operand is extended in place: for "n1;3;-;" b goes from n1 to n1- and then n1-3.
    b += token;
    b += a;
    stack.push_back(std::move(b));
  });
  return stack.empty() ? SString() : stack.back();
}
