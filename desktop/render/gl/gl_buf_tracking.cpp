// desktop/render/gl/gl_buf_tracking.cpp - buffer records and their host copies.
#include "desktop/render/gl/gl_buf_tracking.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cstdio>

// Keeps one record per buffer id, with the id as the index, and a host copy of the contents. add
// grows the list and marks a slot alive; remove frees the copy and sets the slot's id to 0, but
// the slot stays, so other indexes hold.
void BufferRecord::resize(int32_t bytes) {
  if (bytes == size()) return;
  data.resize(size_t(std::max(bytes, 0)));  // the prefix is kept, as a realloc keeps it
}

void GLBufTracking::add(int32_t id) {
  if (id < 0) return;
  // Id 7 needs 8 slots. Growing may move the records, so pointers from recordAt do not outlive an
  // add.
  if (size_t(id) >= records.size()) records.resize(size_t(id) + 1);
  BufferRecord& r = records[size_t(id)];
  if (r.id != 0) logPrintf("GLBufTracking", "add", LOG_ERROR, "%d already exists", id);
  r.data.clear();
  r.data.shrink_to_fit();
  r.id = id;
  total++;
  live++;
  max = std::max(max, int32_t(records.size()));
}

bool GLBufTracking::remove(int32_t id) {
  BufferRecord* r = recordAt(id);
  // Slots of deleted buffers are still found, so the id decides; a second delete fails here.
  if (!r || r->id == 0) {
    logPrintf("GLBufTracking", "del", LOG_ERROR, "invalid buf %d", id);
    return false;
  }
  r->data.clear();
  r->data.shrink_to_fit();
  r->id = 0;
  live--;
  return true;
}

BufferRecord* GLBufTracking::recordAt(int32_t id) {
  return id >= 0 && size_t(id) < records.size() ? &records[size_t(id)] : nullptr;
}

void GLBufTracking::print() {
  std::printf("total %d buffers created, %d max, %d leaked", total, max, live);
  for (const BufferRecord& r : records)
    if (r.id != 0) std::printf(" %d", r.id);
  std::printf("\n");
}
