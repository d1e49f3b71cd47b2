// desktop/base/frozen_dir.h - FrozenDIR, the listing of one directory of the built-in files.
#pragma once

#include "desktop/base/frozen_entry.h"
#include "foundation/files/virt_dir.h"
#include <string>

class FrozenDIR : public VirtDIR {
 public:
  // table: not owned. first: the position of the first entry inside directory ("" the root).
  FrozenDIR(const FrozenEntry* table, std::string directory, int first)
      : table(table), directory(std::move(directory)), current(first) {}

  // The next file directly in the directory; entries in subdirectories are skipped.
  dirent* Vreaddir() override;

 private:
  const FrozenEntry* table;
  std::string directory;  // without a trailing "/"
  int current;            // -1 when exhausted
  dirent entry{};
};
