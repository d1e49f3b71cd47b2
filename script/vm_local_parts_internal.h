// script/vm_local_parts_internal.h - the parts of fused sequences run with the stack pointer in a local.
//
// Sections: the handler indices and words of conditions; cells and ints
// through m0 held in a local; the local forms of the binary, unary and
// condition instructions, of a jump and of a pushed field.
#pragma once

#include "script/vm_handler_groups_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_step_internal.h"
#include "script/vmachine.h"

namespace vm_step {

// The handler index and the word of "if left,condition,right,label" and of "if condition,left,label".
inline constexpr int conditionHandler(int group, int left, int right, int condition) {
  return group + ((left - MODE_IMMEDIATE) * SOURCE_MODES + right - MODE_IMMEDIATE) * CONDITION_KINDS +
         conditionKind(MODE_CONDITION + condition);
}
inline constexpr VMWord conditionWord(int left, int condition, int right) {
  return makeInstruction(OP_IF, left, MODE_CONDITION + condition, right, MODE_LOCAL_LABEL);
}
inline constexpr int zeroConditionHandler(int left, int condition) {
  return H_IF_ZERO + (left - MODE_IMMEDIATE) * CONDITION_KINDS + conditionKind(MODE_CONDITION + condition);
}
inline constexpr VMWord zeroConditionWord(int condition, int left) {
  return makeInstruction(OP_IF, MODE_CONDITION + condition, left, MODE_LOCAL_LABEL, MODE_NONE);
}

// --- Parts run with the stack pointer in a local ---
// A sequence's parts on ints, with m0's value held in sp across them and
// written back after the last that ran. Each reads and writes cells above the
// registers alone (no write reaches m0), keeps sp above them (no stack
// pointer check can fail), and either runs whole as its pure handler would
// or returns false having changed nothing: the loop runs it then. The
// forms take pc at the operands and move it to the next instruction.

inline constexpr int64_t REGISTER_CELLS = 10;

// The cell at index when it lies above the registers.
[[gnu::always_inline]] inline ExtValue* localCell(VMachine& vm, int64_t index) {
  // In the stack, so the address needs no clamp.
  return static_cast<uint64_t>(index - REGISTER_CELLS) < VMachine::STACK_SIZE - REGISTER_CELLS
             ? vm.stackCell(0) + index
             : nullptr;
}

// A cell an int is written to in place: one without a payload, as
// holdsNothing, with null and the numbers found by one compare.
[[gnu::always_inline]] inline bool takesInt(const ExtValue& cell) {
  static_assert(TypeNull == 0 && TypeInt == 1 && TypeFloat == 2 && TypeString == 3);
  const auto type = static_cast<uint32_t>(cell.getType());
  return type < TypeString || type == TypeInvalid;
}

// The cell of mode M through m0, sp moved by a push or pop; null through
// another register.
template <int M>
[[gnu::always_inline]] inline ExtValue* localCellOperand(VMachine& vm, VMWord*& pc, int32_t& sp) {
  static_assert(M == MODE_OFFSET || M == MODE_PUSH || M == MODE_POP);
  if (*pc++ != 0) return nullptr;
  ExtValue* cell;
  if constexpr (M == MODE_OFFSET) {
    const int64_t offset = *pc++;
    return localCell(vm, sp + offset);
  } else if constexpr (M == MODE_PUSH) {
    if ((cell = localCell(vm, sp - 1))) sp--;
  } else {
    if ((cell = localCell(vm, sp))) sp++;
  }
  return cell;
}

// The int of source mode M; false for anything else.
template <int M>
[[gnu::always_inline]] inline bool localInt(VMachine& vm, VMWord*& pc, int32_t& sp, int32_t& value) {
  const ExtValue* cell;
  if constexpr (M == MODE_IMMEDIATE) {
    value = (int32_t)*pc++;
    return true;
  } else if constexpr (M == MODE_REGISTER) {
    value = sp;
    return *pc++ == 0;
  } else if constexpr (M == MODE_CONSTANT) {
    cell = reinterpret_cast<const ExtValue*>(*pc++);
  } else if constexpr (M == MODE_OFFSET || M == MODE_POP) {
    if (!(cell = localCellOperand<M>(vm, pc, sp))) return false;
  } else {
    return false;
  }
  if (cell->getType() != TypeInt) return false;
  value = cell->asInt();
  return true;
}

// x op a on two ints, as the pure handlers give it; false for what they leave to others.
[[gnu::always_inline]] inline bool intOperation(int op, int32_t x, int32_t a, int32_t& result) {
  switch (op) {
    case OP_MOVE: result = a; return true;
    case OP_ADD: result = wrapAdd(x, a); return true;
    case OP_SUB: result = wrapSubtract(x, a); return true;
    case OP_MUL: result = wrapMultiply(x, a); return true;
    case OP_MOD:
      if (a == 0) return false;
      result = wrapRemainder(x, a);
      return true;
    case OP_AND:
    case OP_OR:
    case OP_XOR:
    case OP_SHIFT: result = bitwise(op, x, a); return true;
    default: return false;
  }
}

// The target of mode M: in *cell, or (null) m0 itself, held in sp.
template <int M>
[[gnu::always_inline]] inline bool localTarget(VMachine& vm, VMWord*& pc, int32_t& sp, ExtValue*& cell) {
  if constexpr (M == MODE_REGISTER) {
    cell = nullptr;
    return *pc++ == 0;
  } else if constexpr (M == MODE_OFFSET || M == MODE_PUSH || M == MODE_POP) {
    return (cell = localCellOperand<M>(vm, pc, sp));
  } else {
    return false;
  }
}

// Writes an int to a target: m0 only while it stays above the registers, a
// cell in place.
[[gnu::always_inline]] inline bool setLocal(ExtValue* cell, int32_t& sp, int32_t value) {
  if (!cell) {
    if (value < REGISTER_CELLS) return false;
    sp = value;
  } else {
    cell->setInt(value);
  }
  return true;
}

template <int Op, int A, int B>
bool localBinary(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  int32_t top = sp, a;
  ExtValue* b;
  if (!localInt<A>(vm, pc, top, a) || !localTarget<B>(vm, pc, top, b)) return false;
  int32_t x = top, result;  // m0's value, or the cell's
  if (b) {
    if (Op == OP_MOVE ? !takesInt(*b) : b->getType() != TypeInt) return false;
    if (Op != OP_MOVE) x = b->asInt();
  }
  if (!intOperation(Op, x, a, result) || !setLocal(b, top, result)) return false;
  sp = top;
  next = pc;
  return true;
}

template <int Op, int A>
bool localUnary(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  int32_t top = sp;
  ExtValue* v;
  if (!localTarget<A>(vm, pc, top, v) || (v && v->getType() != TypeInt)) return false;
  // uniq leaves an int as it is
  if constexpr (Op != OP_UNIQ) {
    const int32_t before = v ? v->asInt() : top;
    if (!setLocal(v, top, Op == OP_INC ? wrapIncrement(before) : wrapDecrement(before))) return false;
  }
  sp = top;
  next = pc;
  return true;
}

template <int Op, int Left, int Right, int Kind>
bool localCondition(VMachine& vm, VMWord*& next, VMWord word, int32_t& sp, const VMachine::CodeRange& code) {
  VMWord* pc = next;
  int32_t top = sp, left, right = 0;  // against 0
  if (!localInt<Left>(vm, pc, top, left)) return false;
  if constexpr (Right != MODE_NONE)
    if (!localInt<Right>(vm, pc, top, right)) return false;
  const bool result = holds(Kind, left, right);
  if constexpr (Op == OP_SETIF) {
    if (instructionMode(word, Right != MODE_NONE ? 3 : 2) != MODE_OFFSET) return false;
    ExtValue* last = localCellOperand<MODE_OFFSET>(vm, pc, top);
    if (!last || !takesInt(*last)) return false;
    last->setInt(result);
  } else if (result) {
    auto* target = reinterpret_cast<VMWord*>(*pc);
    if (!code.contains(target)) return false;
    pc = target;
  } else {
    pc++;
  }
  sp = top;
  next = pc;
  return true;
}

inline bool localJump(VMachine&, VMWord*& next, VMWord, int32_t&, const VMachine::CodeRange& code) {
  auto* target = reinterpret_cast<VMWord*>(*next);
  if (!code.contains(target)) return false;
  next = target;
  return true;
}

// move Obj."x",m[--m0] of a field pureNamedRead reads (the operand words:
// object, read-only, name, direct read, cache row, register); a getter is
// left to it, which holds the site's getter.
inline bool localPushedField(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  const auto* describer = reinterpret_cast<const ParamInterface*>(pc[0]);
  const char* storage = describer ? numberFieldPlace(describer, describer->fieldTarget(), OWN_STAMP, pc + 3) : nullptr;
  const bool isInt = pc[3] & DIRECT_INT;
  pc += 5;
  int32_t top = sp;
  ExtValue* cell;
  if (!storage || !(cell = localCellOperand<MODE_PUSH>(vm, pc, top)) || !holdsNothing(*cell)) return false;
  static_assert(!(DIRECT_FLOAT & DIRECT_INT));
  if (isInt)
    cell->setInt(*reinterpret_cast<const int32_t*>(storage));
  else
    cell->setDouble(*reinterpret_cast<const double*>(storage));
  sp = top;
  next = pc;
  return true;
}

}  // namespace vm_step
