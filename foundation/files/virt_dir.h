// foundation/files/virt_dir.h - VirtDIR, a directory listing of the virtual file layer.
#pragma once

#include <dirent.h>

class VirtDIR {
 public:
  VirtDIR() = default;
  virtual ~VirtDIR() = default;
  VirtDIR(const VirtDIR&) = delete;
  VirtDIR& operator=(const VirtDIR&) = delete;

  // Next entry (callers read d_name), or null when the listing is exhausted.
  // The entry stays valid until the next call or the deletion of the listing.
  virtual dirent* Vreaddir() = 0;
};

dirent* readdir(VirtDIR* dir);
// Deletes the listing; null is allowed. Returns 0.
int closedir(VirtDIR* dir);
