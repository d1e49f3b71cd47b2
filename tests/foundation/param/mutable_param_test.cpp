// tests/foundation/param/mutable_param_test.cpp - run-time property tables and their notifications.
#include "foundation/param/mutable_param.h"

#include "foundation/log/log.h"
#include "tests/foundation/param/notification_recorder.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Exercises MutableParam, a property table whose rows and groups can be edited while the program
// runs. Rows 0 to 8 are fixed and hold the editing procedures and a record of the last changed
// property, so a run-time property starts at index 9. The fixture begins with a single group,
// whose name also serves as prefix for later ones. The tests edit the table through C++ calls or
// its script procedures, then compare the stored values, the ownership flags and the notifications
// a NotificationRecorder collected. A refused edit must leave both the table and the listeners
// untouched.
struct MutableParamExp : ::testing::Test {
  MutableParam param{"ExpProperties", "Experiment: Parameters", 1};
};

}  // namespace

TEST_F(MutableParamExp, StartsWithOneGroupAndTheFixedRows) {
  EXPECT_EQ(param.getGroupCount(), 1);
  EXPECT_STREQ(param.getGroupName(0), "Experiment: Parameters");
  EXPECT_EQ(param.getGroupName(1), nullptr);
  EXPECT_EQ(param.getPropCount(), 9);
  EXPECT_EQ(param.getGroupMember(0, 8), 8);
  EXPECT_EQ(param.getGroupMember(0, 9), -9999);
  // The order matters as much as the content, since other tests address these rows by number, such
  // as 7 for the index of the last change.
  const struct {
    const char* id;
    const char* type;
    int flags;
  } rows[] = {
      {"_propertyClear", "p()", 0x22},
      {"_propertyAdd", "p(s id,s type description,s name,d flags,s help text)", 0x22},
      {"_propertyRemove", "p(d index)", 0x22},
      {"_propertyChange", "p(s id,s type description,s name,d flags,s help text)", 0x22},
      {"_propertyAddGroup", "p(s name)", 0x22},
      {"_propertyRemoveGroup", "p(d index)", 0x22},
      {"_propertyExists", "p d(s name)", 0x22},
      {"_property_changed_index", "d", 0x23},
      {"_property_changed_id", "s", 0x23},
  };
  for (int i = 0; i < 9; i++) {
    EXPECT_STREQ(param.getId(i), rows[i].id);
    EXPECT_STREQ(param.getType(i), rows[i].type) << rows[i].id;
    EXPECT_EQ(param.getFlags(i), rows[i].flags) << rows[i].id;
  }
  EXPECT_NE(std::string(param.getHelp(0)).find("Use \"property:\" or \"state:\" definitions"), std::string::npos);
  EXPECT_EQ(param.getHelp(7), nullptr);
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, AddPropertyStoresZeroUntilDefaults) {
  NotificationRecorder events(param);
  // A null storage pointer asks the table to allocate the value itself, and position -1 appends.
  EXPECT_EQ(param.addProperty(nullptr, "speed", "f 0 10 1", "Speed", nullptr, 0, 0, -1), 9);
  EXPECT_EQ(events.take(), "propAdd(9)");
  EXPECT_EQ(param.getPropCount(), 10);
  EXPECT_EQ(param.getFlags(9), PARAM_OWNEDTEXTS | PARAM_OWNEDSTORAGE);
  // The type "f 0 10 1" has a default of 1, but new storage starts at zero until setDefaults()
  // runs.
  EXPECT_EQ(param.getDouble(9), 0.0);
  param.setDefaults();
  EXPECT_EQ(param.getDouble(9), 1.0);
}

TEST_F(MutableParamExp, RefusesBadDefinitionsWithoutNotifying) {
  NotificationRecorder events(param);
  // In turn: an unknown type letter, a minimum above the maximum, an empty type, a missing type,
  // and neither id nor type.
  const struct {
    const char* id;
    const char* type;
  } cases[] = {{"a", "q"}, {"b", "d 5 1"}, {"c", ""}, {"d", nullptr}, {nullptr, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(param.addProperty(nullptr, c.id, c.type), -1) << (c.type ? c.type : "null");
  EXPECT_EQ(events.take(), "");
  EXPECT_EQ(param.getPropCount(), 9);
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, NewStorageByTypeLetter) {
  param.addProperty(nullptr, "i", "d");
  param.addProperty(nullptr, "t", "s 0 0 hello");
  param.addProperty(nullptr, "o", "oGeno");
  param.addProperty(nullptr, "x", "x");
  param.addProperty(nullptr, "run", "p()");
  EXPECT_EQ(param.getInt(9), 0);
  EXPECT_EQ(param.getString(10), "");
  EXPECT_TRUE(param.getObject(11).isEmpty());
  EXPECT_TRUE(param.getExtValue(12).isNull());
  // A procedure has no value, so its offset stays 0 and the storage flag is absent.
  EXPECT_EQ(param.getEntry(13)->offset, 0);
  EXPECT_EQ(param.getFlags(13), PARAM_OWNEDTEXTS);  // nothing to store for a procedure
  param.setDefaults();
  EXPECT_EQ(param.getString(10), "hello");
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, GroupsTakeThePrefix) {
  NotificationRecorder events(param);
  EXPECT_EQ(param.addGroup("Advanced"), 1);
  EXPECT_EQ(events.take(), "groupAdd(1)");
  EXPECT_STREQ(param.getGroupName(1), "Experiment: Parameters: Advanced");
  // With true the prefix is put in front of the searched name; with false the name must match the
  // full stored text, so plain "Advanced" isn't found.
  EXPECT_EQ(param.findGroup("Advanced", true), 1);
  EXPECT_EQ(param.findGroup("Advanced", false), -1);
  EXPECT_EQ(param.findGroup("Experiment: Parameters: Advanced", false), 1);
  // The second argument stores the name as given, without the prefix.
  EXPECT_EQ(param.addGroup("Raw", true), 2);
  EXPECT_STREQ(param.getGroupName(2), "Raw");

  // Without a prefix a group keeps its bare name, and a search with the prefix option still finds
  // it.
  MutableParam unnamed(nullptr, nullptr, 1);
  EXPECT_EQ(unnamed.addGroup("extra"), 1);
  EXPECT_STREQ(unnamed.getGroupName(1), "extra");
  EXPECT_EQ(unnamed.findGroup("extra", true), 1);
}

TEST_F(MutableParamExp, ChangedValueNotifiesAndIsRecorded) {
  param.addProperty(nullptr, "speed", "f 0 10 1");
  NotificationRecorder events(param);
  EXPECT_EQ(param.setDouble(9, 2.5), PSET_CHANGED);
  EXPECT_EQ(events.take(), "setOrCall(9)");
  // The fixed rows record which property changed last, by index and by id, so a listener can read
  // it from the table.
  EXPECT_EQ(param.getIntById("_property_changed_index"), 9);
  EXPECT_EQ(param.getStringById("_property_changed_id"), "speed");
  // Writing the value already held is not a change: the result is 0 and nobody is notified.
  EXPECT_EQ(param.setDouble(9, 2.5), 0);
  EXPECT_EQ(param.set(9, ExtValue(2.5)), 0);
  EXPECT_EQ(events.take(), "");
  // Clamped values still count as changes.
  EXPECT_EQ(param.setDouble(9, 50.0), PSET_CHANGED | PSET_LOWERED);
  EXPECT_EQ(events.take(), "setOrCall(9)");
  // The fixed fields are read-only for everyone.
  EXPECT_EQ(param.setInt(7, 3), PSET_READONLY);
  // The refused write leaves the record at 9, the property that really changed last.
  EXPECT_EQ(param.getInt(7), 9);
}

// The generic entries reach the table's own setters: each change notifies once.
TEST_F(MutableParamExp, EverySetPathNotifies) {
  param.addProperty(nullptr, "speed", "f 0 10 1");
  param.addProperty(nullptr, "label", "s");
  const struct {
    const char* what;
    int (*run)(MutableParam& param);
    int index;
  } paths[] = {
      {"set(value)", [](MutableParam& p) { return p.set(9, ExtValue(3.5)); }, 9},
      {"set(text)", [](MutableParam& p) { return p.set(9, SString("4.5")); }, 9},
      {"set(unreadable text)", [](MutableParam& p) { return p.set(9, ExtValue("?")) & ~PSET_PARSEFAILED; }, 9},
      {"setById", [](MutableParam& p) { return p.setById("speed", ExtValue(5.5)); }, 9},
      {"setDoubleFromText", [](MutableParam& p) { return p.setDoubleFromText(9, "6.5"); }, 9},
      {"set(string)", [](MutableParam& p) { return p.set(10, ExtValue("a")); }, 10},
      {"loadSingleLine",
       [](MutableParam& p) {
         LoadOptions options{};
         // loadSingleLine() doesn't return set flags, so a result of 1 is mapped to PSET_CHANGED
         // to compare like the other paths.
         return p.loadSingleLine(SString("label=b"), options) == 1 ? PSET_CHANGED : 0;
       },
       10},
  };
  NotificationRecorder events(param);
  for (const auto& path : paths) {
    // Each path writes something different from what the previous one left, because an equal value
    // would return 0 and notify nobody. Reordering the paths or reusing a value can break this.
    EXPECT_EQ(path.run(param), PSET_CHANGED) << path.what;
    EXPECT_EQ(events.take(), "setOrCall(" + std::to_string(path.index) + ")") << path.what;
  }
  EXPECT_EQ(param.getDouble(9), 6.5);
  EXPECT_EQ(param.getString(10), "b");
}

TEST_F(MutableParamExp, CallingRunTimeProcedureOnlyNotifies) {
  param.addProperty(nullptr, "restart", "p()");
  NotificationRecorder events(param);
  // The result starts at 42 to show that the call leaves it alone: a run-time procedure has no
  // code here, and its effect is the notification.
  ExtValue result(int32_t(42));
  param.call(9, nullptr, &result);
  EXPECT_EQ(events.take(), "setOrCall(9)");
  EXPECT_EQ(result, ExtValue(int32_t(42)));
  EXPECT_EQ(param.getStringById("_property_changed_id"), "restart");
}

TEST_F(MutableParamExp, RemoveGroupTakesOnlyItsProperties) {
  param.addGroup("A");
  param.addProperty(nullptr, "a0", "d", nullptr, nullptr, 0, 0);
  param.addProperty(nullptr, "a1", "d", nullptr, nullptr, 0, 1);
  param.addProperty(nullptr, "a2", "d", nullptr, nullptr, 0, 0);
  param.addProperty(nullptr, "a3", "d", nullptr, nullptr, 0, 1);
  // Group 0 holds the nine fixed rows as members 0 to 8, then a0 at index 9. Its member 10 is a2
  // at index 11, because a1 at index 10 belongs to group 1.
  EXPECT_EQ(param.getGroupMember(0, 9), 9);
  EXPECT_EQ(param.getGroupMember(0, 10), 11);
  EXPECT_EQ(param.getGroupMember(1, 1), 12);
  EXPECT_EQ(param.getGroupMember(1, 2), -9999);
  NotificationRecorder events(param);
  param.removeGroup(1);
  // The group's fields go from the highest index down, so removing 12 doesn't shift 10, and the
  // group itself follows.
  EXPECT_EQ(events.take(), "propRemove(12) propRemove(10) groupRemove(1)");
  // a2 moves from 11 to 10 once a1 is gone.
  EXPECT_EQ(param.findId("a2"), 10);
  param.removeGroup(5);
  param.removeGroup(-1);
  EXPECT_EQ(events.take(), "");
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, ClearKeepsFirstGroupButDestructorRemovesAll) {
  NotificationRecorder events(param);
  param.addGroup("A");
  param.addProperty(nullptr, "a", "d");
  param.addProperty(nullptr, "b", "s", nullptr, nullptr, 0, 1);
  events.take();
  // With false the first group survives, and so do the fixed rows; the rest is removed from the
  // end.
  param.clear(false);
  EXPECT_EQ(events.take(), "propRemove(10) propRemove(9) groupRemove(1)");
  EXPECT_EQ(param.getGroupCount(), 1);
  EXPECT_EQ(param.getPropCount(), 9);
}

#include "foundation/log/log.h"
TEST(MutableParam, DestructorRemovesEverythingLastFirst) {
  MutableParam* param = new MutableParam("ExpState", "Experiment: Status", 1);
  param->addGroup("more");
  param->addProperty(nullptr, "a", "d");
  param->addProperty(nullptr, "b", "x", nullptr, nullptr, 0, 1);
  param->addProperty(nullptr, "c", "s");
  NotificationRecorder events(*param);
  delete param;
  // The table is already deleted while the recorder lives on, so the recorder must let go of the
  // lists it was attached to.
  events.forgetLists();
  // Unlike clear(false), destruction also announces group 0. The fixed rows are not announced: the
  // fields stop at index 9.
  EXPECT_EQ(events.take(), "propRemove(11) propRemove(10) propRemove(9) groupRemove(1) groupRemove(0)");
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, ScriptProceduresEditTheTable) {
  NotificationRecorder events(param);
  // The arguments follow the procedure's declared order: id, type, name, flags, help. The result
  // is the new index.
  ExtValue added = call(param, "_propertyAdd", {ExtValue("gain"), ExtValue("d 0 5 2"), ExtValue("Gain"),
                                                    ExtValue(int32_t(0)), ExtValue("how much")});
  EXPECT_EQ(added, ExtValue(int32_t(9)));
  EXPECT_STREQ(param.getFieldName(9), "Gain");
  EXPECT_STREQ(param.getHelp(9), "how much");
  EXPECT_EQ(call(param, "_propertyExists", {ExtValue("gain")}), ExtValue(int32_t(1)));
  EXPECT_EQ(call(param, "_propertyExists", {ExtValue("loss")}), ExtValue(int32_t(0)));
  EXPECT_EQ(call(param, "_propertyAddGroup", {ExtValue("G")}), ExtValue(int32_t(1)));
  EXPECT_STREQ(param.getGroupName(1), "Experiment: Parameters: G");

#include "foundation/log/log.h"
  ExtValue changed = call(param, "_propertyChange", {ExtValue("gain"), ExtValue("f 0 1"), ExtValue(""),
                                                         ExtValue(int32_t(PARAM_UNLISTED)), ExtValue("")});
  EXPECT_EQ(changed, ExtValue(int32_t(9)));
  EXPECT_STREQ(param.getType(9), "f 0 1");
  // Empty texts from a script are stored as null, the same as when C++ code passes none.
  EXPECT_EQ(param.getFieldName(9), nullptr);
  EXPECT_EQ(param.getHelp(9), nullptr);
  // The caller's flags replace the old ones, while the table adds its ownership bits back, so it
  // still knows what it has to free.
  EXPECT_EQ(param.getFlags(9), PARAM_UNLISTED | PARAM_OWNEDTEXTS | PARAM_OWNEDSTORAGE);
  // Fixed rows and unknown ids are not changed.
  for (const char* id : {"_propertyClear", "nothing"})
    EXPECT_TRUE(call(param, "_propertyChange", {ExtValue(id), ExtValue("d"), ExtValue(), ExtValue(), ExtValue()})
                    .isNull())
        << id;
  EXPECT_STREQ(param.getType(0), "p()");

#include "foundation/log/log.h"
  call(param, "_propertyRemove", {ExtValue(int32_t(9))});
  call(param, "_propertyRemoveGroup", {ExtValue(int32_t(1))});
  // Five edits give five events; the existence queries and the refused changes add none.
  EXPECT_EQ(events.take(), "propAdd(9) groupAdd(1) propChange(9) propRemove(9) groupRemove(1)");
  // Empty values for name, flags and help are accepted, so a script needs to fill in just the id
  // and type.
  call(param, "_propertyAdd", {ExtValue("z"), ExtValue("d"), ExtValue(), ExtValue(), ExtValue()});
  call(param, "_propertyClear", {});
  EXPECT_EQ(param.getPropCount(), 9);
  EXPECT_EQ(param.getGroupCount(), 1);
}

TEST_F(MutableParamExp, ChangingTheTypeLetterGivesMatchingStorage) {
  param.addProperty(nullptr, "v", "d");
  param.setInt(9, 7);
  // An int slot can't hold a string, so a new type letter brings new storage: the 7 is lost and
  // the value starts empty.
  EXPECT_TRUE(param.changeProperty(9, "v", "s 0 5", "V", nullptr, 0, 0));
  EXPECT_EQ(param.getString(9), "");
  EXPECT_EQ(param.setString(9, "abc"), PSET_CHANGED);
  EXPECT_EQ(param.getString(9), "abc");
  EXPECT_TRUE(param.changeProperty(9, "v", "p()", nullptr, nullptr, 0, 0));
  // Turning the property into a procedure drops its storage; the next change to "x" has to
  // allocate again.
  EXPECT_EQ(param.getEntry(9)->offset, 0);
  EXPECT_TRUE(param.changeProperty(9, "v", "x", nullptr, nullptr, 0, 0));
  EXPECT_EQ(param.setExtValue(9, ExtValue("t")), PSET_CHANGED);
  EXPECT_EQ(param.getExtValue(9), ExtValue("t"));
}

TEST_F(MutableParamExp, RefusedChangesLeaveThePropertyAlone) {
  int32_t callerInt = 5;
  ParamEntry callerRow{"static", 0, 0, "Static", "d", 0, nullptr, nullptr, nullptr};
  param.addProperty(&callerInt, "mine", "d");
  param.addPropertyEntry(&callerRow);
  NotificationRecorder events(param);
  LogCapture log;
  EXPECT_FALSE(param.changeProperty(9, "mine", "q", nullptr, nullptr, 0, 0));     // invalid type
  EXPECT_FALSE(param.changeProperty(9, "", "d", nullptr, nullptr, 0, 0));         // id lost
  // The table can't replace memory it was lent, so a type that needs other storage is refused. Row
  // 10 is refused because the row itself is the caller's.
  EXPECT_FALSE(param.changeProperty(9, "mine", "s", nullptr, nullptr, 0, 0));     // caller's int
  EXPECT_FALSE(param.changeProperty(10, "static", "d", nullptr, nullptr, 0, 0));  // caller's row
  EXPECT_FALSE(param.changeProperty(3, "x", "d", nullptr, nullptr, 0, 0));        // fixed row
  EXPECT_EQ(events.take(), "");
  EXPECT_TRUE(log.has("MutableParam", "changeProperty", LOG_ERROR, "storage of type 'd' that cannot hold type 's'"));
  EXPECT_TRUE(log.has("MutableParam", "changeProperty", LOG_ERROR, "not this table's"));
  EXPECT_TRUE(log.has("MutableParam", "changeProperty", LOG_ERROR,
                      "Property index 3 is not a run-time property of 'ExpProperties' (allowed range is 9..10)"));
  EXPECT_STREQ(param.getType(9), "d");
  EXPECT_STREQ(callerRow.id, "static");
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, CallerStorageAndRowsStayTheCallers) {
  int32_t callerInt = 5;
  // The offset is 0 and the row carries the storage flag, so the table supplies the value's memory
  // although the row stays the caller's.
  ParamEntry callerRow{"static", 0, PARAM_OWNEDSTORAGE, "Static", "f", 0, nullptr, nullptr, nullptr};
  EXPECT_EQ(param.addProperty(&callerInt, "mine", "d 0 100"), 9);
  EXPECT_EQ(param.getFlags(9) & PARAM_OWNEDSTORAGE, 0);
  EXPECT_EQ(param.getInt(9), 5);
  param.setInt(9, 12);
  EXPECT_EQ(callerInt, 12);
  EXPECT_EQ(param.addPropertyEntry(&callerRow), 10);
  param.setDouble(10, 1.5);
  EXPECT_EQ(param.getDouble(10), 1.5);
  // A row that belongs to the caller is handed back on removal. For a row the table made, as at
  // index 9, the result is null.
  EXPECT_EQ(param.removeProperty(10), &callerRow);
  EXPECT_EQ(callerRow.offset, 0);  // its storage was ours and is gone
  EXPECT_EQ(param.removeProperty(9), nullptr);
  EXPECT_EQ(callerInt, 12);
}

TEST_F(MutableParamExp, InsertPositions) {
  param.addProperty(nullptr, "a", "d");
  param.addProperty(nullptr, "b", "d");
  NotificationRecorder events(param);
  EXPECT_EQ(param.addProperty(nullptr, "first", "d", nullptr, nullptr, 0, 0, 9), 9);
  // A position past the end appends. With "first" inserted at 9, a and b sit at 10 and 11, so 40
  // becomes 12.
  EXPECT_EQ(param.addProperty(nullptr, "past", "d", nullptr, nullptr, 0, 0, 40), 12);  // where it really is
  EXPECT_EQ(events.take(), "propAdd(9) propAdd(12)");
  EXPECT_STREQ(param.getId(10), "a");
  LogCapture log;
  // Inserting among rows 0 to 8 would shift the fixed rows, so it is refused and logged.
  EXPECT_EQ(param.addProperty(nullptr, "fixed", "d", nullptr, nullptr, 0, 0, 4), -1);
  EXPECT_TRUE(log.has("MutableParam", "addPropertyEntry", LOG_ERROR, "positions 0..8 are fixed rows"));
  EXPECT_EQ(events.take(), "");
  // This removal goes by the row's address instead of its index.
  param.removeEntry(param.getEntry(10));
  EXPECT_EQ(events.take(), "propRemove(10)");
  EXPECT_EQ(param.findId("a"), -1);
}

#include "foundation/log/log.h"
TEST_F(MutableParamExp, IndicesOutsideTheTableAreRefused) {
  param.addProperty(nullptr, "n", "d");
  NotificationRecorder events(param);
  LogCapture log;
  // One run-time property makes ten rows, so 10 is the first index past the end.
  for (int i : {-1, 10, 1000}) {
    // The result starts valid, so finding it invalid afterwards proves that call() overwrote it.
    ExtValue result(int32_t(1));
    param.call(i, nullptr, &result);
    EXPECT_TRUE(result.isInvalid()) << i;
    EXPECT_EQ(param.setInt(i, 1), PSET_NOPROPERTY) << i;
    EXPECT_TRUE(param.getExtValue(i).isInvalid()) << i;
    EXPECT_EQ(param.getId(i), nullptr) << i;
  }
  EXPECT_TRUE(log.has("SimpleAbstractParam", "call", LOG_ERROR, "Property index 10 out of range"));
  EXPECT_TRUE(log.has("SimpleAbstractParam", "setInt", LOG_ERROR, "Property index -1 out of range"));
  EXPECT_EQ(param.removeProperty(4), nullptr);
  EXPECT_EQ(param.removeProperty(10), nullptr);
  EXPECT_TRUE(log.has("MutableParam", "removeProperty", LOG_ERROR, "Property index 4 is not a run-time property"));
  EXPECT_EQ(events.take(), "");
  EXPECT_EQ(param.getPropCount(), 10);
}

TEST_F(MutableParamExp, AccessOfTheWrongTypeIsRefused) {
  param.addProperty(nullptr, "n", "d");
  param.setInt(9, 3);
  LogCapture log;
  // Storing an ExtValue in an int's memory would overrun it, so the setter compares the type
  // letter before it writes.
  EXPECT_EQ(param.setExtValue(9, ExtValue("long text that would not fit in an int")), 0);
  EXPECT_EQ(param.setString(9, "abc"), 0);
  EXPECT_EQ(param.getString(9), "");
  EXPECT_TRUE(log.has("MutableParam", "setExtValue", LOG_ERROR, "ExpProperties.n is of type 'd', not 'x'"));
  EXPECT_EQ(param.getInt(9), 3);
  // The typed access through the letter keeps working.
  EXPECT_EQ(param.set(9, ExtValue("4")), PSET_CHANGED);
  EXPECT_EQ(param.getInt(9), 4);
  // Procedures of the fixed rows hold no value.
  EXPECT_EQ(param.setExtValue(0, ExtValue(int32_t(1))), 0);
  EXPECT_EQ(param.getPropCount(), 10);
}

// Caches of indices found by id trust the stamp: every change of the rows must
// renew it, a change of values must not, and no two tables may share one.
TEST_F(MutableParamExp, LayoutStampFollowsEveryChangeOfTheRows) {
  int i = param.addProperty(nullptr, "a", "d");
  struct Case {
    const char* note;
    std::function<void()> change;
    bool renews;
  };
  // The cases run in this order on one table. "b" is appended behind row i, so i still names the
  // first property when it is changed and then removed.
  const Case cases[] = {
      {"value set", [&] { param.setInt(i, 3); }, false},
      {"row added", [&] { param.addProperty(nullptr, "b", "f"); }, true},
      {"row changed", [&] { param.changeProperty(i, "c", "d", nullptr, nullptr, 0, 0); }, true},
      {"row removed", [&] { param.removeProperty(i); }, true},
      {"refused add",
       [&] {
         // Catches the error the refused type logs, so it stays out of the test output.
         LogCapture log;
         param.addProperty(nullptr, "e", "not a type");
       },
       false},
  };
  for (const Case& c : cases) {
    uint64_t before = param.getLayoutStamp();
    c.change();
    // The stamp is compared for a difference, not for a particular value, so the test doesn't
    // depend on how stamps are numbered.
    EXPECT_EQ(param.getLayoutStamp() != before, c.renews) << c.note;
    EXPECT_NE(param.getLayoutStamp(), 0u) << c.note;
  }
  MutableParam other("Other");
  EXPECT_NE(other.getLayoutStamp(), param.getLayoutStamp());
}
