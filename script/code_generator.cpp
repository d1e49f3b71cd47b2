// script/code_generator.cpp - shared code generation of the ZyloScript translator.
#include "script/code_generator.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "script/translator_context.h"
#include "script/translator_symbols.h"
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

void foldConstants(ExtValue& left, const ExtValue& right, BinaryOperator op) {
  switch (op) {
    case OP_ADD: left.add(right); break;
    case OP_SUB: left.subtract(right); break;
    case OP_MUL: left.multiply(right); break;
    case OP_DIV: left.divide(right); break;
    case OP_MOD: left.modulo(right); break;
    case OP_AND: left.setInt(left.getInt() & right.getInt()); break;
    case OP_OR: left.setInt(left.getInt() | right.getInt()); break;
    case OP_LSHIFT:
      left.setInt((int32_t)((uint32_t)left.getInt() << (right.getInt() & 31)));
      break;
    case OP_RSHIFT: left.setInt(left.getInt() >> (right.getInt() & 31)); break;
  }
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
  if (left.isConstant && right.isConstant) {
    result = left;
    foldConstants(result.value, right.value, op);
    return;
  }
  result = left;
  result.setPushed();
  result.isAssignment = left.isAssignment || right.isAssignment;
  if (left.isConstant) {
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
