// foundation/param/member_offset.h - MEMBER_OFFSET, the byte position of a member for a property-table row.
//
// Rows name members of classes with a base or virtual methods, where offsetof
// is only conditionally supported; GCC and Clang support it for members outside
// a virtual base and warn all the same. The warning is silenced here, around
// this one use: the lambda gives the pragmas a place to stand inside an
// initializer, and keeps the offset a constant expression. The member may be
// nested or an array element with a constant index ("p.x", "probs[2]").
#pragma once

#include <cstddef>
#include <cstdint>

#define MEMBER_OFFSET(Class, member)                                                        \
  ([]() constexpr -> intptr_t {                                                             \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
    return static_cast<intptr_t>(offsetof(Class, member));                                  \
    _Pragma("GCC diagnostic pop")                                                           \
  }())
