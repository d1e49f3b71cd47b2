// foundation/files/stdio_dir.h - StdioDIR, a VirtDIR over the operating system's directory reader.
#pragma once

#include "foundation/files/virt_dir.h"
#include <dirent.h>

class StdioDIR : public VirtDIR {
 public:
  // Takes ownership of dir (not null): the destructor closes it.
  explicit StdioDIR(DIR* dir) : dir(dir) {}
  ~StdioDIR() override;

  dirent* Vreaddir() override;

 private:
  DIR* dir;
};
