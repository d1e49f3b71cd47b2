// tests/foundation/param/synt_param_test.cpp - SyntParam: a settings string edited as an object.
#include "foundation/log/log.h"
#include "foundation/param/synt_param.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// The values live in SyntParam's own storage, so the table's offsets are never used.
const ParamEntry sizeTable[] = {
    {"Size", 1, 4, "Size", nullptr, 0, nullptr, nullptr, nullptr},
    {"w", 0, 0, "w", "d 0 100 1", 0, nullptr, nullptr, nullptr},
    {"h", 0, 0, "h", "d 0 100 2", 0, nullptr, nullptr, nullptr},
    {"note", 0, 0, "note", "x", 0, nullptr, nullptr, nullptr},
    {"grow", 0, 0, "grow", "p()", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The table's first row is the header and fields are counted from the row after it, so index 0 is
// w and index 1 is h. With the last constructor argument true, w=1 is left out of the result
// because it equals its default.
TEST(SyntParamTest, WritesOnlyChangedValuesWithDefaults) {
  SString text("w=1");
  {
    // The block ends the object's life before the string is compared, so anything written back at
    // destruction is part of the result.
    SyntParam param(sizeTable, &text, true);
    EXPECT_EQ(param.getInt(1), 2);
    param.setInt(1, 5);
    param.setExtValue(2, ExtValue(3));
  }
  EXPECT_STREQ(text.c_str(), "h=5");
}

TEST(SyntParamTest, WritesEveryFieldWithoutDefaults) {
  SString text("h=5, note=hi");
  {
    // With false, values equal to their defaults are written too, in table order: w=1 appears
    // although the text never named it.
    SyntParam param(sizeTable, &text, false);
    EXPECT_STREQ(param.getExtValue(2).getString().c_str(), "hi");
  }
  EXPECT_STREQ(text.c_str(), "w=1, h=5, note=hi");
}

TEST(SyntParamTest, UpdateAndReloadWithoutAttachedString) {
  SyntParam param(sizeTable, nullptr, false);
  param.update();  // nothing to write to
  SString in("w=7");
  param.reload(&in);
  SString out("old");
  param.update(&out);
  // The target is replaced, not appended to, and a note that was never set is written as null.
  EXPECT_STREQ(out.c_str(), "w=7, h=2, note=null");
}

TEST(SyntParamTest, CopiesKeepTheirOwnValues) {
  SString text("w=3");
  SyntParam first(sizeTable, nullptr, true);
  first.reload(&text);
  // A heap copy can be destroyed while the original lives, so the last check shows that this
  // leaves the original's values intact.
  SyntParam* copy = new SyntParam(first);
  copy->setInt(1, 9);
  EXPECT_EQ(first.getInt(1), 2);
  SString out;
  copy->update(&out);
  EXPECT_STREQ(out.c_str(), "w=3, h=9");
  delete copy;
  EXPECT_EQ(first.getInt(0), 3);
}

TEST(SyntParamTest, ProceduresOfTheTableHaveNoFunction) {
  SyntParam param(sizeTable, nullptr, false);
  LogCapture log;
  ExtValue result;
  param.call(3, nullptr, &result);
  EXPECT_TRUE(log.has("SimpleAbstractParam", "call", LOG_ERROR, "Internal error - undefined function pointer for Size.grow"));
  EXPECT_TRUE(result.isInvalid());
}

TEST(SyntParamTest, UnknownNamesAreWarned) {
  SString text("w=4, q=1");
  LogCapture log;
  // The capture has to exist before this line, since the settings are loaded, and the warning
  // logged, during construction.
  SyntParam param(sizeTable, &text, true);
  EXPECT_EQ(param.getInt(0), 4);
  EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Unknown property 'Size.q' (ignored)"));
}

}  // namespace
