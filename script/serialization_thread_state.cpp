// script/serialization_thread_state.cpp - SerializationThreadState, the objects met so far by the serialized-text writer and reader.
#include "script/serialization_thread_state_internal.h"

#include <cassert>
#include <utility>

// Keeps a numbered list of objects per thread, with a hash index from pointer to slot that changes
// together with the list. begin and end count nested operations, and the outermost pair empties
// everything, so a number is valid only within one top-level operation.
SerializationThreadState& SerializationThreadState::get() {
  static thread_local SerializationThreadState state;
  return state;
}

void SerializationThreadState::begin() {
  if (depth == 0) releaseAll();
  depth++;
}

void SerializationThreadState::end() {
  assert(depth > 0);
  if (--depth == 0) releaseAll();
}

void SerializationThreadState::releaseAll() {
  // Detach first: releasing may delete objects, and nothing should see a half-emptied list.
  std::vector<ExtObject> released = std::move(objects);
  // A moved-from vector has unspecified contents, so it is cleared explicitly.
  objects.clear();
  indexByPointer.clear();
  nestingReported = false;
  jsonWritten.clear();
  jsonRepeatedBytes = 0;
  jsonRepeatText = nullptr;
  jsonRepeatReported = false;
}

// Entries under one pointer come in no useful order, so all are checked to get the lowest slot.
int SerializationThreadState::find(const ExtObject& object) const {
  int found = -1;
  auto range = indexByPointer.equal_range(object.getObject());
  for (auto it = range.first; it != range.second; ++it)
    if ((found < 0 || it->second < found) && objects[it->second] == object) found = it->second;
  return found;
}

int SerializationThreadState::add(const ExtObject& object) {
  int index = (int)objects.size();
  objects.push_back(object);
  indexByPointer.emplace(object.getObject(), index);
  return index;
}

void SerializationThreadState::unindex(int i) {
  auto range = indexByPointer.equal_range(objects[i].getObject());
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == i) {
      indexByPointer.erase(it);
      return;
    }
}

// unindex looks up the pointer still stored in the slot, so it must run before the overwrite.
void SerializationThreadState::set(int i, const ExtObject& object) {
  unindex(i);
  objects[i] = object;
  indexByPointer.emplace(object.getObject(), i);
}

void SerializationThreadState::removeLast() {
  assert(!objects.empty());
  unindex((int)objects.size() - 1);
  objects.pop_back();
}
