// foundation/log/logger_to_stdout.h - LoggerToStdout, a logger that prints lines to the console or a VirtFILE.
#pragma once

#include "foundation/log/logger_base.h"

class VirtFILE;

// Prints each line as "[PREFIX]object.method: line". On standard output the
// lines are coloured when colorConsole was set at construction; a VirtFILE
// target always gets the plain form.
class LoggerToStdout : public LoggerBase {
 public:
  // file: printed to instead of standard output when not null; not owned.
  explicit LoggerToStdout(int options = 0, VirtFILE* file = nullptr);

  void handleSingleLine(const char* object, const char* method, int level, const char* line) override;

 private:
  struct Style;
  static const Style plainStyle;
  static const Style colorStyle;

  VirtFILE* file;
  const Style* style;  // chosen once, from colorConsole
};
