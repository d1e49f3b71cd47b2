// desktop/base/frozen_entry.cpp - names and directories of a table of built-in files.
#include "desktop/base/frozen_entry.h"

#include "desktop/base/frozen_scramble.h"

std::string frozenEntryName(const FrozenEntry* table, int position) {
  std::string name;
  const uint8_t* stored = table[position].name;
  for (size_t i = 0;; i++) {
    char c = char(frozen::nameByte(stored[i], size_t(position), i));
    if (c == 0) return name;
    name += c;
  }
}

int frozenFindInDirectory(const FrozenEntry* table, const std::string& directory, int from) {
  for (int k = from; table[k].name; k++) {
    if (directory.empty()) return k;
    std::string name = frozenEntryName(table, k);
    if (name.size() > directory.size() && name.compare(0, directory.size(), directory) == 0 &&
        name[directory.size()] == '/')
      return k;
  }
  return -1;
}
