// desktop/base/frozen_entry.h - FrozenEntry, one file built into the program (stored scrambled), and the names and directories of a table of them.
#pragma once

#include <cstdint>
#include <string>

// A table of entries ends with an entry whose name is null.
struct FrozenEntry {
  const uint8_t* name;  // path from the root with its terminating zero, scrambled by position
  const uint8_t* data;  // contents, scrambled by offset
  int32_t size;         // content bytes
};

// Unscrambled name of the entry at a position of a table.
std::string frozenEntryName(const FrozenEntry* table, int position);
// The position of the first entry at or after `from` that lies inside
// directory (the root when empty), -1 for none.
int frozenFindInDirectory(const FrozenEntry* table, const std::string& directory, int from);

// The files this program carries, generated at build time from data/desktop/.
extern const FrozenEntry builtInFiles[];
