// foundation/param/type_range_cache_internal.h - TypeRangeCache, the numbers of recently read type texts, per thread.
//
// Every numeric set clamps to the range written in its field's type text
// ("f 0 100 0.5"); reading those numbers again on every set costs more than
// the set itself. A small direct-mapped cache, keyed by the text's address,
// keeps a copy of each text it saw, so a hit is only taken when the text at
// that address is still the same: a table freed and rebuilt at one address
// can never give stale numbers.
#pragma once

#include <cstdint>
#include <cstring>

template <typename T>
class TypeRangeCache {
 public:
  // The count of numbers read from type (and the numbers, in out[0..count-1]),
  // through parse on a miss: parse(type, out) returns that count.
  template <typename Parse>
  static int get(const char* type, T* const out[3], Parse parse) {
    if (!type) return parse(type, out);
    thread_local Slot slots[kSlots];
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 3) % kSlots];
    if (slot.key == type && strcmp(slot.text, type) == 0) {
      for (int k = 0; k < slot.found; k++) *out[k] = slot.values[k];
      return slot.found;
    }
    int found = parse(type, out);
    size_t length = strlen(type);
    if (length < sizeof slot.text) {
      slot.key = type;
      memcpy(slot.text, type, length + 1);
      slot.found = found;
      for (int k = 0; k < found; k++) slot.values[k] = *out[k];
    }
    return found;
  }

 private:
  static constexpr int kSlots = 256;
  struct Slot {
    const char* key = nullptr;
    char text[56];
    int found = 0;
    T values[3];
  };
};
