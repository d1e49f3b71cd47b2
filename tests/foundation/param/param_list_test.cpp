// tests/foundation/param/param_list_test.cpp - ParamList: fields and groups of its members as one.
#include "foundation/param/param.h"
#include "foundation/param/param_list.h"
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Joins three Params into one ParamList and checks that field and group numbers run on from member
// to member. A list index is turned into a member and its own index by passing over the fields, or
// groups, of the members before it. Writes must arrive in the member's object, and indexes outside
// the list must give neutral results.
struct Two {
  int32_t a = 1;
  int32_t b = 2;
};
struct Three {
  int32_t c = 3;
  SString d{"four"};
  double e = 5.5;
};

const ParamEntry twoTable[] = {
    {"First", 1, 2, "Two", nullptr, 0, nullptr, nullptr, nullptr},
    {"a", 0, 0, "A", "d", offsetof(Two, a), nullptr, nullptr, nullptr},
    {"b", 0, 0, "B", "d", offsetof(Two, b), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Extra holds c and e, Main holds only d, so a position within a group differs from the field
// index.
const ParamEntry threeTable[] = {
    {"Main", 2, 3, "Three", nullptr, 0, nullptr, nullptr, nullptr},
    {"Extra", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"c", 1, 0, "C", "d", offsetof(Three, c), nullptr, nullptr, nullptr},
    {"d", 0, 0, "D", "s", offsetof(Three, d), nullptr, nullptr, nullptr},
    {"e", 1, PARAM_READONLY, "E", "f", offsetof(Three, e), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// One group without fields: it shifts later group numbers but no field numbers.
const ParamEntry noneTable[] = {
    {"None", 1, 0, "None", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class ParamListTest : public testing::Test {
 protected:
  // The list gets pointers to the Params, which are declared before it and so outlive it.
  ParamListTest() : list("Both", "two and three") {
    list.append(&two);
    list.append(&none);
    list.append(&three);
  }
  Two twoObject;
  Three threeObject;
  Param two{twoTable, &twoObject};
  Param none{noneTable, nullptr};
  Param three{threeTable, &threeObject};
  ParamList list;
};

TEST_F(ParamListTest, ForwardsFieldsToTheirMembers) {
  // Fields are 2 + 0 + 3 and groups 1 + 1 + 2.
  EXPECT_EQ(list.getPropCount(), 5);
  EXPECT_EQ(list.getGroupCount(), 4);
  EXPECT_STREQ(list.getName(), "Both");
  EXPECT_STREQ(list.getDescription(), "two and three");
  EXPECT_STREQ(list.getId(3), "d");
  EXPECT_STREQ(list.getFieldName(2), "C");
  EXPECT_EQ(list.getGroup(4), 1);  // the member's own group index
  EXPECT_EQ(list.getFlags(4), PARAM_READONLY);
  EXPECT_STREQ(list.getString(3).c_str(), "four");
  EXPECT_EQ(list.setInt(1, 7), PSET_CHANGED);
  EXPECT_EQ(twoObject.b, 7);
  EXPECT_EQ(list.setDouble(4, 1.0), PSET_READONLY);
  EXPECT_EQ(list.findId("e"), 4);
}

TEST_F(ParamListTest, IndexesPastTheLastMemberGiveNeutralResults) {
  EXPECT_EQ(list.getId(5), nullptr);
  EXPECT_EQ(list.getType(-1), nullptr);
  EXPECT_EQ(list.getInt(5), 0);
  EXPECT_EQ(list.getDouble(5), 0.0);
  EXPECT_EQ(list.getString(5).len(), 0);
  EXPECT_EQ(list.getExtValue(5), ExtValue(0));
  EXPECT_TRUE(list.getObject(5).isEmpty());
  EXPECT_EQ(list.setString(5, SString("x")), 0);
  EXPECT_EQ(list.getGroupName(4), nullptr);
  // -9999 is the answer for a group or member that does not exist.
  EXPECT_EQ(list.getGroupMember(4, 0), -9999);
  ExtValue result(3);
  list.call(9, nullptr, &result);
  EXPECT_EQ(result, ExtValue(3));
}

TEST_F(ParamListTest, GroupsAreShiftedByEarlierMembers) {
  EXPECT_STREQ(list.getGroupName(0), "First");
  EXPECT_STREQ(list.getGroupName(1), "None");
  EXPECT_STREQ(list.getGroupName(3), "Extra");
  // List group 2 is the third member's Main, as two groups precede it. Its first field is d, index
  // 1 there, and the two earlier fields make it 3.
  EXPECT_EQ(list.getGroupMember(2, 0), 2 + three.getGroupMember(0, 0));
  EXPECT_EQ(list.getGroupMember(3, 1), 4);
  EXPECT_EQ(list.getGroupMember(3, 2), -9999);
}

}  // namespace
