// tests/viewer/style/visual_model_colors_test.cpp - a creature's light colours from its colour and brightness.
#include "viewer/style/visual_model_colors.h"

#include <gtest/gtest.h>

namespace {

// Ambient is derived here as a fifth of the expected diffuse, so one expected colour covers both
// fields.
void expectColors(const VisualModelColors& c, const float diffuse[3], const char* what) {
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(c.diffuse[i], diffuse[i], 5e-5) << what << " " << i;
    EXPECT_NEAR(c.ambient[i], diffuse[i] * 0.2, 5e-5) << what << " " << i;
  }
}

TEST(VisualModelColors, DiffuseFromTheChannelsAmbientAFifthOfIt) {
  VisualModelColors c;
  const float white[3] = {1, 1, 1};
  expectColors(c, white, "at start");
  EXPECT_TRUE(c.setColor(0xFF8000));
  // The green byte 0x80 is 128, and 128 / 255 = 0.50196; brightness 0.5 later halves it to 0.2510,
  // and a fifth of that is the ambient 0.0502.
  const float orange[3] = {1, 0.50196f, 0};
  expectColors(c, orange, "colour");
  EXPECT_TRUE(c.setBrightness(0.5));
  const float dim[3] = {0.5f, 0.2510f, 0};
  expectColors(c, dim, "brightness 0.5");
  EXPECT_NEAR(c.ambient[1], 0.0502, 5e-5);
  EXPECT_TRUE(c.setColor(0x0000FF));
  const float blue[3] = {0, 0, 0.5f};
  expectColors(c, blue, "blue keeps the brightness");
}

TEST(VisualModelColors, OnlyAChangedValueCountsAsAChange) {
  VisualModelColors c;
  // A new object already holds white at brightness 1, so setting either reports nothing.
  EXPECT_FALSE(c.setColor(0xFFFFFF));
  EXPECT_FALSE(c.setBrightness(1));
  EXPECT_TRUE(c.setBrightness(2));
  EXPECT_FALSE(c.setBrightness(2));
  // Brightness above 1 is not clamped: 1 * 2 = 2.
  EXPECT_FLOAT_EQ(c.diffuse[0], 2);
}

}  // namespace
