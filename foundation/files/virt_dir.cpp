// foundation/files/virt_dir.cpp - the C-style functions over a VirtDIR.
#include "foundation/files/virt_dir.h"

dirent* readdir(VirtDIR* dir) { return dir->Vreaddir(); }

int closedir(VirtDIR* dir) {
  delete dir;
  return 0;
}
