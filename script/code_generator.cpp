// script/code_generator.cpp - the code generation of the ZyloScript translator, rule by rule.
//
// Each rule method opens with the rule of script/zyloscript_parser.y that it
// serves; in a rule with an action in its middle, @ marks where the method runs.
//
// Sections: constant folding and operand texts; the generator's helpers;
// statements; expressions (with && || and ?:, calls and collections); members
// of fixed objects; members of object values on the stack; key access.
#include "script/code_generator_internal.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "foundation/param/param_interface.h"
#include "foundation/param/procedure_signature.h"
#include "script/callee_arguments_internal.h"
#include "script/opcodes.h"
#include "script/translator_context_internal.h"
#include "script/vm_code.h"
#include "script/translator_symbols_internal.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

using BinaryOperator = CodeGenerator::BinaryOperator;
using enum CodeGenerator::BinaryOperator;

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

SString ct(const TranslatorValue& v) { return constantText(v.value); }

// The text of a name, member or label value.
const char* text(const TranslatorValue& v) { return v.value.asString().c_str(); }
const SString& nameOf(const TranslatorValue& v) { return v.value.asString(); }

// The value of an assignment: the assigned value, marked as an assignment.
void assignmentResult(TranslatorValue& result, const TranslatorValue& assigned) {
  result = assigned;
  result.isBareName = 0;
  result.inParens = 0;
  result.isAssignment = 1;
}

// The value of a variable that the first part of a for declares: its position.
void declaredForVariable(TranslatorValue& result, int position) {
  result = TranslatorValue();
  result.value.setInt(position);
  result.isBareName = 1;
  result.isVarDeclared = 1;
}

}  // namespace

CodeGenerator::CodeGenerator(TranslatorContext& context)
    : context(context), symbols(context.symbols) {}

void CodeGenerator::emit(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context.out->Vprintf(format, args);
  va_end(args);
}

void CodeGenerator::emitAdd(int k) {
  if (k != 0) emit("add %d,m0\n", k);
}

void CodeGenerator::reportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context.err->Vprintf(format, args);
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

void CodeGenerator::position() { context.emitPosition(); }

void CodeGenerator::endScope(int savedDepth) {
  emitAdd(savedDepth - symbols.depth);
  symbols.dropLocals(savedDepth);
}

bool CodeGenerator::pushVariable(TranslatorValue& result, const SString& name) {
  int p = symbols.visibleLocalPosition(name);
  if (p != TranslatorSymbols::NOT_FOUND) {
    emit("push s%d\n", p - symbols.depth);
  } else if (symbols.isGlobalName(name)) {
    emit("push @%s\n", name.c_str());
  } else {
    reportUndefinedVariable(result, name);
    return false;
  }
  symbols.depth--;
  return true;
}

void CodeGenerator::reportUndefinedVariable(TranslatorValue& result, const SString& name) {
  reportError("undefined variable '%s'\n", name.c_str());
  result.setConstant(ExtValue(name));
}

bool CodeGenerator::lookupVisibleLocal(TranslatorValue& value, const SString& name) {
  int p = symbols.visibleLocalPosition(name);
  if (p == TranslatorSymbols::NOT_FOUND) return false;
  value.value.setInt(p);
  value.isConstant = 0;
  return true;
}

void CodeGenerator::localCompoundAssign(int p, const TranslatorValue& value, const char* instruction) {
  int k = p - symbols.depth;
  if (value.isConstant) {
    emit("%s %s,s%d\npush s%d\n", instruction, ct(value).c_str(), k, k);
    symbols.depth--;
  } else {
    emit("%s s0,s%d\nmove s%d,s0\n", instruction, k, k);
  }
}

void CodeGenerator::compoundAssignTo(const SString& target, const TranslatorValue& value,
                                     const char* instruction, int resultCell, bool push) {
  if (value.isConstant) {
    emit("%s %s,%s\n", instruction, ct(value).c_str(), target.c_str());
    if (push) {
      emit("push %s\n", target.c_str());
      symbols.depth--;
    } else {
      emit("move %s,s%d\n", target.c_str(), resultCell);
    }
  } else {
    emit("%s s0,%s\nmove %s,s%d\n", instruction, target.c_str(), target.c_str(), resultCell);
  }
}

void CodeGenerator::warnAssignmentAsCondition(const TranslatorValue& value) {
  if (value.isAssignment && !value.inParens)
    logPrintf("ZyloScriptCompiler", "translate", LOG_WARN,
              "Assignment used as truth value, use ((double parens)) if you really mean it");
}

void CodeGenerator::loopStart(TranslatorValue& start) {
  int n = context.labelCounter++;
  start.labelId = n;
  start.savedDepth = symbols.depth;
  symbols.loops.push_back({n, symbols.depth, 0});
  emit(":_loop_%d\n", n);
}

void CodeGenerator::jumpUnless(const TranslatorValue& condition, bool (*isTrue)(const ExtValue&),
                               const char* labelPrefix, int labelId) {
  if (!condition.isConstant) {
    emit("if ~=,m[m0++],:%s%d\n", labelPrefix, labelId);
    symbols.depth++;
  } else if (!isTrue(condition.value)) {
    emit("jump :%s%d\n", labelPrefix, labelId);
  }
}

bool CodeGenerator::loopJump(int levels, const char* statement, const char* labelPrefix) {
  LoopStack& loops = symbols.loops;
  if ((int)loops.size() < levels) {
    reportError("invalid '%s'\n", statement);
    return false;
  }
  const LoopRecord& record = loops[loops.size() - levels];
  emitAdd(record.depth - symbols.depth);
  emit("jump :%s%d\n", labelPrefix, record.labelId);
  return true;
}

bool CodeGenerator::loopJumpLevels(const TranslatorValue& levels, const char* statement,
                                   const char* labelPrefix) {
  if (!levels.isConstant) {
    reportError("%s level must be a constant expression\n", statement);
    return false;
  }
  int n = levels.value.getInt();
  if (n < 1) {
    reportError("%s level must be a positive integer\n", statement);
    return false;
  }
  if (!loopJump(n, statement, labelPrefix)) return false;
  position();
  return true;
}

int CodeGenerator::returnDrop() const {
  int base = context.functionDepth == TranslatorContext::NO_FUNCTION ? 0 : context.functionDepth;
  return base - symbols.depth;
}

int CodeGenerator::emptyResultCell(int n) {
  if (n != 0) return 0;
  emit("dec m0\n");
  symbols.depth--;
  return 1;
}

void CodeGenerator::dropCallCells(int k) {
  if (k <= 0) return;
  emit("add %d,m0\nxmove s%d,s0\n", k, -k);
  symbols.depth += k;
}

bool CodeGenerator::bindFixedArguments(const TranslatorValue& object, const TranslatorValue& member, int& n) {
  if (!member.isConstant || !context.code || strchr(text(member), ':')) return true;
  int readOnly = 0;
  const char* name = text(object);
  ArgumentRange declared =
      procedureArguments(context.code->findObject(name, (int)strlen(name), &readOnly), text(member));
  if (declared.fewest < 0 || (n >= declared.fewest && n <= declared.most)) return true;
  SString mismatch = argumentMismatch(name, text(member), declared, n);
  if (n < declared.fewest) {
    reportError("%s\n", mismatch.c_str());
    return false;
  }
  logPrintf("CodeGenerator", "fixedMemberCall", LOG_WARN, "%s: the extra ones are dropped", mismatch.c_str());
  n = dropExtraArguments(n, declared.most);
  return true;
}

int CodeGenerator::dropExtraArguments(int n, int kept) {
  kept = std::max(kept, 1);
  emitAdd(n - kept);
  symbols.depth += n - kept;
  return kept;
}

// --- Statements ---

// code -> @ recurcode
// blok -> '{' @ recurcode '}'
void CodeGenerator::saveDepth(TranslatorValue& start) { start.savedDepth = symbols.depth; }

// code -> recurcode
void CodeGenerator::programEnd(const TranslatorValue& start) { emitAdd(start.savedDepth - symbols.depth); }

// blok -> '{' recurcode '}'
void CodeGenerator::blockEnd(const TranslatorValue& start) {
  endScope(start.savedDepth);
}

// pseudoblok_statement -> @ statement
void CodeGenerator::bodyStart(TranslatorValue& start) {
  position();
  start.savedDepth = symbols.depth;
}

// pseudoblok_statement -> statement
void CodeGenerator::bodyEnd(const TranslatorValue& start) {
  endScope(start.savedDepth);
  position();
}

// statement -> IDENT ':'
void CodeGenerator::label(const TranslatorValue& name) { emit(":%s\n", text(name)); }

// statement -> expr ';'
void CodeGenerator::expressionStatement(const TranslatorValue& e) {
  if (!e.isConstant) {
    emit("inc m0\n");
    symbols.depth++;
  }
  position();
}

// asmlines -> [asmlines] ASMLINE   (asmblock -> ASM asmlines '}')
void CodeGenerator::asmLine(const TranslatorValue& line) { emit("%s\n", text(line)); }

// goto_statement -> "goto" IDENT ';'
bool CodeGenerator::gotoStatement() {
  reportError("goto is not supported\n");
  return false;
}

// return_statement -> "return" expr ';'
void CodeGenerator::returnValue(const TranslatorValue& e) {
  int k = returnDrop();
  if (e.isConstant) {
    if (k != 0) {
      emit("add %d,m0\nmove %s,s0\nreturn\n", k, ct(e).c_str());
      symbols.depth += k;
    } else {
      emit("move %s,s0\nreturn\n", ct(e).c_str());
    }
  } else if (k != 0) {
    emit("move s0,s%d\nadd %d,m0\nreturn\n", k, k);
    symbols.depth += k;
  } else {
    emit("move m[m0++],s0\nreturn\n");
    symbols.depth++;
  }
}

// return_statement -> "return" ';'
void CodeGenerator::returnNothing() {
  position();
  int k = returnDrop();
  if (k != 0)
    emit("add %d,m0\nmove invalid,s0\nreturn\n", k);
  else
    emit("move invalid,s0\nreturn\n");
}

// vardef -> IDENT
bool CodeGenerator::varDefinition(const TranslatorValue& name) {
  position();
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_VAR)) return false;
  symbols.addLocal(nameOf(name));
  emit("push invalid\n");
  return true;
}

// vardef -> IDENT '=' stackexpr
bool CodeGenerator::varDefinitionWithValue(const TranslatorValue& name) {
  position();
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_VAR)) return false;
  symbols.depth++;
  symbols.addLocal(nameOf(name));
  return true;
}

// constdef -> IDENT '=' expr
bool CodeGenerator::constDefinition(const TranslatorValue& name, const TranslatorValue& value) {
  position();
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_CONST)) return false;
  if (!value.isConstant) {
    reportError("const expression must be constant");
    return false;
  }
  symbols.setConstant(nameOf(name), value.value);
  return true;
}

// globaldef -> IDENT
bool CodeGenerator::globalDefinition(const TranslatorValue& name) {
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_GLOBAL)) return false;
  symbols.addUnitGlobal(nameOf(name));
  emit("global %s\n", text(name));
  return true;
}

// funparam -> IDENT
void CodeGenerator::functionParameter(const TranslatorValue& name) { symbols.addLocal(nameOf(name)); }

// funnamelist -> [funnamelist ','] IDENT
void CodeGenerator::functionName(const TranslatorValue& name) {
  if (context.skipLabel < 0) {
    context.skipLabel = context.labelCounter++;
    emit("jump :_skipfun_%d\n", context.skipLabel);
  }
  emit(":%s\n", text(name));
}

// functiondef -> "function" funnamelist @ '(' paramlist ')' blok
bool CodeGenerator::functionStart(TranslatorValue& start) {
  position();
  start.savedDepth = symbols.depth;
  if (context.functionDepth != TranslatorContext::NO_FUNCTION) {
    reportError("functions cannot be nested\n");
    return false;
  }
  context.functionLocalLimit = symbols.depth;
  return true;
}

// functiondef -> "function" funnamelist '(' paramlist ')' @ blok
void CodeGenerator::functionBody() { context.functionDepth = symbols.depth; }

// functiondef -> "function" funnamelist '(' paramlist ')' blok
void CodeGenerator::functionEnd(const TranslatorValue& start) {
  emit("move invalid,s0\nreturn\n");
  symbols.dropLocals(start.savedDepth);
  context.functionDepth = TranslatorContext::NO_FUNCTION;
  context.functionLocalLimit = TranslatorContext::NO_FUNCTION;
  emit(":_skipfun_%d\n", context.skipLabel);
  context.skipLabel = -1;
  position();
}

// break_statement -> "break" ';'
bool CodeGenerator::breakStatement() { return loopJump(1, "break", "_loop_end_"); }

// break_statement -> "break" expr ';'
bool CodeGenerator::breakLevels(const TranslatorValue& levels) {
  position();
  return loopJumpLevels(levels, "break", "_loop_end_");
}

// continue_statement -> "continue" ';'
bool CodeGenerator::continueStatement() { return loopJump(1, "continue", "_loop_"); }

// continue_statement -> "continue" expr ';'
bool CodeGenerator::continueLevels(const TranslatorValue& levels) {
  return loopJumpLevels(levels, "continue", "_loop_");
}

// while_statement -> "while" '(' @ expr ')' pseudoblok_statement
void CodeGenerator::whileStart(TranslatorValue& start) { loopStart(start); }

// while_statement -> "while" '(' expr ')' @ pseudoblok_statement
void CodeGenerator::whileCondition(const TranslatorValue& start, const TranslatorValue& condition) {
  warnAssignmentAsCondition(condition);
  jumpUnless(condition, conditionIsTrue, "_loop_end_", start.labelId);
}

// while_statement -> "while" '(' expr ')' pseudoblok_statement
void CodeGenerator::whileEnd(const TranslatorValue& start) {
  emit("jump :_loop_%d\n:_loop_end_%d\n", start.labelId, start.labelId);
  symbols.depth = start.savedDepth;
  symbols.loops.pop_back();
}

// dowhile_statement -> "do" @ pseudoblok_statement "while" '(' expr ')'
void CodeGenerator::doStart(TranslatorValue& start) {
  position();
  loopStart(start);
}

// dowhile_statement -> "do" pseudoblok_statement "while" '(' expr ')'
void CodeGenerator::doEnd(const TranslatorValue& start, const TranslatorValue& condition) {
  int n = start.labelId;
  warnAssignmentAsCondition(condition);
  if (!condition.isConstant) {
    emit("if !~,m[m0++],:_loop_%d\n", n);
    symbols.depth++;
  } else if (conditionIsTrue(condition.value)) {
    emit("jump :_loop_%d\n", n);
  }
  emit(":_loop_end_%d\n", n);
  symbols.depth = start.savedDepth;
  symbols.loops.pop_back();
  position();
}

// switch_statement -> "switch" '(' @ stackexpr ')' '{' inside_switch '}'
void CodeGenerator::switchStart(TranslatorValue& start) {
  int n = context.labelCounter++;
  start.labelId = n;
  symbols.loops.push_back({n, symbols.depth, 0});
}

// switch_statement -> "switch" '(' stackexpr ')' @ '{' inside_switch '}'
void CodeGenerator::switchValue() {
  position();
  emit("dec m0\n");
  symbols.depth--;
}

// switch_statement -> "switch" '(' stackexpr ')' '{' inside_switch '}'
void CodeGenerator::switchEnd(const TranslatorValue& start) {
  position();
  int n = start.labelId;
  emit(":_case_after_%d_%d\nadd 2,m0\n:_loop_end_%d\n", n, symbols.loops.back().caseCounter, n);
  symbols.depth += 2;
  symbols.loops.pop_back();
}

// case_label -> "case" expr ':' @ recurcode
void CodeGenerator::caseStart(TranslatorValue& start, const TranslatorValue& value) {
  LoopRecord& r = symbols.loops.back();
  if (value.isConstant) {
    emit("if s1,!=,%s,:_case_before_%d_%d\n", ct(value).c_str(), r.labelId, r.caseCounter + 1);
  } else {
    emit("if s2,!=,m[m0++],:_case_before_%d_%d\n", r.labelId, r.caseCounter + 1);
    symbols.depth++;
  }
  emit(":_case_after_%d_%d\n", r.labelId, r.caseCounter);
  start.savedDepth = symbols.depth;
}

// case_label -> "case" expr ':' recurcode
void CodeGenerator::caseEnd(const TranslatorValue& start) {
  position();
  endScope(start.savedDepth);
  LoopRecord& r = symbols.loops.back();
  r.caseCounter++;
  emit("jump :_case_after_%d_%d\n:_case_before_%d_%d\n", r.labelId, r.caseCounter, r.labelId,
       r.caseCounter);
}

// case_label -> "default" ':' @ recurcode
void CodeGenerator::defaultStart(TranslatorValue& start) {
  LoopRecord& r = symbols.loops.back();
  emit(":_case_after_%d_%d\n", r.labelId, r.caseCounter);
  start.savedDepth = symbols.depth;
}

// case_label -> "default" ':' recurcode
void CodeGenerator::defaultEnd(const TranslatorValue& start) {
  endScope(start.savedDepth);
  symbols.loops.back().caseCounter++;
}

// if_condition -> "if" @ '(' expr ')'
void CodeGenerator::ifStart(TranslatorValue& start) {
  start.savedDepth = symbols.depth;
  position();
}

// if_condition -> "if" '(' expr ')'
void CodeGenerator::ifCondition(TranslatorValue& result, const TranslatorValue& start,
                                const TranslatorValue& condition) {
  position();
  int n = context.labelCounter++;
  result.labelId = n;
  warnAssignmentAsCondition(condition);
  jumpUnless(condition, conditionIsTrue, "_if_else_", n);
  result.savedDepth = start.savedDepth;
}

// if_statement -> if_condition pseudoblok_statement @ "else" pseudoblok_statement
void CodeGenerator::ifElse(const TranslatorValue& cond) {
  emitAdd(cond.savedDepth - symbols.depth);
  symbols.depth = cond.savedDepth;
  emit("jump :_if_end_%d\n:_if_else_%d\n", cond.labelId, cond.labelId);
}

// if_statement -> if_condition pseudoblok_statement "else" @ pseudoblok_statement
void CodeGenerator::elseStart(const TranslatorValue& cond) { symbols.depth = cond.savedDepth; }

// if_statement -> if_condition pseudoblok_statement "else" pseudoblok_statement
void CodeGenerator::ifEnd(const TranslatorValue& cond) {
  emitAdd(cond.savedDepth - symbols.depth);
  symbols.depth = cond.savedDepth;
  emit(":_if_end_%d\n", cond.labelId);
}

// if_statement -> if_condition pseudoblok_statement
void CodeGenerator::ifWithoutElse(const TranslatorValue& cond) {
  endScope(cond.savedDepth);
  emit(":_if_else_%d\n", cond.labelId);
}

// for_statement_begin -> "for" '(' @ newvar_or_expr
void CodeGenerator::forStart(TranslatorValue& start) {
  start.labelId = context.labelCounter++;
  start.savedDepth = symbols.depth;
}

// newvar_or_expr -> "var" IDENT
void CodeGenerator::forVariable(TranslatorValue& result, const TranslatorValue& name) {
  int p = symbols.addLocal(nameOf(name));
  emit("push invalid\n");
  declaredForVariable(result, p);
}

// newvar_or_expr -> "var" IDENT '=' stackexpr
void CodeGenerator::forInitialisedVariable(TranslatorValue& result, const TranslatorValue& name) {
  symbols.depth++;
  declaredForVariable(result, symbols.addLocal(nameOf(name)));
}

// expr_or_objname -> OBJNAME
void CodeGenerator::iteratedObject(TranslatorValue& result, const TranslatorValue& name) {
  result = TranslatorValue();
  result.value = name.value;
  result.namesObject = 1;
}

// for_statement_begin -> "for" '(' newvar_or_expr
void CodeGenerator::forHead(TranslatorValue& result, const TranslatorValue& start,
                            const TranslatorValue& first) {
  result = first;
  result.labelId = start.labelId;
  result.savedDepth = start.savedDepth;
}

// for_statement -> for_statement_begin "in" @ expr_or_objname ')' pseudoblok_statement
bool CodeGenerator::forInVariable(TranslatorValue& variable, const TranslatorValue& head) {
  if (!head.isBareName) {
    reportError("for(... in ...) requires a variable\n");
    return false;
  }
  variable = head;
  if (!head.isVarDeclared && !lookupVisibleLocal(variable, nameOf(head))) {
    if (symbols.isGlobalName(nameOf(head)))
      reportError("global '%s' can't be the iterating variable in 'for'\n", text(head));
    else
      reportUndefinedVariable(variable, nameOf(head));
    return false;
  }
  variable.savedDepth = symbols.depth;
  return true;
}

// for_statement -> for_statement_begin "in" expr_or_objname ')' @ pseudoblok_statement
void CodeGenerator::forInStart(const TranslatorValue& head, const TranslatorValue& variable,
                               const TranslatorValue& source) {
  position();
  int n = head.labelId;
  if (source.isConstant) {
    logPrintf("", "", LOG_WARN, "%s can't be iterated", ct(source).c_str());
    emit("jump :_loop_end_%d\n", n);
  }
  symbols.depth--;
  symbols.loops.push_back({n, symbols.depth, 0});
  if (source.namesObject)
    emit("dec m0\nmove %s.iterator,m[m0]\n", text(source));
  else
    emit("move s%d,m1\ndec m0\nif ~=,m1,:_loop_end_%d\nmove [m1].\"iterator\",m[m0]\n", 0, n);
  emit(":_loop1_%d\n:_loop_%d\n", n, n);
  emit("move s0,m1\nmove [m1].\"next\",m2\n");
  emit("if ~=,m2,:_loop_end_%d\n", n);
  emit("move [m1].\"value\",s%d\n", variable.value.asInt() - symbols.depth);
}

// for_statement -> for_statement_begin "in" expr_or_objname ')' pseudoblok_statement
void CodeGenerator::forInEnd(const TranslatorValue& head, const TranslatorValue& variable,
                             const TranslatorValue& source) {
  int n = head.labelId;
  emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
  symbols.loops.pop_back();
  if (source.isConstant) symbols.depth = variable.savedDepth;
  endScope(head.savedDepth);
}

// for_statement -> for_statement_begin ';' @ expr_or_empty ';' expr_or_empty ')' pseudoblok_statement
bool CodeGenerator::forInitialised(const TranslatorValue& head) {
  position();
  if (head.isVarDeclared || head.isConstant) {
    // the variable stays; a constant start wrote nothing
  } else if (head.isBareName) {
    if (symbols.visibleLocalPosition(nameOf(head)) == TranslatorSymbols::NOT_FOUND ||
        symbols.isGlobalName(nameOf(head))) {
      TranslatorValue undefined;
      reportUndefinedVariable(undefined, nameOf(head));
      return false;
    }
  } else {
    emit("inc m0\n");
    symbols.depth++;
  }
  symbols.loops.push_back({head.labelId, symbols.depth, 0});
  emit(":_loop1_%d\n", head.labelId);
  return true;
}

// for_statement -> for_statement_begin ';' expr_or_empty ';' @ expr_or_empty ')' pseudoblok_statement
void CodeGenerator::forCondition(const TranslatorValue& head, const TranslatorValue& condition) {
  position();
  warnAssignmentAsCondition(condition);
  if (!condition.isConstant) {
    emit("if m[m0++],==,0,:_loop_end_%d\n", head.labelId);
    symbols.depth++;
  } else if (!conditionIsTrue(condition.value)) {
    emit("jump :_loop_end_%d\n", head.labelId);
  }
  context.buffer.clear();
  context.redirectOutput();
}

// for_statement -> for_statement_begin ';' expr_or_empty ';' expr_or_empty ')' @ pseudoblok_statement
void CodeGenerator::forIncrement(TranslatorValue& result, const TranslatorValue& increment) {
  position();
  if (!increment.isConstant) {
    emit("inc m0\n");
    symbols.depth++;
  }
  context.restoreOutput();
  result = TranslatorValue();
  result.value.setString(SString(context.buffer.c_str(), (int)context.buffer.size()));
}

// for_statement -> for_statement_begin ';' expr_or_empty ';' expr_or_empty ')' pseudoblok_statement
void CodeGenerator::forEnd(const TranslatorValue& head, const TranslatorValue& increment) {
  int n = head.labelId;
  emit(":_loop_%d\n", n);
  int k = symbols.loops.back().depth - symbols.depth;
  emitAdd(k);
  context.out->Vputs(text(increment));
  if (k != 0) emit("sub %d,m0\n", k);
  emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
  endScope(head.savedDepth);
  symbols.loops.pop_back();
}

// --- Expressions ---

// expr -> expr_special_ident
bool CodeGenerator::expression(TranslatorValue& result, const TranslatorValue& e) {
  if (e.isBareName) {
    if (!pushVariable(result, nameOf(e))) return false;
    result.setPushed();
  }
  result.isBareName = 0;
  position();
  return true;
}

// stackexpr -> expr
void CodeGenerator::stackValue(TranslatorValue& result, const TranslatorValue& e) {
  if (e.isConstant) {
    emit("push %s\n", ct(e).c_str());
    symbols.depth--;
    result.isConstant = 0;
  }
}

// expr_special_ident -> IDENT
void CodeGenerator::identifier(TranslatorValue& result, const TranslatorValue& name) {
  const ExtValue* constant = symbols.findConstant(nameOf(name));
  if (constant) {
    result.setConstant(*constant);
  } else {
    result = TranslatorValue();
    result.value = name.value;
    result.isBareName = 1;
  }
}

// expr_special_ident -> OBJNAME ':' member_name
void CodeGenerator::memberIndex(TranslatorValue& result, const TranslatorValue& object,
                                const TranslatorValue& id) {
  emit("push %s:%s\n", text(object), text(id));
  symbols.depth--;
  result.setPushed();
}

// expr_special_ident -> plusminus IDENT
bool CodeGenerator::preIncrement(TranslatorValue& result, const TranslatorValue& op,
                                 const TranslatorValue& name) {
  return variableIncrement(result, name, op, false);
}

// expr_special_ident -> IDENT plusminus
bool CodeGenerator::postIncrement(TranslatorValue& result, const TranslatorValue& name,
                                  const TranslatorValue& op) {
  return variableIncrement(result, name, op, true);
}

bool CodeGenerator::variableIncrement(TranslatorValue& result, const TranslatorValue& name,
                                      const TranslatorValue& op, bool post) {
  position();
  const char* ins = incrementInstruction(op.labelId);
  int p = symbols.visibleLocalPosition(nameOf(name));
  if (p != TranslatorSymbols::NOT_FOUND) {
    int k = p - symbols.depth;
    if (post)
      emit("push s%d\n%s s%d\n", k, ins, k + 1);
    else
      emit("%s s%d\npush s%d\n", ins, k, k);
  } else if (symbols.isGlobalName(nameOf(name))) {
    if (post)
      emit("push @%s\n%s @%s\n", text(name), ins, text(name));
    else
      emit("%s @%s\npush @%s\n", ins, text(name), text(name));
  } else {
    reportUndefinedVariable(result, nameOf(name));
    return false;
  }
  symbols.depth--;
  result.setPushed();
  return true;
}

// expr_special_ident -> IDENT assign_op expr
bool CodeGenerator::compoundAssign(TranslatorValue& result, const TranslatorValue& name,
                                   const TranslatorValue& op, const TranslatorValue& value) {
  position();
  const char* ins = compoundInstruction(op.labelId);
  int p = symbols.visibleLocalPosition(nameOf(name));
  if (p != TranslatorSymbols::NOT_FOUND) {
    localCompoundAssign(p, value, ins);
  } else if (symbols.isGlobalName(nameOf(name))) {
    compoundAssignTo(SString("@") + nameOf(name), value, ins, 0, true);
  } else {
    reportUndefinedVariable(result, nameOf(name));
    return false;
  }
  result.setPushed();
  return true;
}

// expr_special_ident -> IDENT '=' expr
bool CodeGenerator::assign(TranslatorValue& result, const TranslatorValue& name,
                           const TranslatorValue& value) {
  position();
  int p = symbols.visibleLocalPosition(nameOf(name));
  if (p != TranslatorSymbols::NOT_FOUND) {
    int k = p - symbols.depth;
    if (value.isConstant)
      emit("move %s,s%d\n", ct(value).c_str(), k);
    else
      emit("move s0,s%d\n", k);
  } else if (symbols.isGlobalName(nameOf(name))) {
    if (value.isConstant)
      emit("move %s,@%s\n", ct(value).c_str(), text(name));
    else
      emit("move s0,@%s\n", text(name));
  } else {
    reportError("undefined variable: '%s'\n", text(name));
    return false;
  }
  result = value;
  result.isBareName = 0;
  result.isAssignment = 1;
  return true;
}

// expr_special_ident -> "typeof" '(' expr ')'
void CodeGenerator::typeOf(TranslatorValue& result, const TranslatorValue& e) {
  position();
  result = e;
  if (e.isConstant)
    result.value = e.value.typeOf();
  else
    emit("type s0,s0\n");
}

// expr_special_ident -> ("int" | "float" | "string") '(' expr ')'
void CodeGenerator::convert(TranslatorValue& result, const TranslatorValue& e, ExtValueType type) {
  position();
  result = e;
  if (!e.isConstant) {
    // conv's operand is the type code.
    emit("conv %d,s0\n", (int)type);
    return;
  }
  switch (type) {
    case TypeInt: result.value.setInt(e.value.getInt()); break;
    case TypeFloat: result.value.setDouble(e.value.getDouble()); break;
    default: result.value.setString(e.value.getString()); break;
  }
}

// expr_special_ident -> expr ('+' | '-' | '*' | '/' | '&' | '|' | '%' | LSHIFT | RSHIFT) expr
void CodeGenerator::binaryOperator(TranslatorValue& result, const TranslatorValue& left,
                                   const TranslatorValue& right, BinaryOperator op) {
  position();
  const OperatorInfo& info = operatorInfo[op];
  bool leftConstant = left.isConstant;
  if (left.isConstant && right.isConstant) {
    result = left;
    if (foldConstants(result.value, right.value, op)) return;
    emit("push %s\n", ct(left).c_str());  // computed when it runs
    symbols.depth--;
    leftConstant = false;
  }
  result = left;
  result.setPushed();
  result.isAssignment = left.isAssignment || right.isAssignment;
  if (leftConstant) {
    emit("move %s,m1\n%s%s s0,m1\nmove m1,s0\n", ct(left).c_str(), info.negated ? "neg s0\n" : "",
         info.instruction);
  } else if (right.isConstant) {
    if (info.negated)
      emit("%s %d,s0\n", info.instruction, (int32_t)(0u - (uint32_t)right.value.getInt()));
    else
      emit("%s%s %s,s0\n", info.uniq ? "uniq s0\n" : "", info.instruction, ct(right).c_str());
  } else {
    emit("%s%s%s s0,s1\ninc m0\n", info.uniq ? "uniq s1\n" : "", info.negated ? "neg s0\n" : "",
         info.instruction);
    symbols.depth++;
  }
}

// expr_special_ident -> expr (EQUAL | NOT_EQUAL | GEQUAL | LEQUAL | '>' | '<') expr
void CodeGenerator::comparison(TranslatorValue& result, const TranslatorValue& left,
                               const TranslatorValue& right, int code, const char* text) {
  position();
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
    emit("setif %s,%s,s0,s0\n", ct(left).c_str(), text);
  } else if (right.isConstant) {
    emit("setif s0,%s,%s,s0\n", text, ct(right).c_str());
  } else {
    emit("setif s1,%s,s0,s1\ninc m0\n", text);
    symbols.depth++;
  }
}

void CodeGenerator::shortCircuitStart(TranslatorValue& start, TranslatorValue& left, bool isOr) {
  position();
  const char* name = isOr ? "or" : "and";
  int n = context.labelCounter++;
  start.labelId = n;
  if (!left.isConstant) {
    // The right side runs when the left does not decide: true for &&, false for ||.
    emit("if %s,m[m0],:_%s_b_%d\njump :_%s_end_%d\n:_%s_b_%d\n", isOr ? "~=" : "!~", name, n, name, n,
         name, n);
  } else {
    left.labelId = constantIsTrue(left.value);
    if ((left.labelId != 0) == isOr) emit("jump :_%s_end_%d\n", name, n);
  }
}

void CodeGenerator::shortCircuitEnd(TranslatorValue& result, const TranslatorValue& left,
                                    const TranslatorValue& start, const TranslatorValue& right,
                                    bool isOr) {
  if (left.isConstant) {
    if ((left.labelId != 0) == isOr) {
      result = left;
      if (!right.isConstant) symbols.depth++;
    } else {
      result = right;
    }
  } else {
    result = left;
    result.isConstant = 0;
    if (right.isConstant) {
      emit("inc m0\npush %s\n", ct(right).c_str());
    } else {
      emit("move m[m0],m[m0+1]\ninc m0\n");
      symbols.depth++;
    }
  }
  emit(":_%s_end_%d\n", isOr ? "or" : "and", start.labelId);
}

// expr_special_ident -> expr LOGIC_AND @ expr
void CodeGenerator::andStart(TranslatorValue& start, TranslatorValue& left) {
  shortCircuitStart(start, left, false);
}

// expr_special_ident -> expr LOGIC_AND expr
void CodeGenerator::andEnd(TranslatorValue& result, const TranslatorValue& left,
                           const TranslatorValue& start, const TranslatorValue& right) {
  shortCircuitEnd(result, left, start, right, false);
}

// expr_special_ident -> expr LOGIC_OR @ expr
void CodeGenerator::orStart(TranslatorValue& start, TranslatorValue& left) {
  shortCircuitStart(start, left, true);
}

// expr_special_ident -> expr LOGIC_OR expr
void CodeGenerator::orEnd(TranslatorValue& result, const TranslatorValue& left,
                          const TranslatorValue& start, const TranslatorValue& right) {
  shortCircuitEnd(result, left, start, right, true);
}

// expr_special_ident -> expr '?' @ stackexpr ':' stackexpr
void CodeGenerator::conditionalStart(TranslatorValue& start, const TranslatorValue& condition) {
  position();
  int n = context.labelCounter++;
  start.labelId = n;
  warnAssignmentAsCondition(condition);
  jumpUnless(condition, constantIsTrue, "_cond_false_", n);
  start.savedDepth = symbols.depth;
}

// expr_special_ident -> expr '?' stackexpr ':' @ stackexpr
void CodeGenerator::conditionalElse(const TranslatorValue& start) {
  position();
  emit("jump :_cond_end_%d\n", start.labelId);
  emit(":_cond_false_%d\n", start.labelId);
  symbols.depth = start.savedDepth;
}

// expr_special_ident -> expr '?' stackexpr ':' stackexpr
void CodeGenerator::conditionalEnd(TranslatorValue& result, const TranslatorValue& start,
                                   const TranslatorValue& b) {
  position();
  emit(":_cond_end_%d\n", start.labelId);
  result = b;
  result.setPushed();
}

// expr_special_ident -> '!' expr
void CodeGenerator::logicalNot(TranslatorValue& result, const TranslatorValue& e) {
  position();
  result = e;
  result.inParens = 0;
  if (e.isConstant)
    result.value.setInt(constantIsTrue(e.value) ? 0 : 1);
  else
    emit("setif ~=,s0,s0\n");
}

// expr_special_ident -> '-' expr
void CodeGenerator::negate(TranslatorValue& result, const TranslatorValue& e) {
  position();
  result = e;
  result.inParens = 0;
  if (e.isConstant) {
    if (e.value.getType() == TypeInt)
      result.value.setInt((int32_t)(0u - (uint32_t)e.value.asInt()));
    else if (e.value.getType() == TypeFloat)
      result.value.setDouble(-e.value.asDouble());
  } else {
    emit("mul -1,s0\n");
  }
}

// expr_special_ident -> '(' expr ')'
void CodeGenerator::parenthesized(TranslatorValue& result, const TranslatorValue& e) {
  position();
  result = e;
  result.isAssignment = e.inParens ? 0 : e.isAssignment;
  result.inParens = 1;
}

// expr_special_ident -> IDENT '(' arguments ')'
// incobject -> IDENT '(' arguments ')'
void CodeGenerator::functionCall(TranslatorValue& result, const TranslatorValue& function,
                                 const TranslatorValue& arguments) {
  position();
  int n = arguments.labelId;
  int declared = symbols.functionParameterCount(nameOf(function));
  if (declared >= 0 && n > declared) {
    logPrintf("CodeGenerator", "functionCall", LOG_WARN, "%s() takes %d argument%s, %d given: the extra ones are dropped",
              text(function), declared, declared == 1 ? "" : "s", n);
    n = dropExtraArguments(n, declared);
  }
  for (; n < declared; n++) {
    emit("push null\n");
    symbols.depth--;
  }
  if (n == 0) {
    emit("dec m0\n");
    symbols.depth--;
  }
  emit("call :%s\n", text(function));
  if (n > 1) {
    emit("add %d,m0\nxmove s%d,s0\n", n - 1, 1 - n);
    symbols.depth += n - 1;
  }
  result.setPushed();
}

// expr_special_ident -> "call" expr '(' arguments ')'
void CodeGenerator::indirectCall(TranslatorValue& result, const TranslatorValue& function,
                                 const TranslatorValue& arguments) {
  position();
  int n = arguments.labelId;
  int e = emptyResultCell(n);
  int k;
  if (!function.isConstant) {
    emit("call s%d\n", n + e);
    k = n + e;
  } else {
    emit("call %s\n", ct(function).c_str());
    k = n + e - 1;
  }
  dropCallCells(k);
  result.setPushed();
}

// expr_special_ident -> "function" IDENT
void CodeGenerator::functionReference(TranslatorValue& result, const TranslatorValue& name) {
  position();
  emit("push :%s\n", text(name));
  symbols.depth--;
  result.setPushed();
}

// expr_special_ident -> '&' IDENT
bool CodeGenerator::variableReference(TranslatorValue& result, const TranslatorValue& name) {
  position();
  int p = symbols.visibleLocalPosition(nameOf(name));
  if (p != TranslatorSymbols::NOT_FOUND) {
    emit("push &%d\n", p - symbols.depth);
  } else if (symbols.isGlobalName(nameOf(name))) {
    emit("gpush &@%s\ncall Ref.newO\ninc m0\nmove s-1,s0\n", text(name));
  } else {
    reportError("undefined variable: '%s'\n", text(name));
    return false;
  }
  symbols.depth--;
  result.setPushed();
  return true;
}

void CodeGenerator::collectionStart(const char* className) {
  position();
  emit("add -2,m0\ncall %s.new\nmove s0,s1\n", className);
  symbols.depth -= 2;
}

// expr_special_ident -> '[' @ v_elements ']'
void CodeGenerator::vectorStart() { collectionStart("Vector"); }

// expr_special_ident -> '{' @ d_elements '}'
void CodeGenerator::dictionaryStart() { collectionStart("Dictionary"); }

// v_element -> expr
void CodeGenerator::vectorElement(const TranslatorValue& e) {
  if (e.isConstant) {
    emit("move s1,m1\ncall [m1].Vector:add,%s\n", ct(e).c_str());
  } else {
    emit("move s2,m1\ncall [m1].Vector:add\ninc m0\n");
    symbols.depth++;
  }
}

// d_element -> expr ':' expr
void CodeGenerator::dictionaryElement(const TranslatorValue& key, const TranslatorValue& value) {
  if (key.isConstant && value.isConstant) {
    emit("move s1,m1\ncall [m1].Dictionary:set,%s,%s\n", ct(key).c_str(), ct(value).c_str());
  } else if (key.isConstant) {
    emit("move s2,m1\nmove %s,s1\ncall [m1].Dictionary:set\ninc m0\n", ct(key).c_str());
    symbols.depth++;
  } else if (value.isConstant) {
    emit("move s2,m1\nmove s0,s1\nmove %s,s0\ncall [m1].Dictionary:set\ninc m0\n", ct(value).c_str());
    symbols.depth++;
  } else {
    emit("move s3,m1\ncall [m1].Dictionary:set\nadd 2,m0\n");
    symbols.depth += 2;
  }
}

// expr_special_ident -> '[' v_elements ']' | '{' d_elements '}'
void CodeGenerator::collectionEnd(TranslatorValue& result) {
  emit("inc m0\n");
  symbols.depth++;
  result.setPushed();
}

// expr_special_ident -> '(' stackexpr ',' stackexpr ',' stackexpr ')'
void CodeGenerator::xyz(TranslatorValue& result) {
  position();
  emit("call XYZ.new\nadd 2,m0\nmove s-2,s0\n");
  symbols.depth += 2;
  result.setPushed();
}

// incobject -> IDENT
bool CodeGenerator::incrementObjectName(TranslatorValue& result, const TranslatorValue& name) {
  const ExtValue* constant = symbols.findConstant(nameOf(name));
  if (constant) {
    emit("push %s\n", constantText(*constant).c_str());
    symbols.depth--;
  } else if (!pushVariable(result, nameOf(name))) {
    return false;
  }
  position();
  result.setPushed();
  return true;
}

// incobject -> '(' expr ')'
void CodeGenerator::incrementObjectParenthesized(TranslatorValue& result, const TranslatorValue& e) {
  position();
  if (e.isConstant) {
    emit("push %s\n", ct(e).c_str());
    symbols.depth--;
  }
  result.setPushed();
}

// --- Members of fixed objects ---

// member -> '[' stackexpr ']'
void CodeGenerator::memberFromStack(TranslatorValue& result, const TranslatorValue& e) {
  result = e;
  result.isConstant = 0;
}

// member -> OBJNAME ':' member_name
void CodeGenerator::memberId(TranslatorValue& result, const TranslatorValue& object,
                             const TranslatorValue& id) {
  result = TranslatorValue();
  result.value.setString(nameOf(object) + ":" + nameOf(id));
  result.isConstant = 1;
}

// expr_special_ident -> OBJNAME '.' member
// incobject -> OBJNAME '.' member
void CodeGenerator::fixedMemberRead(TranslatorValue& result, const TranslatorValue& object,
                                    const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("push %s.%s\n", text(object), text(member));
    symbols.depth--;
  } else {
    emit("move s0,m1\nmove %s.[m1],s0\n", text(object));
  }
  result.setPushed();
}

// expr_special_ident -> OBJNAME '.' member '(' arguments ')'
// incobject -> OBJNAME '.' member '(' arguments ')'
bool CodeGenerator::fixedMemberCall(TranslatorValue& result, const TranslatorValue& object,
                                    const TranslatorValue& member, const TranslatorValue& arguments) {
  position();
  int n = arguments.labelId;
  if (!bindFixedArguments(object, member, n)) return false;
  int e = emptyResultCell(n);
  int c = 0;
  if (member.isConstant) {
    emit("call %s.%s\n", text(object), text(member));
  } else {
    emit("move s%d,m1\ncall %s.[m1]\n", n + e, text(object));
    c = 1;
  }
  dropCallCells(c + n + e - 1);
  result.setPushed();
  return true;
}

// expr_special_ident -> OBJNAME ARROW member_name
// incobject -> OBJNAME ARROW member_name
void CodeGenerator::fixedArrowGet(TranslatorValue& result, const TranslatorValue& object,
                                  const TranslatorValue& key) {
  position();
  emit("dec m0\ncall %s.\"get\",%s\n", text(object), ct(key).c_str());
  symbols.depth--;
  result.setPushed();
}

// expr_special_ident -> OBJNAME '[' expr ']'
// incobject -> OBJNAME '[' expr ']'
void CodeGenerator::fixedKeyGet(TranslatorValue& result, const TranslatorValue& object,
                                const TranslatorValue& key) {
  position();
  if (key.isConstant) {
    emit("dec m0\ncall %s.get,%s\n", text(object), ct(key).c_str());
    symbols.depth--;
  } else {
    emit("call %s.get\n", text(object));
  }
  result.setPushed();
}

// expr_special_ident -> OBJNAME '.' member assign_op expr
void CodeGenerator::fixedMemberCompoundAssign(TranslatorValue& result, const TranslatorValue& object,
                                              const TranslatorValue& member, const TranslatorValue& op,
                                              const TranslatorValue& value) {
  position();
  const char* ins = compoundInstruction(op.labelId);
  if (member.isConstant) {
    compoundAssignTo(nameOf(object) + "." + nameOf(member), value, ins, 0, true);
  } else if (value.isConstant) {
    emit("move s0,m1\n");
    compoundAssignTo(nameOf(object) + ".[m1]", value, ins, 0, false);
  } else {
    emit("move s1,m1\n");
    compoundAssignTo(nameOf(object) + ".[m1]", value, ins, 1, false);
    emit("inc m0\n");
    symbols.depth++;
  }
  result.setPushed();
}

// expr_special_ident -> plusminus OBJNAME '.' member
void CodeGenerator::fixedMemberPreIncrement(TranslatorValue& result, const TranslatorValue& op,
                                            const TranslatorValue& object, const TranslatorValue& member) {
  position();
  const char* ins = incrementInstruction(op.labelId);
  if (member.isConstant) {
    emit("%s %s.%s\npush %s.%s\n", ins, text(object), text(member), text(object), text(member));
    symbols.depth--;
  } else {
    emit("move s0,m1\n%s %s.[m1]\nmove %s.[m1],s0\n", ins, text(object), text(object));
  }
  result.setPushed();
}

// expr_special_ident -> OBJNAME '.' member plusminus
void CodeGenerator::fixedMemberPostIncrement(TranslatorValue& result, const TranslatorValue& object,
                                             const TranslatorValue& member, const TranslatorValue& op) {
  position();
  const char* ins = incrementInstruction(op.labelId);
  if (member.isConstant) {
    emit("push %s.%s\n%s %s.%s\n", text(object), text(member), ins, text(object), text(member));
    symbols.depth--;
  } else {
    emit("move s0,m1\nmove %s.[m1],s0\n%s %s.[m1]\n", text(object), ins, text(object));
  }
  result.setPushed();
}

// expr_special_ident -> OBJNAME '.' '*'
void CodeGenerator::fixedObject(TranslatorValue& result, const TranslatorValue& object) {
  position();
  emit("push %s.*\n", text(object));
  symbols.depth--;
  result.setPushed();
}

// expr_special_ident -> OBJNAME '.' member '=' expr
void CodeGenerator::fixedMemberAssign(TranslatorValue& result, const TranslatorValue& object,
                                      const TranslatorValue& member, const TranslatorValue& value) {
  position();
  if (member.isConstant) {
    if (value.isConstant)
      emit("move %s,%s.%s\n", ct(value).c_str(), text(object), text(member));
    else
      emit("move s0,%s.%s\n", text(object), text(member));
  } else {
    if (value.isConstant)
      emit("move m[m0++],m1\nmove %s,%s.[m1]\n", ct(value).c_str(), text(object));
    else
      emit("move s1,m1\nmove m[m0++],s0\nmove s0,%s.[m1]\n", text(object));
    symbols.depth++;
  }
  assignmentResult(result, value);
}

// expr_special_ident -> '&' OBJNAME '.' member
void CodeGenerator::fixedMemberReference(TranslatorValue& result, const TranslatorValue& object,
                                         const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("dec m0\ncall Ref.newO,%s.*,%s:%s\n", text(object), text(object), text(member));
    symbols.depth--;
  } else {
    emit("call Ref.newO,%s.*,s0\n", text(object));
  }
  result.setPushed();
}

// --- Members of object values on the stack ---

// expr_special_ident -> stackexpr '.' member
// incobject -> incobject '.' member
void CodeGenerator::memberRead(TranslatorValue& result, const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("move s0,m1\nmove [m1].%s,s0\n", text(member));
  } else {
    emit("move s1,m1\nmove m[m0++],m2\nmove [m1].[m2],s0\n");
    symbols.depth++;
  }
  result.setPushed();
}

// expr_special_ident -> stackexpr '.' member '(' arguments ')'
// incobject -> incobject '.' member '(' arguments ')'
void CodeGenerator::memberCall(TranslatorValue& result, const TranslatorValue& member,
                               const TranslatorValue& arguments) {
  position();
  int n = arguments.labelId;
  int e = emptyResultCell(n);
  int a;
  if (member.isConstant) {
    // The callee is known only when the call runs: the count goes with it.
    SString count = n <= MAX_STACK_COUNT ? SString(",#") + SString::valueOf(n) : SString();
    emit("move s%d,m1\ncall [m1].%s%s\n", n + e, text(member), count.c_str());
    a = e + 1;
  } else {
    emit("move s%d,m2\nmove s%d,m1\ncall [m2].[m1]\n", n + e + 1, n + e);
    a = e + 2;
  }
  if (a + n > 1) dropCallCells(n + a - 1);
  result.setPushed();
}

// expr_special_ident -> stackexpr '.' member assign_op expr
void CodeGenerator::memberCompoundAssign(TranslatorValue& result, const TranslatorValue& member,
                                         const TranslatorValue& op, const TranslatorValue& value) {
  position();
  const char* ins = compoundInstruction(op.labelId);
  if (member.isConstant) {
    SString target = SString("[m1].") + nameOf(member);
    if (value.isConstant) {
      emit("move s0,m1\n");
      compoundAssignTo(target, value, ins, 0, false);
    } else {
      emit("move s1,m1\n");
      compoundAssignTo(target, value, ins, 1, false);
      emit("inc m0\n");
      symbols.depth++;
    }
  } else if (value.isConstant) {
    emit("move s1,m1\nmove s0,m2\n");
    compoundAssignTo("[m1].[m2]", value, ins, 1, false);
    emitAdd(1);
    symbols.depth++;
  } else {
    emit("move s2,m1\nmove s1,m2\n");
    compoundAssignTo("[m1].[m2]", value, ins, 2, false);
    emitAdd(2);
    symbols.depth += 2;
  }
  result.setPushed();
}

// expr_special_ident -> plusminus incobject '.' member
void CodeGenerator::memberPreIncrement(TranslatorValue& result, const TranslatorValue& op,
                                       const TranslatorValue& member) {
  position();
  const char* ins = incrementInstruction(op.labelId);
  if (member.isConstant) {
    emit("move s0,m1\n%s [m1].%s\nmove [m1].%s,s0\n", ins, text(member), text(member));
  } else {
    emit("move s1,m1\nmove m[m0++],m2\n%s [m1].[m2]\nmove [m1].[m2],s0\n", ins);
    symbols.depth++;
  }
  result.setPushed();
}

// expr_special_ident -> stackexpr '.' member plusminus
void CodeGenerator::memberPostIncrement(TranslatorValue& result, const TranslatorValue& member,
                                        const TranslatorValue& op) {
  position();
  const char* ins = incrementInstruction(op.labelId);
  if (member.isConstant) {
    emit("move s0,m1\nmove [m1].%s,s0\n%s [m1].%s\n", text(member), ins, text(member));
  } else {
    emit("move s1,m1\nmove m[m0++],m2\nmove [m1].[m2],s0\n%s [m1].[m2]\n", ins);
    symbols.depth++;
  }
  result.setPushed();
}

// expr_special_ident -> stackexpr '.' member '=' stackexpr
void CodeGenerator::memberAssign(TranslatorValue& result, const TranslatorValue& member,
                                 const TranslatorValue& value) {
  position();
  if (member.isConstant) {
    emit("move s1,m1\nmove m[m0++],s0\nmove s0,[m1].%s\n", text(member));
    symbols.depth++;
  } else {
    emit("move s2,m1\nmove s1,m2\nmove s0,[m1].[m2]\nadd 2,m0\nmove s-2,s0\n");
    symbols.depth += 2;
  }
  assignmentResult(result, value);
}

// expr_special_ident -> '&' '(' stackexpr ')' '.' member
void CodeGenerator::memberReference(TranslatorValue& result, const TranslatorValue& member) {
  position();
  if (member.isConstant) {
    emit("call Ref.newO,s0,%s\n", ct(member).c_str());
  } else {
    emit("call Ref.newO,s1,s0\ninc m0\nmove s-1,s0\n");
    symbols.depth++;
  }
  result.setPushed();
}

// --- Key access ---

// ARROW member_name in the key rules below: the name as a constant key
TranslatorValue CodeGenerator::arrowKey(const TranslatorValue& name) {
  TranslatorValue key;
  key.setConstant(name.value);
  return key;
}

// expr_special_ident -> stackexpr ARROW member_name
// incobject -> incobject ARROW member_name
void CodeGenerator::arrowGet(TranslatorValue& result, const TranslatorValue& name) {
  position();
  emit("move s0,m1\ncall [m1].\"get\",%s\n", ct(name).c_str());
  result.setPushed();
}

// expr_special_ident -> stackexpr '[' expr ']'
// incobject -> incobject '[' expr ']'
void CodeGenerator::keyGet(TranslatorValue& result, const TranslatorValue& key) {
  position();
  if (key.isConstant) {
    emit("move s0,m1\ncall [m1].\"get\",%s\n", ct(key).c_str());
  } else {
    emit("move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\n");
    symbols.depth++;
  }
  result.setPushed();
}

void CodeGenerator::keyIncrement(const TranslatorValue& key, const char* instruction, bool post) {
  const char* target = post ? "s0" : "m2";
  if (key.isConstant) {
    SString k = ct(key);
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s\ncall [m1].\"set\",%s,%s\nmove m2,s0\n",
         k.c_str(), instruction, target, k.c_str(), target);
  } else {
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\n%s %s\n"
         "call [m1].\"set\",m3,%s\ninc m0\nmove m2,s0\n",
         instruction, target, target);
    symbols.depth++;
  }
}

// expr_special_ident -> plusminus incobject (ARROW member_name | '[' expr ']')
void CodeGenerator::keyPreIncrement(TranslatorValue& result, const TranslatorValue& op,
                                    const TranslatorValue& key) {
  position();
  keyIncrement(key, incrementInstruction(op.labelId), false);
  result.setPushed();
}

// expr_special_ident -> stackexpr (ARROW member_name | '[' expr ']') plusminus
void CodeGenerator::keyPostIncrement(TranslatorValue& result, const TranslatorValue& key,
                                     const TranslatorValue& op) {
  position();
  keyIncrement(key, incrementInstruction(op.labelId), true);
  result.setPushed();
}

// expr_special_ident -> stackexpr (ARROW member_name | '[' expr ']') assign_op expr
void CodeGenerator::keyCompoundAssign(TranslatorValue& result, const TranslatorValue& key,
                                      const TranslatorValue& op, const TranslatorValue& value) {
  position();
  const char* instruction = compoundInstruction(op.labelId);
  if (key.isConstant && value.isConstant) {
    SString k = ct(key);
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s,m2\ncall [m1].\"set\",%s,m2\nmove m2,s0\n",
         k.c_str(), instruction, ct(value).c_str(), k.c_str());
  } else if (value.isConstant) {
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\n%s %s,m2\n"
         "call [m1].\"set\",m3,m2\ninc m0\nmove m2,s0\n",
         instruction, ct(value).c_str());
    symbols.depth++;
  } else if (key.isConstant) {
    SString k = ct(key);
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s m3,m2\n"
         "call [m1].\"set\",%s,m2\ninc m0\nmove m2,s0\n",
         k.c_str(), instruction, k.c_str());
    symbols.depth++;
  } else {
    emit("move s0,m3\nmove s1,m4\nmove s2,m1\ncall [m1].\"get\",m4\nmove s0,m2\n%s m3,m2\n"
         "call [m1].\"set\",m4,m2\nadd 2,m0\nmove m2,s0\n",
         instruction);
    symbols.depth += 2;
  }
  result.setPushed();
}

// expr_special_ident -> stackexpr (ARROW member_name | '[' expr ']') '=' expr
void CodeGenerator::keyAssign(TranslatorValue& result, const TranslatorValue& key,
                              const TranslatorValue& value) {
  position();
  if (key.isConstant && value.isConstant) {
    emit("move s0,m1\ncall [m1].\"set\",%s,%s\ninc m0\n", ct(key).c_str(), ct(value).c_str());
    symbols.depth++;
  } else if (key.isConstant) {
    emit("move s1,m1\npush s0\npush s0\nmove %s,s1\ncall [m1].\"set\"\nadd 3,m0\nmove s-1,s0\n",
         ct(key).c_str());
    symbols.depth++;
  } else if (value.isConstant) {
    emit("move s1,m1\npush %s\ncall [m1].\"set\"\nadd 3,m0\n", ct(value).c_str());
    symbols.depth += 2;
  } else {
    emit("move s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\nmove s-2,s0\n");
    symbols.depth += 2;
  }
  assignmentResult(result, value);
}
