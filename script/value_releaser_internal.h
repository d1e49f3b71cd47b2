// script/value_releaser_internal.h - deletes the values that containers own without recursing per nesting level.
//
// Deleting a value can release the last reference to a container, whose
// destructor deletes its own values, and so on: a chain built by `v=[v]` in a
// loop would take one native stack frame group per link. Values released while
// another release runs on the same thread are queued instead and deleted by the
// outermost call in a loop, so the stack stays flat however deep the chain is.
#pragma once

class ExtValue;

class ValueReleaser {
 public:
  // Deletes value (null is ignored), now or, inside another release, soon after.
  static void release(ExtValue* value);
  // Releases what value holds (value is left null), now or soon after.
  static void release(ExtValue&& value);
};
