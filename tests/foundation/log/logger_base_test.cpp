// tests/foundation/log/logger_base_test.cpp - line splitting, enabling and passing messages down.
#include "foundation/log/logger_base.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LineLogger : public LoggerBase {
 public:
  explicit LineLogger(int options = 0) : LoggerBase(options) {}
  void handleSingleLine(const char* object, const char* method, int level, const char* line) override {
    lines.push_back(line);
    // Keeps the address and not the text, for the test that looks for a copy. It is valid just as
    // long as the caller's text.
    lastLine = line;
    // Checked here in the handler, so that the pieces of a split message are covered as well as
    // the first line.
    EXPECT_STREQ(object, "Obj");
    EXPECT_STREQ(method, "m");
    EXPECT_EQ(level, LOG_WARN);
    if (pauseAfter > 0 && (int)lines.size() == pauseAfter) pause();
  }
  std::vector<std::string> lines;
  const char* lastLine = nullptr;
  int pauseAfter = 0;
};

// Forwards every message below itself with a marker in front.
class MarkingLogger : public LoggerBase {
 public:
  MarkingLogger() : LoggerBase(LOGGER_ENABLE) {}
  void handle(const char* object, const char* method, int level, const char* text) override {
    // Sends to the loggers below this one. A call to logPrintf() would start at the top of the
    // stack again and come back to this handler.
    passDownPrintf(object, method, level, "marked: %s", text);
  }
};

}  // namespace

TEST(LoggerBaseHandle, SplitsIntoLines) {
  const struct {
    const char* text;
    // Lines after the first start with "...". A line feed at the end opens one more, empty line,
    // while a single carriage return at the end just disappears.
    std::vector<std::string> lines;
  } cases[] = {
      {"t", {"t"}},
      {"", {""}},
      {"a\nb\r\nc", {"a", "...b", "...c"}},
      {"a\n", {"a", "..."}},
      {"a\r", {"a"}},
      {"a\rb", {"a\rb"}},            // a lone carriage return stays in its line
      {"a\r\r\nb", {"a\r", "...b"}},  // only the one right before the line feed goes
      {"\n\n", {"", "...", "..."}},
  };
  for (const auto& c : cases) {
    // A fresh logger for each row, because lines would otherwise pile up from row to row.
    LineLogger logger;
    logger.handle("Obj", "m", LOG_WARN, c.text);
    EXPECT_EQ(logger.lines, c.lines) << c.text;
  }
}

TEST(LoggerBaseHandle, OneLineTextIsPassedWithoutCopy) {
  LineLogger logger;
  const char* text = "single line";
  logger.handle("Obj", "m", LOG_WARN, text);
  // Compares the addresses, not the characters. A copy with equal text must fail here.
  EXPECT_EQ(logger.lastLine, text);
}

TEST(LoggerBaseHandle, PausingDropsTheRemainingLines) {
  LineLogger logger;
  // The handler pauses its own logger while the second line is delivered, so the splitting has to
  // look at the pause between lines.
  logger.pauseAfter = 2;
  logger.handle("Obj", "m", LOG_WARN, "1\n2\n3\n4");
  EXPECT_EQ(logger.lines, (std::vector<std::string>{"1", "...2"}));
}

TEST(LoggerBaseEnable, NewestEnabledLoggerSeesMessagesFirstAndDisablingRestores) {
  LogCapture below;
  // Enabled after the capture and therefore above it. Without LOGGER_PASSTHROUGH it uses up what
  // it receives, so "one" never reaches the capture.
  LoggerToMemory above(LOGGER_ENABLE);
  above.enable();  // a second enable adds nothing
  // The top logger has the highest index, which is the size less one.
  EXPECT_EQ(above.getStack()->size() - 1, above.getStack()->find(&above));
  logPrintf("Obj", "m", LOG_INFO, "one");
  EXPECT_EQ(above.getInfoCount(), 1);
  EXPECT_EQ(below.getInfoCount(), 0);

  above.disable();
  above.disable();  // a second disable does nothing
  EXPECT_FALSE(above.isEnabled());
  logPrintf("Obj", "m", LOG_INFO, "two");
  EXPECT_EQ(above.getInfoCount(), 1);
  EXPECT_EQ(below.text(), "Obj.m: two");
}

TEST(LoggerBaseEnable, DestructorDetaches) {
  LogCapture below;
  int before = below.getStack()->size();
  {
    LoggerToMemory temporary(LOGGER_ENABLE);
    EXPECT_EQ(below.getStack()->size(), before + 1);
  }
  EXPECT_EQ(below.getStack()->size(), before);
  logPrintf("Obj", "m", LOG_INFO, "after");
  EXPECT_EQ(below.getInfoCount(), 1);
}

TEST(LoggerBasePassDown, ForwardsChangedTextBelowOnly) {
  LogCapture below;
  MarkingLogger marker;
  // The marker does not pass messages through by itself, so the capture gets the marked text once
  // and not the plain text as well.
  logPrintf("Obj", "m", LOG_ERROR, "t");
  ASSERT_EQ(below.entries().size(), 1u);
  EXPECT_EQ(below.text(), "[ERROR] Obj.m: marked: t");
}

TEST(LoggerBasePassDown, NothingFromTheBottomOrWhenDisabled) {
  // A stack of its own puts this logger at index 0 with nothing below, whatever is enabled on the
  // thread.
  LoggerStack stack;
  LoggerToMemory bottom;
  stack.add(&bottom);
  bottom.passDown("Obj", "m", LOG_INFO, "t");
  EXPECT_EQ(bottom.getInfoCount(), 0);

  LogCapture capture;
  // Belongs to no stack. The enabled capture would show it if the message went to the thread's
  // loggers instead.
  LoggerToMemory detached;
  detached.passDown("Obj", "m", LOG_INFO, "t");
  detached.passDownPrintf("Obj", "m", LOG_INFO, "%s", "t");
  EXPECT_EQ(capture.getInfoCount(), 0);
}
