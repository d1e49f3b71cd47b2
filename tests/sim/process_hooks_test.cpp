// tests/sim/process_hooks_test.cpp - the current GenMan belongs to the thread that set it.
#include "sim/process_hooks.h"

#include "genetics/gen_man.h"
#include <gtest/gtest.h>
#include <thread>

TEST(ProcessHooks, EachThreadHasItsOwnCurrentGenMan) {
  GenMan master, slave;
  GenMan* before = setCurrentGenMan(&master);
  GenMan* seenBySlave = &master;
  GenMan* slaveAfterSet = nullptr;
  std::thread thread([&] {
    seenBySlave = getCurrentGenMan();
    setCurrentGenMan(&slave);
    slaveAfterSet = getCurrentGenMan();
  });
  thread.join();
  EXPECT_EQ(seenBySlave, nullptr);
  EXPECT_EQ(slaveAfterSet, &slave);
  EXPECT_EQ(getCurrentGenMan(), &master);
  EXPECT_EQ(setCurrentGenMan(before), &master);  // set returns the previous one
}
