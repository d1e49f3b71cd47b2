// desktop/render/gl/gl_buf_tracking.h - GLBufTracking, the buffer objects alive and a host copy of each one's contents.
#pragma once

#include "desktop/render/gl/tracker.h"
#include <cstdint>
#include <vector>

struct BufferRecord {
  int32_t id = 0;             // 0: no buffer
  std::vector<uint8_t> data;  // the host copy

  int32_t size() const { return int32_t(data.size()); }
  // Nothing when the size is unchanged; otherwise the copy gets that many bytes (the prefix kept).
  void resize(int32_t bytes);
};

class GLBufTracking : public Tracker {
 public:
  // Records grow to hold index id; an id already alive is logged and starts over.
  void add(int32_t id);
  // false when id names no live buffer (nothing changes then).
  bool remove(int32_t id);
  // The record at index id, null outside the records.
  BufferRecord* recordAt(int32_t id);
  // "total T buffers created, M max, L leaked" and the live ids.
  void print() override;

  std::vector<BufferRecord> records;  // indexed by buffer id
  int32_t total = 0;
  int32_t max = 0;  // the longest records has been: one more than the highest id seen
  int32_t live = 0;
};
