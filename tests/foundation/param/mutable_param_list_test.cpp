// tests/foundation/param/mutable_param_list_test.cpp - one property interface over several, and its notifications.
#include "foundation/param/mutable_param_list.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "tests/foundation/param/notification_recorder.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Joins several property interfaces into one MutableParamList and checks how indices are
// translated. A member's fields and groups occupy consecutive list indices starting at its
// firstProp and firstGroup, so a list index is that start plus the member's local index. Adding,
// inserting, removing or growing a member moves the starts of those behind it. A
// NotificationRecorder turns the list's callbacks into text, and take() returns what has gathered
// since the previous take(), which is why setup events are often taken and dropped.
struct Values {
  int32_t a0 = 10, a1 = 11, a2 = 12;
  int32_t b0 = 20, b1 = 21;
};

// A: 3 fields in 1 group.
const ParamEntry tableA[] = {
    {"A group", 1, 3, "A", nullptr, 0, nullptr, nullptr, nullptr},
    {"a0", 0, 0, "A0", "d", static_cast<intptr_t>(offsetof(Values, a0)), nullptr, nullptr, nullptr},
    {"a1", 0, 0, "A1", "d", static_cast<intptr_t>(offsetof(Values, a1)), nullptr, nullptr, nullptr},
    {"a2", 0, 0, "A2", "d", static_cast<intptr_t>(offsetof(Values, a2)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// B: 2 fields in 2 groups, its field 0 in its group 1.
const ParamEntry tableB[] = {
    {"B first", 2, 2, "B", nullptr, 0, nullptr, nullptr, nullptr},
    {"B second", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"b0", 1, 0, "B0", "d", static_cast<intptr_t>(offsetof(Values, b0)), nullptr, nullptr, nullptr},
    {"b1", 0, 0, "B1", "d", static_cast<intptr_t>(offsetof(Values, b1)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class TwoMembers : public ::testing::Test {
 protected:
  TwoMembers() : a(tableA, &values), b(tableB, &values) {}
  ~TwoMembers() override { list.clear(); }  // while the recorder still listens

  Values values;
  Param a;
  Param b;
  // list comes before recorder because recorder binds to it; destruction runs the other way, so
  // the recorder goes first and the list has to be emptied in the destructor body.
  MutableParamList list{"sim_params", "all parameters"};
  NotificationRecorder recorder{list};
};

TEST_F(TwoMembers, FieldsAndGroupsFollowMemberOrder) {
  list.add(a);
  list.add(b);
  EXPECT_EQ(list.getPropCount(), 5);
  EXPECT_EQ(list.getGroupCount(), 3);
  EXPECT_STREQ(list.getName(), "sim_params");
  EXPECT_STREQ(list.getDescription(), "all parameters");
  EXPECT_STREQ(list.getId(2), "a2");
  EXPECT_STREQ(list.getId(3), "b0");
  EXPECT_STREQ(list.getFieldName(4), "B1");
  EXPECT_EQ(list.getGroup(3), 2);  // B's group 1, after A's one group
  EXPECT_EQ(list.getGroup(4), 1);
  EXPECT_STREQ(list.getGroupName(2), "B second");
  // Group 2 is B's local group 1, whose first field is b0: local 0 plus B's start of 3 gives 3. In
  // the next line b1 is local 1, giving 4.
  EXPECT_EQ(list.getGroupMember(2, 0), 3);
  EXPECT_EQ(list.getGroupMember(1, 0), 4);
  // -9999 marks a position past the last field of a group.
  EXPECT_EQ(list.getGroupMember(1, 1), -9999);

  EXPECT_EQ(list.getInt(3), 20);
  // The write passes through to the member, so the variable behind B changes: list index 4 is B's
  // local field 1.
  EXPECT_EQ(list.setInt(4, 99), PSET_CHANGED);
  EXPECT_EQ(values.b1, 99);
  EXPECT_EQ(list.findId("b1"), 4);
}

TEST_F(TwoMembers, IndicesOutsideEveryMemberAreNeutralAndSilent) {
  list.add(a);
  list.add(b);
  LogCapture log;
  // With five fields the valid indices are 0 to 4, so 5 is the first one past the end.
  for (int i : {-1, 5, 100}) {
    EXPECT_EQ(list.getId(i), nullptr) << i;
    EXPECT_EQ(list.getType(i), nullptr) << i;
    EXPECT_EQ(list.getFlags(i), 0) << i;
    EXPECT_EQ(list.getGroup(i), 0) << i;
    EXPECT_EQ(list.getInt(i), 0) << i;
    EXPECT_EQ(list.getString(i).len(), 0) << i;
    EXPECT_TRUE(list.getObject(i).isEmpty()) << i;
    EXPECT_EQ(list.getExtValue(i), ExtValue(0)) << i;
    EXPECT_EQ(list.setInt(i, 1), 0) << i;
    EXPECT_EQ(list.setExtValue(i, ExtValue(1)), 0) << i;
  }
  EXPECT_EQ(list.getGroupName(3), nullptr);
  EXPECT_EQ(list.getGroupMember(3, 0), -9999);
  // The list answers such indices itself; no error is logged on the way.
  EXPECT_TRUE(log.entries().empty()) << log.text();

  MutableParamList empty;
  EXPECT_EQ(empty.getPropCount(), 0);
  EXPECT_EQ(empty.getGroupCount(), 0);
}

TEST_F(TwoMembers, AddingAnnouncesGroupsThenFieldsAtListIndices) {
  list.add(a);
  // Groups are announced ahead of fields, so a listener already knows a field's group when the
  // field arrives.
  EXPECT_EQ(recorder.take(), "groupAdd(0) propAdd(0) propAdd(1) propAdd(2)");
  list.add(b);
  EXPECT_EQ(recorder.take(), "groupAdd(1) groupAdd(2) propAdd(3) propAdd(4)");
}

TEST_F(TwoMembers, RemovingAnnouncesLastFirstAndRenumbersTheRest) {
  list.add(a);
  list.add(b);
  recorder.take();
  list.remove(a);
  // Going from the last field down keeps the indices still to be announced valid, and the group
  // goes once its fields have left.
  EXPECT_EQ(recorder.take(), "propRemove(2) propRemove(1) propRemove(0) groupRemove(0)");
  ASSERT_EQ(list.getMemberCount(), 1);
  EXPECT_EQ(list.getMember(0)->firstProp, 0);
  EXPECT_EQ(list.getMember(0)->firstGroup, 0);
  EXPECT_STREQ(list.getId(0), "b0");
  // b0 is in B's local group 1, and B now starts at group 0, so the result drops from 2 to 1.
  EXPECT_EQ(list.getGroup(0), 1);

  list.remove(a);  // no longer a member
  list.removeAt(-1);
  list.removeAt(7);
  EXPECT_EQ(recorder.take(), "");
}

TEST_F(TwoMembers, InsertingInFrontShiftsLaterMembers) {
  list.add(b);
  recorder.take();
  MutableParamList::MemberRecord* record = new MutableParamList::MemberRecord;
  record->param = &a;
  list.insertMember(0, record);
  // Only the new rows are announced. B's shift from 0 to 3 for fields and from 0 to 1 for groups
  // has no notification of its own.
  EXPECT_EQ(recorder.take(), "groupAdd(0) propAdd(0) propAdd(1) propAdd(2)");
  EXPECT_EQ(list.getMember(1)->firstProp, 3);
  EXPECT_EQ(list.getMember(1)->firstGroup, 1);
  EXPECT_STREQ(list.getId(3), "b0");
}

TEST_F(TwoMembers, NegativeInsertPositionIsRefused) {
  LogCapture log;
  MutableParamList::MemberRecord* record = new MutableParamList::MemberRecord;
  record->param = &a;
  list.insertMember(-1, record);
  EXPECT_EQ(list.getMemberCount(), 0);
  EXPECT_TRUE(log.has("MutableParamList", "insertMember", LOG_ERROR, "Invalid position -1"));
}

// A plain member A followed by a MutableParam B (9 fixed fields, 1 group).
class MutableMember : public ::testing::Test {
 protected:
  MutableMember() : a(tableA, &values) {
    list.add(a);
    list.addMutable(b);
    // Drops the events of the setup, so each test sees just its own.
    recorder.take();
  }
  ~MutableMember() override { list.clear(); }  // while the recorder still listens

  Values values;
  Param a;
  MutableParam b{"B", "B group", 1};
  MutableParamList list;
  NotificationRecorder recorder{list};
};

TEST_F(MutableMember, MemberChangesAreReannouncedAtListIndices) {
  ASSERT_EQ(list.getPropCount(), 3 + MutableParam::FIXED_ROWS);
  int local = b.addProperty(nullptr, "speed", "d 0 100 5");
  ASSERT_EQ(local, 9);
  // The member reports local index 9; the list passes it on as 3 + 9 = 12.
  EXPECT_EQ(recorder.take(), "propAdd(12)");
  EXPECT_EQ(list.getPropCount(), 13);
  EXPECT_STREQ(list.getId(12), "speed");

  // The mask disregards other result bits, as the test is about the change being passed on.
  EXPECT_EQ(list.setInt(12, 7) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_EQ(recorder.take(), "setOrCall(12)");
  b.changeProperty(9, "speed", "d 0 100 5", "Speed", nullptr, 0, 0);
  EXPECT_EQ(recorder.take(), "propChange(12)");

  int group = b.addGroup("more");
  // A has one group, so the member's local group 1 becomes list group 2.
  EXPECT_EQ(recorder.take(), "groupAdd(" + std::to_string(1 + group) + ")");
  EXPECT_EQ(list.getGroupCount(), 1 + b.getGroupCount());

  b.removeProperty(9);
  EXPECT_EQ(recorder.take(), "propRemove(12)");
  EXPECT_EQ(list.getPropCount(), 12);
}

TEST(MutableParamList, GrowingMemberShiftsTheMembersAfterIt) {
  Values values;
  Param a(tableA, &values);
  MutableParam m("M");
  MutableParamList list;
  list.addMutable(m);
  list.add(a);
  m.addProperty(nullptr, "extra", "d");
  // m grows from 9 to 10 fields, so a's first field moves from list index 9 to 10, and back to 9
  // after the removal.
  EXPECT_EQ(list.getMember(1)->firstProp, MutableParam::FIXED_ROWS + 1);
  EXPECT_STREQ(list.getId(MutableParam::FIXED_ROWS + 1), "a0");
  m.removeProperty(MutableParam::FIXED_ROWS);
  EXPECT_STREQ(list.getId(MutableParam::FIXED_ROWS), "a0");
}

TEST_F(MutableMember, RemovedMemberIsNoLongerWatched) {
  list.removeMutable(b);
  recorder.take();
  // Removal has to take the list's callbacks off all seven of the member's event lists; one left
  // behind would still report changes of b.
  for (CallbackList* l : {&b.onPropAdd, &b.onPropRemove, &b.onPropChange, &b.onGroupAdd, &b.onGroupRemove,
                          &b.onGroupChange, &b.onSetOrCall})
    EXPECT_EQ(l->size(), 0);
  b.addProperty(nullptr, "late", "d");
  EXPECT_EQ(recorder.take(), "");
  EXPECT_EQ(list.getPropCount(), 3);
}

TEST(MutableParamList, DestructionRemovesMembersLastFirstAndUnregisters) {
  Values values;
  Param a(tableA, &values);
  // A MutableParam built with a name alone has no group, so the only group in this list is A's.
  MutableParam m("M");  // 10 fields, no group
  m.addProperty(nullptr, "x", "d");
  MutableParamList* list = new MutableParamList;
  NotificationRecorder recorder(*list);
  list->add(a);
  list->addMutable(m);
  recorder.take();
  delete list;
  // The recorder outlives the list here, so it must drop its references before its own
  // destruction.
  recorder.forgetLists();
  std::string expected;
  // 3 fields of a and 10 of m make 13, announced from index 12 down to 0.
  for (int i = 12; i >= 0; i--) expected += "propRemove(" + std::to_string(i) + ") ";
  EXPECT_EQ(recorder.take(), expected + "groupRemove(0)");
  EXPECT_EQ(m.onPropAdd.size(), 0);
  EXPECT_EQ(m.onSetOrCall.size(), 0);
}

}  // namespace
