// foundation/virt_dir.cpp - the C-style functions over a VirtDIR.
#include "foundation/virt_dir.h"

dirent* readdir(VirtDIR* dir) { return dir->Vreaddir(); }

int closedir(VirtDIR* dir) {
  delete dir;
  return 0;
}
