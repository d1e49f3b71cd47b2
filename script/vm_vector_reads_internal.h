// script/vm_vector_reads_internal.h - an index read v[i] of a Vector, as a variable's quick call of get, computed as a whole.
//
// Sections: the element a kept get reads; the read with its index and
// object pushed, with the index pushed alone and with neither; two reads in
// a row, an element of a row.
#pragma once

#include "script/classes/vector_object.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_vector_forms_internal.h"
#include "script/vmachine.h"

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

// The row of a Vector's get, as a call site keeps it (keptProcedure): found
// once, read at one check.
inline VMWord vectorGetRow() {
  static const VMWord row = [] {
    Param& vector = VectorObject::getStaticParam();
    const ParamEntry* get = vector.getProcedureRow(vector.findId("get"));
    // Without a quick get, a row no site keeps.
    static const ParamEntry none{};
    return reinterpret_cast<VMWord>(get && get->function.quick == &VectorObject::quickGet ? get : &none);
  }();
  return row;
}

// The element that a call site keeping the row of a Vector's get (cache[0]
// is that row) reads from the vector in a cell (a writable reference, of the
// class every script's vector has) at an int index, while the site's stamp
// stands and the slot holds a value: null for anything else (another object,
// no value, an invalid one, which the move after the call reports), left to
// wholeQuickCall and the parts.
[[gnu::always_inline]] inline const ExtValue* keptVectorElement(const ExtValue& object, const ExtValue& index,
                                                                const VMWord* cache) {
  const VectorObject* vector = index.getType() == TypeInt ? writableVector(object) : nullptr;
  if (!vector || !stampHit(vectorClass(), BOUND_STAMP, cache[1])) return nullptr;
  const ExtValue* element = vector->element(index.asInt());
  return element && !element->isInvalid() ? element : nullptr;
}

// The runs of a quick call in an expression as wholeQuickCall takes them,
// where the call is a Vector's get: with Pushes 2, push sA; push sB; move
// s1,m1; call [m1].name; inc m0; move s-1,s0; with Pushes 1 the index pushed
// on the object last computed (b[k][c]), push sB; move s1,m1; ...; with
// Pushes 0 from the move on, the index on the stack top and the object below
// it. The element is copied straight into the two cells the parts leave it
// in, the object kept in m1; what those cells held is released as the parts
// release it, never the last reference (m1 holds the object, the cells below
// the stack top hold nothing else). The count of parts run, pc past them; 0,
// nothing changed, where wholeQuickCall is to try.
// The words of such a run, and its site keeping the row of a Vector's get:
// other calls told apart at one compare of the cache word, which lies in the
// code whatever the parts' words now are; the row is read nowhere (one of a
// table rebuilt since may be gone).
template <int Pushes>
[[gnu::always_inline]] inline bool isVectorRead(const VMWord* pc, VMWord getRow) {
  constexpr int at = 4 * Pushes;  // the words of the move into m1
  return pc[at + 7] == getRow && (Pushes != 2 || pc[4] == PUSH_CELL(PART_WORD)) &&
         (!Pushes || pc[at] == TO_REGISTER(PART_WORD)) && isCallWord(pc[at + 4], CALL_ON_CELL(PART_WORD)) &&
         pc[at + 9] == DROP_CELL(PART_WORD) && pc[at + 11] == MOVE_CELL(PART_WORD);
}

template <int Pushes>
[[gnu::always_inline]] inline int wholeVectorRead(VMachine& vm, VMWord*& pc) {
  constexpr int at = 4 * Pushes, end = at + 16;  // the words of the move into m1 and past the last part
  if (!isVectorRead<Pushes>(pc, vectorGetRow())) return 0;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds as for wholeQuickCall.
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top;
  ExtValue* cells = pointer + top;
  const ExtValue *object, *index;
  ExtValue* result;  // and result[1]: the cells the element is left in
  if constexpr (Pushes == 2) {
    const uint64_t a = pc[2], b = pc[6];
    if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room) return 0;
    object = cells + a;
    index = b == 0 ? object : cells + (b - 1);
    result = cells - 2;
    if (!holdsNothing(result[0]) || !holdsNothing(result[1])) return 0;
  } else if constexpr (Pushes == 1) {
    const uint64_t b = pc[2];
    if (static_cast<uint64_t>(top - 11) >= VMachine::STACK_SIZE - 11 || b >= room) return 0;
    object = cells;
    index = cells + b;
    result = cells - 1;
    // The pushed cell mostly still holds a copy of the object, the result of the read before.
    if (result->getType() == TypeString || !dropsNoLastReference(*result, object)) return 0;
  } else {
    if (top >= VMachine::STACK_SIZE - 1) return 0;
    object = cells + 1;
    index = result = cells;
  }
  const ExtValue* element = keptVectorElement(*object, *index, pc + at + 7);
  if (!element || !vm.stackCell(1)->assignUnlessLast(*object)) return 0;
  // The cell of the object itself (Pushes 0 and 1) let go of last, after the index cell.
  result[0].assignUnlessLast(*element);
  result[1].assignUnlessLast(*element);
  pointer->setInt(static_cast<int32_t>(top + 1 - Pushes));
  pc += end;
  return Pushes + 4;
}

#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
inline constexpr int ROW_ELEMENT_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM),
               DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
               CALL_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
#undef PART_ITEM

// Two such reads in a row, b[k][c]: push sA; push sB; move s1,m1; call
// [m1].name; inc m0; move s-1,s0, then push sC; move s1,m1; call [m1].name;
// inc m0; move s-1,s0, both calls a Vector's get. The row b[k], which the
// first read leaves in two cells and the second drops from both, is left
// in m1 alone, the element in those two cells: the counts change only
// where the parts leave them changed. True, pc past the reads, where both
// run so; false, nothing changed, where the first is to run alone.
[[gnu::always_inline]] inline bool wholeRowElement(VMachine& vm, VMWord*& pc) {
  constexpr int second = 24, end = second + 20;  // the words of the second read and past it
  VMWord* read = pc + second;
  const VMWord getRow = vectorGetRow();
  if (!isVectorRead<2>(pc, getRow) || read[0] != PUSH_CELL(PART_WORD) || !isVectorRead<1>(read, getRow)) return false;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds as for the reads one by one: a stack top of 12..511, sA and
  // s(B-1) at most s(511-top), sC, pushed a cell lower, not the row (C > 0).
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top, a = pc[2], b = pc[6], c = read[2];
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room || c - 1 >= room)
    return false;
  ExtValue* cells = pointer + top;
  const ExtValue* object = cells + a;
  ExtValue* result = cells - 2;
  if (!holdsNothing(result[0]) || !holdsNothing(result[1])) return false;
  const ExtValue* row = keptVectorElement(*object, b == 0 ? *object : cells[b - 1], pc + 15);
  const ExtValue* element = row ? keptVectorElement(*row, cells[c - 1], read + 11) : nullptr;
  if (!element || !vm.stackCell(1)->assignUnlessLast(*row)) return false;
  result[0].assignUnlessLast(*element);
  result[1].assignUnlessLast(*element);
  pointer->setInt(static_cast<int32_t>(top - 1));
  pc += end;
  return true;
}

#undef PART_WORD

}  // namespace vm_step
