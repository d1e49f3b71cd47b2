// tests/desktop/base/app_clock_fixture.h - FixedAppClock, a test fixture that leaves the application clock as it found it.
#pragma once

#include "desktop/base/app_clock.h"
#include "foundation/platform/clock.h"
#include <gtest/gtest.h>

// The clock is process-wide: every test that changes it puts back the wall
// clock, no offset, no fixed step and the core's own time source.
class FixedAppClock : public ::testing::Test {
 protected:
  void TearDown() override {
    setFixedStepRate(0);
    setAppTime(-1);
    setAppTimeOffset(0);
    setTimeSource(nullptr);
  }
};
