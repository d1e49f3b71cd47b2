// desktop/scene/depth_range.cpp - the depth-range stack, applied with glDepthRange after every change.
#include "desktop/scene/depth_range.h"

#include "foundation/log/log.h"
#include <GL/glew.h>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<float, float>>& ranges() {
  static std::vector<std::pair<float, float>> stack{{0.0f, 1.0f}};
  return stack;
}

void applyTop() { glDepthRange(ranges().back().first, ranges().back().second); }

}  // namespace

void resetDepthRange(float nearZ, float farZ) {
  ranges().assign(1, {nearZ, farZ});
  applyTop();
}

void pushDepthRange(float nearZ, float farZ) {
  ranges().push_back({nearZ, farZ});
  applyTop();
}

void popDepthRange(int count) {
  std::vector<std::pair<float, float>>& stack = ranges();
  if (count < 0 || size_t(count) >= stack.size()) {
    // The base entry is the view's: an unpaired pop must not leave glDepthRange undefined.
    logPrintf("", "popDepthRange", LOG_ERROR, "popping %d of %d pushed depth ranges; the base range is kept", count,
              int(stack.size()) - 1);
    count = int(stack.size()) - 1;
    if (count < 0) count = 0;
  }
  stack.resize(stack.size() - size_t(count));
  applyTop();
}

int depthRangeDepth() { return int(ranges().size()); }
