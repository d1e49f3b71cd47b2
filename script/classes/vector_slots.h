// script/classes/vector_slots.h - VectorSlots, the array of a Vector's values, the first few held in place.
//
// Up to kInPlace values lie inside the array itself, so that a short vector
// (a pair, a node of a tree of pairs) is one heap block, its values beside
// its reference count: making, reading and freeing it touch one block, not
// two. Past that the values move to a heap array of the room asked for.
// Room is made only by reserve, which may throw std::bad_alloc and then
// leaves the array as it was; the other changes need the room made first.
// A value's address lasts until the room changes or the values are moved
// to another array.
#pragma once

#include "foundation/value/ext_value.h"
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

class VectorSlots {
 public:
  static constexpr int kInPlace = 2;

  VectorSlots() = default;
  // Takes source's values (source is left empty, its room in place).
  VectorSlots(VectorSlots&& source) noexcept { takeFrom(source); }
  // Deletes this array's values, then takes source's.
  VectorSlots& operator=(VectorSlots&& source) noexcept;
  VectorSlots(const VectorSlots&) = delete;
  VectorSlots& operator=(const VectorSlots&) = delete;
  ~VectorSlots() { destroyAll(); }

  int size() const { return count; }
  int capacity() const { return room; }
  bool empty() const { return count == 0; }
  ExtValue* data() { return first; }
  const ExtValue* data() const { return first; }
  ExtValue* begin() { return first; }
  ExtValue* end() { return first + count; }
  const ExtValue* begin() const { return first; }
  const ExtValue* end() const { return first + count; }
  ExtValue& operator[](int i) { return first[i]; }
  const ExtValue& operator[](int i) const { return first[i]; }

  // Room for total values without moving them again; never shrinks.
  void reserve(int64_t total) {
    if (total > room) moveToRoom(total);
  }
  // Appends, into room already made.
  void push_back(const ExtValue& value) {
    assert(count < room);
    new (first + count) ExtValue(value);
    count++;
  }
  void push_back(ExtValue&& value) {
    assert(count < room);
    new (first + count) ExtValue(std::move(value));
    count++;
  }
  // Nulls appended up to total values, into room already made.
  void padTo(int total);
  // Value in at position (at most size()), the later ones up by one, into room already made.
  void insert(int position, ExtValue&& value);
  // The slot at position, its value taken out before (deleting one may run
  // code that uses the vector), goes; the later ones move down by one.
  void erase(int position);

 private:
  ExtValue* inPlace() { return reinterpret_cast<ExtValue*>(storage); }
  // Moves the values to a heap array of room total.
  void moveToRoom(int64_t total);
  // Takes source's values into this array, which holds none and no heap array.
  void takeFrom(VectorSlots& source) noexcept;
  // Deletes the values and the heap array; this array holds nothing after.
  // Inline: every vector's release runs it, mostly over a few values in place.
  void destroyAll() {
    for (ExtValue& value : *this) value.~ExtValue();
    if (first != inPlace()) ::operator delete(first);
    first = inPlace();
    count = 0;
    room = kInPlace;
  }

  ExtValue* first = inPlace();
  int32_t count = 0;
  int32_t room = kInPlace;
  alignas(ExtValue) unsigned char storage[kInPlace * sizeof(ExtValue)];
};
