// cli/cli_base.h - CLIBase, the input and output line queues of a command-line interface.
//
// A virtual base: a network client's connection and its command-line
// interface share one CLIBase. The owner feeds `input`, calls processInput and
// empties `output`.
#pragma once

#include "cli/line_queue.h"

class CLIBase {
 public:
  CLIBase() = default;
  virtual ~CLIBase() = default;
  CLIBase(const CLIBase&) = delete;
  CLIBase& operator=(const CLIBase&) = delete;

  virtual bool quitRequested() { return false; }
  virtual void processInput() {}

  LineQueue input;
  LineQueue output;
};
