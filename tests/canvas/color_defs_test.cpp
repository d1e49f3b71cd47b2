// tests/canvas/color_defs_test.cpp - ColorDefs: the table "Colors", its defaults and copies.
#include "canvas/color_defs.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Checks the property table of the colour set, the defaults it restores and what copying does to
// the binding between a table and its object. Colours are plain integers in 0xRRGGBB form, reached
// either as fields or by index through param, and both ways must show the same value. Indices come
// from looking an id up by its text and length.
TEST(ColorDefs, TableGroupsIdsAndTypes) {
  ColorDefs colors;
  Param& p = colors.param;
  ASSERT_EQ(p.getPropCount(), 25);
  ASSERT_EQ(p.getGroupCount(), 4);
  const char* groups[] = {"Colors", "Colors: World", "Colors: Body", "Colors: Brain"};
  for (int g = 0; g < 4; g++) EXPECT_STREQ(p.getGroupName(g), groups[g]);
  const int wback = p.findIdN("cdef_wback", 10);
  ASSERT_GE(wback, 0);
  // The last number is the default: 9026516 is 0x89BBD4, the value setDefaults must give
  // cdef_wback. The upper limit 16777215 is 0xFFFFFF.
  EXPECT_STREQ(p.getType(wback), "dc 0 16777215 9026516");
  EXPECT_STREQ(p.getFieldName(wback), "Background");
  struct Case {
    const char* id;
    int group;
    const char* name;
  };
  const Case cases[] = {
      {"cdef_wenergy", 1, "Energy transfers"}, {"cdef_sjhinges", 2, "Body (hinge joints)"},
      {"cdef_ssel2", 2, "Selection #2"},       {"cdef_nlab", 3, "Labels"},
  };
  for (const Case& c : cases) {
    const int i = p.findIdN(c.id, int(strlen(c.id)));
    ASSERT_GE(i, 0) << c.id;
    EXPECT_EQ(p.getGroup(i), c.group) << c.id;
    EXPECT_STREQ(p.getFieldName(i), c.name) << c.id;
  }
}

TEST(ColorDefs, SetDefaultsRestoresEveryColour) {
  ColorDefs colors;
  colors.setDefaults();
  EXPECT_EQ(colors.cdef_wback, 0x89BBD4);
  EXPECT_EQ(colors.cdef_wmani, 0x442222);
  EXPECT_EQ(colors.cdef_wxcreat, 0x006600);
  EXPECT_EQ(colors.cdef_wrecept, 0x00FF00);
  EXPECT_EQ(colors.cdef_nsel, 0xFFFFFF);
  colors.param.setInt(colors.param.findIdN("cdef_nback", 10), 5);
  EXPECT_EQ(colors.cdef_nback, 5);
  colors.setDefaults();
  EXPECT_EQ(colors.cdef_nback, 14540253);
}

TEST(ColorDefs, ACopyEditsItsOwnColours) {
  ColorDefs first;
  first.setDefaults();
  ColorDefs copy(first);
  EXPECT_EQ(copy.cdef_nneu, 2236962);
  // The write goes through the copy's own param. Were that still bound to the source object, first
  // would change and copy would keep 2236962.
  copy.param.setInt(copy.param.findIdN("cdef_nneu", 9), 255);
  EXPECT_EQ(copy.cdef_nneu, 255);
  EXPECT_EQ(first.cdef_nneu, 2236962);
  first = copy;
  EXPECT_EQ(first.cdef_nneu, 255);
  EXPECT_EQ(first.param.getSelected(), &first) << "assignment keeps each object's own binding";
}

}  // namespace
