// tests/test_support.h - LogCapture, which catches the log messages of a test.
#pragma once

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/text/sstring.h"
#include <ostream>
#include <string>
#include <vector>

// Enabled on top of the constructing thread's stack for its whole life: it
// consumes every message (debug included), counts it, keeps its line in
// getMessages() and its parts in entries().
class LogCapture : public LoggerToMemory {
 public:
  struct Entry {
    std::string object;
    std::string method;
    int level;
    std::string text;
  };

  // extraOptions: more logger options, e.g. LOGGER_PASSTHROUGH.
  explicit LogCapture(int extraOptions = 0);

  void handle(const char* object, const char* method, int level, const char* text) override;

  const std::vector<Entry>& entries() const { return kept; }
  // The kept lines, joined by line feeds.
  std::string text() const { return getMessages().c_str(); }
  // True when some message came from object.method at level and contains part.
  bool has(const char* object, const char* method, int level, const char* part = "") const;

 private:
  std::vector<Entry> kept;
};

// Lets test failures show SString values as text.
inline void PrintTo(const SString& text, std::ostream* out) { *out << '"' << text.c_str() << '"'; }
