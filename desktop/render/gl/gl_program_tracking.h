// desktop/render/gl/gl_program_tracking.h - GLProgramTracking, the GL programs alive and what was set for their vertex attributes.
#pragma once

#include "desktop/render/gl/tracker.h"
#include <cstdint>
#include <memory>
#include <vector>

struct AttributeRecord {
  int32_t enabled = 0;
  const void* pointer = nullptr;  // as given to glVertexAttribPointer
  int32_t elementBytes = 0;
  int32_t stride = 0;
  int32_t arrayBuffer = 0;  // bound to GL_ARRAY_BUFFER when the pointer was set
};

struct ProgramRecord {
  static constexpr int kAttributes = 16;  // indices 0 .. 15 are recorded

  int32_t id = 0;
  AttributeRecord attributes[kAttributes];
};

class GLProgramTracking : public Tracker {
 public:
  // A fresh record for id (> 0); one already there is logged and replaced.
  ProgramRecord* add(int32_t id);
  // false when id has no record (nothing changes then); logs it.
  bool remove(int32_t id);
  // Null when id has no record.
  ProgramRecord* recordOf(int32_t id);
  // "total T programs created, M max, L leaked" and the live ids.
  void print() override;

  std::vector<std::unique_ptr<ProgramRecord>> records;  // indexed by program id; null: none
  int32_t total = 0;
  int32_t max = 0;  // the most programs alive at once
  int32_t live = 0;
};
