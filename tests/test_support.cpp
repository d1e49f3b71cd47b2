// tests/test_support.cpp - LogCapture.
#include "tests/test_support.h"

#include "foundation/log/log.h"

LogCapture::LogCapture(int extraOptions)
    : LoggerToMemory(LOGGER_ENABLE | MEMORY_KEEP_ALL | extraOptions, LOG_DEBUG) {}

void LogCapture::handle(const char* object, const char* method, int level, const char* text) {
  // The parts are copied into strings, so an entry does not depend on the caller's buffers after
  // the call.
  kept.push_back({object, method, level, text});
  LoggerToMemory::handle(object, method, level, text);
}

// Object, method and level must match exactly, the text only in part; the default empty part fits
// any text.
bool LogCapture::has(const char* object, const char* method, int level, const char* part) const {
  for (const Entry& e : kept)
    if (e.object == object && e.method == method && e.level == level && e.text.find(part) != std::string::npos)
      return true;
  return false;
}
