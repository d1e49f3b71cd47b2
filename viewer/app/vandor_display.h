// viewer/app/vandor_display.h - VandorDisplay, the viewer's "GLDisplay": console mode (stop, draw, resume) and the quit request.
//
// Console mode is the display's stopped state: the idle step then reads
// commands from standard input instead of returning to the window. The flags
// are lock-free atomics because the Ctrl+C handler sets them.
#pragma once

#include "shell/gl_display_base.h"
#include <atomic>

class VandorDisplay : public GLDisplayBase {
 public:
  using GLDisplayBase::GLDisplayBase;

  // Console mode on.
  void stop() override { stopped = true; }
  // One frame drawn in the window, then console mode again.
  void draw() override {
    stopped = false;
    drawRequested = true;
  }
  void quit() override { quitRequested = true; }
  // Console mode off, then the simulation starts or stops by its speeds.
  void resumeDisplay() override;

  std::atomic<bool> stopped{false};
  std::atomic<bool> drawRequested{false};
  std::atomic<bool> quitRequested{false};
  bool started = false;
};
