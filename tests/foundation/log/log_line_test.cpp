// tests/foundation/log/log_line_test.cpp - the text of one log line over levels, names, ends and label tables.
#include "foundation/log/log_line.h"

#include "foundation/log/log.h"
#include <gtest/gtest.h>

// The line is label, object, dot, method, colon, space, text and end. The dot and the colon stay
// when the names are empty or null, so a warning made of nulls still reads "[WARN] .: ".
TEST(LogLine, JoinsLabelNamesTextAndEnd) {
  // Ordered from the lowest level to the highest. Levels outside the range take the nearest label:
  // 12 gives "c:".
  const char* const labels[] = {"d:", "i:", "w:", "e:", "c:"};
  const struct {
    int level;
    const char* object;
    const char* method;
    const char* text;
    const char* end;
    // Null selects the built-in prefixes, where information has none. A table given here is used
    // for information too, as "i:" shows.
    const char* const* labels;
    const char* line;
  } cases[] = {
      {LOG_INFO, "Obj", "m", "text", "", nullptr, "Obj.m: text"},
      {LOG_DEBUG, "Obj", "m", "text", "", nullptr, "[DEBUG] Obj.m: text"},
      {LOG_WARN, "Obj", "m", "text", "\n", nullptr, "[WARN] Obj.m: text\n"},
      {LOG_ERROR, "Obj", "m", "", "\n", nullptr, "[ERROR] Obj.m: \n"},
      {LOG_CRITICAL, "Obj", "m", "text", "", nullptr, "[CRITICAL] Obj.m: text"},
      {-7, "Obj", "m", "text", "", nullptr, "[DEBUG] Obj.m: text"},
      {9, "Obj", "m", "text", "", nullptr, "[CRITICAL] Obj.m: text"},
      {LOG_ERROR, "", "m", "text", "", nullptr, "[ERROR] .m: text"},
      {LOG_ERROR, "Obj", "", "text", "", nullptr, "[ERROR] Obj.: text"},
      {LOG_ERROR, "", "", "", "", nullptr, "[ERROR] .: "},
      {LOG_WARN, nullptr, nullptr, nullptr, nullptr, nullptr, "[WARN] .: "},
      {LOG_DEBUG, "Obj", "m", "text", "!\n", labels, "d:Obj.m: text!\n"},
      {LOG_INFO, "", "", "text", "", labels, "i:.: text"},
      {LOG_ERROR, "Obj", "", "", "", labels, "e:Obj.: "},
      {12, "Obj", "m", "text", "", labels, "c:Obj.m: text"},
  };
  // The rows have no names, so a failure prints the level and the expected line to identify its
  // row.
  for (const auto& c : cases)
    EXPECT_STREQ(logLine(c.level, c.object, c.method, c.text, c.end, c.labels).c_str(), c.line)
        << "level " << c.level << ", expected \"" << c.line << "\"";
}
