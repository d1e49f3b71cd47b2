// script/vm_condition_handlers.cpp - VMachine's handlers of if and setif for each pair of operand modes.
//
// Sections: the comparison and its branch or store (execCondition); its
// instantiations.
#include "script/vm_handler_groups_internal.h"
#include "script/vm_operands_internal.h"
#include "script/vm_step_internal.h"

using namespace vm_step;

// Operands are read strictly left to right because each read moves position.pc on; after them it
// stands at the label word or the target cell's operand.
template <int Op, int Left, int Right>
bool VMachine::execCondition(VMWord word, VMWord* next) {
  auto compare = [](int condition, const ExtValue& left, const ExtValue& right) {
    int result;
    // Two numbers take the short way; other values go through the general comparison, whose result
    // may be negative when there is no answer.
    if (!numbersCompared(condition, left, right, result))
      result = ExtValue::interpretCompare(condition, left.compare(right), &left, &right);
    return result;
  };
  int result;
  if constexpr (Right != MODE_NONE) {
    result = withOperand<Left>(false, [&](const ExtValue& left) {
      return withOperand<Right>(false, [&](const ExtValue& right) {
        return compare(instructionMode(word, 1) - MODE_CONDITION, left, right);
      });
    });
  } else {
    result = withOperand<Left>(
        false, [&](const ExtValue& left) { return compare(instructionMode(word, 0) - MODE_CONDITION, left, zero); });
  }
  if constexpr (Op == OP_SETIF) {
    // The condition takes a mode slot too: A cond B puts the target in slot 3, cond A in slot 2.
    ExtValue* last = addressCell(instructionMode(word, Right != MODE_NONE ? 3 : 2));
    if (result < 0)
      *last = ExtValue();
    else
      last->setInt(result);
  } else if (result == 1) {
    // Only 1 branches, so a negative result falls through like false. The untaken label word is
    // skipped by next.
    return branch(reinterpret_cast<VMWord*>(*position.pc));
  }
  position.pc = next;
  return true;
}

#define VM_CONDITION_INSTANCE(op, left, right) \
  template bool VMachine::handle<&VMachine::execCondition<op, left, right>>(VMachine&, VMWord, VMWord*);
VM_CONDITION_HANDLERS(VM_CONDITION_INSTANCE)
