// desktop/base/frozen_entry.h - FrozenEntry, one file built into the program (stored scrambled).
#pragma once

#include <cstdint>

// A table of entries ends with an entry whose name is null.
struct FrozenEntry {
  const uint8_t* name;  // path from the root with its terminating zero, scrambled by position
  const uint8_t* data;  // contents, scrambled by offset
  int32_t size;         // content bytes
};

// The files this program carries, generated at build time from data/desktop/.
extern const FrozenEntry builtInFiles[];
