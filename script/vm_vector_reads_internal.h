// script/vm_vector_reads_internal.h - an index read v[i] of a Vector, as a variable's quick call of get, computed as a whole.
//
// Sections: the element a kept get reads; the read with its index and
// object pushed, with the index pushed alone and with neither; two reads in
// a row, an element of a row; a read and an element of a row after it.
#pragma once

#include "script/classes/vector_object.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_vector_forms_internal.h"
#include "script/vm_vector_index_internal.h"
#include "script/vmachine.h"

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

// The element that a call site keeping the row of a Vector's get reads from
// the vector in a cell (a writable reference, of the class every script's
// vector has) at an int index, where the slot holds a value: null for
// anything else (another object, no value, an invalid one, which the move
// after the call reports), left to wholeQuickCall and the parts.
[[gnu::always_inline]] inline const ExtValue* keptVectorElement(const ExtValue& object, const ExtValue& index) {
  const VectorObject* vector = index.getType() == TypeInt ? writableVector(object) : nullptr;
  const ExtValue* element = vector ? vector->element(index.asInt()) : nullptr;
  return element && !element->isInvalid() ? element : nullptr;
}

// The element copied into the two cells the parts leave it in, which hold
// nothing: a number or null as words.
[[gnu::always_inline]] inline void leaveElement(ExtValue* cells, const ExtValue& element) {
  if (!holdsNumberOrNull(element)) {
    cells[0].assignUnlessLast(element);
    cells[1].assignUnlessLast(element);
    return;
  }
  for (int i = 0; i < 2; i++) {
    if (!holdsNumberOrNull(element) || !holdsNothing(cells[i])) __builtin_unreachable();
    cells[i] = element;
  }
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
// code whatever the parts' words now are.
template <int Pushes>
[[gnu::always_inline]] inline bool isVectorRead(const VMWord* pc) {
  constexpr int at = 4 * Pushes;  // the words of the move into m1
  return pc[at + 7] == vectorGetRow && (Pushes != 2 || pc[4] == PUSH_CELL(PART_WORD)) &&
         (!Pushes || pc[at] == TO_REGISTER(PART_WORD)) && isCallWord(pc[at + 4], CALL_ON_CELL(PART_WORD)) &&
         pc[at + 9] == DROP_CELL(PART_WORD) && pc[at + 11] == MOVE_CELL(PART_WORD) &&
         keepsVectorProcedure(pc + at + 7, vectorGetRow);
}

// Where such a read finds its object and element and leaves its result, and
// the stack top it starts from; found false, nothing changed, where it is
// not to run whole.
struct VectorRead {
  const ExtValue* object;
  const ExtValue* element;
  ExtValue* result;  // and result[1]
  ExtValue* pointer;
  int64_t top;
};
template <int Pushes>
[[gnu::always_inline]] inline bool findVectorRead(VMachine& vm, const VMWord* pc, VectorRead& read) {
  if (!isVectorRead<Pushes>(pc)) return false;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds as for wholeQuickCall.
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top;
  ExtValue* cells = pointer + top;
  const ExtValue *object, *index;
  ExtValue* result;
  if constexpr (Pushes == 2) {
    const uint64_t a = pc[2], b = pc[6];
    if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room) return false;
    object = cells + a;
    index = b == 0 ? object : cells + (b - 1);
    result = cells - 2;
    if (!holdsNothing(result[0]) || !holdsNothing(result[1])) return false;
  } else if constexpr (Pushes == 1) {
    const uint64_t b = pc[2];
    if (static_cast<uint64_t>(top - 11) >= VMachine::STACK_SIZE - 11 || b >= room) return false;
    object = cells;
    index = cells + b;
    result = cells - 1;
    // The pushed cell mostly still holds a copy of the object, the result of the read before.
    if (result->getType() == TypeString || !dropsNoLastReference(*result, object)) return false;
  } else {
    if (top >= VMachine::STACK_SIZE - 1) return false;
    object = cells + 1;
    index = result = cells;
  }
  read = {object, keptVectorElement(*object, *index), result, pointer, top};
  return read.element;
}

template <int Pushes>
[[gnu::always_inline]] inline int wholeVectorRead(VMachine& vm, VMWord*& pc) {
  VectorRead read;
  if (!findVectorRead<Pushes>(vm, pc, read) || !vm.stackCell(1)->assignUnlessLast(*read.object)) return 0;
  if constexpr (Pushes == 2) {
    leaveElement(read.result, *read.element);
  } else {
    // The cell of the object itself let go of last, after the index cell.
    read.result[0].assignUnlessLast(*read.element);
    read.result[1].assignUnlessLast(*read.element);
  }
  holdsIntAsChecked(*read.pointer);  // no cell written is the stack pointer
  read.pointer->setInt(static_cast<int32_t>(read.top + 1 - Pushes));
  pc += 4 * Pushes + 16;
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
// where the parts leave them changed.
// The words of a read with its index and object pushed: where whatever follows it starts.
inline constexpr int PUSHED_READ_WORDS = 24;
struct RowElementLayout {
  static constexpr int second = PUSHED_READ_WORDS, end = second + 20;  // the words of the second read and past it
};
// The row and its element that such reads find from a stack top of top,
// and the cells they leave the element in (and result[1]); false where they
// are not to run whole.
struct RowElement {
  const ExtValue* row;
  const ExtValue* element;
  ExtValue* result;
};
[[gnu::always_inline]] inline bool findRowElement(VMachine& vm, const VMWord* pc, int64_t top, RowElement& found) {
  const VMWord* read = pc + RowElementLayout::second;
  if (!isVectorRead<2>(pc) || read[0] != PUSH_CELL(PART_WORD) || !isVectorRead<1>(read)) return false;
  // In bounds as for the reads one by one: a stack top of 12..511, sA and
  // s(B-1) at most s(511-top), sC, pushed a cell lower, not the row (C > 0).
  const uint64_t room = VMachine::STACK_SIZE - top, a = pc[2], b = pc[6], c = read[2];
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room || c - 1 >= room)
    return false;
  ExtValue* cells = vm.stackCell(0) + top;
  const ExtValue* object = cells + a;
  ExtValue* result = cells - 2;
  if (!holdsNothing(result[0]) || !holdsNothing(result[1])) return false;
  const ExtValue* row = keptVectorElement(*object, b == 0 ? *object : cells[b - 1]);
  const ExtValue* element = row ? keptVectorElement(*row, cells[c - 1]) : nullptr;
  found = {row, element, result};
  return element;
}
// True, pc past the reads, where both run so; false, nothing changed, where
// the first is to run alone.
[[gnu::always_inline]] inline bool wholeRowElement(VMachine& vm, VMWord*& pc) {
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = pointer->asInt();
  RowElement found;
  if (!findRowElement(vm, pc, top, found) || !vm.stackCell(1)->assignUnlessLast(*found.row)) return false;
  leaveElement(found.result, *found.element);
  holdsIntAsChecked(*pointer);  // no cell written is the stack pointer
  pointer->setInt(static_cast<int32_t>(top - 1));
  pc += RowElementLayout::end;
  return true;
}

// A read v[i] of a number (as wholeVectorRead<2>) and b[k][c] after it (as
// wholeRowElement), at one dispatch: v, which the parts keep in m1 until the
// row takes its place, is never put there, its count left as the parts leave
// it. The second finds its operands where they are before the first has run
// (the first's result, its s0, is not an index of it: its row is then no
// vector). Past both, where both run so; null, nothing changed, where the
// read is to run alone. Out of the loop, which it would make slower to
// compile; pc by value, which a reference would keep out of a register at
// every dispatch.
[[gnu::noinline, gnu::flatten]] inline VMWord* wholeReadThenRowElement(VMachine& vm, VMWord* pc) {
  const VMWord* rows = pc + PUSHED_READ_WORDS;
  VectorRead read;
  RowElement found;
  if (!findVectorRead<2>(vm, pc, read) || !holdsNumberOrNull(*read.element) || rows[6] == 1 ||
      rows[RowElementLayout::second + 2] == 1 || !findRowElement(vm, rows, read.top - 1, found) ||
      !vm.stackCell(1)->assignUnlessLast(*found.row))
    return nullptr;
  // The read's result in the cell the row's element leaves alone (its other cell is the element's).
  if (!holdsNumberOrNull(*read.element) || !holdsNothing(read.result[1])) __builtin_unreachable();
  read.result[1] = *read.element;
  leaveElement(found.result, *found.element);
  holdsIntAsChecked(*read.pointer);
  read.pointer->setInt(static_cast<int32_t>(read.top - 2));
  return pc + PUSHED_READ_WORDS + RowElementLayout::end;
}

#undef PART_WORD

}  // namespace vm_step
