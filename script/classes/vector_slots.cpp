// script/classes/vector_slots.cpp - VectorSlots, the array of a Vector's values, the first few held in place.
#include "script/classes/vector_slots.h"

#include <new>

namespace {

// Moves count values from source to the raw room at destination.
void relocate(ExtValue* source, int count, ExtValue* destination) {
  // Each source value is destroyed right after its move, so the source room is raw when the loop
  // ends and nothing in it may be destroyed again. The two rooms must not overlap.
  for (int i = 0; i < count; i++) {
    new (destination + i) ExtValue(std::move(source[i]));
    source[i].~ExtValue();
  }
}

}  // namespace

VectorSlots& VectorSlots::operator=(VectorSlots&& source) noexcept {
  if (this != &source) {
    destroyAll();
    takeFrom(source);
  }
  return *this;
}

void VectorSlots::moveToRoom(int64_t total) {
  // Allocated before anything changes, so a throwing operator new leaves the old array whole.
  auto* moved = static_cast<ExtValue*>(::operator new(static_cast<size_t>(total) * sizeof(ExtValue)));
  relocate(first, count, moved);
  if (first != inPlace()) ::operator delete(first);
  first = moved;
  room = static_cast<int32_t>(total);
}

void VectorSlots::takeFrom(VectorSlots& source) noexcept {
  assert(count == 0 && first == inPlace());
  if (source.first != source.inPlace()) {
    first = source.first;
    room = source.room;
  } else {
    // Values in place lie inside source itself, so they are moved one by one; a heap array changes
    // hands by its pointer alone.
    relocate(source.first, source.count, first);
  }
  count = source.count;
  source.first = source.inPlace();
  source.count = 0;
  source.room = kInPlace;
}

void VectorSlots::padTo(int total) {
  assert(total <= room);
  for (; count < total; count++) new (first + count) ExtValue();
}

void VectorSlots::insert(int position, ExtValue&& value) {
  assert(count < room && position >= 0 && position <= count);
  // The slot past the end is raw; a null is built there so that the loop assigns only to live
  // values. With count 3 and position 1, slot 2 moves to 3, then 1 to 2.
  new (first + count) ExtValue();
  for (int i = count; i > position; i--) first[i] = std::move(first[i - 1]);
  first[position] = std::move(value);
  count++;
}

void VectorSlots::erase(int position) {
  assert(position >= 0 && position < count && first[position].isNull());
  for (int i = position; i + 1 < count; i++) first[i] = std::move(first[i + 1]);
  count--;
  first[count].~ExtValue();
}
