// script/printing_list.cpp - PrintingGuard, the per-thread list of containers whose toString is running.
#include "script/printing_list_internal.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <vector>

namespace {

struct PrintingList {
  std::vector<const void*> containers;
  bool depthReported = false;
};

// One list per thread, so guards need no lock and never see another thread's containers.
thread_local PrintingList printing;

}  // namespace

PrintingGuard::PrintingGuard(const void* container, const char* className) {
  std::vector<const void*>& list = printing.containers;
  // Leaving isEntered false also keeps the destructor from popping the outer guard's entry.
  if (std::find(list.begin(), list.end(), container) != list.end()) return;
  if ((int)list.size() >= kMaxDepth) {
    if (!printing.depthReported)
      logPrintf(className, "toString", LOG_ERROR, "Nesting deeper than %d levels, printed as ...", kMaxDepth);
    printing.depthReported = true;
    return;
  }
  list.push_back(container);
  isEntered = true;
}

PrintingGuard::~PrintingGuard() {
  // Removes the last entry, which is this guard's own only if guards end in reverse order of
  // creation.
  if (isEntered) printing.containers.pop_back();
  if (printing.containers.empty()) printing.depthReported = false;
}
