// tests/model/user_slot_table_test.cpp - tests of UserSlotTable, the process-wide hand-out of element user-data slots.
#include "model/user_slot_table.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

TEST(UserSlotTable, HandsOutOneToFourThenTheFallback) {
  UserSlotTable table;
  EXPECT_EQ(table.claim(), 1);
  EXPECT_EQ(table.claim(), 2);
  EXPECT_EQ(table.claim(), 3);
  EXPECT_EQ(table.claim(), 4);
  // Index 0 is the shared fallback: once the four slots are taken, further claims all get it and
  // there is no error.
  EXPECT_EQ(table.claim(), 0);
  EXPECT_EQ(table.claim(), 0);
}

TEST(UserSlotTable, ConcurrentClaimsNeverShareAnIndex) {
  for (int round = 0; round < 20; round++) {
    UserSlotTable table;
    // Sized in advance, so that each thread writes its own element without a lock and nothing is
    // reallocated.
    std::vector<int> got(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; t++) threads.emplace_back([&table, &got, t] { got[t] = table.claim(); });
    // All threads must be joined before got is read, and before it and the table go out of scope.
    for (std::thread& t : threads) t.join();
    std::sort(got.begin(), got.end());
    // Which thread gets which slot is left to chance, hence the sorting. Eight claims must give 1
    // to 4 once each and four fallbacks.
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4}));
  }
}

}  // namespace
