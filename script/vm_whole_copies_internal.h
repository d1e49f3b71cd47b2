// script/vm_whole_copies_internal.h - the fused sequences that copy cells, computed as a whole.
//
// Sections: two pushes of any cells; an assignment through an index as a
// statement (v[i] = x, d[k] = x). Each gives the count of parts it ran (0:
// none, nothing changed) with pc past them, leaving what those parts would:
// where one part would not run so, the loop goes on from it.
#pragma once

#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_step_internal.h"
#include "script/vm_vector_index_internal.h"
#include "script/vmachine.h"

namespace vm_step {

#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
inline constexpr int PUSH_PAIR_CASE = partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM)});
inline constexpr int INDEX_WRITE_CASE =
    partsCase({TO_REGISTER(PART_ITEM), PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), CALL_ON_CELL(PART_ITEM),
               DROP_CELLS(PART_ITEM), MOVE_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
#undef PART_ITEM
#define PART_WORD(index, word, pure, local) word

// push sA; push sB of any values, as the object and the first argument of a
// call are pushed: the local forms take ints alone.
inline bool wholePushPairFits(const VMWord* pc) {
  return !(pc[1] | pc[3] | pc[5] | pc[7]) && static_cast<uint64_t>(pc[2]) < VMachine::STACK_SIZE &&
         static_cast<uint64_t>(pc[6]) < VMachine::STACK_SIZE;
}
// A push's copy of source into cell, as the move does it; false, nothing
// changed, where the move would not copy it so.
[[gnu::noinline]] inline bool copiedUnlessLast(ExtValue& cell, const ExtValue& source) {
  return !source.isInvalid() && cell.assignUnlessLast(source);
}
[[gnu::always_inline]] inline bool pushedCopy(ExtValue& cell, const ExtValue& source) {
  if (source.getType() == TypeInt && takesInt(cell)) {
    cell.setInt(source.asInt());  // the common case
    return true;
  }
  return copiedUnlessLast(cell, source);
}
[[gnu::always_inline]] inline int wholePushPair(VMachine& vm, VMWord*& pc, const VMachine::CodeRange& code) {
  if (pc[4] != PUSH_CELL(PART_WORD)) return 0;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: a stack top of 12..511, sA at most s(511-top) and s(B-1) at most s(511-top).
  const int64_t top = pointer->asInt();
  const uint64_t a = pc[2], b = pc[6], room = VMachine::STACK_SIZE - top;
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room) return 0;
  ExtValue* cells = pointer + top;
  if (!pushedCopy(cells[-1], cells[a])) return 0;
  // A text pushed for a statement that drops it is not copied: left to the push.
  const ExtValue& second = cells[static_cast<int64_t>(b) - 1];
  if ((second.getType() == TypeString && dropsPushedText(second, pc + 7, pc + 8, code)) ||
      !pushedCopy(cells[-2], second)) {
    pointer->setInt(static_cast<int32_t>(top - 1));
    pc += 4;
    return 1;
  }
  pointer->setInt(static_cast<int32_t>(top - 2));
  pc += 8;
  return 2;
}

// move s2,m1; push s1; push s1; call [m1].name; add 4,m0; move s-2,s0; inc m0:
// the object s2's quick procedure (a Vector's set inline, a Dictionary's)
// called with the index s1 and the value s0 pushed, the value then left in
// the object's cell and dropped. The object stays in m1.
struct IndexWriteLayout {
  static constexpr int push = 4, call = 12, drop = 17, move = 20, end = 27;  // the words of the instructions
};
inline bool wholeIndexWriteFits(const VMWord* pc) {
  constexpr int push = IndexWriteLayout::push, call = IndexWriteLayout::call, drop = IndexWriteLayout::drop,
                move = IndexWriteLayout::move, end = IndexWriteLayout::end;
  const auto* four = reinterpret_cast<const ExtValue*>(pc[drop + 1]);
  return !(pc[1] | pc[push + 1] | pc[push + 3] | pc[push + 5] | pc[push + 7] | pc[drop + 2] | pc[move + 1] |
           pc[move + 3] | pc[move + 4] | pc[end - 1]) &&
         pc[2] == 2 && pc[3] == 1 && pc[push + 2] == 1 && pc[push + 6] == 1 && pc[call + 1] == 1 &&
         pc[move + 2] == static_cast<VMWord>(-2) && four->getType() == TypeInt && four->asInt() == 4;
}
[[gnu::always_inline]] inline int wholeIndexWrite(VMachine& vm, VMWord*& pc) {
  constexpr int push = IndexWriteLayout::push, call = IndexWriteLayout::call, drop = IndexWriteLayout::drop,
                move = IndexWriteLayout::move, end = IndexWriteLayout::end;
  if (pc[push] != PUSH_CELL(PART_WORD) || pc[push + 4] != PUSH_CELL(PART_WORD) ||
      !isCallWord(pc[call], CALL_ON_CELL(PART_WORD)) || pc[drop] != DROP_CELLS(PART_WORD) ||
      pc[move] != MOVE_CELL(PART_WORD) || pc[end - 2] != DROP_CELL(PART_WORD))
    return 0;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: a stack top of 12..509, the pushed cells above the registers and the object s2 in the stack.
  const int64_t top = pointer->asInt();
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 2 - 12) return 0;
  ExtValue* value = pointer + top;
  const ExtValue* index = value + 1;
  ExtValue* object = value + 2;
  // A vector's, at an int index (a dictionary's key is mostly a text: no call).
  if (index->getType() == TypeInt && writeElementWhole(vm, value, pc + call + 3)) {
    holdsIntAsChecked(*pointer);  // not written there
    pointer->setInt(static_cast<int32_t>(top + 3));
    pc += end;
    return 7;
  }
  // The call refuses an object as its value, whose last reference its result may drop.
  if (object->getType() != TypeObject || object->asObject().isReadOnly() || index->isInvalid() ||
      value->isInvalid() || value->getType() == TypeObject)
    return 0;
  const CellObject site = cellObject(object->asObject());
  const ParamEntry* row = site.describer ? keptProcedure(site.describer, site.mark, pc + call + 3) : nullptr;
  // A procedure without a quick form is left to the call part, which holds it at the site.
  if (!row || !row->function.quick || !site.target || !vm.stackCell(1)->assignUnlessLast(*object)) return 0;
  ExtValue* arguments = value - 2;
  if (!pushedCopy(value[-1], *index)) {
    pc += push;
    return 1;
  }
  if (!pushedCopy(*arguments, *value)) {
    pointer->setInt(static_cast<int32_t>(top - 1));
    pc += push + 4;
    return 2;
  }
  pointer->setInt(static_cast<int32_t>(top - 2));
  if (!runQuick(row, site.target, arguments, arguments)) {
    pc += call;
    return 3;
  }
  // Not the object's last reference: m1 holds it too.
  if (!object->assignUnlessLast(*value)) {
    pointer->setInt(static_cast<int32_t>(top + 2));
    pc += move;
    return 5;
  }
  pointer->setInt(static_cast<int32_t>(top + 3));
  pc += end;
  return 7;
}
#undef PART_WORD

}  // namespace vm_step
