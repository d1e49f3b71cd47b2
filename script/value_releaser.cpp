// script/value_releaser.cpp - deletes the values that containers own without recursing per nesting level.
#include "script/value_releaser_internal.h"

#include "foundation/value/ext_value.h"
#include <utility>
#include <vector>

namespace {

// Plain thread-locals without destructors: values may still be released while
// the thread's other thread-local objects are destroyed at its end.
thread_local bool running = false;
thread_local std::vector<ExtValue>* pending = nullptr;  // made when first needed, freed after the drain

// The object a queued value refers to is fetched from memory while others
// are released: freeing a large structure visits blocks long out of the cache.
// Its first two lines hold a small container's count and values.
void fetchObjectOf(const ExtValue& value) {
  if (value.getType() != TypeObject) return;
  const char* object = static_cast<const char*>(value.asObject().getObject());
  if (!object) return;  // a class's own reference holds no object
  __builtin_prefetch(object, 1);
  __builtin_prefetch(object + 64, 1);
}

void queue(ExtValue& value) {
  if (!pending) pending = new std::vector<ExtValue>();
  fetchObjectOf(value);
  pending->push_back(std::move(value));
}

// Releases what the outermost release queued, in a loop; the values released
// meanwhile join the queue.
void drain() {
  while (pending && !pending->empty()) {
    ExtValue next(std::move(pending->back()));
    pending->pop_back();
    if (!pending->empty()) fetchObjectOf(pending->back());  // the next one, unless next queues more
  }
  delete pending;
  pending = nullptr;
  running = false;
}

}  // namespace

void ValueReleaser::release(ExtValue* value) {
  if (!value) return;
  if (running) {
    queue(*value);
    delete value;  // null now: releases nothing
    return;
  }
  running = true;
  delete value;
  drain();
}

void ValueReleaser::release(ExtValue&& value) {
  if (value.getType() != TypeObject) {  // only an object can hold further values
    ExtValue gone(std::move(value));
    return;
  }
  if (running) {
    queue(value);
    return;
  }
  running = true;
  {
    ExtValue gone(std::move(value));
  }
  drain();
}
