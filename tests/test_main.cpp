// tests/test_main.cpp - test entry point: the programs run with the divide-by-zero trap on, so do the tests.
#include "foundation/platform/platform.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  enableFPExceptions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
