// sim/camera/mouse_input.h - MouseInput, what a display passes on of the pointer: presses, releases and moves.
#pragma once

#include <cstdint>

class MouseInput {
 public:
  // Bits of the flags word.
  enum Flags : int32_t {
    FIRST_BUTTON = 0x1,
    SECOND_BUTTON = 0x2,
    WHEEL_OUT = 0x40,  // towards zooming out
    WHEEL_IN = 0x80,   // towards zooming in
  };
  virtual ~MouseInput() = default;
  virtual void mouseDown(int x, int y, int32_t flags) = 0;
  virtual void mouseUp(int x, int y, int32_t flags) = 0;
  virtual void mouseMove(int x, int y, int32_t flags) = 0;
};
