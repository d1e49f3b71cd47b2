// foundation/log/log_repeat_filter.cpp - LogRepeatFilter.
#include "foundation/log/log_repeat_filter.h"

#include "foundation/log/log.h"
#include "foundation/text/string_printf.h"

// Compares each message with the current run and either counts it or shows it, using the caller's
// clock and output function. Repeats at 0.5, 1, 1.5 and 2 seconds after a first at 0 are held, and
// the last one brings out a summary of 4.
void LogRepeatFilter::offer(const char* object, const char* method, int level, const char* text, double now,
                            const Show& show) {
  if (inRun && level == this->level && now - lastSeen <= kWindowSeconds && this->text == text &&
      this->method == method && this->object == object) {
    held++;
    lastSeen = now;
    if (now - lastShown >= kWindowSeconds) {
      showSummary(show);
      lastShown = now;
    }
    return;
  }
  // Must come before the fields are overwritten, since the summary names the old run.
  flush(show);
  if (level >= LOG_WARN) {
    inRun = true;
    this->object = object;
    this->method = method;
    this->level = level;
    this->text = text;
    lastSeen = lastShown = now;
  }
  show(object, method, level, text);
}

void LogRepeatFilter::flush(const Show& show) {
  if (held > 0) showSummary(show);
  inRun = false;
}

void LogRepeatFilter::showSummary(const Show& show) {
  std::string summary = stringPrintf("(the message above came %d more time%s)", held, held == 1 ? "" : "s");
  held = 0;
  show(object.c_str(), method.c_str(), level, summary.c_str());
}
