// tests/foundation/log/logger_to_memory_test.cpp - counting and keeping messages.
#include "foundation/log/logger_to_memory.h"

#include "foundation/log/log.h"
#include <gtest/gtest.h>

TEST(LoggerToMemory, CountsByLevelAndSummarizes) {
  LoggerToMemory log(LOGGER_ENABLE);
  logPrintf("Obj", "m", LOG_ERROR, "e1");
  logPrintf("Obj", "m", LOG_CRITICAL, "e2");
  logPrintf("Obj", "m", LOG_WARN, "w");
  for (int i = 0; i < 3; i++) logPrintf("Obj", "m", LOG_INFO, "i");
  logPrintf("Obj", "m", LOG_DEBUG, "d");
  // The counts are cumulative: 2 errors, then 2 + 1 with the warning, then 3 + 3 with the
  // information. A critical message counts as an error.
  EXPECT_EQ(log.getErrorCount(), 2);
  EXPECT_EQ(log.getWarningCount(), 3);
  EXPECT_EQ(log.getInfoCount(), 6);
  // Seven messages came, but the debug one is below the default minimum level and is not stored.
  EXPECT_EQ(log.getStoredCount(), 6);
  EXPECT_EQ(log.getWorstLevel(), LOG_CRITICAL);
  // The summary gives the levels separately, so it shows 3 - 2 = 1 warning and 6 - 3 = 3 messages.
  EXPECT_EQ(log.getCountSummary(), "2 error(s), 1 warning(s), 3 message(s)");
  EXPECT_EQ(log.getMessages(), "");  // nothing kept without a keep option
}

TEST(LoggerToMemory, SummaryLeavesOutEmptyParts) {
  const struct {
    int levels[4];
    // How many of the levels to send. The array entries behind them are zero fill and must not be
    // logged.
    int n;
    const char* summary;
  } cases[] = {
      {{}, 0, ""},
      {{LOG_DEBUG, LOG_DEBUG}, 2, ""},
      {{LOG_INFO, LOG_INFO, LOG_INFO, LOG_INFO}, 4, "4 message(s)"},
      {{LOG_WARN}, 1, "1 warning(s)"},
      {{LOG_ERROR, LOG_INFO}, 2, "1 error(s), 1 message(s)"},
      {{LOG_WARN, 9}, 2, "1 error(s), 1 warning(s)"},
  };
  for (const auto& c : cases) {
    LoggerToMemory log;
    // Calls the handler directly, so the logger needs no place on a stack.
    for (int i = 0; i < c.n; i++) log.handle("Obj", "m", c.levels[i], "t");
    EXPECT_EQ(log.getCountSummary(), c.summary) << c.summary;
  }
}

TEST(LoggerToMemory, KeepOptionsChooseTheKeptLines) {
  // Kept messages are joined by line feeds with none at the end. When both options are set,
  // keeping the first wins over keeping all.
  const struct {
    int options;
    const char* kept;
  } cases[] = {
      {LOGGER_ENABLE | MEMORY_KEEP_ALL, "[WARN] Obj.m: w\nObj.n: two\nlines"},
      {LOGGER_ENABLE | MEMORY_KEEP_FIRST, "[WARN] Obj.m: w"},
      {LOGGER_ENABLE | MEMORY_KEEP_FIRST | MEMORY_KEEP_ALL, "[WARN] Obj.m: w"},
      {LOGGER_ENABLE, ""},
  };
  for (const auto& c : cases) {
    LoggerToMemory log(c.options);
    logPrintf("Obj", "m", LOG_WARN, "w");
    logPrintf("Obj", "n", LOG_INFO, "two\nlines");  // kept whole, not split
    EXPECT_EQ(log.getMessages(), c.kept) << c.options;
  }
}

TEST(LoggerToMemory, MinLevelLimitsStoringNotCounting) {
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL, LOG_ERROR);
  // The value before any message, lower than that of any level that counts here.
  EXPECT_EQ(log.getWorstLevel(), -2);
  logPrintf("Obj", "m", LOG_WARN, "w");
  EXPECT_EQ(log.getWarningCount(), 1);
  EXPECT_EQ(log.getInfoCount(), 1);
  EXPECT_EQ(log.getStoredCount(), 0);
  EXPECT_EQ(log.getMessages(), "");
  // The worst level follows the messages received, even those too low to be stored.
  EXPECT_EQ(log.getWorstLevel(), LOG_WARN);
}

TEST(LoggerToMemory, DebugIsStoredWhenMinLevelAllowsButNotCounted) {
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL, LOG_DEBUG);
  logPrintf("Obj", "m", LOG_DEBUG, "d");
  // Lies below the minimum, so it is neither stored nor taken as the worst level; both checks
  // below still reflect the debug message.
  logPrintf("Obj", "m", -4, "below minLevel");
  EXPECT_EQ(log.getInfoCount(), 0);
  EXPECT_EQ(log.getStoredCount(), 1);
  EXPECT_EQ(log.getWorstLevel(), LOG_DEBUG);
  EXPECT_EQ(log.getMessages(), "[DEBUG] Obj.m: d");
}
