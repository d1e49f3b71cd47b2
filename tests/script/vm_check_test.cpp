// tests/script/vm_check_test.cpp - tests of VMCheck, a process-wide registry of valid memory ranges for debugging.
#include "script/vm_check.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(VMCheckRegistry, ReportsAddressesOutsideValidRanges) {
  // The registry is shared by the process, so the test empties it before and after use.
  VMCheck::clearAll();
  char block[32];
  VMCheck::add(block, block + 16, "first");
  // Ranges exclude their end, so this one may start where the first stops.
  VMCheck::add(block + 16, block + 32, "second");
  VMCheck::add(block + 8, block + 8, "empty range is ignored");
  testing::internal::CaptureStdout();
  VMCheck(block + 3, "inside");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  VMCheck::invalidate(block + 20, block + 21);
  testing::internal::CaptureStdout();
  // Invalidating one byte, 20, drops the whole range around it: 17 is now reported too, with range
  // 2 named as the one it was in.
  VMCheck(block + 17, "freed");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("not valid (freed)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   2. "), std::string::npos) << out;
  EXPECT_NE(out.find(" second\n"), std::string::npos) << out;

  VMCheck::add(block, block + 32, "whole");  // replaces both
  testing::internal::CaptureStdout();
  VMCheck::printAll();
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("first"), std::string::npos) << out;
  // The empty range used up no number, so this is the third.
  EXPECT_NE(out.find("   3. "), std::string::npos) << out;
  VMCheck::clearAll();
}

}  // namespace
