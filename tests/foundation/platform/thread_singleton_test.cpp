// tests/foundation/platform/thread_singleton_test.cpp - each thread's own logger stack.
#include "foundation/platform/thread_singleton.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Checks which logger stack a message reaches: the calling thread's own one or one installed for
// it. Each case works in a second thread and joins it before looking at the results, so plain
// locals can carry them back without a lock. The join also puts the thread's end before the checks
// that depend on it.
TEST(ThreadSingleton, EachThreadHasItsOwnStack) {
  LogCapture mainLog;
  LoggerStack* mainStack = ThreadSingleton::get();
  LoggerStack* otherStack = nullptr;
  int otherCount = -1;
  std::thread([&] {
    otherStack = ThreadSingleton::get();
    LoggerToMemory otherLog(LOGGER_ENABLE);
    logPrintf("Obj", "m", LOG_WARN, "from the other thread");
    otherCount = otherLog.getWarningCount();
  }).join();
  EXPECT_NE(otherStack, mainStack);
  EXPECT_EQ(otherCount, 1);
  EXPECT_EQ(mainLog.getInfoCount(), 0);
}

TEST(ThreadSingleton, ThreadEndDetachesItsLoggers) {
  auto logger = std::make_unique<LoggerToMemory>();
  // Enabling puts the logger on the second thread's stack, and the logger outlives that thread. If
  // it stayed attached, it would refer to a stack that no longer exists.
  std::thread([&] { logger->enable(); }).join();
  EXPECT_FALSE(logger->isEnabled());
}

TEST(ThreadSingleton, InstalledStackTakesMessagesAndIsNotFreedAtThreadEnd) {
  LoggerStack installed;
  LoggerToMemory onInstalled;
  installed.add(&onInstalled);
  int ownCount = -1;
  std::thread([&] {
    LoggerToMemory own(LOGGER_ENABLE);
    ThreadSingleton::set(&installed);
    EXPECT_EQ(ThreadSingleton::get(), &installed);
    logPrintf("Obj", "m", LOG_INFO, "to the installed stack");
    ThreadSingleton::set(nullptr);  // back to the thread's own stack
    logPrintf("Obj", "m", LOG_INFO, "to the own stack");
    ownCount = own.getInfoCount();
    ThreadSingleton::set(&installed);  // still installed when the thread ends
  }).join();
  EXPECT_EQ(onInstalled.getInfoCount(), 1);
  EXPECT_EQ(ownCount, 1);
  // Both directions of the link must survive the thread: the logger still names the stack, and the
  // stack still holds one logger.
  EXPECT_EQ(onInstalled.getStack(), &installed);
  EXPECT_EQ(installed.size(), 1);
}
