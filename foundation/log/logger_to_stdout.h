// foundation/log/logger_to_stdout.h - LoggerToStdout, a logger that prints lines to the console or a VirtFILE.
#pragma once

#include "foundation/log/log_repeat_filter.h"
#include "foundation/log/logger_base.h"

class VirtFILE;

// Prints each line as "[PREFIX]object.method: line". On standard output the
// lines are coloured when colorConsole was set at construction; a VirtFILE
// target always gets the plain form. Runs of one repeated warning or error
// print as the first line and a count (LogRepeatFilter); the count of a run
// still held is printed by flush (logFlush, before anything else writes to
// the console) and when the logger is destroyed.
class LoggerToStdout : public LoggerBase {
 public:
  // file: printed to instead of standard output when not null; not owned.
  explicit LoggerToStdout(int options = 0, VirtFILE* file = nullptr);
  ~LoggerToStdout() override;

  void handle(const char* object, const char* method, int level, const char* text) override;
  void handleSingleLine(const char* object, const char* method, int level, const char* line) override;
  void flush() override;

 private:
  struct Style;
  static const Style plainStyle;
  static const Style colorStyle;

  VirtFILE* file;
  const Style* style;  // chosen once, from colorConsole
  LogRepeatFilter repeats;
  const LogRepeatFilter::Show printLines;  // what the filter lets through, line by line
  // Set while this logger prints: its own writes to a standard stream call
  // logFlush, which must not end the run they belong to.
  bool printing = false;
};
