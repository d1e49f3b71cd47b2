// tests/foundation/log/log_test.cpp - the log call and the level prefixes.
#include "foundation/log/log.h"

#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

// Levels below debug read as debug and levels above critical as critical, so a lookup by level
// stays in range. Information has an empty prefix, not a null one.
TEST(LogLevelPrefix, ClampsOutOfRangeLevels) {
  const struct {
    int level;
    const char* prefix;
  } cases[] = {
      {-5, "[DEBUG] "}, {LOG_DEBUG, "[DEBUG] "}, {LOG_INFO, ""},          {LOG_WARN, "[WARN] "},
      {LOG_ERROR, "[ERROR] "}, {LOG_CRITICAL, "[CRITICAL] "}, {7, "[CRITICAL] "},
  };
  for (const auto& c : cases) EXPECT_STREQ(logLevelPrefix(c.level), c.prefix) << c.level;
}

TEST(LogPrintf, DeliversFormattedMessageToTopLogger) {
  // The capture has to exist before the call, since a message goes to the loggers enabled at that
  // moment.
  LogCapture log;
  logPrintf("Obj", "m", LOG_WARN, "value %d of '%s'", 42, "x");
  ASSERT_EQ(log.entries().size(), 1u);
  const LogCapture::Entry& e = log.entries()[0];
  EXPECT_EQ(e.object, "Obj");
  EXPECT_EQ(e.method, "m");
  EXPECT_EQ(e.level, LOG_WARN);
  EXPECT_EQ(e.text, "value 42 of 'x'");
}

TEST(LogPrintf, LongTextArrivesWhole) {
  LogCapture log;
  std::string big(5000, 'q');
  // With the brackets the text has 5002 characters, so a shorter fixed buffer would show as a cut
  // end.
  logPrintf("Obj", "m", LOG_INFO, "<%s>", big.c_str());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "<" + big + ">");
}

TEST(LogPrintf, PrintToLogIsInformationFromMessagePrintf) {
  LogCapture log;
  // The doubled percent sign comes out as one, which shows that the format is expanded exactly
  // once.
  printToLog("%d%%", 5);
  EXPECT_TRUE(log.has("Message", "printf", LOG_INFO, "5%"));
}

TEST(LogMessage, NullTextsReadAsEmpty) {
  LogCapture log;
  // The separators remain when object, method and text are all null.
  logMessage(nullptr, nullptr, LOG_ERROR, nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.text(), "[ERROR] .: ");
}
