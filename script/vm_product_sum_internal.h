// script/vm_product_sum_internal.h - s += x * y of the two values last pushed, as compiled, computed as a whole.
#pragma once

#include "foundation/value/int32_arithmetic.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vmachine.h"

namespace vm_step {

#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
inline constexpr int PRODUCT_SUM_CASE =
    partsCase({UNIQ_CELL(PART_ITEM), MUL_CELL(PART_ITEM), DROP_CELL(PART_ITEM), ADD_CELL(PART_ITEM),
               MOVE_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
#undef PART_ITEM
#define PART_WORD(index, word, pure, local) word

// uniq s1; mul s0,s1; inc m0; add s0,sK; move sK,s0; inc m0: the product of
// the two ints on the stack top added to the variable sK, which the cell
// of the product is left holding too, as the parts run it on ints (their
// local forms, without the operands they check at every step: decoding
// checks them once). Null, nothing changed, where a part would not run so.
inline bool wholeProductSumFits(const VMWord* pc) {
  const VMWord k = pc[14];
  return !(pc[1] | pc[4] | pc[5] | pc[6] | pc[9] | pc[11] | pc[12] | pc[13] | pc[16] | pc[18] | pc[19] | pc[21]) &&
         pc[2] == 1 && pc[7] == 1 && pc[17] == k && k >= 1 && k < VMachine::STACK_SIZE - REGISTER_CELLS;
}
[[gnu::always_inline]] inline VMWord* wholeProductSum(VMachine& vm, VMWord* pc) {
  if (pc[3] != MUL_CELL(PART_WORD) || pc[8] != DROP_CELL(PART_WORD) || pc[10] != ADD_CELL(PART_WORD) ||
      pc[15] != MOVE_CELL(PART_WORD) || pc[20] != DROP_CELL(PART_WORD))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // The loop made the top 10 or more: the variable is the one cell to check.
  const int64_t top = pointer->asInt();
  const uint64_t k = pc[14];
  if (top + 1 + k >= static_cast<uint64_t>(VMachine::STACK_SIZE)) return nullptr;
  ExtValue* right = pointer + top;
  ExtValue* left = right + 1;
  ExtValue* sum = left + k;
  if (right->getType() != TypeInt || left->getType() != TypeInt || sum->getType() != TypeInt) return nullptr;
  const int32_t total = wrapAdd(sum->asInt(), wrapMultiply(left->asInt(), right->asInt()));
  left->setInt(total);
  sum->setInt(total);
  holdsIntAsChecked(*pointer);  // the loop's variable and the stack top lie above it
  pointer->setInt(static_cast<int32_t>(top + 2));
  return pc + 22;
}

#undef PART_WORD

}  // namespace vm_step
