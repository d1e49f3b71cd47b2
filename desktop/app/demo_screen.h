// desktop/app/demo_screen.h - the fixed screen the test host shows: one coloured image on the clear colour.
#pragma once

#include <cstdint>

struct DemoScreen {
  static constexpr float X = 40, Y = 30, WIDTH = 120, HEIGHT = 80;
  static constexpr uint32_t COLOR = 0xff2040c0;
};

// The application hooks that build the demo screen under the GUI root.
void installDemoScreen();
