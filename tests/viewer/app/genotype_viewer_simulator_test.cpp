// tests/viewer/app/genotype_viewer_simulator_test.cpp - Simulator.print and Simulator.message of genotype viewer mode reach the loggers unformatted.
#include "viewer/app/genotype_viewer_simulator.h"

#include "foundation/value/ext_value.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs both procedures through the Param, looked up by id, and compares the single log entry that
// each call leaves.
TEST(GenotypeViewerSimulator, PrintAndMessageLogUnderScriptMessage) {
  GenotypeViewerSimulator sim;
  Param& p = sim.param;
  EXPECT_STREQ(p.getName(), "Simulator");
  EXPECT_STREQ(p.getDescription(), "The Zylotica simulator.");
  EXPECT_STREQ(p.getType(p.findId("message")), "p(s text,d level)");
  struct Case {
    const char* id;
    int level;
    const char* text;
  };
  // The text "100% %d" would come out changed if it were ever used as a format string, so an equal
  // text in the entry proves that it is not.
  const Case cases[] = {{"print", LOG_INFO, "t"}, {"message", LOG_WARN, "100% %d"}, {"message", LOG_DEBUG, "d"}};
  for (const Case& c : cases) {
    LogCapture log;
    ExtValue arguments[2];  // the last argument first
    if (std::string(c.id) == "print") {
      arguments[0] = ExtValue(SString(c.text));
    } else {
      // The declared type is p(s text,d level): level comes last and so takes index 0, which moves
      // the text to index 1.
      arguments[0] = ExtValue(c.level);
      arguments[1] = ExtValue(SString(c.text));
    }
    ExtValue result;
    p.call(p.findId(c.id), arguments, &result);
    // Fatal, because the next line reads entry 0.
    ASSERT_EQ(log.entries().size(), 1u) << c.id;
    const LogCapture::Entry& e = log.entries()[0];
    EXPECT_EQ(e.object, "Script");
    EXPECT_EQ(e.method, "Message");
    EXPECT_EQ(e.level, c.level);
    EXPECT_EQ(e.text, c.text);
  }
}

}  // namespace
