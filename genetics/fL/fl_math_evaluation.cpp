// genetics/fL/fl_math_evaluation.cpp - reading, evaluating and writing the postfix formulas of fL_MathEvaluation.
#include "genetics/fL/fl_math_evaluation.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

double opAdd(double a, double b) { return a + b; }
double opSub(double a, double b) { return a - b; }
double opMul(double a, double b) { return a * b; }
// Comparisons and logical operators yield plain numbers, so their results can be used in
// arithmetic: ($0>1)*2 is 2 or 0.
double opGreater(double a, double b) { return a > b ? 1 : 0; }
double opLess(double a, double b) { return a < b ? 1 : 0; }
double opGreaterEq(double a, double b) { return a >= b ? 1 : 0; }
double opLessEq(double a, double b) { return a <= b ? 1 : 0; }
double opEqual(double a, double b) { return a == b ? 1 : 0; }
double opNotEqual(double a, double b) { return a != b ? 1 : 0; }
// A NaN is non-zero here, as in C.
double opAnd(double a, double b) { return a != 0 && b != 0 ? 1 : 0; }
double opOr(double a, double b) { return a != 0 || b != 0 ? 1 : 0; }

constexpr int LEFT = 1, RIGHT = 0;

// Immutable, so every instance may refer to them. ORDER OPERATORS
const fL_MathEvaluation::Operator operators[fL_MathEvaluation::kOperatorCount] = {
    {opAdd, 2, LEFT, "+"},      {opSub, 2, LEFT, "-"},     {opMul, 3, LEFT, "*"},
    {opGreater, 1, LEFT, ">"},  {opLess, 1, LEFT, "<"},    {opGreaterEq, 1, LEFT, ">="},
    {opLessEq, 1, LEFT, "<="},  {opEqual, 1, RIGHT, "="},  {opNotEqual, 1, RIGHT, "<>"},
    {opAnd, 0, LEFT, "&"},      {opOr, 0, LEFT, "|"},
};

// All failures are logged under the same class name; method names the step.
void fail(const char* method, const char* text) { logMessage("MathEvaluation", method, LOG_ERROR, text); }

const char* const kNotComplete = "Evaluation error: The math expression is not complete";

}  // namespace

SString fL_MathEvaluation::Number::toString() const { return SString::valueOf(value); }

SString fL_MathEvaluation::Variable::toString() const {
  if (index == -1) return SString("$t");
  SString text("$");
  text += SString::valueOf((int)index);
  return text;
}

// The index is not checked and must be within 0 to kOperatorCount - 1.
const fL_MathEvaluation::Operator& fL_MathEvaluation::getOperator(int i) { return operators[i]; }

// The length must match exactly, so asking for one character of ">=" finds ">". Callers that want
// the longer symbol have to try it first.
const fL_MathEvaluation::Operator* fL_MathEvaluation::findOperator(const char* text, int length) {
  for (const Operator& op : operators)
    if ((int)strlen(op.symbol) == length && strncmp(op.symbol, text, (size_t)length) == 0) return &op;
  return nullptr;
}

// The vector is filled once and must not grow afterwards, because the postfix sequence holds
// pointers to its elements. A negative count gives no variables.
fL_MathEvaluation::fL_MathEvaluation(int variableCount) {
  variables.reserve((size_t)(variableCount > 0 ? variableCount : 0));
  for (int i = 0; i < variableCount; i++) variables.emplace_back(i);
}

fL_MathEvaluation::~fL_MathEvaluation() { clearPostfix(); }

void fL_MathEvaluation::clearPostfix() {
  // A Variable is also a Number by inheritance, so the test goes by kind: variables live inside
  // this object and operators are shared, and deleting either would be an error.
  for (Token* t : postfix)
    if (t->kind == Token::NUMBER) delete t;
  postfix.clear();
}

// The sequence refers to the variables themselves, so the next evaluateRPN sees the new value
// without reading the text again.
void fL_MathEvaluation::setVariableValue(int index, double value) {
  if (index == -1)
    timeVariable.value = value;
  else if (index >= 0 && index < (int)variables.size())
    variables[(size_t)index].value = value;
}

// Expects pos just behind the "$" and moves it only on success.
int fL_MathEvaluation::readVariable(const char* text, int& pos, Variable*& variable) {
  const char* name = text + pos;
  // -2 is outside the valid indexes, where -1 already stands for the time variable.
  int index = -2;
  const char* end = nullptr;
  if (*name == 't') {
    index = -1;
    end = name + 1;
  } else if (*name) {
    ExtValue number;
    end = number.parseNumber(name, TypeInt);
    if (end) index = number.getInt();
  }
  // With two variables "$0" and "$1" pass, while "$2" is refused.
  if (!end || index < -1 || index >= (int)variables.size()) {
    SString message("Evaluation error: Invalid variable '");
    message += name;
    message += "'";
    fail("convertString", message.c_str());
    return -1;
  }
  variable = getVariable(index);
  pos = (int)(end - text);
  return 0;
}

// formula -> operand (operator operand)*; operand -> number | ["+"|"-"] "$" name | "(" formula ")"
int fL_MathEvaluation::convertString(const SString& text) {
  formula = text;
  clearPostfix();
  const char* s = formula.c_str();
  int length = formula.len();
  // A single marker serves all opening parentheses. It lives only on the local stack and never
  // enters the postfix sequence, so its address cannot outlast this call.
  Parenthesis opening(false);
  std::vector<const Token*> stack;  // operators and opening parentheses
  // True at the start and after "(", the only places where "+" or "-" may be a sign. After an
  // operator it is false, so a signed operand there needs parentheses, as in 2*(-1).
  bool sign = true;
  int pos = 0;
  while (pos < length) {
    char c = s[pos];
    if (c == '$' || (sign && (c == '+' || c == '-') && s[pos + 1] == '$')) {
      bool negative = c == '-';
      pos += c == '$' ? 1 : 2;
      Variable* variable = nullptr;
      if (readVariable(s, pos, variable)) return -1;
      // There is no unary minus, so "-$0" becomes the tokens -1, $0 and "*". They are emitted at
      // once, which makes the sign bind tighter than any operator that follows.
      if (negative) postfix.push_back(new Number(-1));
      postfix.push_back(variable);
      if (negative) postfix.push_back(const_cast<Operator*>(&operators[2]));
      sign = false;
      continue;
    }
    // Two characters are tried first; otherwise ">=" would be read as ">" followed by "=".
    const Operator* op = pos + 1 < length ? findOperator(s + pos, 2) : nullptr;
    if (!op) op = findOperator(s + pos, 1);
    if (op && !(sign && (c == '+' || c == '-') && isdigit((unsigned char)s[pos + 1]))) {
      // Operators that must be computed earlier leave the stack first. In "1+2*$0" the "*" stays
      // above the "+", giving 1 2 $0 * +. In "$0-1+2" the "-" leaves before "+" is pushed, because
      // equal priorities group to the left.
      while (!stack.empty() && stack.back()->kind == Token::OPERATOR) {
        const Operator* top = static_cast<const Operator*>(stack.back());
        bool topFirst = op->associativity == LEFT ? top->priority >= op->priority : top->priority > op->priority;
        if (!topFirst) break;
        postfix.push_back(const_cast<Operator*>(top));
        stack.pop_back();
      }
      stack.push_back(op);
      sign = false;
      pos += (int)strlen(op->symbol);
      continue;
    }
    if (c == '(') {
      // The marker stops the loop above, so operators inside the parentheses cannot release those
      // outside.
      stack.push_back(&opening);
      sign = true;
      pos++;
      continue;
    }
    if (c == ')') {
      while (!stack.empty() && stack.back()->kind == Token::OPERATOR) {
        postfix.push_back(const_cast<Token*>(stack.back()));
        stack.pop_back();
      }
      // The stack ran out without an opening parenthesis, so this one has no partner.
      if (stack.empty()) {
        fail("convertString", "Evaluation error: Parenthesis mismatch");
        return -1;
      }
      stack.pop_back();
      sign = false;
      pos++;
      continue;
    }
    if (isspace((unsigned char)c)) {
      pos++;
      continue;
    }
    ExtValue number;
    const char* end = number.parseNumber(s + pos, TypeFloat);
    if (!end) {
      SString message("Evaluation error: Invalid letter '");
      message += c;
      message += "'";
      fail("convertString", message.c_str());
      return -1;
    }
    postfix.push_back(new Number(number.getDouble()));
    sign = false;
    pos = (int)(end - s);
  }
  while (!stack.empty()) {
    // What remains should be operators; a parenthesis here was never closed.
    if (stack.back()->kind != Token::OPERATOR) {
      fail("convertString", "Evaluation error: Parenthesis mismatch");
      return -1;
    }
    postfix.push_back(const_cast<Token*>(stack.back()));
    stack.pop_back();
  }
  // Success does not yet mean a complete formula: "1 2" and an empty text also get here, and
  // evaluateRPN is what refuses them.
  return 0;
}

int fL_MathEvaluation::evaluateRPN(double& result) const {
  // Short formulas, the usual ones, evaluate without allocating.
  constexpr size_t kLocal = 32;
  double local[kLocal];
  std::vector<double> heap;
  double* stack = local;
  // The stack can never be deeper than the number of tokens, so this one size check covers the
  // whole loop.
  if (postfix.size() > kLocal) {
    heap.resize(postfix.size());
    stack = heap.data();
  }
  size_t depth = 0;
  for (const Token* t : postfix) {
    if (t->kind == Token::OPERATOR) {
      if (depth < 2) {
        fail("convertString", kNotComplete);
        return -1;
      }
      // The right operand is on top. The order matters for "-" and the comparisons: 5 3 - must
      // give 2.
      double right = stack[--depth];
      stack[depth - 1] = static_cast<const Operator*>(t)->apply(stack[depth - 1], right);
    } else {
      // The cast holds for variables too, since Variable derives from Number, and it reads their
      // current value.
      stack[depth++] = static_cast<const Number*>(t)->value;
    }
  }
  // Depth 0 comes from an empty sequence, and more than 1 from operands that no operator joined.
  // The caller's result is left alone in both cases.
  if (depth != 1) {
    fail("convertString", kNotComplete);
    return -1;
  }
  result = stack[0];
  return 0;
}

int fL_MathEvaluation::evaluate(const SString& text, double& result) {
  if (int r = convertString(text)) return r;
  return evaluateRPN(result);
}

// Builds the expression tree first and writes it in one walk, so that long
// chains take linear time and no native recursion.
int fL_MathEvaluation::RPNToInfix(SString& result) const {
  // An empty sequence is valid here, although it would fail the completeness check further down.
  if (postfix.empty()) {
    result = "";
    return 0;
  }
  // One node per token, in the same order, so children always have smaller indexes than their
  // operator.
  struct Node {
    int token;
    int left = -1, right = -1;
    int priority = -1;  // -1: an operand, never wrapped
    bool wrapLeft = false, wrapRight = false;
    bool signFirst = false;  // the unwrapped text starts with "+" or "-"
  };
  std::vector<Node> nodes;
  nodes.reserve(postfix.size());
  std::vector<int> stack;
  for (size_t k = 0; k < postfix.size(); k++) {
    const Token* t = postfix[k];
    Node node;
    node.token = (int)k;
    if (t->kind != Token::OPERATOR) {
      SString text = t->toString();
      // Negative numbers start with a sign, which convertString accepts only at the start or after
      // "(".
      node.signFirst = text.c_str()[0] == '+' || text.c_str()[0] == '-';
    } else {
      if (stack.size() < 2) {
        fail("RPNToInfix", "Could not convert RPN notation to infix notation");
        return -1;
      }
      const Operator* op = static_cast<const Operator*>(t);
      node.right = stack.back();
      stack.pop_back();
      node.left = stack.back();
      stack.pop_back();
      const Node& r = nodes[(size_t)node.right];
      const Node& l = nodes[(size_t)node.left];
      // Equal priority on the right is wrapped because the reader groups to the left: $0 1 2 - -
      // must become $0-(1.0-2.0). A leading sign is wrapped as well, as in 2.0*(-1.0).
      node.wrapRight = (r.priority != -1 && r.priority <= op->priority) || r.signFirst;
      // A left operand needs parentheses when it binds more loosely, as in ($0+1.0)*2.0, or at
      // equal priority under a right-associative operator, as in ($0=1.0)=0.0.
      node.wrapLeft = l.priority != -1 &&
                      (l.priority < op->priority || (l.priority == op->priority && op->associativity == RIGHT));
      // The leading sign is passed up, so that -1.0*$0 is still wrapped when it becomes the right
      // operand of another operator.
      node.signFirst = !node.wrapLeft && l.signFirst;
      node.priority = op->priority;
    }
    stack.push_back((int)nodes.size());
    nodes.push_back(node);
  }
  if (stack.size() != 1) {
    fail("RPNToInfix", "Could not convert RPN notation to infix notation - formula is not complete");
    return -1;
  }
  // Actions: >= 0 writes that node; the negative codes write a fixed text.
  constexpr int OPEN = -1, CLOSE = -2;
  // Node 0 gives -3 and node 2 gives -5, so these codes never meet OPEN, CLOSE or a node index.
  constexpr int SYMBOL = -3;  // SYMBOL - k writes the symbol of node k
  SString text;
  std::vector<int> todo{stack.back()};
  while (!todo.empty()) {
    int action = todo.back();
    todo.pop_back();
    if (action == OPEN) {
      text += '(';
    } else if (action == CLOSE) {
      text += ')';
    } else if (action <= SYMBOL) {
      text += static_cast<const Operator*>(postfix[(size_t)nodes[(size_t)(SYMBOL - action)].token])->symbol;
    } else {
      const Node& node = nodes[(size_t)action];
      if (node.left < 0) {
        text += postfix[(size_t)node.token]->toString();
        continue;
      }
      // Pushed in reverse, since the last action pushed is carried out first: left side, symbol,
      // right side.
      if (node.wrapRight) todo.push_back(CLOSE);
      todo.push_back(node.right);
      if (node.wrapRight) todo.push_back(OPEN);
      todo.push_back(SYMBOL - action);
      if (node.wrapLeft) todo.push_back(CLOSE);
      todo.push_back(node.left);
      if (node.wrapLeft) todo.push_back(OPEN);
    }
  }
  // Assigned only now, so a failure above leaves the caller's text unchanged.
  result = text;
  return 0;
}

// Nothing is checked, so an incomplete sequence can be written too.
SString fL_MathEvaluation::RPNToText() const {
  SString text;
  for (const Token* t : postfix) {
    text += t->toString();
    text += ' ';
  }
  return text;
}

// Current variable values are not copied, only the formula text and the tokens. Numbers are
// duplicated, because each instance deletes its own.
void fL_MathEvaluation::copyPostfixFrom(const fL_MathEvaluation& source) {
  clearPostfix();
  formula = source.formula;
  postfix.reserve(source.postfix.size());
  for (const Token* t : source.postfix) {
    if (t->kind == Token::NUMBER)
      postfix.push_back(new Number(static_cast<const Number*>(t)->value));
    else if (t->kind == Token::VARIABLE) {
      // Looked up again by index, with -1 giving this instance's time variable. Keeping the
      // source's pointer would follow the values of the other object and dangle once it is
      // destroyed.
      int index = static_cast<const Variable*>(t)->index;
      assert(index < getVariableCount());
      postfix.push_back(getVariable(index));
    }
    else
      postfix.push_back(const_cast<Token*>(t));
  }
}
