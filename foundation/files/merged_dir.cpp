// foundation/files/merged_dir.cpp - MergedDIR, one listing made of several listings, each name once.
#include "foundation/files/merged_dir.h"

MergedDIR::~MergedDIR() {
  delete current;
}

dirent* MergedDIR::Vreaddir() {
  for (;;) {
    while (!current) {
      if (nextSource >= sourceCount)
        return nullptr;
      current = openSource(nextSource++);
    }
    dirent* entry = current->Vreaddir();
    if (!entry) {
      delete current;
      current = nullptr;
      continue;
    }
    // Nothing recorded and this is the last source: it cannot repeat a name.
    if (returned.empty() && nextSource == sourceCount)
      return entry;
    if (returned.insert(entry->d_name).second)
      return entry;
  }
}
