// script/code_generator_expressions.cpp - the code generation of the ZyloScript translator's expressions, rule by rule.
//
// Each rule method opens with the rule of script/zyloscript_parser.y that it
// serves; in a rule with an action in its middle, @ marks where the method runs.
//
// Sections: constant folding; expressions (with && || and ?:, calls and collections).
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

}  // namespace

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
    logPrintf("CodeGenerator", "functionCall", LOG_WARN, "%s",
              droppedArgumentsWarning(text(function), declared, n).c_str());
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
  // Only the machine knows a function the text does not define: the count goes with the call.
  if (declared < 0) context.countCall(n);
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
  context.countCall(n);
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
