// tests/foundation/param/param_transaction_test.cpp - the frozen numbering over a changing table.
#include "foundation/param/param_transaction.h"

#include "foundation/log/log.h"
#include "foundation/param/mutable_param.h"
#include "tests/test_support.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Five run-time properties p0..p4 at indices 9..13, and the proxy begun over them.
struct ParamTransactionOverFive : ::testing::Test {
  ParamTransactionOverFive() {
    // transaction is already constructed when these rows are added, so begin() has to come last to
    // number all 14 rows: the nine fixed ones and these five.
    for (int k = 0; k < 5; k++) param.addProperty(nullptr, ("p" + std::to_string(k)).c_str(), "d 0 100");
    param.addGroup("more");
    transaction.begin();
  }
  MutableParam param{"Obj", "Main", 1};
  // Declared after param so that it is destroyed first and can take its callbacks off param's
  // lists while they still exist.
  ParamTransaction transaction{param};
};

#include "foundation/log/log.h"
std::string printed(const ParamTransaction::IndexMap& map) {
  // Pushes out earlier buffered output so it does not end up in the captured text; the second
  // flush, before the capture ends, makes sure the map itself does.
  fflush(stdout);
  ::testing::internal::CaptureStdout();
  ParamTransaction::debugPrint(map);
  fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

#include "foundation/log/log.h"
}  // namespace

#include "foundation/log/log.h"
TEST_F(ParamTransactionOverFive, RightAfterBeginMirrorsTheObject) {
  // Set on the object after begin(), then read through the proxy: the numbering is frozen, but the
  // values are live.
  param.setInt(11, 7);
  EXPECT_EQ(transaction.getPropCount(), 14);
  EXPECT_EQ(transaction.getGroupCount(), 2);
  EXPECT_STREQ(transaction.getName(), "Obj");
  for (int i = 0; i < 14; i++) {
    EXPECT_STREQ(transaction.getId(i), param.getId(i));
    EXPECT_STREQ(transaction.getType(i), param.getType(i));
    EXPECT_EQ(transaction.getFlags(i), param.getFlags(i));
    EXPECT_EQ(transaction.getGroupMember(0, i), param.getGroupMember(0, i));
  }
  EXPECT_EQ(transaction.getInt(11), 7);
  EXPECT_STREQ(transaction.getGroupName(1), "Main: more");
  EXPECT_EQ(transaction.getId(14), nullptr);
  EXPECT_FALSE(transaction.arePropsChanged());
}

TEST_F(ParamTransactionOverFive, RemovedRowStaysAsPlaceholderAndAddedRowIsHidden) {
  param.removeProperty(10);
  param.addProperty(nullptr, "fresh", "d", nullptr, nullptr, 0, 0, 9);
  // Left of the slash are original indices by current place, right of it current places by
  // original index, with x for none. Current 9 is "fresh", unknown to the numbering; p0 moved from
  // 9 to 10; original 10 was removed. The later rows went down one and up again, so they are back
  // at 11 to 13.
  EXPECT_EQ(printed(transaction.getPropMap()), "012345678x9111213/01234567810x111213");
  EXPECT_EQ(transaction.getPropCount(), 14);
  EXPECT_STREQ(transaction.getId(10), "?");
  EXPECT_STREQ(transaction.getFieldName(10), "?");
  EXPECT_STREQ(transaction.getType(10), "?");
  EXPECT_EQ(transaction.getFlags(10), 0);
  EXPECT_EQ(transaction.getHelp(10), nullptr);
  EXPECT_STREQ(transaction.getId(9), "p0");
  EXPECT_STREQ(transaction.getId(11), "p2");
  EXPECT_EQ(transaction.findId("fresh"), -1);
  const struct {
    const char* what;
    int result;
  } sets[] = {
      {"setInt", transaction.setInt(10, 1)},
      {"setDouble", transaction.setDouble(10, 1.0)},
      {"setString", transaction.setString(10, "1")},
      {"setObject", transaction.setObject(10, ExtObject())},
      {"setExtValue", transaction.setExtValue(10, ExtValue(int32_t(1)))},
  };
  for (const auto& s : sets) EXPECT_EQ(s.result, PSET_NOPROPERTY) << s.what;
  // A surviving row is reached at its new place.
  EXPECT_EQ(transaction.setInt(11, 42), PSET_CHANGED);
  EXPECT_EQ(param.getInt(param.findId("p2")), 42);
  EXPECT_TRUE(transaction.arePropsChanged());
  EXPECT_FALSE(transaction.areGroupsChanged());
}

#include "foundation/log/log.h"
TEST_F(ParamTransactionOverFive, ValueChangesRaiseNoFlag) {
  int run = param.addProperty(nullptr, "run", "p()");
  transaction.begin();
  param.setInt(12, 5);
  ExtValue result;
  transaction.call(run, nullptr, &result);
  // The call did register as the latest change on the object, yet it raises neither flag, since
  // those follow the table's rows and groups.
  EXPECT_EQ(param.getChangedIndex(), run);
  EXPECT_FALSE(transaction.arePropsChanged());
  EXPECT_FALSE(transaction.areGroupsChanged());
  // Redefining a row counts as a change even though it keeps its place; the next begin() clears
  // the flag.
  param.changeProperty(12, "p3", "d 0 1", nullptr, nullptr, 0, 0);
  EXPECT_TRUE(transaction.arePropsChanged());
  transaction.begin();
  EXPECT_FALSE(transaction.arePropsChanged());
}

TEST_F(ParamTransactionOverFive, RemovedGroupHasNoMembers) {
  param.addProperty(nullptr, "late", "d", nullptr, nullptr, 0, 1);
  // "late" and its place in group 1 came after the fixture's begin(), so the numbering is taken
  // again to include index 14.
  transaction.begin();
  EXPECT_EQ(transaction.getGroupMember(1, 0), 14);
  param.removeGroup(1);
  EXPECT_TRUE(transaction.areGroupsChanged());
  EXPECT_EQ(transaction.getGroupMember(1, 0), -9999);
  EXPECT_STREQ(transaction.getGroupName(1), "?");
  // Group 2 was never numbered and gives null, unlike the removed group 1, which keeps its "?" and
  // its place in the count.
  EXPECT_EQ(transaction.getGroupName(2), nullptr);
  EXPECT_EQ(transaction.getGroupCount(), 2);
}

TEST_F(ParamTransactionOverFive, IndicesOutsideTheNumberingAreRefused) {
  LogCapture log;
  ExtValue result(int32_t(3));
  transaction.call(14, nullptr, &result);
  EXPECT_TRUE(result.isInvalid());
  EXPECT_EQ(transaction.setInt(-1, 1), PSET_NOPROPERTY);
  EXPECT_EQ(transaction.getInt(99), 0);
  EXPECT_TRUE(log.has("ParamTransaction", "call", LOG_ERROR, "Property index 14 out of range for 'Obj'"));
  EXPECT_TRUE(log.has("ParamTransaction", "getInt", LOG_ERROR, "Property index 99 out of range"));
  // A removed row is a placeholder, not an error.
  param.removeProperty(9);
  int before = (int)log.entries().size();
  EXPECT_EQ(transaction.getInt(9), 0);
  EXPECT_EQ((int)log.entries().size(), before);
}

TEST(ParamTransaction, MapsFollowInsertionsAndRemovals) {
  ParamTransaction::IndexMap map;
  map.reset(5);
  map.removed(1);
  map.inserted(0);
  // Starting from 0 to 4, removing 1 and inserting at 0 leaves 0 at place 1, while 2, 3 and 4 are
  // back where they began.
  EXPECT_EQ(printed(map), "x0234/1x234");
  EXPECT_EQ(map.toCurrent(1), -1);
  EXPECT_EQ(map.toCurrent(2), 2);
  EXPECT_EQ(map.toOriginal(0), -1);
  // -2 means the index was outside the numbering from the start, while -1 means its row has been
  // removed.
  EXPECT_EQ(map.toCurrent(5), -2);
  map.inserted(99);  // past the end: appended
  map.removed(99);   // never sent by a table; ignored
  EXPECT_EQ(printed(map), "x0234x/1x234");
}

#include "foundation/log/log.h"
TEST(ParamTransaction, UnregistersOnDestruction) {
  MutableParam param("Obj");
  {
    ParamTransaction transaction(param);
    EXPECT_EQ(param.onPropAdd.size(), 1);
  }
  for (CallbackList* list : {&param.onPropAdd, &param.onPropRemove, &param.onPropChange, &param.onGroupAdd,
                             &param.onGroupRemove, &param.onGroupChange})
    EXPECT_EQ(list->size(), 0);
  // Adding a row runs the object's callbacks, so one left behind by the destroyed transaction
  // would be called here.
  param.addProperty(nullptr, "a", "d");
}
