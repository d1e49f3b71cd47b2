// desktop/render/gl/gl_resource_tracking.h - GLResourceTracking, the GL names of one kind created and not yet deleted.
#pragma once

#include "desktop/render/gl/tracker.h"
#include <cstdint>
#include <string>
#include <vector>

class GLResourceTracking : public Tracker {
 public:
  // kind: the plural used in the report, e.g. "textures".
  explicit GLResourceTracking(const char* kind) : name(kind) {}

  void add(uint32_t id);
  // The first occurrence goes, the others keep their order; an unknown id is ignored.
  void removeId(uint32_t id);
  // "total T <name> created, M max, L leaked" and the live ids.
  void print() override;

  std::vector<uint32_t> liveIds;  // in creation order
  int32_t total = 0;
  int32_t max = 0;  // the longest liveIds has been
  std::string name;
};
