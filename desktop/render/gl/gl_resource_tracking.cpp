// desktop/render/gl/gl_resource_tracking.cpp - counting the GL names of one kind.
#include "desktop/render/gl/gl_resource_tracking.h"

#include <algorithm>
#include <cstdio>

// Lists the live names of one kind and counts them; the peak is taken after the push, so three
// adds, a removal and an add give total 4, max 3.
void GLResourceTracking::add(uint32_t id) {
  liveIds.push_back(id);
  total++;
  max = std::max(max, int32_t(liveIds.size()));
}

void GLResourceTracking::removeId(uint32_t id) {
  auto found = std::find(liveIds.begin(), liveIds.end(), id);
  if (found != liveIds.end()) liveIds.erase(found);
}

void GLResourceTracking::print() {
  std::printf("total %d %s created, %d max, %zu leaked", total, name.c_str(), max, liveIds.size());
  for (uint32_t id : liveIds) std::printf(" %d", int(id));
  std::printf("\n");
}
