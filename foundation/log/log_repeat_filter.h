// foundation/log/log_repeat_filter.h - LogRepeatFilter, which folds a run of one repeated warning into a count.
//
// A loop that fails the same way each time would otherwise print a line per
// turn. A warning or error equal to the one before (object, method, level and
// text), arriving within kWindowSeconds of it, is held back and counted. The
// count is shown as one summary line when another message comes, when the run
// has gone on for a window since its last line (a long run still shows a line
// per window) and at flush. Information and debug messages are never held:
// they are what scripts print on purpose.
#pragma once

#include <functional>
#include <string>

class LogRepeatFilter {
 public:
  static constexpr double kWindowSeconds = 2;
  using Show = std::function<void(const char* object, const char* method, int level, const char* text)>;

  // Shows what is due at time now (seconds, any steady clock): a summary of
  // the held repeats, then the message, or nothing when the message is held.
  void offer(const char* object, const char* method, int level, const char* text, double now, const Show& show);
  // Shows the summary of the held repeats, if any, and ends the run.
  void flush(const Show& show);

 private:
  void showSummary(const Show& show);

  bool inRun = false;
  std::string object, method, text;
  int level = 0;
  int held = 0;          // repeats not shown yet
  double lastSeen = 0;   // of the last repeat
  double lastShown = 0;  // of the last line shown for this run
};
