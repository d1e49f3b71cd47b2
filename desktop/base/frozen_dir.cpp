// desktop/base/frozen_dir.cpp - walking the entries of one built-in directory.
#include "desktop/base/frozen_dir.h"

#include <algorithm>
#include <cstring>

dirent* FrozenDIR::Vreaddir() {
  while (current >= 0) {
    std::string name = frozenEntryName(table, current);
    std::string part = directory.empty() ? name : name.substr(directory.size() + 1);
    size_t slash = part.find('/');
    current = frozenFindInDirectory(table, directory, current + 1);
    if (slash != std::string::npos) continue;  // inside a subdirectory
    size_t length = std::min(part.size(), sizeof entry.d_name - 1);
    memcpy(entry.d_name, part.data(), length);
    entry.d_name[length] = 0;
    return &entry;
  }
  return nullptr;
}
