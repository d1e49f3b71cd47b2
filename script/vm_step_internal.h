// script/vm_step_internal.h - the small inline helpers that the machine's instruction files share.
//
// Sections: values and names; number fast paths and conditions; member modes
// and call counts; arithmetic; read values.
#pragma once

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/int32_arithmetic.h"
#include "script/opcodes.h"
#include "script/vm_code.h"
#include <cstdint>
#include <type_traits>
#include <utility>

namespace vm_step {

// Room for the inline arguments of a call (at most three) and for procedures
// that read more arguments than were given.
inline constexpr int INLINE_ARGUMENTS = 16;

inline int32_t intOf(const ExtValue& value) { return value.getType() == TypeInt ? value.asInt() : value.getInt(); }

inline const char* nameOf(ParamInterface* object) {
  const char* name = object ? object->getName() : nullptr;
  return name ? name : "?";
}

inline const char* idOf(ParamInterface* object, int index) {
  const char* id = object->getId(index);
  return id ? id : "?";
}

inline bool isCondition(int mode) { return mode >= MODE_CONDITION && mode < MODE_CONDITION + 8; }

// A push of a text to m0 (its register word at pc) whose next instruction, at
// next, is "inc m0" inside the code: an expression statement dropping its
// value. The text is not copied into the cell, which is left null: copying it
// there made appending to a text in a loop quadratic.
template <typename Code>
inline bool dropsPushedText(const ExtValue& value, const VMWord* pc, const VMWord* next, const Code& code) {
  return value.getType() == TypeString && *pc == 0 && code.contains(next + 1) &&
         next[0] == makeInstruction(OP_INC, MODE_REGISTER, MODE_NONE, MODE_NONE, MODE_NONE) && next[1] == 0;
}

// w op= a for two ints or two floats, as the value operators do it, and
// with Mixed for an int with a float too (the double of both); false leaves
// every other pair (and division, with its zero checks) to them. a is an
// ExtValue or anything read like one.
template <bool Mixed, typename Number>
inline bool numberFastPath(int op, ExtValue& w, const Number& a) {
  const ExtValueType wType = w.getType(), aType = a.getType();
  if (wType == TypeInt && aType == TypeInt) {
    int32_t x = w.asInt(), y = a.asInt();
    switch (op) {
      case OP_ADD: w.setInt(wrapAdd(x, y)); return true;
      case OP_SUB: w.setInt(wrapSubtract(x, y)); return true;
      case OP_MUL: w.setInt(wrapMultiply(x, y)); return true;
      default: return false;
    }
  }
  double x, y;
  if (wType == TypeFloat && aType == TypeFloat) {
    x = w.asDouble();
    y = a.asDouble();
  } else if (Mixed && wType == TypeFloat && aType == TypeInt) {
    x = w.asDouble();
    y = a.asInt();
  } else if (Mixed && wType == TypeInt && aType == TypeFloat) {
    x = w.asInt();
    y = a.asDouble();
  } else {
    return false;
  }
  switch (op) {
    case OP_ADD: w.setDouble(x + y); return true;
    case OP_SUB: w.setDouble(x - y); return true;
    case OP_MUL: w.setDouble(x * y); return true;
    default: return false;
  }
}

// x condition y.
constexpr bool holds(int condition, int32_t x, int32_t y) {
  switch (condition) {
    case OperatorEqual:
    case OperatorLooseEqual: return x == y;
    case OperatorNotEqual:
    case OperatorLooseNotEq: return x != y;
    case OperatorGreaterEq: return x >= y;
    case OperatorLessEq: return x <= y;
    case OperatorGreater: return x > y;
    default: return x < y;
  }
}

// The condition on two ints or two floats (a NaN difference counting as
// equal, as in ExtValue::compare); false for every other pair.
template <typename Left, typename Right>
[[gnu::always_inline]] inline bool numbersCompared(int condition, const Left& left, const Right& right, int& result) {
  if (left.getType() == TypeInt && right.getType() == TypeInt) {
    // Compared at once, without an order first: loop conditions are mostly ints.
    result = holds(condition, left.asInt(), right.asInt());
    return true;
  }
  if (left.getType() == TypeFloat && right.getType() == TypeFloat) {
    double difference = left.asDouble() - right.asDouble();
    result = holds(condition, difference < 0 ? -1 : difference > 0 ? 1 : 0, 0);
    return true;
  }
  return false;
}

// f(std::integral_constant<int, mode>()) for a member mode known at run time.
template <typename F>
inline auto forMemberMode(int mode, F f) {
  switch (mode) {
    case MODE_MEMBER_INDEX: return f(std::integral_constant<int, MODE_MEMBER_INDEX>());
    case MODE_MEMBER_INDEX + 1: return f(std::integral_constant<int, MODE_MEMBER_INDEX + 1>());
    case MODE_MEMBER_NAME: return f(std::integral_constant<int, MODE_MEMBER_NAME>());
    case MODE_MEMBER_NAME + 1: return f(std::integral_constant<int, MODE_MEMBER_NAME + 1>());
    case MODE_MEMBER_DYNAMIC: return f(std::integral_constant<int, MODE_MEMBER_DYNAMIC>());
    default: return f(std::integral_constant<int, MODE_MEMBER_DYNAMIC + 1>());
  }
}

inline bool isMember(int mode) { return mode >= MODE_MEMBER_INDEX && mode <= MODE_MEMBER_DYNAMIC + 1; }

// The inline arguments of a call word (operands B..D), 0 to 3.
inline constexpr int NATIVE_CALL_COUNTS = 4;
// The counts whose calls by name run inline (pureNativeCall): 0 and 1.
inline constexpr int HELD_CALL_COUNTS = 2;
inline int argumentCount(VMWord word) {
  return instructionMode(word, 1) == MODE_NONE ? 0 : instructionMode(word, 3) ? 3 : instructionMode(word, 2) ? 2 : 1;
}

// w op= a for add, sub, mul, div and mod.
[[gnu::always_inline]] inline void arithmetic(int op, ExtValue& w, const ExtValue& a) {
  if (numberFastPath<true>(op, w, a)) return;
  switch (op) {
    case OP_ADD: w.add(a); break;
    case OP_SUB: w.subtract(a); break;
    case OP_MUL: w.multiply(a); break;
    case OP_DIV: w.divide(a); break;
    default: w.modulo(a); break;
  }
}

// w op= a for and, or, xor and shift.
[[gnu::always_inline]] inline int32_t bitwise(int op, int32_t x, int32_t a) {
  switch (op) {
    case OP_AND: return x & a;
    case OP_OR: return x | a;
    case OP_XOR: return x ^ a;
    default: return a > 0 ? shiftLeft(x, a) : shiftRight(x, (int32_t)(-(int64_t)a & 31));
  }
}

// v + 1 or v - 1 for inc and dec.
[[gnu::always_inline]] inline void stepByOne(int op, ExtValue& v) {
  if (v.getType() == TypeInt)
    v.setInt(op == OP_INC ? wrapIncrement(v.asInt()) : wrapDecrement(v.asInt()));
  else if (v.getType() == TypeFloat)
    v.setDouble(v.asDouble() + (op == OP_INC ? 1.0 : -1.0));
}

// A read value moved into its cell; a number is set there at once, as most reads give.
[[gnu::always_inline]] inline void moveInto(ExtValue& cell, ExtValue& value) {
  if (value.getType() == TypeFloat)
    cell.setDouble(value.asDouble());
  else if (value.getType() == TypeInt)
    cell.setInt(value.asInt());
  else
    cell = std::move(value);
}

// An object read from a read-only object, or returned by its function, is read-only too.
inline void setReadOnly(ExtValue& value) {
  if (value.getType() != TypeObject) return;
  ExtObject object = value.asObject();
  object.setReadOnly(true);
  value.setObject(object);
}

}  // namespace vm_step
