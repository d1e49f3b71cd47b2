// foundation/log/logger_to_stdout.cpp - LoggerToStdout.
#include "foundation/log/logger_to_stdout.h"

#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "foundation/platform/clock.h"
#include <cstdio>

struct LoggerToStdout::Style {
  // Arguments: prefix, object, method, line, "\n".
  const char* format;
  const char* prefixes[5];  // debug, information, warning, error, critical
};

#define ESC "\033"
const LoggerToStdout::Style LoggerToStdout::plainStyle = {
    "%s%s.%s: %s%s",
    {"[DEBUG] ", "", "[WARN] ", "[ERROR] ", "[CRITICAL] "},
};
// The label is dim (debug), yellow (warning) or bold red; the rest of the line
// dim or bold; attributes are reset before the line feed.
const LoggerToStdout::Style LoggerToStdout::colorStyle = {
    "%s%s.%s: %s" ESC "[0m%s",
    {
        "[" ESC "[2mDEBUG" ESC "[0m] " ESC "[2m",
        "",
        "[" ESC "[33mWARN" ESC "[0m] " ESC "[1m",
        "[" ESC "[1;31mERROR" ESC "[0m] " ESC "[1m",
        "[" ESC "[1;31mCRITICAL" ESC "[0m] " ESC "[1m",
    },
};
#undef ESC

LoggerToStdout::LoggerToStdout(int options, VirtFILE* file)
    : LoggerBase(options),
      file(file),
      style(colorConsole ? &colorStyle : &plainStyle),
      printLines([this](const char* o, const char* m, int l, const char* t) { LoggerBase::handle(o, m, l, t); }) {}

LoggerToStdout::~LoggerToStdout() { flush(); }

void LoggerToStdout::handle(const char* object, const char* method, int level, const char* text) {
  bool outer = !printing;
  printing = true;
  repeats.offer(object, method, level, text, getWallTime(), printLines);
  if (outer) printing = false;
}

void LoggerToStdout::flush() {
  if (printing) return;
  printing = true;
  repeats.flush(printLines);
  printing = false;
}

void LoggerToStdout::handleSingleLine(const char* object, const char* method, int level, const char* line) {
  if (file)
    file->printf("%s%s.%s: %s\n", logLevelPrefix(level), object, method, line);
  else
    ::printf(style->format, style->prefixes[logLevelIndex(level)], object, method, line, "\n");
}
