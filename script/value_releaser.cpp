// script/value_releaser.cpp - deletes the values that containers own without recursing per nesting level.
#include "script/value_releaser_internal.h"

#include "foundation/value/ext_value.h"
#include <vector>

namespace {

// Plain thread-locals without destructors: values may still be released while
// the thread's other thread-local objects are destroyed at its end.
thread_local bool running = false;
thread_local std::vector<ExtValue*>* pending = nullptr;  // made when first needed, freed after the drain

}  // namespace

void ValueReleaser::release(ExtValue* value) {
  if (!value) return;
  if (running) {
    if (!pending) pending = new std::vector<ExtValue*>();
    pending->push_back(value);
    return;
  }
  running = true;
  delete value;
  while (pending && !pending->empty()) {
    ExtValue* next = pending->back();
    pending->pop_back();
    delete next;
  }
  delete pending;
  pending = nullptr;
  running = false;
}
