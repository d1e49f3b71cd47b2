// script/code_generator.cpp - the code generation of the ZyloScript translator, rule by rule: helpers and statements.
//
// Each rule method opens with the rule of script/zyloscript_parser.y that it
// serves; in a rule with an action in its middle, @ marks where the method runs.
// The expressions are in code_generator_expressions.cpp, the members and key
// access in code_generator_members.cpp.
//
// Sections: constant texts; the generator's helpers; statements.
#include "script/code_generator_internal.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "foundation/param/param_interface.h"
#include "foundation/param/procedure_signature.h"
#include "script/callee_arguments_internal.h"
#include "script/code_generator_values_internal.h"
#include "script/opcodes.h"
#include "script/translator_context_internal.h"
#include "script/vm_code.h"
#include "script/translator_symbols_internal.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

using namespace code_generation;

namespace {

// The value of a variable that the first part of a for declares: its position.
void declaredForVariable(TranslatorValue& result, int position) {
  // The position is stored as the value itself, so forInVariable can skip the name lookup when
  // isVarDeclared is set; isBareName makes it accept the declaration as an iterating variable.
  result = TranslatorValue();
  result.value.setInt(position);
  result.isBareName = 1;
  result.isVarDeclared = 1;
}

}  // namespace


CodeGenerator::CodeGenerator(TranslatorContext& context)
    : context(context), symbols(context.symbols) {}

// Writes to whatever context.out is at the moment. Between forCondition and forIncrement that is
// the buffer holding a for loop's increment, so code emitted there appears only after the loop's
// body.
void CodeGenerator::emit(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context.out->Vprintf(format, args);
  va_end(args);
}

// The stack grows downwards and m0 points at its top, so a positive k drops k cells and a negative
// one reserves them. Only the instruction is written; symbols.depth is left to the caller.
void CodeGenerator::emitAdd(int k) {
  if (k != 0) emit("add %d,m0\n", k);
}

void CodeGenerator::reportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  context.err->Vprintf(format, args);
  va_end(args);
}

// Gives the constant as an operand of the assembler text. Line breaks and tabs inside a string are
// written as escapes, so that the instruction stays on one line; a string of a, newline, b comes
// out as "a\nb", quotes included.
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

// Compares with 0, and null counts as false too. A value that compares in some other way, such as
// greater or less, is true.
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

// The test used for constant conditions of if and of the loops, where the branch is settled during
// translation. It goes by the integer value, unlike constantIsTrue.
bool conditionIsTrue(const ExtValue& value) { return value.getInt() != 0; }

// assignOp is an index into the table and is not checked: 0 gives add, 4 gives mod.
const char* compoundInstruction(int assignOp) {
  static const char* const names[] = {"add", "sub", "mul", "div", "mod"};
  return names[assignOp];
}

const char* incrementInstruction(int plusminus) { return plusminus ? "inc" : "dec"; }

void CodeGenerator::position() { context.emitPosition(); }

void CodeGenerator::endScope(int savedDepth) {
  // The number of cells to drop is worked out before dropLocals changes the bookkeeping. With
  // savedDepth -2 and depth -5 this emits "add 3,m0".
  emitAdd(savedDepth - symbols.depth);
  symbols.dropLocals(savedDepth);
}

bool CodeGenerator::pushVariable(TranslatorValue& result, const SString& name) {
  // A local hides a global of the same name, because locals are looked up first.
  int p = symbols.visibleLocalPosition(name);
  if (p != TranslatorSymbols::NOT_FOUND) {
    // A position is fixed while depth moves with each push, so the offset from the top is their
    // difference at this moment. A local at -2 with depth -5 is s3; once this push is counted, the
    // same local is s4.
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
  // The result becomes a constant holding the name, so it is well defined even though no code was
  // emitted and no cell pushed.
  result.setConstant(ExtValue(name));
}

// On success value holds the local's position, not its contents, and no code is emitted. When the
// name is no visible local, value is left untouched.
bool CodeGenerator::lookupVisibleLocal(TranslatorValue& value, const SString& name) {
  int p = symbols.visibleLocalPosition(name);
  if (p == TranslatorSymbols::NOT_FOUND) return false;
  value.value.setInt(p);
  value.isConstant = 0;
  return true;
}

void CodeGenerator::localCompoundAssign(int p, const TranslatorValue& value, const char* instruction) {
  // Measured before the push below. A constant operand has no cell, so the new value of the
  // variable is pushed as the result; otherwise the operand's own cell, s0, is overwritten with it
  // and the depth stays the same.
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
  // With a constant there is no operand cell: the result is either pushed as a new cell or copied
  // into resultCell. A computed operand is in s0 and the result goes to resultCell, so push has no
  // effect there.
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
  // Parentheses around the assignment mark it as intended and silence the warning.
  if (value.isAssignment && !value.inParens)
    logPrintf("ZyloScriptCompiler", "translate", LOG_WARN,
              "Assignment used as truth value, use ((double parens)) if you really mean it");
}

void CodeGenerator::loopStart(TranslatorValue& start) {
  int n = context.labelCounter++;
  start.labelId = n;
  start.savedDepth = symbols.depth;
  // The depth recorded here is the one that break and continue must restore before they jump,
  // since the code at both labels expects the stack as it is now.
  symbols.loops.push_back({n, symbols.depth, 0});
  emit(":_loop_%d\n", n);
}

void CodeGenerator::jumpUnless(const TranslatorValue& condition, bool (*isTrue)(const ExtValue&),
                               const char* labelPrefix, int labelId) {
  // A computed condition is popped by the test itself, so its cell is gone whether or not the jump
  // is taken, and depth rises by one for both paths. A constant has no cell: a false one becomes a
  // plain jump, a true one emits nothing.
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
  // Level 1 is the innermost record: with three records, level 2 picks index 1. A switch has a
  // record as well, so it counts as a level.
  const LoopRecord& record = loops[loops.size() - levels];
  // The cells pushed since the record was made are dropped on the jumping path only. symbols.depth
  // stays unchanged, because the code that follows is reached without the jump and still has those
  // cells.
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
  // The level is needed during translation to pick the label, which is why it has to be a
  // constant.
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
  // The cells between the current top and the depth at which the function's body began; outside a
  // function the base is 0. With functionDepth -2 and depth -5 the result is 3. For a computed
  // return value, its own cell is among them.
  int base = context.functionDepth == TranslatorContext::NO_FUNCTION ? 0 : context.functionDepth;
  return base - symbols.depth;
}

int CodeGenerator::emptyResultCell(int n) {
  // A call's result goes into a cell its arguments occupied, so a call with none needs one
  // reserved. Returns the number of cells added, 1 or 0.
  if (n != 0) return 0;
  emit("dec m0\n");
  symbols.depth--;
  return 1;
}

void CodeGenerator::dropCallCells(int k) {
  if (k <= 0) return;
  // After the add, the old top with the result lies k cells below the new one, hence the negative
  // offset: for k = 2 it is s-2. It must be moved up before anything else is pushed, or that push
  // could overwrite it.
  emit("add %d,m0\nxmove s%d,s0\n", k, -k);
  symbols.depth += k;
}

bool CodeGenerator::bindFixedArguments(const TranslatorValue& object, const TranslatorValue& member, int& n) {
  // The count can be checked only when the member name is known now and there is code to look it
  // up in; a name with a colon is passed over. In those cases n is left as it is.
  if (!member.isConstant || !context.code || strchr(text(member), ':')) return true;
  int readOnly = 0;
  const char* name = text(object);
  ArgumentRange declared =
      procedureArguments(context.code->findObject(name, (int)strlen(name), &readOnly), text(member));
  // A negative fewest means there is no declared range to check against.
  if (declared.fewest < 0 || (n >= declared.fewest && n <= declared.most)) return true;
  SString mismatch = argumentMismatch(name, text(member), declared, n);
  if (n < declared.fewest) {
    reportError("%s\n", mismatch.c_str());
    return false;
  }
  // Too many arguments is only a warning: the surplus cells are dropped and n is lowered, so the
  // caller must use the new n for the call.
  logPrintf("CodeGenerator", "fixedMemberCall", LOG_WARN, "%s: the extra ones are dropped", mismatch.c_str());
  n = dropExtraArguments(n, declared.most);
  return true;
}

int CodeGenerator::dropExtraArguments(int n, int kept) {
  // At least one cell stays even if the procedure takes no arguments, because the result needs it.
  // With n = 3 and kept = 0, two cells go and 1 is returned; with n = 1 nothing is emitted.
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
  // A computed expression leaves its value in one cell, which a statement has no use for. A
  // constant never got a cell, so there is nothing to drop.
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
  // Taken before any code is emitted, as each offset below depends on it.
  int k = returnDrop();
  if (e.isConstant) {
    if (k != 0) {
      emit("add %d,m0\nmove %s,s0\nreturn\n", k, ct(e).c_str());
      symbols.depth += k;
    } else {
      emit("move %s,s0\nreturn\n", ct(e).c_str());
    }
  } else if (k != 0) {
    // The value is copied to the cell that will be the top after the drop, and only then are the
    // cells dropped. For k = 3, s0 is copied to s3, and "add 3,m0" makes that cell s0.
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
  // Checked before addLocal, so a refused name leaves neither a local nor a cell behind.
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_VAR)) return false;
  symbols.addLocal(nameOf(name));
  emit("push invalid\n");
  return true;
}

// vardef -> IDENT '=' stackexpr
bool CodeGenerator::varDefinitionWithValue(const TranslatorValue& name) {
  position();
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_VAR)) return false;
  // The cell of the initial value becomes the variable, with no copy. The expression has already
  // counted that cell, and addLocal counts it again, so one count is taken back first.
  symbols.depth++;
  symbols.addLocal(nameOf(name));
  return true;
}

// constdef -> IDENT '=' expr
bool CodeGenerator::constDefinition(const TranslatorValue& name, const TranslatorValue& value) {
  position();
  if (!symbols.checkDefinition(nameOf(name), TranslatorSymbols::DEFINE_CONST)) return false;
  // A const lives only in the symbol table and has no cell, so its value has to be known during
  // translation.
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
  // The first name emits a jump around the function, so that the surrounding code doesn't run into
  // its body. Further names in the same list only add labels to the same entry: "function a,b"
  // gives one jump, then :a and :b.
  if (context.skipLabel < 0) {
    context.skipLabel = context.labelCounter++;
    emit("jump :_skipfun_%d\n", context.skipLabel);
  }
  emit(":%s\n", text(name));
}

// functiondef -> "function" funnamelist @ '(' paramlist ')' blok
bool CodeGenerator::functionStart(TranslatorValue& start) {
  position();
  // Taken before the parameters are added, so functionEnd can forget them along with the body's
  // locals.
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
  // Reached when the body runs off its end: the function then returns invalid. The body's block
  // has already dropped its locals, so s0 is the cell returnValue would write to.
  emit("move invalid,s0\nreturn\n");
  // Bookkeeping only, with no add emitted, as the return above means this point is never reached
  // by running on.
  symbols.dropLocals(start.savedDepth);
  context.functionDepth = TranslatorContext::NO_FUNCTION;
  context.functionLocalLimit = TranslatorContext::NO_FUNCTION;
  emit(":_skipfun_%d\n", context.skipLabel);
  // Back to -1, so that the next function's first name takes a new label and emits its own jump.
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
  // The end label is reached by a false condition and by break, both with the stack as it was at
  // the loop's head, so depth is set back without an add.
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
    // The test is turned round compared with jumpUnless: a true value jumps back to the start, a
    // false one falls through to the end label. The value is popped in both cases.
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
  // Recorded before the switched value is pushed, so a break drops that value and the extra cell
  // of switchValue as well.
  symbols.loops.push_back({n, symbols.depth, 0});
}

// switch_statement -> "switch" '(' stackexpr ')' @ '{' inside_switch '}'
void CodeGenerator::switchValue() {
  position();
  // An extra cell on top of the switched value, which is why the cases find the value at s1.
  emit("dec m0\n");
  symbols.depth--;
}

// switch_statement -> "switch" '(' stackexpr ')' '{' inside_switch '}'
void CodeGenerator::switchEnd(const TranslatorValue& start) {
  position();
  int n = start.labelId;
  // Running off the last case still has the switched value and the extra cell on the stack, so
  // they are dropped here. A break has dropped them itself and enters at the label after the add;
  // the two must keep this order.
  emit(":_case_after_%d_%d\nadd 2,m0\n:_loop_end_%d\n", n, symbols.loops.back().caseCounter, n);
  symbols.depth += 2;
  symbols.loops.pop_back();
}

// case_label -> "case" expr ':' @ recurcode
void CodeGenerator::caseStart(TranslatorValue& start, const TranslatorValue& value) {
  LoopRecord& r = symbols.loops.back();
  if (value.isConstant) {
    // A mismatch jumps to the next case's test. A computed case value sits on top of the stack, so
    // the switched value is then one cell further down, at s2, and the comparison pops the case
    // value.
    emit("if s1,!=,%s,:_case_before_%d_%d\n", ct(value).c_str(), r.labelId, r.caseCounter + 1);
  } else {
    emit("if s2,!=,m[m0++],:_case_before_%d_%d\n", r.labelId, r.caseCounter + 1);
    symbols.depth++;
  }
  // The label lies after the test, so that the previous case can fall through into this body
  // without being compared.
  emit(":_case_after_%d_%d\n", r.labelId, r.caseCounter);
  start.savedDepth = symbols.depth;
}

// case_label -> "case" expr ':' recurcode
void CodeGenerator::caseEnd(const TranslatorValue& start) {
  position();
  endScope(start.savedDepth);
  LoopRecord& r = symbols.loops.back();
  r.caseCounter++;
  // Falling through skips the next test, while a mismatch lands on it. In switch 4, the end of
  // case 0 emits "jump :_case_after_4_1" and then ":_case_before_4_1", where the test of case 1
  // follows.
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
  // Moves on to an unused number, so that the label written next, by a following case or by
  // switchEnd, isn't a second _case_after_ of the same name.
  symbols.loops.back().caseCounter++;
}

// if_condition -> "if" @ '(' expr ')'
void CodeGenerator::ifStart(TranslatorValue& start) {
  // Taken before the condition is evaluated: both branches must end at this depth.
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
  // Dropped before the jump and the else label, so only the path through the first branch runs the
  // add. A false condition arrives at the else label with the depth already right.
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
  // The scope is closed ahead of the label because a false condition jumps there without having
  // pushed the body's cells.
  endScope(cond.savedDepth);
  emit(":_if_else_%d\n", cond.labelId);
}

// for_statement_begin -> "for" '(' @ newvar_or_expr
void CodeGenerator::forStart(TranslatorValue& start) {
  start.labelId = context.labelCounter++;
  // Taken before a loop variable is declared, so that the end of the loop drops the variable too.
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
  // As in varDefinitionWithValue, the value's cell becomes the variable and must not be counted
  // twice.
  symbols.depth++;
  declaredForVariable(result, symbols.addLocal(nameOf(name)));
}

// expr_or_objname -> OBJNAME
void CodeGenerator::iteratedObject(TranslatorValue& result, const TranslatorValue& name) {
  // Only the name is kept and nothing is pushed; forInStart puts it straight into its instruction.
  result = TranslatorValue();
  result.value = name.value;
  result.namesObject = 1;
}

// for_statement_begin -> "for" '(' newvar_or_expr
void CodeGenerator::forHead(TranslatorValue& result, const TranslatorValue& start,
                            const TranslatorValue& first) {
  // Keeps what is known of the first part and adds the label and depth from forStart, so the later
  // steps need only this one value.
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
  // A variable declared in the head already carries its position; another name has to be a visible
  // local. A global is refused, because forInStart stores each element through an offset into the
  // stack.
  if (!head.isVarDeclared && !lookupVisibleLocal(variable, nameOf(head))) {
    if (symbols.isGlobalName(nameOf(head)))
      reportError("global '%s' can't be the iterating variable in 'for'\n", text(head));
    else
      reportUndefinedVariable(variable, nameOf(head));
    return false;
  }
  // The depth before the iterated source is evaluated, which forInEnd needs when the source is a
  // constant.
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
    // The jump skips the whole loop, before the iterator's cell is reserved; the rest is still
    // generated but not run.
    emit("jump :_loop_end_%d\n", n);
  }
  // Counts the cell for the iterator. In the computed case below, "dec m0" comes before the null
  // test, so the end label is reached with that cell reserved whether the source is null or the
  // elements run out.
  symbols.depth--;
  symbols.loops.push_back({n, symbols.depth, 0});
  if (source.namesObject)
    emit("dec m0\nmove %s.iterator,m[m0]\n", text(source));
  else
    emit("move s%d,m1\ndec m0\nif ~=,m1,:_loop_end_%d\nmove [m1].\"iterator\",m[m0]\n", 0, n);
  emit(":_loop1_%d\n:_loop_%d\n", n, n);
  emit("move s0,m1\nmove [m1].\"next\",m2\n");
  emit("if ~=,m2,:_loop_end_%d\n", n);
  // The element is copied into the loop variable. For a variable at -1 and depth -3, the iterator
  // is s0, the source s1 and the variable s2.
  emit("move [m1].\"value\",s%d\n", variable.value.asInt() - symbols.depth);
}

// for_statement -> for_statement_begin "in" expr_or_objname ')' pseudoblok_statement
void CodeGenerator::forInEnd(const TranslatorValue& head, const TranslatorValue& variable,
                             const TranslatorValue& source) {
  int n = head.labelId;
  emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
  symbols.loops.pop_back();
  // The early jump for a constant source arrives with no cell for source or iterator, so the depth
  // is set back to match before endScope works out what to drop.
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
    // The value of any other first expression is unused, so its cell goes. This has to come before
    // the loop's depth is recorded.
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
  // The increment stands before the body in the source but must run after it, so its code is
  // collected in the buffer from here until forIncrement restores the output.
  context.buffer.clear();
  context.bufferCallCounts.clear();
  context.redirectOutput();
}

// for_statement -> for_statement_begin ';' expr_or_empty ';' expr_or_empty ')' @ pseudoblok_statement
void CodeGenerator::forIncrement(TranslatorValue& result, const TranslatorValue& increment) {
  position();
  if (!increment.isConstant) {
    // Still goes into the buffer: the increment's unused value must be dropped each time it runs.
    emit("inc m0\n");
    symbols.depth++;
  }
  context.restoreOutput();
  result = TranslatorValue();
  // The text is copied out because a for loop nested in the body clears and reuses the same
  // buffer. The call counts go on a stack for the same reason, and forEnd takes the last one.
  result.value.setString(SString(context.buffer.c_str(), (int)context.buffer.size()));
  context.incrementCallCounts.push_back(std::move(context.bufferCallCounts));
}

// for_statement -> for_statement_begin ';' expr_or_empty ';' expr_or_empty ')' pseudoblok_statement
void CodeGenerator::forEnd(const TranslatorValue& head, const TranslatorValue& increment) {
  int n = head.labelId;
  // continue lands here, so the increment still runs before the condition at _loop1_ is tested
  // again.
  emit(":_loop_%d\n", n);
  // The stored increment has its stack offsets fixed for the depth recorded at the loop's head. If
  // the depth differs now, m0 is shifted by k around the increment and shifted back after it.
  int k = symbols.loops.back().depth - symbols.depth;
  emitAdd(k);
  context.writeRedirected(text(increment), context.incrementCallCounts.back());
  context.incrementCallCounts.pop_back();
  if (k != 0) emit("sub %d,m0\n", k);
  emit("jump :_loop1_%d\n:_loop_end_%d\n", n, n);
  // After the end label, so that a false condition and a break both drop the loop variable.
  endScope(head.savedDepth);
  symbols.loops.pop_back();
}
