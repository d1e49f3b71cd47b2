// tests/model/f0_tables_test.cpp - the extra-properties views of Parts, Joints and Neurons over the f0 line tables.
#include "model/f0_tables.h"

#include "foundation/param/param.h"
#include "model/model.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> idsOf(Param& param) {
  std::vector<std::string> ids;
  for (int i = 0; i < param.getPropCount(); i++) ids.push_back(param.getId(i));
  return ids;
}

// Every extra field is the main table's field of that id (type, range, flags,
// storage), shown in the one group of the extra table.
void expectSameFields(Param& extra, Param& main) {
  EXPECT_EQ(extra.getGroupCount(), 1);
  EXPECT_STREQ(extra.getGroupName(0), "Extra properties");
  for (int i = 0; i < extra.getPropCount(); i++) {
    SCOPED_TRACE(extra.getId(i));
    int j = main.findId(extra.getId(i));
    ASSERT_GE(j, 0);
    EXPECT_EQ(extra.getGroup(i), 0);
    EXPECT_STREQ(extra.getFieldName(i), main.getFieldName(j));
    EXPECT_STREQ(extra.getType(i), main.getType(j));
    EXPECT_EQ(extra.getFlags(i), main.getFlags(j));
    EXPECT_EQ(extra.getTarget(i), main.getTarget(j));
  }
}

}  // namespace

TEST(F0Tables, PartExtraPropertiesAreThePartFieldsInOneGroup) {
  Part part;
  Param extra, main;
  initPartExtraParam(extra, &part);
  initPartParam(main, &part);
  EXPECT_EQ(idsOf(extra), (std::vector<std::string>{"h", "dn", "fr", "ing", "as", "vr", "vg", "vb"}));
  expectSameFields(extra, main);

  extra.setDoubleById("dn", 2.0);
  extra.setDoubleById("vg", 0.25);
  EXPECT_EQ(part.density, 2.0);
  EXPECT_EQ(part.vcolor.y, 0.25);
  EXPECT_EQ(extra.setDoubleById("fr", 9.0) & PSET_LOWERED, PSET_LOWERED);  // the p: range, 0 to 4
  EXPECT_EQ(part.friction, 4.0);
}

TEST(F0Tables, JointExtraPropertiesAreTheJointFieldsInOneGroup) {
  Joint joint;
  Param extra, main;
  initJointExtraParam(extra, &joint);
  initJointParam(main, &joint);
  EXPECT_EQ(idsOf(extra), (std::vector<std::string>{"stif", "rotstif", "vr", "vg", "vb"}));
  expectSameFields(extra, main);

  extra.setDoubleById("rotstif", 0.5);
  EXPECT_EQ(joint.rotstif, 0.5);
  EXPECT_EQ(extra.setDoubleById("stif", -1.0) & PSET_RAISED, PSET_RAISED);  // the j: range, 0 to 1
  EXPECT_EQ(joint.stif, 0.0);
}

TEST(F0Tables, NeuroExtraPropertiesHaveNoFields) {
  Neuro neuro;
  Param extra;
  initNeuroExtraParam(extra, &neuro);
  EXPECT_EQ(extra.getPropCount(), 0);
  EXPECT_STREQ(extra.getGroupName(0), "Extra properties");
}
