// tests/viewer/scene/glut_test_window.h - PixelWindow, a fixture over the one GLUT window of a test binary, drawn one unit a pixel with y downwards.
#pragma once

#include <gtest/gtest.h>

struct PixelWindow : ::testing::Test {
  static constexpr int W = 200, H = 100;
  // Begins the pixel projection and clears the back buffer to black.
  PixelWindow();
  ~PixelWindow() override;
  // Red of the pixel at (x, y), y downwards.
  static int redAt(int x, int y);
  // Pixels with red above 128 in columns x0 .. x1 - 1, rows y0 .. y1 - 1.
  static int litIn(int x0, int x1, int y0, int y1);
};
