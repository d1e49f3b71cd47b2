// tests/canvas/logger_to_canvas_test.cpp - log lines reaching the message window.
#include "canvas/logger_to_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/log/log.h"
#include "tests/canvas/refresh_counter.h"

namespace {

std::string lastLine(const LoggerToCanvas& window) {
  const LineQueue& lines = window.source();
  if (lines.lineCount() == 0) return "<none>";
  const TextBuffer* l = lines.line(lines.lineCount() - 1);
  return std::string(l->data ? l->data : "", l->used);
}

}  // namespace

TEST(LoggerToCanvas, LevelsAreClampedToTheirPrefixes) {
  const struct {
    int level;
    const char* shown;
  } cases[] = {
      {5, "[CRITICAL] Obj.meth: text"},
      {-7, "[DEBUG] Obj.meth: text"},
      {0, "Obj.meth: text"},
      {2, "[ERROR] Obj.meth: text"},
  };
  for (const auto& c : cases) {
    // Made anew for each case and destroyed at the end of the round, so no earlier window receives
    // the next message.
    LoggerToCanvas window(LOGGER_ENABLE);
    window.resize(400, 400);
    logPrintf("Obj", "meth", c.level, "text");
    EXPECT_EQ(lastLine(window), c.shown) << c.level;
  }
}

TEST(LoggerToCanvas, EachLineOfAMessageRefreshesTheWindowAndLeavesOnDestruction) {
  int refreshes = 0;
  {
    LoggerToCanvas window(LOGGER_ENABLE);
    window.resize(400, 400);
    // Declared after the window it watches, so it is destroyed first.
    RefreshCounter backEnd{&window};
    logPrintf("Obj", "meth", LOG_WARN, "one\ntwo");
    EXPECT_EQ(window.source().lineCount(), 2);
    // The second line repeats the level and source prefix and marks the continuation with "...".
    EXPECT_EQ(lastLine(window), "[WARN] Obj.meth: ...two");
    refreshes = backEnd.refreshes;
    // A lower bound of one refresh per line; more are allowed.
    EXPECT_GE(refreshes, 2);
  }
  logPrintf("Obj", "meth", LOG_WARN, "after the window is gone");  // must not reach freed memory
}
