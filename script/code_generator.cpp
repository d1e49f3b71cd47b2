// script/code_generator.cpp - shared code generation of the ZyloScript translator.
#include "script/code_generator.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "script/translator_context.h"
#include "script/translator_symbols.h"
#include <cmath>
#include <cstdarg>

namespace {

TranslatorContext& context() { return TranslatorContext::instance(); }
TranslatorSymbols& symbols() { return TranslatorSymbols::instance(); }

struct OperatorInfo {
  const char* instruction;
  bool uniq;     // the cell changed in place needs a private copy of a shared object
  bool negated;  // the shift count is negated (right shift)
};

// ORDER BINARY_OPERATORS
const OperatorInfo operatorInfo[] = {
    {"add", true, false}, {"sub", false, false}, {"mul", true, false},
    {"div", false, false}, {"and", false, false}, {"or", false, false},
    {"mod", false, false}, {"shift", false, false}, {"shift", false, true},
};

// A repeated text longer than this is left to run time: folded, it would be
// built, written into the assembler text and read back even where it never runs.
constexpr int64_t maxFoldedRepetition = 4096;

// Computes left op right into left; false (left unchanged) when the result is
// too large to keep as a constant, or not a number (no constant text reads
// back as every NaN).
bool foldConstants(ExtValue& left, const ExtValue& right, BinaryOperator op) {
  bool rightNumber = right.getType() == TypeInt || right.getType() == TypeFloat;
  if (op == OP_MUL && left.getType() == TypeString && rightNumber &&
      static_cast<int64_t>(left.asString().len()) * right.getInt() > maxFoldedRepetition)
    return false;
  ExtValue folded = left;
  switch (op) {
    case OP_ADD: folded.add(right); break;
    case OP_SUB: folded.subtract(right); break;
    case OP_MUL: folded.multiply(right); break;
    case OP_DIV: folded.divide(right); break;
    case OP_MOD: folded.modulo(right); break;
    case OP_AND: folded.setInt(folded.getInt() & right.getInt()); break;
    case OP_OR: folded.setInt(folded.getInt() | right.getInt()); break;
    case OP_LSHIFT:
      folded.setInt((int32_t)((uint32_t)folded.getInt() << (right.getInt() & 31)));
      break;
    case OP_RSHIFT: folded.setInt(folded.getInt() >> (right.getInt() & 31)); break;
  }
  if (folded.getType() == TypeFloat && std::isnan(folded.asDouble())) return false;
  left = folded;
  return true;
}

bool emitLoopJump(int levels, const char* statement, const char* labelPrefix) {
  LoopStack& loops = symbols().loops;
  if ((int)loops.size() < levels) {
    reportError("invalid '%s'\n", statement);
    return false;
  }
  const LoopRecord& record = loops[loops.size() - levels];
  emitAdd(record.depth - symbols().depth);
  emit("jump :%s%d\n", labelPrefix, record.labelId);
  return true;
}

}  // namespace

void emit(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context().out->Vprintf(format, args);
  va_end(args);
}

void emitAdd(int k) {
  if (k != 0) emit("add %d,m0\n", k);
}

void reportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context().err->Vprintf(format, args);
  va_end(args);
}

SString constantText(const ExtValue& value) {
  // An infinity as a number the assembler reads (it overflows to the same infinity).
  if (value.getType() == TypeFloat && std::isinf(value.asDouble()))
    return SString(value.asDouble() > 0 ? "1e999" : "-1e999");
  if (value.getType() != TypeString) return value.getString();
  SString result("\"");
  const SString& text = value.asString();
  for (int i = 0; i < text.len(); i++) {
    char c = text.c_str()[i];
    switch (c) {
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      default: result += c;
    }
  }
  result += '"';
  return result;
}

bool constantIsTrue(const ExtValue& value) {
  switch (value.compare(ExtValue(0))) {
    case CompareEqual:
    case CompareSame:
    case CompareNullLikeZero:
      return false;
    default:
      return true;
  }
}

bool conditionIsTrue(const ExtValue& value) { return value.getInt() != 0; }

const char* compoundInstruction(int assignOp) {
  static const char* const names[] = {"add", "sub", "mul", "div", "mod"};
  return names[assignOp];
}

const char* incrementInstruction(int plusminus) { return plusminus ? "inc" : "dec"; }

bool emitPushVariable(TranslatorValue& result, const SString& name) {
  TranslatorSymbols& s = symbols();
  int position = s.visibleLocalPosition(name);
  if (position != TranslatorSymbols::NOT_FOUND) {
    emit("push s%d\n", position - s.depth);
  } else if (s.isGlobalName(name)) {
    emit("push @%s\n", name.c_str());
  } else {
    reportUndefinedVariable(result, name);
    return false;
  }
  s.depth--;
  return true;
}

void reportUndefinedVariable(TranslatorValue& result, const SString& name) {
  reportError("undefined variable '%s'\n", name.c_str());
  result.setConstant(ExtValue(name));
}

bool lookupVisibleLocal(TranslatorValue& value, const SString& name) {
  int position = symbols().visibleLocalPosition(name);
  if (position == TranslatorSymbols::NOT_FOUND) return false;
  value.value.setInt(position);
  value.isConstant = 0;
  return true;
}

void emitBinaryOperator(TranslatorValue& result, const TranslatorValue& left,
                        const TranslatorValue& right, BinaryOperator op) {
  context().emitPosition();
  const OperatorInfo& info = operatorInfo[op];
  bool leftConstant = left.isConstant;
  if (left.isConstant && right.isConstant) {
    result = left;
    if (foldConstants(result.value, right.value, op)) return;
    emit("push %s\n", constantText(left.value).c_str());  // computed when it runs
    symbols().depth--;
    leftConstant = false;
  }
  result = left;
  result.setPushed();
  result.isAssignment = left.isAssignment || right.isAssignment;
  if (leftConstant) {
    emit("move %s,m1\n%s%s s0,m1\nmove m1,s0\n", constantText(left.value).c_str(),
         info.negated ? "neg s0\n" : "", info.instruction);
  } else if (right.isConstant) {
    if (info.negated)
      emit("%s %d,s0\n", info.instruction, (int32_t)(0u - (uint32_t)right.value.getInt()));
    else
      emit("%s%s %s,s0\n", info.uniq ? "uniq s0\n" : "", info.instruction,
           constantText(right.value).c_str());
  } else {
    emit("%s%s%s s0,s1\ninc m0\n", info.uniq ? "uniq s1\n" : "", info.negated ? "neg s0\n" : "",
         info.instruction);
    symbols().depth++;
  }
}

void emitComparison(TranslatorValue& result, const TranslatorValue& left,
                    const TranslatorValue& right, int code, const char* text) {
  context().emitPosition();
  if (left.isConstant && right.isConstant) {
    int r = ExtValue::interpretCompare(code, left.value.compare(right.value), &left.value,
                                       &right.value);
    result = left;
    if (r < 0)
      result.value.setNull();
    else
      result.value.setInt(r);
    return;
  }
  result = left;
  result.setPushed();
  result.isAssignment = left.isAssignment || right.isAssignment;
  if (left.isConstant) {
    emit("setif %s,%s,s0,s0\n", constantText(left.value).c_str(), text);
  } else if (right.isConstant) {
    emit("setif s0,%s,%s,s0\n", text, constantText(right.value).c_str());
  } else {
    emit("setif s1,%s,s0,s1\ninc m0\n", text);
    symbols().depth++;
  }
}

void emitLocalCompoundAssign(int position, const TranslatorValue& value, const char* instruction) {
  int k = position - symbols().depth;
  if (value.isConstant) {
    emit("%s %s,s%d\npush s%d\n", instruction, constantText(value.value).c_str(), k, k);
    symbols().depth--;
  } else {
    emit("%s s0,s%d\nmove s%d,s0\n", instruction, k, k);
  }
}

void emitCompoundAssign(const SString& target, const TranslatorValue& value,
                        const char* instruction, int resultCell, bool push) {
  if (value.isConstant) {
    emit("%s %s,%s\n", instruction, constantText(value.value).c_str(), target.c_str());
    if (push) {
      emit("push %s\n", target.c_str());
      symbols().depth--;
    } else {
      emit("move %s,s%d\n", target.c_str(), resultCell);
    }
  } else {
    emit("%s s0,%s\nmove %s,s%d\n", instruction, target.c_str(), target.c_str(), resultCell);
  }
}

void warnAssignmentAsCondition(const TranslatorValue& value) {
  if (value.isAssignment && !value.inParens)
    logPrintf("ZyloScriptCompiler", "translate", LOG_WARN,
              "Assignment used as truth value, use ((double parens)) if you really mean it");
}

bool emitBreak(int levels) { return emitLoopJump(levels, "break", "_loop_end_"); }

bool emitContinue(int levels) { return emitLoopJump(levels, "continue", "_loop_"); }

void emitFunctionLabel(const SString& name) {
  TranslatorContext& c = context();
  if (c.skipLabel < 0) {
    c.skipLabel = c.labelCounter++;
    emit("jump :_skipfun_%d\n", c.skipLabel);
  }
  emit(":%s\n", name.c_str());
}
