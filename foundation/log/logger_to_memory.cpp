// foundation/log/logger_to_memory.cpp - LoggerToMemory.
#include "foundation/log/logger_to_memory.h"

#include "foundation/log/log.h"
#include "foundation/log/log_line.h"

// Counts each whole message by level, then appends the accepted ones to a single text. The
// counters are cumulative: an error also raises the warning and information counts, so the summary
// subtracts neighbours. minLevel limits storing, not counting.
LoggerToMemory::LoggerToMemory(int options, int minLevel) : LoggerBase(options), minLevel(minLevel) {}

void LoggerToMemory::handle(const char* object, const char* method, int level, const char* message) {
  if (level > worstLevel) worstLevel = level;
  if (level >= LOG_INFO) infoCount++;
  if (level >= LOG_WARN) warningCount++;
  if (level >= LOG_ERROR) errorCount++;
  if (level < minLevel) return;
  storedCount++;
  bool keep;
  // With both flags set, keeping only the first wins.
  if (options & MEMORY_KEEP_FIRST)
    keep = text.len() == 0;
  else if (options & MEMORY_KEEP_ALL)
    keep = true;
  else
    keep = false;
  if (!keep) return;
  if (text.len() > 0) text += '\n';
  text += logLine(level, object, method, message);
}

SString LoggerToMemory::getCountSummary() const {
  SString summary;
  // Messages below LOG_INFO leave infoCount at 0, so on their own they give an empty summary even
  // when stored.
  if (infoCount == 0) return summary;
  // Counters of 2, 3 and 6 give 2 errors, 3 - 2 = 1 warning and 6 - 3 = 3 messages.
  const struct {
    int count;
    const char* label;
  } parts[] = {
      {errorCount, " error(s)"},
      {warningCount - errorCount, " warning(s)"},
      {infoCount - warningCount, " message(s)"},
  };
  for (const auto& part : parts) {
    if (part.count == 0) continue;
    if (summary.len() > 0) summary += ", ";
    summary += SString::valueOf(part.count);
    summary += part.label;
  }
  return summary;
}
