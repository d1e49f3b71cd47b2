// genetics/fL/fl_math_evaluation.h - fL_MathEvaluation, one arithmetic-and-logic formula over numbered variables and "$t".
//
// A formula is kept in postfix order as a sequence of tokens. convertString
// reads infix text into it (shunting-yard, an explicit operator stack),
// evaluateRPN computes it with the current variable values, RPNToInfix writes
// it back as text that reads into the same arrangement.
//
// The eleven operators (+ - * > < >= <= = <> & |, no division, no unary
// operator) are immutable tokens shared by every instance; each instance owns
// its variables 0..count-1, its time variable ("$t", index -1) and the Number
// tokens of its sequence. Operator and Variable entries of the sequence are
// references and are never deleted through it.
//
// Every failure logs an error (class "MathEvaluation") and returns -1.
#pragma once

#include "foundation/text/sstring.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class fL_MathEvaluation {
 public:
  class Token {
   public:
    enum Kind { NUMBER = 0, PARENTHESIS = 1, OPERATOR = 2, VARIABLE = 3 };
    explicit Token(int kind) : kind(kind) {}
    virtual ~Token() = default;
    virtual SString toString() const = 0;
    const int32_t kind;
  };

  class Number : public Token {
   public:
    explicit Number(double value) : Token(NUMBER), value(value) {}
    // SString::valueOf(double): "2.0", "0.25", "-1.0".
    SString toString() const override;
    double value;

   protected:
    Number(int kind, double value) : Token(kind), value(value) {}
  };

  class Variable : public Number {
   public:
    explicit Variable(int index) : Number(VARIABLE, 0), index(index) {}
    // "$t" for index -1, else "$" and the index.
    SString toString() const override;
    const int32_t index;
  };

  class Parenthesis : public Token {
   public:
    explicit Parenthesis(bool closing) : Token(PARENTHESIS), closing(closing) {}
    SString toString() const override { return SString(closing ? ")" : "("); }
    const int32_t closing;
  };

  class Operator : public Token {
   public:
    using Operation = double (*)(double left, double right);
    Operator(Operation operation, int priority, int associativity, const char* symbol)
        : Token(OPERATOR), operation(operation), priority(priority), associativity(associativity), symbol(symbol) {}
    SString toString() const override { return SString(symbol); }
    double apply(double left, double right) const { return operation(left, right); }
    const Operation operation;
    const int32_t priority;       // higher binds tighter
    const int32_t associativity;  // 1 left, 0 right
    const char* const symbol;
  };

  // The operator symbols in registration order: the first kArithmeticCount are
  // arithmetic, the next kComparisonCount comparisons, the rest logical.
  static constexpr int kOperatorCount = 11;
  static constexpr int kArithmeticCount = 3;
  static constexpr int kComparisonCount = 6;
  static const Operator& getOperator(int i);
  // The operator whose symbol is the first length characters of text, or null.
  static const Operator* findOperator(const char* text, int length);

  explicit fL_MathEvaluation(int variableCount);
  ~fL_MathEvaluation();
  fL_MathEvaluation(const fL_MathEvaluation&) = delete;
  fL_MathEvaluation& operator=(const fL_MathEvaluation&) = delete;

  // Infix text into the postfix sequence. 0, or -1 after logging why; after a
  // failure the sequence keeps the tokens emitted before it.
  int convertString(const SString& text);
  // 0 and the value, or -1 when the sequence is not one complete formula.
  int evaluateRPN(double& result) const;
  // convertString, then evaluateRPN; the first non-zero result, else 0.
  int evaluate(const SString& text, double& result);
  // 0 and the infix text (empty for an empty sequence), or -1 with result untouched.
  int RPNToInfix(SString& result) const;
  // The tokens in postfix order, each followed by a blank: "$0 1.0 + ".
  SString RPNToText() const;
  // The same sequence as source's, over this instance's own variables; source
  // must have the same variable count.
  void copyPostfixFrom(const fL_MathEvaluation& source);

  // --- Formula mutation (fl_math_evaluation_mutation.cpp), drawing from the shared generator ---
  // kind 2: a comparison or logical operator; 1: an arithmetic one; 0: any of the eleven.
  static const Operator* getRandomOperator(int kind);
  // Gives slot (empty, a number or a variable) a new operand: a variable (with
  // allowTime possibly "$t") or a number in [0, 1); a number in the slot is
  // given the new value in place, or deleted when a variable replaces it.
  void randomizeOperand(Token*& slot, bool allowTime);
  // One random change that keeps a valid formula valid; the result tells which:
  // -1 a number for an empty formula, 0 an operand and its operator deleted,
  // 1 an operand changed, 2 an operator changed, 3 an operand and an operator
  // inserted (only below seven tokens). A condition keeps a comparison or
  // logical operator last.
  int mutate(bool condition, bool allowTime);
  // Appends a comparison of a random variable with a number or another
  // variable, joined by "&" to an existing formula. Nothing without variables.
  void addRandomCondition();

  // index -1: the time variable; 0..count-1: that variable; others are ignored.
  void setVariableValue(int index, double value);
  int getVariableCount() const { return (int)variables.size(); }
  Variable* getVariable(int index) { return index == -1 ? &timeVariable : &variables[(size_t)index]; }
  const SString& getFormula() const { return formula; }
  const std::vector<Token*>& getPostfix() const { return postfix; }
  // Deletes the sequence's numbers and empties it.
  void clearPostfix();

 private:
  // Reads a variable name at text + pos; 0 and the position after it, or -1 after logging.
  int readVariable(const char* text, int& pos, Variable*& variable);

  SString formula;
  std::vector<Token*> postfix;  // Numbers owned; Variables and Operators referenced
  std::vector<Variable> variables;
  Variable timeVariable{-1};
};
