// script/vm_position_internal.h - VMachine::setPosition, inline where calls and runs set the position.
//
// A depth mostly runs the same function again (a loop, a recursion): its name
// is copied only when it differs. Names are short: compared in place, without
// a library call.
#pragma once

#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <cstdint>
#include <cstring>

namespace vm_position {

// Whether the length bytes at a and b are equal, in at most a few loads of
// eight or four bytes (overlapping at the end) instead of a byte loop.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, int length) {
  auto load8 = [](const char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
  };
  auto load4 = [](const char* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
  };
  if (length >= 8) {
    for (int i = 0; i + 8 < length; i += 8)
      if (load8(a + i) != load8(b + i)) return false;
    return load8(a + length - 8) == load8(b + length - 8);
  }
  if (length >= 4) return load4(a) == load4(b) && load4(a + length - 4) == load4(b + length - 4);
  for (int i = 0; i < length; i++)
    if (a[i] != b[i]) return false;
  return true;
}

[[gnu::always_inline]] inline void copyName(SString& to, const SString& from) {
  int length = from.len();
  if (to.len() == length && sameBytes(to.c_str(), from.c_str(), length)) return;
  to = from;
}

}  // namespace vm_position

inline void VMachine::setPosition(VMWord* pc, VMCode* code, const SString& functionName) {
  position.pc = pc;
  position.code = code;
  position.generation = code ? code->getGeneration() : 0;
  vm_position::copyName(positionName(), functionName);
}
