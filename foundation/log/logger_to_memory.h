// foundation/log/logger_to_memory.h - LoggerToMemory, a logger that counts and keeps messages.
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/text/sstring.h"

// Counts every message by level; messages of at least minLevel are "stored",
// and with MEMORY_KEEP_FIRST or MEMORY_KEEP_ALL their lines are kept as
// "[PREFIX]object.method: text" (a multi-line message stays whole).
class LoggerToMemory : public LoggerBase {
 public:
  explicit LoggerToMemory(int options = 0, int minLevel = 0);

  void handle(const char* object, const char* method, int level, const char* text) override;

  int getErrorCount() const { return errorCount; }      // level >= 2
  int getWarningCount() const { return warningCount; }  // level >= 1
  int getInfoCount() const { return infoCount; }        // level >= 0
  int getStoredCount() const { return storedCount; }    // level >= minLevel
  int getWorstLevel() const { return worstLevel; }      // -2 until something is seen
  const SString& getMessages() const { return text; }
  // "2 error(s), 1 warning(s), 3 message(s)", leaving out zero parts; "" without messages.
  SString getCountSummary() const;

 private:
  int worstLevel = -2;
  int minLevel;
  int errorCount = 0;
  int warningCount = 0;
  int infoCount = 0;
  int storedCount = 0;
  SString text;
};
