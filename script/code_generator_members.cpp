// script/code_generator_members.cpp - the ZyloScript translator's code generation of members and key access, by rule.
//
// Each rule method opens with the rule of script/zyloscript_parser.y that it
// serves; in a rule with an action in its middle, @ marks where the method runs.
//
// Sections: members of fixed objects; members of object values on the stack; key access.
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

// --- Members of fixed objects ---

// member -> '[' stackexpr ']'
void CodeGenerator::memberFromStack(TranslatorValue& result, const TranslatorValue& e) {
  // The name already lies in a stack cell. Clearing the flag makes the member methods take it from
  // there; with the flag left set they would write the name as text and leave its cell on the
  // stack.
  result = e;
  result.isConstant = 0;
}

// member -> OBJNAME ':' member_name
void CodeGenerator::memberId(TranslatorValue& result, const TranslatorValue& object,
                             const TranslatorValue& id) {
  // result is reset before the two names are read, so neither object nor id may be the same
  // variable as result.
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
    // The source operand comes first, s0 is the top cell and s1 the one under it. The stack grows
    // downwards, so a push at depth -3 gives depth -4.
    emit("push %s.%s\n", text(object), text(member));
    symbols.depth--;
  } else {
    // The name is saved in m1 because the value read replaces it in s0. One cell goes in and one
    // comes out, so the depth stays.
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
  // This may change n, so it has to run before emptyResultCell and before any cell number is
  // worked out from n. On failure no call is written and result stays untouched.
  if (!bindFixedArguments(object, member, n)) return false;
  int e = emptyResultCell(n);
  int c = 0;
  if (member.isConstant) {
    emit("call %s.%s\n", text(object), text(member));
  } else {
    // The name was pushed before the arguments, so it lies just under them: with two arguments it
    // is s2, with none it is s1, under the empty result cell.
    emit("move s%d,m1\ncall %s.[m1]\n", n + e, text(object));
    c = 1;
  }
  // All cells of the call but one go, and the one left holds the result. A name from the stack
  // with two arguments gives 1 + 2 + 0 - 1 = 2 cells to drop.
  dropCallCells(c + n + e - 1);
  result.setPushed();
  return true;
}

// expr_special_ident -> OBJNAME ARROW member_name
// incobject -> OBJNAME ARROW member_name
void CodeGenerator::fixedArrowGet(TranslatorValue& result, const TranslatorValue& object,
                                  const TranslatorValue& key) {
  position();
  // The key is an operand and takes no cell, so dec m0 makes room for the result; the depth
  // follows that new cell.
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
    // The key is already in s0 and its cell is reused for the result, so the depth does not change
    // here.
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
    // With push set, a constant value gets a new cell for the result, while a value on the stack
    // has its own cell s0 reused.
    compoundAssignTo(nameOf(object) + "." + nameOf(member), value, ins, 0, true);
  } else if (value.isConstant) {
    // Only the name is on the stack. Once it is in m1, its cell s0 can take the result.
    emit("move s0,m1\n");
    compoundAssignTo(nameOf(object) + ".[m1]", value, ins, 0, false);
  } else {
    // The value is in s0 and the name in s1. The result goes to s1, so that dropping the top cell
    // afterwards leaves it on top.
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
    // The member is read again after the step, so the pushed value is what the member then holds.
    emit("%s %s.%s\npush %s.%s\n", ins, text(object), text(member), text(object), text(member));
    symbols.depth--;
  } else {
    // The name must reach m1 first, since the last move overwrites its cell with the new value.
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
    // The push comes before the step, so the expression keeps the old value: a member holding 5
    // leaves 5 on the stack and becomes 6 with ++.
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
    // A constant value needs no cell at all, and a value on the stack stays in s0 as the value of
    // the assignment, so the depth is unchanged either way.
    if (value.isConstant)
      emit("move %s,%s.%s\n", ct(value).c_str(), text(object), text(member));
    else
      emit("move s0,%s.%s\n", text(object), text(member));
  } else {
    // m[m0++] reads the top cell and drops it. With a constant value this removes the name;
    // otherwise it moves the value down into the name's cell, after the name was saved in m1. Both
    // forms lose one cell.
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
    // Both operands are written as text, so the new reference needs a cell of its own.
    emit("dec m0\ncall Ref.newO,%s.*,%s:%s\n", text(object), text(object), text(member));
    symbols.depth--;
  } else {
    // The member taken from the stack is in s0, and the reference replaces it there.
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
    // The object is read from s1 before the name is popped, because the pop renumbers the cells
    // and makes the object s0. The value then overwrites the object.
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
    // The object lies under the arguments: s2 for two arguments, s1 for none, where
    // emptyResultCell has added a cell. Above MAX_STACK_COUNT the count operand is left out.
    emit("move s%d,m1\ncall [m1].%s%s\n", n + e, text(member), count.c_str());
    a = e + 1;
  } else {
    // Here the name lies between object and arguments, so the object is one cell deeper: with two
    // arguments the name is s2 and the object s3.
    emit("move s%d,m2\nmove s%d,m1\ncall [m2].[m1]\n", n + e + 1, n + e);
    a = e + 2;
  }
  // a counts the object, a name on the stack and the empty result cell. Two arguments and a
  // constant name give 2 + 1 - 1 = 2 cells to drop.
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
      // The value stays on top while it is used, and the result replaces the object in s1, which
      // becomes the top after inc m0.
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
    // From the top the cells are value, name, object. The result goes to the object's cell s2, and
    // dropping the two above it brings it to the top.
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
    // The old value is stored in the object's cell before the step; m1 and m2 still hold object
    // and name for the second access.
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
    // The value moves down into the object's cell before it is stored, so it remains on top as the
    // value of the assignment.
    emit("move s1,m1\nmove m[m0++],s0\nmove s0,[m1].%s\n", text(member));
    symbols.depth++;
  } else {
    // After add 2,m0 the value lies two cells beyond the new top, at s-2. It must be copied back
    // before anything is pushed over it.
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
    // The reference replaces the member in s0, and is then carried over to the object's cell when
    // the top one is dropped.
    emit("call Ref.newO,s1,s0\ninc m0\nmove s-1,s0\n");
    symbols.depth++;
  }
  result.setPushed();
}

// --- Key access ---

// ARROW member_name in the key rules below: the name as a constant key
TranslatorValue CodeGenerator::arrowKey(const TranslatorValue& name) {
  TranslatorValue key;
  // A constant key sends o->name through the same branches as a constant key in brackets, with no
  // cell for the key.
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
    // The key in s0 is replaced by the result, which then moves down into the object's cell.
    emit("move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\n");
    symbols.depth++;
  }
  result.setPushed();
}

// Reads through "get", steps the value and writes it through "set". The code relies on m1, m2 and
// m3 keeping their contents across both calls, and leaves one cell in place of the object and any
// key on the stack.
void CodeGenerator::keyIncrement(const TranslatorValue& key, const char* instruction, bool post) {
  // m2 is what the expression yields. With 5 stored and ++, post steps s0 to 6 and keeps 5 in m2,
  // while pre steps m2 itself to 6; "set" receives 6 both times.
  const char* target = post ? "s0" : "m2";
  if (key.isConstant) {
    SString k = ct(key);
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s\ncall [m1].\"set\",%s,%s\nmove m2,s0\n",
         k.c_str(), instruction, target, k.c_str(), target);
  } else {
    // The key is saved in m3 because "get" puts its result in the key's cell, and "set" needs the
    // key again.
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
    // The last move restores the new value from m2, so the result does not depend on what "set"
    // leaves in s0.
    emit("move s0,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s %s,m2\ncall [m1].\"set\",%s,m2\nmove m2,s0\n",
         k.c_str(), instruction, ct(value).c_str(), k.c_str());
  } else if (value.isConstant) {
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\n%s %s,m2\n"
         "call [m1].\"set\",m3,m2\ninc m0\nmove m2,s0\n",
         instruction, ct(value).c_str());
    symbols.depth++;
  } else if (key.isConstant) {
    SString k = ct(key);
    // Here m3 holds the value, not the key, because "get" overwrites s0. With 5 stored and += 3,
    // m2 goes from 5 to 8.
    emit("move s0,m3\nmove s1,m1\ncall [m1].\"get\",%s\nmove s0,m2\n%s m3,m2\n"
         "call [m1].\"set\",%s,m2\ninc m0\nmove m2,s0\n",
         k.c_str(), instruction, k.c_str());
    symbols.depth++;
  } else {
    // All three cells are copied to registers first: value to m3, key to m4, object to m1. Two
    // cells are dropped and the object's cell takes the result.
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
    // Only the object was on the stack, and its cell is dropped too, so nothing is left for a
    // constant value.
    emit("move s0,m1\ncall [m1].\"set\",%s,%s\ninc m0\n", ct(key).c_str(), ct(value).c_str());
    symbols.depth++;
  } else if (key.isConstant) {
    // The first push makes a cell that the key then overwrites, the second puts the value on top
    // as the argument. The original value survives in s2, and after add 3,m0 it is at s-1. Two
    // pushes and three drops change the depth by one.
    emit("move s1,m1\npush s0\npush s0\nmove %s,s1\ncall [m1].\"set\"\nadd 3,m0\nmove s-1,s0\n",
         ct(key).c_str());
    symbols.depth++;
  } else if (value.isConstant) {
    // The pushed value, the key and the object all go. The depth rises by two only, since the push
    // was not counted separately.
    emit("move s1,m1\npush %s\ncall [m1].\"set\"\nadd 3,m0\n", ct(value).c_str());
    symbols.depth += 2;
  } else {
    // Each push shifts the numbering, so the same operand s1 copies first the key and then the
    // value. The original value ends at s-2 after four cells are dropped: two pushes against four
    // drops give plus two.
    emit("move s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\nmove s-2,s0\n");
    symbols.depth += 2;
  }
  assignmentResult(result, value);
}
