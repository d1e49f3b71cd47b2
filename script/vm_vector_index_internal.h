// script/vm_vector_index_internal.h - a Vector's element written at an int index inside a whole form.
//
// Sections: a number's copy made inline; an element written (v[i] = x as a
// statement, the index write's whole form).
//
// The general form finds any object's quick procedure through its class and
// copies any values; this takes the common case of a script's vector, whose
// class is known, and of numbers, which are copied as words, with the checks
// the general form makes and in fewer steps. It leaves what the general form
// leaves; where a value or a vector is not of that case, it changes nothing
// and the general form runs.
#pragma once

#include "script/classes/vector_object.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_vector_forms_internal.h"
#include "script/vmachine.h"
#include <cassert>

namespace vm_step {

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
  VectorObject* vector = writableVector(*object);
  ExtValue* slot =
      vector && keepsVectorProcedure(cache, vectorSetRow) ? vector->slotSetInPlace(index->asInt()) : nullptr;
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
