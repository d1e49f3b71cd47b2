// desktop/base/frozen_dir.h - FrozenDIR, the listing of one directory of the built-in files.
#pragma once

#include "foundation/files/virt_dir.h"
#include <string>

class FrozenFileSystem;

class FrozenDIR : public VirtDIR {
 public:
  // first: the position of the first entry inside directory ("" the root).
  FrozenDIR(const FrozenFileSystem& files, std::string directory, int first)
      : files(files), directory(std::move(directory)), current(first) {}

  // The next file directly in the directory; entries in subdirectories are skipped.
  dirent* Vreaddir() override;

 private:
  const FrozenFileSystem& files;
  std::string directory;  // without a trailing "/"
  int current;            // -1 when exhausted
  dirent entry{};
};
