// desktop/render/gl/gl_program_tracking.cpp - program records.
#include "desktop/render/gl/gl_program_tracking.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cstdio>

// Keeps one record per live GL program in a vector indexed by program id, with running counts for
// the report. The vector grows to fit the largest id, so id 7 needs eight slots.
ProgramRecord* GLProgramTracking::add(int32_t id) {
  if (id <= 0) return nullptr;
  if (size_t(id) >= records.size()) records.resize(size_t(id) + 1);
  std::unique_ptr<ProgramRecord>& entry = records[size_t(id)];
  if (entry) logPrintf("GLProgramTracking", "add", LOG_ERROR, "%d already exists", id);
  entry = std::make_unique<ProgramRecord>();
  entry->id = id;
  total++;
  live++;
  max = std::max(max, live);
  return entry.get();
}

bool GLProgramTracking::remove(int32_t id) {
  // recordOf also covers negative ids and ids past the end, so the index below is valid.
  if (!recordOf(id)) {
    logPrintf("GLProgramTracking", "del", LOG_ERROR, "invalid program %d", id);
    return false;
  }
  // Empties the slot without shrinking the vector, as the other ids are positions in it.
  records[size_t(id)].reset();
  live--;
  return true;
}

ProgramRecord* GLProgramTracking::recordOf(int32_t id) {
  return id >= 0 && size_t(id) < records.size() ? records[size_t(id)].get() : nullptr;
}

void GLProgramTracking::print() {
  std::printf("total %d programs created, %d max, %d leaked", total, max, live);
  for (const std::unique_ptr<ProgramRecord>& r : records)
    if (r) std::printf(" %d", r->id);
  std::printf("\n");
}
