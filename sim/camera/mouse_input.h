// sim/camera/mouse_input.h - MouseInput, what a display passes on of the pointer: presses, releases and moves.
//
// Handlers are often chained: one that does not take a press passes it on.
// Coordinates are pixels of the receiving surface, y downwards. Senders pass
// bits they do not know through unchanged.
#pragma once

#include <cstdint>

class MouseInput {
 public:
  // Bits of the flags word.
  enum Flags : int32_t {
    FIRST_BUTTON = 0x1,
    SECOND_BUTTON = 0x2,
    TOGGLE = 0x8,       // selection handlers toggle the element under the pointer
    MANIPULATE = 0x10,  // grab and move creatures instead of turning the camera
    WHEEL_OUT = 0x40,   // one wheel step up, towards zooming out
    WHEEL_IN = 0x80,    // one wheel step down, towards zooming in
    DOUBLE = 0x400,     // within 0.2 s of the previous accepted press
  };
  virtual ~MouseInput() = default;
  // The bits the receiver takes; 0: not taken. The receiver that takes a press gets the drag's moves and release.
  virtual int32_t mouseDown(int x, int y, int32_t flags) {
    (void)x, (void)y, (void)flags;
    return 0;
  }
  virtual void mouseUp(int x, int y, int32_t flags) { (void)x, (void)y, (void)flags; }
  // Flags 0: a hover move, no button held.
  virtual void mouseMove(int x, int y, int32_t flags) { (void)x, (void)y, (void)flags; }
};
