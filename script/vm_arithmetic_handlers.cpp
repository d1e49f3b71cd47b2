// script/vm_arithmetic_handlers.cpp - VMachine's handlers of move, arithmetic, bitwise operations, inc, dec and uniq.
//
// Sections: two-operand handlers (execBinary); one-operand handlers
// (execUnary); their instantiations.
#include "script/vm_handler_groups_internal.h"
#include "script/vm_operands_internal.h"
#include "script/vm_step_internal.h"

using namespace vm_step;

// Runs the move, arithmetic, bitwise and one-operand instructions. Operation and operand modes are
// template parameters, so the choice between the branches is made at compile time. A handler reads
// its source, changes the destination cell, sets pc to the next instruction and returns true.
template <int Op, int A, int B>
bool VMachine::execBinary(VMWord, VMWord* next) {
  if constexpr ((Op == OP_MOVE || Op == OP_XMOVE) && A == MODE_IMMEDIATE) {
    // The immediate word is taken, and pc moved past it, before the destination is addressed.
    int32_t value = (int32_t)*position.pc++;
    addressCell(B)->setInt(value);
  } else {
    // A push whose text is dropped still makes its cell and fills it with null, so the stack grows
    // as for a plain push.
    withOperand<A>(Op == OP_XMOVE, [&](const ExtValue& a) {
      if constexpr (Op == OP_MOVE || Op == OP_XMOVE) {
        if constexpr (B == MODE_PUSH) {
          if (dropsPushedText(a, position.pc, next, *position.code)) {
            ExtValue* cell = addressCell(B);
            if (cell != &a) cell->setNull();
            return;
          }
        }
        *addressCell(B) = a;
      } else if constexpr (Op == OP_ADD || Op == OP_SUB || Op == OP_MUL || Op == OP_MOD) {
        modifyCell(B, [&a](ExtValue& w) {
          arithmetic(Op, w, a);
          return true;
        });
      } else {
        // Reading the integer first keeps it unchanged when both operands are the same cell.
        int32_t x = intOf(a);
        modifyCell(B, [x](ExtValue& w) {
          w.setInt(bitwise(Op, intOf(w), x));
          return true;
        });
      }
    });
  }
  position.pc = next;
  return true;
}

template <int Op, int A>
bool VMachine::execUnary(VMWord, VMWord* next) {
  if constexpr (Op == OP_UNIQ) {
    // The type test keeps makeUnique away from values that are not objects.
    modifyCell(A, [](ExtValue& v) { return v.getType() == TypeObject && v.makeUnique(); });
  } else {
    modifyCell(A, [](ExtValue& v) {
      stepByOne(Op, v);
      return true;
    });
  }
  position.pc = next;
  return true;
}

// The templates are defined in this .cpp, so only combinations listed in the handler macros can be
// linked from elsewhere.
#define VM_BINARY_INSTANCE(op, a, b) \
  template bool VMachine::handle<&VMachine::execBinary<op, a, b>>(VMachine&, VMWord, VMWord*);
VM_BINARY_HANDLERS(VM_BINARY_INSTANCE)
#define VM_UNARY_INSTANCE(op, a) \
  template bool VMachine::handle<&VMachine::execUnary<op, a>>(VMachine&, VMWord, VMWord*);
VM_UNARY_HANDLERS(VM_UNARY_INSTANCE)
