// tests/canvas/recording_input.h - RecordingInput, a next pointer handler that writes what reaches it.
#pragma once

#include "sim/camera/mouse_input.h"
#include <cstdint>
#include <string>
#include <vector>

class RecordingInput : public MouseInput {
 public:
  // Writes "down x,y flags"; takes the press with result.
  int32_t mouseDown(int x, int y, int32_t flags) override {
    log("down", x, y, flags);
    return result;
  }
  void mouseUp(int x, int y, int32_t flags) override { log("up", x, y, flags); }
  void mouseMove(int x, int y, int32_t flags) override { log("move", x, y, flags); }

  std::vector<std::string> calls;
  int32_t result = 0x2;

 private:
  void log(const char* what, int x, int y, int32_t flags) {
    calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(flags));
  }
};
