// foundation/files/merged_dir.h - MergedDIR, one listing made of several listings, each name once.
#pragma once

#include "foundation/files/virt_dir.h"
#include <set>
#include <string>

// Sources are opened one after another; an entry whose name an earlier source
// already gave is skipped, so every name comes once, from the first source
// that lists it.
class MergedDIR : public VirtDIR {
 public:
  explicit MergedDIR(int sourceCount) : sourceCount(sourceCount) {}
  ~MergedDIR() override;

  dirent* Vreaddir() override;

 protected:
  // The listing of source i (0 .. sourceCount-1), or null when it has none.
  virtual VirtDIR* openSource(int i) = 0;

 private:
  int sourceCount;
  int nextSource = 0;
  VirtDIR* current = nullptr;
  std::set<std::string> returned;
};
