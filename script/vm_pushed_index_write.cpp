// script/vm_pushed_index_write.cpp - the whole form of v[j] = t of three variables, out of both pure loops.
//
// Sections: the words and operands of the run; the run as a whole; the pushes alone.
#include "script/vm_pushed_index_write_internal.h"

#include "script/vm_vector_index_internal.h"
#include "script/vm_whole_copies_internal.h"
#include <cassert>

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

namespace {

constexpr int WRITE_AT = 12;  // the words of the three pushes
constexpr int PUSHED_WRITE_END = WRITE_AT + IndexWriteLayout::end;

// A number or null into a cell holding nothing (made sure of): copied inline, nothing released.
[[gnu::always_inline]] inline void copyNumber(ExtValue& cell, const ExtValue& number) {
  if (!holdsNothing(cell) || !holdsNumberOrNull(number)) __builtin_unreachable();
  [[maybe_unused]] const bool copied = cell.assignUnlessLast(number);
  assert(copied);
}

// The cells the parts write, from the top down: the vector's (then the
// value's), the index's, the value's and the call's two arguments hold
// nothing to release; the value and the index are copied as they are.
OutOfLineRun writeWhole(VMachine& vm, VMWord* pc) {
  const VMWord* write = pc + WRITE_AT;
  if (pc[4] != PUSH_CELL(PART_WORD) || pc[8] != PUSH_CELL(PART_WORD) || write[0] != TO_REGISTER(PART_WORD) ||
      write[IndexWriteLayout::push] != PUSH_CELL(PART_WORD) || write[IndexWriteLayout::push + 4] != PUSH_CELL(PART_WORD) ||
      !isCallWord(write[IndexWriteLayout::call], CALL_ON_CELL(PART_WORD)) ||
      write[IndexWriteLayout::drop] != DROP_CELLS(PART_WORD) || write[IndexWriteLayout::move] != MOVE_CELL(PART_WORD) ||
      write[IndexWriteLayout::end - 2] != DROP_CELL(PART_WORD))
    return {0, pc};
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: a stack top of 15..511 (the write's as for wholeIndexWrite, three cells lower), sA at most
  // s(511-top), sB pushed a cell lower, sC two.
  const int64_t top = pointer->asInt();
  const uint64_t a = pc[2], b = pc[6], c = pc[10], room = VMachine::STACK_SIZE - top;
  if (static_cast<uint64_t>(top - 15) >= VMachine::STACK_SIZE - 15 || a >= room || b > room || c > room + 1)
    return {0, pc};
  ExtValue* cells = pointer + top;
  const ExtValue* object = cells + a;
  const ExtValue* index = b == 0 ? object : cells + (b - 1);
  const ExtValue* value = c == 0 ? index : c == 1 ? object : cells + (c - 2);
  ExtValue* written = cells - 5;  // the call's value and index, the pushed value, index and vector
  if (!holdsNothing(written[0]) || !holdsNothing(written[1]) || !holdsNothing(written[2]) ||
      !holdsNothing(written[3]) || !holdsNothing(written[4]) || index->getType() != TypeInt ||
      !holdsNumberOrNull(*value))
    return {0, pc};
  VectorObject* vector = writableVector(*object);
  ExtValue* slot = vector && keepsVectorProcedure(write + IndexWriteLayout::call + 3, vectorSetRow)
                       ? vector->slotSetInPlace(index->asInt())
                       : nullptr;
  // A text in the slot is released out of line: left to the parts.
  if (!slot || !holdsNothing(*slot) || !keepObject(*vm.stackCell(1), *object)) return {0, pc};
  const int32_t i = index->asInt();
  if (value->getType() == TypeInt) {  // the common case
    const int32_t x = value->asInt();
    for (ExtValue* cell : {slot, written, written + 2, written + 4}) storeInt(*cell, x);
  } else {
    for (ExtValue* cell : {slot, written, written + 2, written + 4}) copyNumber(*cell, *value);
  }
  storeInt(written[1], i);
  storeInt(written[3], i);
  return {10, pc + PUSHED_WRITE_END};
}

}  // namespace

bool wholePushedIndexWriteFits(const VMWord* pc) {
  return !(pc[1] | pc[3] | pc[5] | pc[7] | pc[9] | pc[11]) && static_cast<uint64_t>(pc[2]) < VMachine::STACK_SIZE &&
         static_cast<uint64_t>(pc[6]) < VMachine::STACK_SIZE && static_cast<uint64_t>(pc[10]) < VMachine::STACK_SIZE &&
         wholeIndexWriteFits(pc + WRITE_AT);
}

[[gnu::flatten]] OutOfLineRun wholePushedIndexWrite(VMachine& vm, VMWord* pc, int64_t budget,
                                                     const VMachine::CodeRange& code) {
  constexpr int parts = 10, pairParts = 2;
  if (budget >= parts) {
    if (const OutOfLineRun run = writeWhole(vm, pc); run.ran) return run;
  }
  if (budget < pairParts) return {0, pc};
  const int ran = wholePushPair(vm, pc, code);
  return {ran, pc};
}

#undef PART_WORD

}  // namespace vm_step
