// foundation/log/logger_to_stdout.cpp - LoggerToStdout.
#include "foundation/log/logger_to_stdout.h"

#include "foundation/log/log.h"
#include "foundation/log/log_line.h"
#include "foundation/files/virt_file.h"
#include "foundation/platform/clock.h"
#include <cstdio>

struct LoggerToStdout::Style {
  const char* const* labels;  // debug, information, warning, error, critical; null: logLevelPrefix's
  const char* end;            // after the line's text
};

#define ESC "\033"
namespace {

// The label is dim (debug), yellow (warning) or bold red; the rest of the line
// dim or bold; attributes are reset before the line feed.
const char* const colorLabels[] = {
    "[" ESC "[2mDEBUG" ESC "[0m] " ESC "[2m",
    "",
    "[" ESC "[33mWARN" ESC "[0m] " ESC "[1m",
    "[" ESC "[1;31mERROR" ESC "[0m] " ESC "[1m",
    "[" ESC "[1;31mCRITICAL" ESC "[0m] " ESC "[1m",
};

}  // namespace

const LoggerToStdout::Style LoggerToStdout::plainStyle = {nullptr, "\n"};
const LoggerToStdout::Style LoggerToStdout::colorStyle = {colorLabels, ESC "[0m\n"};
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
  // A file always takes the plain form.
  const Style& form = file ? plainStyle : *style;
  SString text = logLine(level, object, method, line, form.end, form.labels);
  if (file)
    file->printf("%s", text.c_str());
  else
    fputs(text.c_str(), stdout);
}
