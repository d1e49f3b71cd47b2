// sim/coop/slave_threads.cpp - SlaveThreads: the counter and the refusal of writes.
#include "sim/coop/slave_threads.h"

#include "foundation/log/log.h"
#include <atomic>

namespace {
// Sequentially consistent: a write allowed at 0 comes after the last read of every thread that ended.
std::atomic<int> live{0};
}  // namespace

void SlaveThreads::starting() { live.fetch_add(1); }

void SlaveThreads::ended() { live.fetch_sub(1); }

int SlaveThreads::count() { return live.load(); }

bool SlaveThreads::allowWrite(const char* object, const char* field) {
  int n = count();
  if (n == 0) return true;
  logPrintf(object, "set", LOG_ERROR, "'%s' is shared by all simulators and read-only while slave simulators run (%d)",
            field, n);
  return false;
}
