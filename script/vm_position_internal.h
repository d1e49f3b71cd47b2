// script/vm_position_internal.h - VMachine's position and call records, inline where calls and runs set them.
//
// A depth mostly runs the same function again (a loop, a recursion): its name
// is copied only when it differs. Names are mostly short: compared in place,
// without a library call.
#pragma once

#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <cstdint>
#include <cstring>

namespace vm_position {

// Whether the length bytes at a and b are equal, for a length of 8 or more;
// out of line, as most names are shorter.
[[gnu::noinline]] bool sameLongBytes(const char* a, const char* b, int length);

// Whether the length bytes at a and b are equal: in two loads of four bytes
// (overlapping at the end) or three single bytes, instead of a byte loop.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, int length) {
  if (length >= 8) return sameLongBytes(a, b, length);
  auto load4 = [](const char* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
  };
  if (length >= 4) return load4(a) == load4(b) && load4(a + length - 4) == load4(b + length - 4);
  // The first, middle and last byte cover all of at most three.
  const int middle = length >> 1;
  return length == 0 || (a[0] == b[0] && a[middle] == b[middle] && a[length - 1] == b[length - 1]);
}

[[gnu::always_inline]] inline void copyName(SString& to, const SString& from) {
  int length = from.len();
  // A copied name shares its text: the same buffer is the same name.
  if (to.len() == length && (to.c_str() == from.c_str() || sameBytes(to.c_str(), from.c_str(), length))) return;
  to = from;
}

}  // namespace vm_position

[[gnu::always_inline]] inline void VMachine::setPosition(VMWord* pc, VMCode* code, const SString& functionName) {
  position.pc = pc;
  position.code = code;
  position.generation = code ? code->getGeneration() : 0;
  vm_position::copyName(positionName(), functionName);
}

[[gnu::always_inline]] inline void VMachine::pushCallRecord() {
  // The position, then an empty record for the run's return: room for both at once.
  if (callDepth + 2 > callRoom) [[unlikely]]
    growCallRecords(callDepth + 3);
  callStack[callDepth++].position = position;
  if (positionName().len()) positionName() = SString::empty();
  callStack[callDepth++].position = Position();
}

[[gnu::always_inline]] inline void VMachine::popCallRecord() {
  if (callDepth == 0) [[unlikely]] {
    clearPosition();
    return;
  }
  position = callStack[--callDepth].position;
}

[[gnu::always_inline]] inline bool VMachine::jumpTo(JumpTarget target) {
  VMCode* code = target.getCode();
  VMWord* address = target.getAddress();
  // A failed target has no address: only a resolved one has its code set with one.
  if (!address || !code || !code->contains(address)) [[unlikely]] {
    reportOutsideTarget();
    return false;
  }
  setTargetPosition(target);
  return true;
}

[[gnu::always_inline]] inline void VMachine::setTargetPosition(JumpTarget target) {
  const SString* targetName = target.getNameConstant()->getStringPtr();
  setPosition(target.getAddress(), target.getCode(), targetName ? *targetName : SString::empty());
}

// A record of the running code, in the generation running, was made by a
// call there: its pc lies inside the code or just past it, where the loop
// stops as at the end of the code.
[[gnu::always_inline]] inline bool VMachine::returnsInline() const {
  if (callDepth == 0) return false;
  const Position& record = callStack[callDepth - 1].position;
  return record.code == position.code && record.generation == position.generation;
}
