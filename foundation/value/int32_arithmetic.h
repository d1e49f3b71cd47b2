// foundation/value/int32_arithmetic.h - 32-bit script integer operations without undefined behaviour.
//
// Script integers wrap around in two's complement (INT32_MAX + 1 is INT32_MIN).
// Division and remainder take a non-zero divisor (callers report zero);
// INT32_MIN / -1 wraps to INT32_MIN and INT32_MIN % -1 is 0. Shift counts are
// taken modulo 32; >> keeps the sign.
#pragma once

#include <cstdint>

inline int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSubtract(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMultiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t wrapNegate(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int32_t wrapIncrement(int32_t a) { return wrapAdd(a, 1); }
inline int32_t wrapDecrement(int32_t a) { return wrapSubtract(a, 1); }
inline int32_t wrapDivide(int32_t a, int32_t b) { return b == -1 ? wrapNegate(a) : a / b; }
inline int32_t wrapRemainder(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }
inline int32_t shiftLeft(int32_t a, int32_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << (count & 31));
}
inline int32_t shiftRight(int32_t a, int32_t count) { return a >> (count & 31); }
