// script/vm_vector_index_internal.h - a Vector's element read and written at an int index inside a whole form.
//
// Sections: the site that keeps a Vector's procedure; an element read (v[i]
// in an expression, the quick call's whole form); an element written (v[i] =
// x as a statement, the index write's whole form).
//
// The general forms find any object's quick procedure through its class and
// copy any values; these take the common case of a script's vector, whose
// class is known, and of numbers, which are copied as words, with the checks
// their general forms make and in fewer steps. They leave what the general
// forms leave; where a value or a vector is not of that case, they change
// nothing and the general form runs.
#pragma once

#include "script/classes/vector_object.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_vector_forms_internal.h"
#include "script/vmachine.h"
#include <cassert>

namespace vm_step {

// The call site (its cache words) keeps a Vector's procedure of that quick
// form: the call's name is that procedure's on every vector a script makes.
[[gnu::always_inline]] inline bool keepsVectorProcedure(const ParamInterface* vectorClass, const VMWord* cache,
                                                        ParamQuickProcedure quick) {
  const ParamEntry* row = keptProcedure(vectorClass, BOUND_STAMP, cache);
  return row && row->function.quick == quick;
}

// A number or null, which a copy takes as it is and whose cell releases nothing.
[[gnu::always_inline]] inline bool holdsNumberOrNull(const ExtValue& value) {
  static_assert(TypeNull == 0 && TypeInt == 1 && TypeFloat == 2 && TypeString == 3);
  return static_cast<uint32_t>(value.getType()) < TypeString;
}

// Tells the compiler what the form has made sure of: a copy of the value
// into the cell is made inline (the value no text, the cell holding no text;
// with Empty, neither text nor object).
template <bool Empty>
[[gnu::always_inline]] inline void copiesInline(const ExtValue& cell, const ExtValue& value) {
  assert(value.getType() != TypeString && (Empty ? holdsNothing(cell) : cell.getType() != TypeString));
  if (value.getType() == TypeString || (Empty ? !holdsNothing(cell) : cell.getType() == TypeString))
    __builtin_unreachable();
}

// An object copied into a register as a move copies it, where that runs
// nothing out of line: false, nothing changed, where the register holds a
// text or the last reference to another object.
[[gnu::always_inline]] inline bool keepObject(ExtValue& reg, const ExtValue& object) {
  if (reg.getType() == TypeString) return false;
  copiesInline<false>(reg, object);
  return reg.assignUnlessLast(object);
}

// push sA; push sB; move s1,m1; call [m1].name; inc m0; move s-1,s0 of the
// vector sA and the int sB, v[i] in an expression, its words checked: the element, a number,
// null or an object, left where the call and the move leave it, in the two
// cells above the stack top (holding nothing before), the vector kept in
// m1, the stack top one cell up; pc past the run. Null, nothing changed, for
// anything else: the quick call's general form runs.
struct ElementReadLayout {
  static constexpr int cache = 15, end = 24;  // the call's cache words, the run's end
};
[[gnu::noinline]] inline VMWord* wholeElementRead(VMachine& vm, VMWord* pc) {
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: a stack top of 12..511, sA and s(B-1) at most s(511-top) (s-1 the index: no int).
  const int64_t top = pointer->asInt();
  const uint64_t a = pc[2], b = pc[6], room = VMachine::STACK_SIZE - top;
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b - 1 >= room) return nullptr;
  ExtValue* cells = pointer + top;
  const ExtValue& object = cells[a];
  const ExtValue& index = cells[b - 1];
  ExtValue* result = cells - 2;
  if (index.getType() != TypeInt || !holdsNothing(result[0]) || !holdsNothing(result[1])) return nullptr;
  const ParamInterface* vectorClass = vm_step::vectorClass();
  VectorObject* vector = writableVector(object, vectorClass);
  if (!vector || !keepsVectorProcedure(vectorClass, pc + ElementReadLayout::cache, &VectorObject::quickGet))
    return nullptr;
  const ExtValue* element = vector->element(index.asInt());
  // A text's copy is made out of line: left to the general form, as m1 holding one.
  if (!element || element->getType() == TypeString || element->isInvalid() || !keepObject(*vm.stackCell(1), object))
    return nullptr;
  copiesInline<true>(result[0], *element);
  result[0].assignUnlessLast(*element);
  copiesInline<true>(result[1], *element);
  result[1].assignUnlessLast(*element);
  holdsIntAsChecked(*pointer);
  pointer->setInt(static_cast<int32_t>(top - 1));
  return pc + ElementReadLayout::end;
}

// v[i] = x as a statement, the parts after the pushes of v, i and x (value
// the stack top, the index above it, the vector's copy above that): the
// vector kept in m1, the index and the number or null x pushed into the two
// cells below (holding nothing), x stored as the vector's quick set stores
// it, then moved into the vector's cell, whose copy is released (m1 holds
// another). False, nothing changed, for anything else.
[[gnu::noinline]] inline bool writeElementWhole(VMachine& vm, ExtValue* value, const VMWord* cache) {
  ExtValue* index = value + 1;
  ExtValue* object = value + 2;
  ExtValue* arguments = value - 2;
  if (index->getType() != TypeInt || !holdsNumberOrNull(*value) || !holdsNothing(value[-1]) ||
      !holdsNothing(*arguments))
    return false;
  const ParamInterface* vectorClass = vm_step::vectorClass();
  VectorObject* vector = writableVector(*object, vectorClass);
  ExtValue* slot = vector && keepsVectorProcedure(vectorClass, cache, &VectorObject::quickSet)
                       ? vector->slotSetInPlace(index->asInt())
                       : nullptr;
  // A text in the slot is released out of line: left to the general form.
  if (!slot || !holdsNothing(*slot) || !keepObject(*vm.stackCell(1), *object)) return false;
  copiesInline<true>(value[-1], *index);
  value[-1] = *index;
  copiesInline<true>(*arguments, *value);
  *arguments = *value;
  copiesInline<true>(*slot, *value);
  *slot = *value;
  copiesInline<false>(*object, *value);
  [[maybe_unused]] const bool released = object->assignUnlessLast(*value);
  assert(released);  // m1 holds the vector too
  return true;
}

}  // namespace vm_step
