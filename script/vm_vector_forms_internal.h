// script/vm_vector_forms_internal.h - a vector literal's runs and a read at a constant index, computed as a whole.
//
// Sections: a Vector in a cell and the procedures a call site keeps of it; a
// literal's start; the add of a constant element and of a computed one; a
// read at a constant index and its test against null.
#pragma once

#include "script/classes/vector_object.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vmachine.h"

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

// The runs of VECTOR_SEQUENCES, in the common case, as the whole forms of
// vm_whole_forms_internal.h: each leaves what its parts would leave, its
// Fits function checks once the operands that never change. The count of
// parts run (0: none, nothing changed), pc past them: the loop goes on from
// the first part refused (a last reference a cell would drop, a vector that
// cannot grow without a message).

// The class description of every vector a script makes, read without a
// guard: the forms that run most call nothing out of line.
inline const ParamInterface* const scriptVectorClass = &VectorObject::getStaticParam();
inline const ParamInterface* vectorClass() { return scriptVectorClass; }

// The row of a Vector's procedure of that quick form, as a call site keeps it
// (keptProcedure), found once at start: a form compares one word with it.
// Without that quick form, a row no site keeps.
inline VMWord vectorProcedureRow(const char* name, ParamQuickProcedure quick) {
  Param& vector = VectorObject::getStaticParam();
  const ParamEntry* row = vector.getProcedureRow(vector.findId(name));
  static const ParamEntry none{};
  return reinterpret_cast<VMWord>(row && row->function.quick == quick ? row : &none);
}
inline const VMWord vectorGetRow = vectorProcedureRow("get", &VectorObject::quickGet);
inline const VMWord vectorSetRow = vectorProcedureRow("set", &VectorObject::quickSet);

// The call site (its cache words) keeps that row while the class's stamp
// stands: the call's name is that procedure's on every vector a script
// makes. The row itself is read nowhere (one of a table rebuilt since may be
// gone).
[[gnu::always_inline]] inline bool keepsVectorProcedure(const VMWord* cache, VMWord row) {
  return cache[0] == row && stampHit(vectorClass(), BOUND_STAMP, cache[1]);
}

// The vector a call of Vector:name changes, of a writable reference in a
// cell; null for any other value.
[[gnu::always_inline]] inline VectorObject* writableVector(const ExtValue& cell) {
  if (cell.getType() != TypeObject) return nullptr;
  const ExtObject& reference = cell.asObject();
  constexpr int32_t flags = ExtObject::FlagBoundObject | ExtObject::FlagReadOnly;
  if (reference.getParam() != vectorClass() || (reference.getFlags() & flags) != ExtObject::FlagBoundObject ||
      !reference.getObject())
    return nullptr;
  return VectorObject::of(reference.getObject());
}

// The row of Vector:add, as the assembler finds it.
inline VMWord vectorAddRow() {
  static const VMWord row = VectorObject::getStaticParam().findId("add");
  return row;
}

// A literal's form gives the count of parts run and pc past them. Out of
// both loops: each allocates or calls anyway, and inline they left the
// dispatch too few registers (pc stored at every instruction).
struct LiteralRun {
  int ran;
  VMWord* pc;
};

// add -2,m0; call Vector.new; move s0,s1: the literal's two cells
// reserved, a new vector made in the first and copied into the second,
// where the literal's elements are added (CONSTANT_ELEMENT, PUSHED_ELEMENT).
struct VectorStartLayout {
  static constexpr int call = 3, move = 9, end = 14;  // the words of each instruction
};
inline bool wholeVectorStartFits(const VMWord* pc) {
  constexpr int call = VectorStartLayout::call, move = VectorStartLayout::move;
  const auto* reserved = reinterpret_cast<const ExtValue*>(pc[1]);
  const SString* name = reinterpret_cast<const ExtValue*>(pc[call + 3])->getStringPtr();
  return !pc[2] && reserved->getType() == TypeInt && reserved->asInt() == -2 &&
         reinterpret_cast<const ParamInterface*>(pc[call + 1]) == vectorClass() && !pc[call + 2] && name &&
         *name == "new" && !(pc[move + 1] | pc[move + 2] | pc[move + 3]) && pc[move + 4] == 1;
}
[[gnu::noinline]] inline LiteralRun wholeVectorStart(VMachine& vm, VMWord* pc) {
  constexpr int call = VectorStartLayout::call, move = VectorStartLayout::move, end = VectorStartLayout::end;
  if (withoutStackCount(pc[call]) != CALL_FIXED(PART_WORD) || pc[move] != MOVE_CELL(PART_WORD)) return {0, pc};
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // Both cells in the stack, above the registers: the stack pointer check after the add passes.
  const int64_t top = int64_t{pointer->asInt()} - 2;
  if (static_cast<uint64_t>(top - REGISTER_CELLS) > VMachine::STACK_SIZE - 2 - REGISTER_CELLS) return {0, pc};
  // Until the call's site keeps the row, step calls it.
  if (!keptProcedure(reinterpret_cast<const ParamInterface*>(pc[call + 1]), OWN_STAMP, pc + call + 4))
    return {0, pc};
  ExtValue* made = pointer + top;
  pointer->setInt(static_cast<int32_t>(top));
  if (!made->releaseUnlessLast()) return {1, pc + call};
  made->setObject(VectorObject::makeDynamicObject(new VectorObject()));
  if (!made[1].assignUnlessLast(*made)) return {2, pc + move};
  return {3, pc + end};
}

// move s1,m1; call [m1].Vector:add,K: the constant K added to the literal's
// vector in s1, kept in m1, the index left on the stack top, where the
// vector's other copy mostly lies.
inline bool wholeConstantElementFits(const VMWord* pc) {
  return !pc[1] && pc[2] == 1 && pc[3] == 1 && pc[5] == 1 && pc[6] == vectorAddRow();
}
[[gnu::noinline]] inline LiteralRun wholeConstantElement(VMachine& vm, VMWord* pc) {
  constexpr int call = 4, end = 8;
  if (pc[call] != CALL_ROW_WITH_NUMBER(PART_WORD)) return {0, pc};
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = pointer->asInt();
  if (top >= VMachine::STACK_SIZE - 1) return {0, pc};
  ExtValue* result = pointer + top;
  const ExtValue* held = result + 1;
  VectorObject* vector = writableVector(*held);
  if (!vector || !dropsNoLastReference(*result, held) || !vm.stackCell(1)->assignUnlessLast(*held)) return {0, pc};
  const int index = vector->addQuietly(*reinterpret_cast<const ExtValue*>(pc[call + 3]));
  if (index < 0) return {1, pc + call};
  result->releaseUnlessLast();
  result->setInt(index);
  return {2, pc + end};
}

// move s2,m1; call [m1].Vector:add; inc m0: the value on the stack top
// added to the literal's vector in s2, kept in m1, the index left in the
// value's cell, now past the stack top.
inline bool wholePushedElementFits(const VMWord* pc) {
  return !pc[1] && pc[2] == 2 && pc[3] == 1 && pc[5] == 1 && pc[6] == vectorAddRow() && !pc[8];
}
[[gnu::noinline]] inline LiteralRun wholePushedElement(VMachine& vm, VMWord* pc) {
  constexpr int call = 4, drop = 7, end = 9;
  if (pc[call] != CALL_ROW_ON_CELL(PART_WORD) || pc[drop] != DROP_CELL(PART_WORD)) return {0, pc};
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = pointer->asInt();
  if (top >= VMachine::STACK_SIZE - 2) return {0, pc};
  ExtValue* value = pointer + top;
  const ExtValue* held = value + 2;
  VectorObject* vector = writableVector(*held);
  if (!vector || !vm.stackCell(1)->assignUnlessLast(*held)) return {0, pc};
  const int index = vector->addQuietly(*value);
  if (index < 0) return {1, pc + call};
  value->releaseUnlessLast();  // the vector holds a copy: not the last reference
  value->setInt(index);
  pointer->setInt(static_cast<int32_t>(top + 1));
  return {3, pc + end};
}

// push sK; move s0,m1; call [m1]."get",J: the element J of the vector sK
// on the stack top, the vector kept in m1. With NullTest, then setif
// s0,==,null,s0; if ~=,m[m0++],:else: the element's test against null,
// whose result is left past the stack top, and its branch.
template <bool NullTest>
struct ConstantReadLayout {
  static constexpr int move = 4, call = 8, set = 14, branch = 20;  // the words of each instruction
  static constexpr int end = NullTest ? 23 : 14;
};
template <bool NullTest>
bool wholeConstantReadFits(const VMWord* pc) {
  using Layout = ConstantReadLayout<NullTest>;
  constexpr int move = Layout::move, call = Layout::call, set = Layout::set, branch = Layout::branch;
  // Every register m0, the vector a cell sK above the pushed one, m1 the call's.
  const VMWord k = pc[2];
  if ((pc[1] | pc[3] | pc[move + 1] | pc[move + 2]) || k < 0 || k >= VMachine::STACK_SIZE - 1 - REGISTER_CELLS ||
      pc[move + 3] != 1 || pc[call + 1] != 1 || reinterpret_cast<const ExtValue*>(pc[call + 5])->getType() != TypeInt)
    return false;
  if constexpr (NullTest)
    return !(pc[set + 1] | pc[set + 2] | pc[set + 4] | pc[set + 5] | pc[branch + 1]) &&
           reinterpret_cast<const ExtValue*>(pc[set + 3])->isNull();
  return true;
}
template <bool NullTest>
[[gnu::always_inline]] inline int wholeConstantRead(VMachine& vm, VMWord*& pc, const VMachine::CodeRange& code) {
  using Layout = ConstantReadLayout<NullTest>;
  constexpr int move = Layout::move, call = Layout::call, set = Layout::set, branch = Layout::branch,
                end = Layout::end;
  if (pc[move] != TO_REGISTER(PART_WORD) || pc[call] != CALL_ON_CELL_WITH_NUMBER(PART_WORD) ||
      (NullTest && (pc[set] != SET_IF(PART_WORD, OperatorEqual, MODE_CONSTANT) ||
                    pc[branch] != IF_POPPED_FALSE(PART_WORD))))
    return 0;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // The pushed cell above the registers, the vector's in the stack: one test of both.
  const int64_t top = int64_t{pointer->asInt()} - 1;
  const uint64_t k = pc[2];
  if (static_cast<uint64_t>(top - REGISTER_CELLS) >= VMachine::STACK_SIZE - 1 - REGISTER_CELLS - k) return 0;
  ExtValue* pushed = pointer + top;
  const ExtValue* source = pushed + 1 + k;
  // As the call's kept procedure runs it: a Vector's quick get, of a slot holding a value.
  if (source->getType() != TypeObject || source->asObject().isReadOnly()) return 0;
  const CellObject site = cellObject(source->asObject());
  const ParamEntry* row = site.describer ? keptProcedure(site.describer, site.mark, pc + call + 3) : nullptr;
  if (!row || row->function.quick != &VectorObject::quickGet || !site.target) return 0;
  const ExtValue* element =
      VectorObject::of(site.target)->element(reinterpret_cast<const ExtValue*>(pc[call + 5])->asInt());
  if (!element) return 0;
  VMWord* next = pc + end;
  bool isNull = false;
  if constexpr (NullTest) {
    // As compare finds it: equal to null a null or a reference without a
    // class, and nothing else; an invalid element is reported.
    if (element->isInvalid()) return 0;
    isNull = element->isNull() || (element->getType() == TypeObject && !element->asObject().getParam());
    if (!isNull) {
      next = reinterpret_cast<VMWord*>(pc[end - 1]);
      if (!code.contains(next)) return 0;
    }
  }
  if (!pushed->releaseUnlessLast()) return 0;
  pointer->setInt(static_cast<int32_t>(top));
  if (!vm.stackCell(1)->assignUnlessLast(*source)) {
    pushed->assignUnlessLast(*source);  // the push alone, into a cell that holds nothing now
    pc += move;
    return 1;
  }
  if constexpr (NullTest) {
    pushed->setInt(isNull);
    pointer->setInt(static_cast<int32_t>(top + 1));
    pc = next;
    return 5;
  } else {
    *pushed = *element;
    pc = next;
    return 3;
  }
}
#undef PART_WORD

// The sequences above, and each one's whole form.
constexpr bool isVectorForm(int sequence) {
  return sequence == VECTOR_START_CASE || sequence == CONSTANT_ELEMENT_CASE || sequence == PUSHED_ELEMENT_CASE ||
         sequence == NULL_TEST_CASE || sequence == CONSTANT_READ_CASE;
}
template <int Sequence>
[[gnu::always_inline]] inline int wholeVectorForm(VMachine& vm, VMWord*& pc, const VMachine::CodeRange& code) {
  static_assert(isVectorForm(Sequence));
  if constexpr (Sequence == NULL_TEST_CASE || Sequence == CONSTANT_READ_CASE) {
    return wholeConstantRead<Sequence == NULL_TEST_CASE>(vm, pc, code);
  } else {
    LiteralRun run;
    if constexpr (Sequence == VECTOR_START_CASE)
      run = wholeVectorStart(vm, pc);
    else if constexpr (Sequence == CONSTANT_ELEMENT_CASE)
      run = wholeConstantElement(vm, pc);
    else
      run = wholePushedElement(vm, pc);
    pc = run.pc;
    return run.ran;
  }
}

}  // namespace vm_step
