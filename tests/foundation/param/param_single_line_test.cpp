// tests/foundation/param/param_single_line_test.cpp - the single-line form: items, names, quoting and round trips.
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "tests/test_support.h"
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Zero is not the default of any row below (1, 2, 3 and 1), so an untouched field can be told from
// one that fell back to its default.
struct Size {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  double scale = 0;
};

// PARAM_NAMEOPTIONAL allows a value without a name. "scale" lacks it, so the writer names it and
// the reader warns when its name is missing.
const ParamEntry sizeTable[] = {
    {"Size", 1, 4, "Size", nullptr, 0, nullptr, nullptr, nullptr},
    {"width", 0, PARAM_NAMEOPTIONAL, "width", "d 0 100 1", offsetof(Size, width), nullptr, nullptr, nullptr},
    {"height", 0, PARAM_NAMEOPTIONAL, "height", "d 0 100 2", offsetof(Size, height), nullptr, nullptr, nullptr},
    {"depth", 0, PARAM_NAMEOPTIONAL, "depth", "d 0 100 3", offsetof(Size, depth), nullptr, nullptr, nullptr},
    {"scale", 0, 0, "scale", "f 0 10 1", offsetof(Size, scale), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The unsaved "hidden" sits between two fields with optional names on purpose: it breaks the
// sequence by which unnamed values find their fields.
struct Label {
  SString first;
  SString hidden;
  SString second;
  ExtValue any;
};

const ParamEntry labelTable[] = {
    {"Label", 1, 4, "Label", nullptr, 0, nullptr, nullptr, nullptr},
    {"first", 0, PARAM_NAMEOPTIONAL, "first", "s 0 0 dflt", offsetof(Label, first), nullptr, nullptr, nullptr},
    {"hidden", 0, PARAM_NOTSAVED, "hidden", "s", offsetof(Label, hidden), nullptr, nullptr, nullptr},
    {"second", 0, PARAM_NAMEOPTIONAL, "second", "s", offsetof(Label, second), nullptr, nullptr, nullptr},
    {"any", 0, PARAM_NAMEOPTIONAL, "any", "x", offsetof(Label, any), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// Starts at offset 0 with fresh options and drops them afterwards. Tests that need the offset or
// parseFailed call loadSingleLine themselves.
int loadLine(ParamInterface& param, const char* text) {
  LoadOptions options;
  return param.loadSingleLine(SString(text), options);
}

TEST(ParamSingleLineTest, ReadsNamedAndPositionalItems) {
  struct Case {
    const char* line;
    int set;
    Size expected;
  };
  // The second column is the number of fields set, so skipped items do not count:
  // "width=1,,depth=3" gives 2 and leaves height at 0.
  const Case cases[] = {
      {"width=1,,depth=3", 2, {1, 0, 3, 0}},
      {"1, 2", 2, {1, 2, 0, 0}},
      {"width=2, height=5, 7", 3, {2, 5, 7, 0}},
      {"height=4, 9", 2, {0, 4, 9, 0}},   // the next unnamed value follows the named one
      {",5", 1, {0, 5, 0, 0}},            // an empty item skips a field
      {"=,=,6", 1, {0, 0, 6, 0}},
      {"  width = 3", 0, {0, 0, 0, 0}},   // "width " is not a field name
      {"scale=2.5\nwidth=9", 1, {0, 0, 0, 2.5}},  // one line only
      {"", 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Size s;
    Param param(sizeTable, &s);
    LogCapture log;
    EXPECT_EQ(loadLine(param, c.line), c.set) << c.line;
    EXPECT_EQ(s.width, c.expected.width) << c.line;
    EXPECT_EQ(s.height, c.expected.height) << c.line;
    EXPECT_EQ(s.depth, c.expected.depth) << c.line;
    EXPECT_EQ(s.scale, c.expected.scale) << c.line;
  }
}

TEST(ParamSingleLineTest, WarnsAboutUnknownAndMissingNames) {
  Size s;
  Param param(sizeTable, &s);
  {
    LogCapture log;
    // After the unknown "q" there is no known place for the unnamed 5, so it is dropped with a
    // warning. Reading goes on, and height makes the result 1.
    EXPECT_EQ(loadLine(param, "q=1, 5, height=6"), 1);
    EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Unknown property 'Size.q' (ignored)"));
    EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Missing property name in 'Size'"));
    EXPECT_EQ(s.height, 6);
  }
  {
    LogCapture log;
    // 4 goes to scale, the field after depth. The 5 has no field left and is dropped, so two
    // fields are set.
    EXPECT_EQ(loadLine(param, "depth=1, 4, 5"), 2);  // scale has no optional name, but is still set
    EXPECT_EQ(s.scale, 4.0);
    EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Missing property name in 'Size'"));
    EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Value after the last property of 'Size'"));
  }
}

TEST(ParamSingleLineTest, AZeroByteInANameIsAnUnknownName) {
  Size s;
  Param param(sizeTable, &s);
  LogCapture log;
  const char line[] = "width\0xy=7, height=6";
  LoadOptions options;
  // The length is passed explicitly, since a plain C string would end at the zero byte. The name
  // must be compared in full: up to that byte it equals "width", which is also how the warning
  // prints it.
  EXPECT_EQ(param.loadSingleLine(SString(line, sizeof line - 1), options), 1);
  EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Unknown property 'Size.width' (ignored)"));
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 6);
}

TEST(ParamSingleLineTest, StrictNumbersFallBackToDefaults) {
  Size s;
  Param param(sizeTable, &s);
  LogCapture log;
  LoadOptions options;
  // A fraction is not cut to 3 as in the multi-line form. The field takes its default 1 and still
  // counts as set, so parseFailed is the sign that the input was bad.
  EXPECT_EQ(param.loadSingleLine(SString("width=3.7"), options), 1);
  EXPECT_EQ(s.width, 1);
  EXPECT_TRUE(options.parseFailed);
}

TEST(ParamSingleLineTest, QuotedValuesKeepCommasAndEscapes) {
  Label l;
  Param param(labelTable, &l);
  EXPECT_EQ(loadLine(param, "second=\"a, \\\"b\\\"\\n\", first=x"), 2);
  EXPECT_STREQ(l.second.c_str(), "a, \"b\"\n");
  EXPECT_STREQ(l.first.c_str(), "x");
  // Without a closing quote the value runs to the end of the line, and the comma in it does not
  // start a new item.
  EXPECT_EQ(loadLine(param, "second=\"unclosed, still"), 1);
  EXPECT_STREQ(l.second.c_str(), "unclosed, still");
}

TEST(ParamSingleLineTest, OffsetWalksThroughLines) {
  Size s;
  Param param(sizeTable, &s);
  SString text("width=1\r\nwidth=2\n\nwidth=4");
  LoadOptions options;
  EXPECT_EQ(param.loadSingleLine(text, options), 1);
  // Seven characters and the two of the line ending: the offset points to the start of the next
  // line.
  EXPECT_EQ(options.offset, 9);
  EXPECT_EQ(param.loadSingleLine(text, options), 1);
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(param.loadSingleLine(text, options), 0);  // the empty line
  EXPECT_EQ(param.loadSingleLine(text, options), 1);
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(options.offset, text.len());
  // An empty line and the end of the text both give 0, so a loop over lines has to compare the
  // offset with the length.
  EXPECT_EQ(param.loadSingleLine(text, options), 0);
}

TEST(ParamSingleLineTest, WritesNamesWhereNeeded) {
  Size s{2, 5, 7, 1.5};
  Size defaults{2, 2, 7, 1.0};
  Param param(sizeTable, &s);
  SString out("before:");
  // The line is appended to what the string holds. The third argument adds the newline, the fourth
  // forces names on all fields.
  param.saveSingleLine(out, nullptr, true, false);
  EXPECT_STREQ(out.c_str(), "before:2, 5, 7, scale=1.5\n");
  SString named;
  param.saveSingleLine(named, nullptr, false, true);
  EXPECT_STREQ(named.c_str(), "width=2, height=5, depth=7, scale=1.5");
  SString changed;
  param.saveSingleLine(changed, &defaults, false, false);
  // Width and depth equal the defaults and are left out. Height now needs its name, or 5 would be
  // read as the width.
  EXPECT_STREQ(changed.c_str(), "height=5, scale=1.5");
}

// Whatever the writer produces must read back unchanged.
TEST(ParamSingleLineTest, EveryValueReadsBackUnchanged) {
  const char* texts[] = {"plain", "a,b", "with blank", "q\"uote", "back\\slash\\", "tab\there",
                         "new\nline", "a=b", "=", "", "\vvt", "x,=,y\\"};
  for (const char* first : texts) {
    for (const char* second : texts) {
      for (bool allNames : {false, true}) {
        Label original{first, "h", second, ExtValue(SString(second))};
        Param param(labelTable, &original);
        SString line;
        param.saveSingleLine(line, nullptr, false, allNames);
        // The fields start as "other", so an empty text passes only if it was written in a form
        // the reader does not take for a skipped item.
        Label loaded{"other", "", "other", ExtValue()};
        Param reader(labelTable, &loaded);
        LogCapture log;
        loadLine(reader, line.c_str());
        EXPECT_STREQ(loaded.first.c_str(), first) << line.c_str();
        EXPECT_STREQ(loaded.second.c_str(), second) << line.c_str();
        EXPECT_STREQ(loaded.any.getString().c_str(), second) << line.c_str();
        // A line from the writer must also read back without a single warning.
        EXPECT_EQ(log.entries().size(), 0u) << line.c_str() << "\n" << log.text();
      }
    }
  }
}

TEST(ParamSingleLineTest, NamesTheFieldAfterAnUnsavedOne) {
  Label l{"a", "h", "b", ExtValue()};
  Param param(labelTable, &l);
  SString line;
  param.saveSingleLine(line, nullptr, false, false);
  // "second" is named because an unnamed value after "first" would go to "hidden". "any" directly
  // follows "second" and needs no name.
  EXPECT_STREQ(line.c_str(), "a, second=b, null");
}

}  // namespace
