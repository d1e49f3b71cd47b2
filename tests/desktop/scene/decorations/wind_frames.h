// tests/desktop/scene/decorations/wind_frames.h - WindFrames, the fixture of decoration tests: a current render pass and a wind of the test's own with a flat noise table.
#pragma once

#include "desktop/scene/render_pass.h"
#include "desktop/scene/szmatex/szmatex.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <gtest/gtest.h>

class WindFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderPass::makeCurrent(&pass);
    // Every sample is noise: 0.5 wherever a decoration looks.
    for (float& v : wind.table) v = noise;
    pass.frameTime = 10;
    pass.frameNumber = 1;  // the fields skip frame 0
  }
  void TearDown() override { RenderPass::setCurrent(nullptr); }
  // The wind moves on: a new tick in a new frame, 0.1 s later.
  void nextTick() {
    wind.tick++;
    pass.frameNumber++;
    pass.frameTime += 0.1f;
  }

  static constexpr float noise = 0.5f;
  RenderPass pass;
  Szmatex wind;
};

inline void expectNear(const Vec3f& got, const Vec3f& want, float tolerance, const char* note = "") {
  EXPECT_NEAR(got.x, want.x, tolerance) << note;
  EXPECT_NEAR(got.y, want.y, tolerance) << note;
  EXPECT_NEAR(got.z, want.z, tolerance) << note;
}
