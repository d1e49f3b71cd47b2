// tests/foundation/param/param_object_test.cpp - tables built at run time and their instances.
#include "foundation/param/param_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The body is empty because no test calls it. It gives the "kick" row a procedure pointer that is
// not null, so that the check for a cleared pointer in a copied table means something.
void p_kick(void*, ExtValue*, ExtValue*) {}

// Only the descriptions are read by buildTable, so the rows need no storage.
const ParamEntry creatureTable[] = {
    {"Creature", 2, 6, "Creature", "A living creature", 0, nullptr, nullptr, "Living creature"},
    {"Body", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"energy", 0, 0, "Energy", "d 0 100 50", 0, nullptr, nullptr, "energy left"},
    {"speed", 1, PARAM_READONLY, "Speed", "f 0 1 0.5", 0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_NOTSAVED, "Name", "s 0 0 Bob", 0, nullptr, nullptr, nullptr},
    {"kick", 0, 0, "Kick", "p()", 0, p_kick, nullptr, nullptr},
    {"extra", 1, 0, "Extra", "x", 0, nullptr, nullptr, nullptr},
    {"geno", 0, 0, "Geno", "oGeno", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The "CreatureSnapshot" way: one group, value fields only, owned texts, saved fields only, "new"
// first; then every field made writable.
ParamEntry* buildSnapshotTable() {
  // The source has no object bound to it; its rows are read as descriptions. The caller owns the
  // returned table and must pass it to freeTable.
  Param source(creatureTable);
  ParamEntry* table = ParamObject::buildTable(source, true, true, 0, -1, true, PARAM_NOTSAVED, PARAM_NOTSAVED,
                                              true, "CreatureSnapshot", false);
  // In row 0, group is the index of the first field row and flags the number of fields, so this
  // loop reaches the fields and leaves the object row and the end row alone. Clearing the flag
  // here is what lets "speed" be set in a snapshot.
  for (int i = 0; i < table[0].flags; i++) table[table[0].group + i].flags &= ~PARAM_READONLY;
  return table;
}

// Joins the ids with blanks in table order, so one comparison checks which fields were taken,
// their order and the count in row 0.
std::string fieldIds(const ParamEntry* table) {
  std::string ids;
  for (int i = 0; i < table[0].flags; i++) ids += std::string(i ? " " : "") + table[table[0].group + i].id;
  return ids;
}

// A reference to an instance, as scripts hold it.
ExtValue callNew(ParamObject* prototype) {
  // "new" is called through the Param of an existing instance, so the table must have been built
  // with that row. The returned value holds a reference that keeps the new object alive.
  Param& par = prototype->getParam();
  ExtValue result;
  par.call(par.findId("new"), nullptr, &result);
  return result;
}

}  // namespace

TEST(ParamObject, SnapshotTableHasNewAndSavedValueFields) {
  ParamEntry* table = buildSnapshotTable();
  EXPECT_EQ(table[0].group, 1);
  // "new" plus energy, speed, extra and geno. "name" is dropped by the PARAM_NOTSAVED filter and
  // "kick" because it is a procedure.
  EXPECT_EQ(table[0].flags, 5);
  EXPECT_STREQ(table[0].id, "Creature");
  EXPECT_STREQ(table[0].name, "CreatureSnapshot");
  EXPECT_STREQ(table[0].type, "A living creature");
  EXPECT_STREQ(table[0].help, "Living creature");
  EXPECT_EQ(fieldIds(table), "new energy speed extra geno");
  // The result type uses the id "Creature", which stays the same when the class gets another name.
  EXPECT_STREQ(table[1].type, "p oCreature()");
  EXPECT_STREQ(table[1].name, "create new object");
  EXPECT_NE(table[2].id, creatureTable[2].id);  // a private copy
  // "speed" was in group 1 of the source; with a single group it has to become 0.
  EXPECT_EQ(table[3].group, 0);
  EXPECT_EQ(table[6].id, nullptr);
  // The end row carries the mark that the texts belong to the table.
  EXPECT_EQ(table[6].flags, PARAM_OWNEDTEXTS);
  EXPECT_TRUE(ParamObject::hasOwnedTexts(table));

  // The table has its own texts, so one can be replaced; compare the shared table in the next
  // test.
  ParamObject::setTableText(table, &table[0].type, "Saved state of a creature");
  EXPECT_STREQ(table[0].type, "Saved state of a creature");
  ParamObject::freeTable(table);
}

TEST(ParamObject, SharedCopyKeepsGroupsProceduresAndTexts) {
  Param source(creatureTable);
  // The last argument makes the copy share the texts of its source, so the pointer comparisons
  // below must find the same addresses. Such a table must not outlive the source's texts.
  ParamEntry* table = ParamObject::buildTable(source, false, false, 0, 2, false, 0, 0, false, nullptr, true);
  EXPECT_EQ(table[0].group, 2);
  EXPECT_EQ(table[0].flags, 6);  // no filter: the maximum count does not apply
  EXPECT_EQ(table[0].name, creatureTable[0].name);
  EXPECT_EQ(table[1].id, creatureTable[1].id);
  EXPECT_EQ(fieldIds(table), "energy speed name kick extra geno");
  EXPECT_EQ(table[3].flags, PARAM_USERREADONLY);  // the writable copy
  EXPECT_EQ(table[3].group, 1);
  EXPECT_EQ(table[5].offset, 0);
  // The row for "kick" stays, but its procedure is not carried over.
  EXPECT_EQ(table[5].function.procedure, nullptr);
  EXPECT_FALSE(ParamObject::hasOwnedTexts(table));
  const char* before = table[0].type;
  // Shared texts belong to the source table, so the call leaves the pointer as it was.
  ParamObject::setTableText(table, &table[0].type, "other");
  EXPECT_EQ(table[0].type, before);
  ParamObject::freeTable(table);  // the array only

  // Starts at field 1 and takes at most two fields. The limit works here because the single group
  // and value filters are on.
  ParamEntry* firstTwo = ParamObject::buildTable(source, true, true, 1, 2, false, 0, 0, false, nullptr, false);
  EXPECT_EQ(fieldIds(firstTwo), "speed name");
  EXPECT_EQ(firstTwo[1].flags, PARAM_READONLY);
  ParamObject::freeTable(firstTwo);
}

TEST(ParamObject, InstancesStartEmptyAndNewAppliesDefaults) {
  ParamEntry* table = buildSnapshotTable();
  ParamObject* prototype = ParamObject::createInstance(table);
  ASSERT_NE(prototype, nullptr);
  // There are five fields but four slots: "new" is a procedure and stores nothing.
  EXPECT_EQ(prototype->getSlotCount(), 4);
  Param& plain = prototype->getParam();
  EXPECT_STREQ(plain.getName(), "CreatureSnapshot");
  // Creating an instance does not apply defaults, so energy is 0 although its type text gives 50.
  // "new" does apply them, as the checks on the made object show.
  EXPECT_EQ(plain.getIntById("energy"), 0);
  EXPECT_EQ(plain.getDoubleById("speed"), 0.0);
  EXPECT_TRUE(plain.getExtValueById("extra").isNull());

  ExtValue made = callNew(prototype);
  ASSERT_EQ(made.getType(), TypeObject);
  EXPECT_EQ(made.getObject().getFlags(), ExtObject::FlagRefCounted | ExtObject::FlagBoundObject);
  Param access;
  ParamInterface* fields = made.getObject().getParamInterface(access);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->getIntById("energy"), 50);
  EXPECT_EQ(fields->getDoubleById("speed"), 0.5);
  EXPECT_TRUE(fields->getObjectById("geno").isEmpty());
  EXPECT_EQ(fields->setIntById("energy", 70), PSET_CHANGED);
  EXPECT_EQ(fields->setById("extra", ExtValue("note")), PSET_CHANGED);
  EXPECT_EQ(fields->getExtValueById("extra"), ExtValue("note"));
  EXPECT_EQ(plain.getIntById("energy"), 0);  // the prototype is another object

  // A copy of the instance: made through "new" of the made one, outliving it.
  ParamObject* instance = static_cast<ParamObject*>(static_cast<DestrBase*>(made.getObject().getObject()));
  // The clone takes over the current values, 70 and "note", and no script value refers to it, so
  // it has to be deleted by hand below.
  ParamObject* copy = ParamObject::clone(instance);
  // Calling "new" on a changed instance must give the defaults again, not that instance's values:
  // energy is 50 in the second object, not 70.
  ExtValue second = callNew(instance);
  // This drops the reference that kept the instance alive, so its pointer must not be used from
  // here on.
  made.setNull();
  EXPECT_EQ(copy->getParam().getIntById("energy"), 70);
  EXPECT_EQ(copy->getParam().getExtValueById("extra"), ExtValue("note"));
  ParamInterface* secondFields = second.getObject().getParamInterface(access);
  EXPECT_EQ(secondFields->getIntById("energy"), 50);

  EXPECT_EQ(ParamObject::clone(nullptr), nullptr);
  ParamObject::deleteInstance(copy);
  ParamObject::deleteInstance(prototype);
  // The second object outlives the prototype, but it has to go before the table, which describes
  // the fields of every instance made from it.
  second.setNull();
  ParamObject::freeTable(table);
}

TEST(ParamObject, SkippedFieldsTakeNoSlot) {
  Param source(creatureTable);
  // Here the filter drops the read-only "speed", while procedures are kept because the third
  // argument is false.
  ParamEntry* table = ParamObject::buildTable(source, true, false, 0, -1, true, PARAM_READONLY, PARAM_READONLY,
                                              false, nullptr, false);
  EXPECT_EQ(fieldIds(table), "energy name kick extra geno");
  ParamObject* instance = ParamObject::createInstance(table);
  // The slots are energy 0, name 1, extra 2 and geno 3. Neither the dropped "speed" nor the
  // procedure "kick" leaves a gap.
  ASSERT_EQ(instance->getSlotCount(), 4);
  Param& par = instance->getParam();
  par.setDefaults();
  EXPECT_EQ(par.getStringById("name"), "Bob");
  EXPECT_EQ(par.setStringById("name", "Ann"), PSET_CHANGED);
  EXPECT_EQ(par.getIntById("energy"), 50);
  EXPECT_EQ(par.getStringById("name"), "Ann");
  // Reads the slot directly to show that the field's offset leads to slot 1 and not to a
  // neighbour.
  EXPECT_EQ(instance->getSlot(1), ExtValue("Ann"));
  ParamObject::deleteInstance(instance);
  ParamObject::freeTable(table);
}

TEST(ParamObject, TablesEqualComparesIdsNamesTypesAndOffsets) {
  ParamEntry* a = buildSnapshotTable();
  ParamEntry* b = buildSnapshotTable();
  // The tables have separate copies of their texts, so equality has to come from the contents, not
  // from the pointers.
  EXPECT_TRUE(ParamObject::tablesEqual(a, b));
  // Help texts have no influence on how values are stored, and a difference in them is ignored; a
  // changed type is not.
  ParamObject::setTableText(b, &b[2].help, "other help");
  EXPECT_TRUE(ParamObject::tablesEqual(a, b));
  ParamObject::setTableText(b, &b[2].type, "d 0 10");
  EXPECT_FALSE(ParamObject::tablesEqual(a, b));
  EXPECT_FALSE(ParamObject::tablesEqual(a, nullptr));
  ParamObject::freeTable(a);
  ParamObject::freeTable(b);
}

TEST(ParamObject, CopyValuesStopsAtTheSmallerInstance) {
  Param source(creatureTable);
  // Both filter masks are 0, so nothing is dropped by its flags and "name" stays. The limit of 3
  // leaves energy, speed and name, the same first three slots as in the larger table.
  ParamEntry* three = ParamObject::buildTable(source, true, true, 0, 3, true, 0, 0, false, nullptr, false);
  ParamEntry* five = ParamObject::buildTable(source, true, true, 0, -1, true, 0, 0, false, nullptr, false);
  ParamObject* small = ParamObject::createInstance(three);
  ParamObject* big = ParamObject::createInstance(five);
  ASSERT_EQ(small->getSlotCount(), 3);
  ASSERT_EQ(big->getSlotCount(), 5);
  big->getParam().setDefaults();
  // The destination comes first. Copying goes slot by slot, so it gives sensible values only when
  // the shared leading slots hold the same fields.
  ParamObject::copyValues(small, big);
  EXPECT_EQ(small->getParam().getIntById("energy"), 50);
  EXPECT_EQ(small->getParam().getStringById("name"), "Bob");
  big->getParam().setIntById("energy", 1);
  ParamObject::copyValues(big, small);  // three slots back
  EXPECT_EQ(big->getParam().getIntById("energy"), 50);
  // A null destination is accepted and nothing is copied.
  ParamObject::copyValues(nullptr, big);
  ParamObject::deleteInstance(small);
  ParamObject::deleteInstance(big);
  ParamObject::freeTable(three);
  ParamObject::freeTable(five);
}

TEST(ParamObject, UnusableTablesGiveNoInstance) {
  EXPECT_EQ(ParamObject::createInstance(nullptr), nullptr);
  // With no value field there would be no slot, so no instance is made.
  const ParamEntry proceduresOnly[] = {
      {"G", 1, 1, "Procs", nullptr, 0, nullptr, nullptr, nullptr},
      {"kick", 0, 0, "Kick", "p()", 0, p_kick, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  EXPECT_EQ(ParamObject::createInstance(proceduresOnly), nullptr);
  // Rows that point anywhere but at the slots would make Param write outside the instance.
  const ParamEntry foreign[] = {
      {"G", 1, 1, "Foreign", nullptr, 0, nullptr, nullptr, nullptr},
      {"n", 0, 0, "N", "d", 4000, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // The capture has to exist before the call, since the refusal is reported while the table is
  // being checked.
  LogCapture log;
  EXPECT_EQ(ParamObject::createInstance(foreign), nullptr);
  EXPECT_TRUE(log.has("ParamObject", "createInstance", LOG_ERROR, "Field 'n' of class 'Foreign' does not address"));
}

TEST(ParamObject, ReferencedInstanceIsNotDeleted) {
  ParamEntry* table = buildSnapshotTable();
  ParamObject* prototype = ParamObject::createInstance(table);
  ExtValue made = callNew(prototype);
  ParamObject* instance = static_cast<ParamObject*>(static_cast<DestrBase*>(made.getObject().getObject()));
  LogCapture log;
  // The script value still holds one reference, so the call logs an error and leaves the object in
  // place; the read below shows that it still works.
  ParamObject::deleteInstance(instance);
  EXPECT_TRUE(log.has("ParamObject", "deleteInstance", LOG_ERROR, "still referenced 1 times"));
  Param access;
  EXPECT_EQ(made.getObject().getParamInterface(access)->getIntById("energy"), 50);
  // Giving up the last reference is the proper way to end this object. The prototype has no such
  // reference and is deleted directly.
  made.setNull();
  ParamObject::deleteInstance(prototype);
  ParamObject::freeTable(table);
}

TEST(ParamObject, KeptObjectFieldsComeFromTheirClass) {
  // A run-time class "Kept" registered for lookup, with its prototype serving "new".
  const ParamEntry keptSource[] = {
      {"Kept", 1, 1, "Kept", nullptr, 0, nullptr, nullptr, nullptr},
      {"level", 0, 0, "Level", "d 0 9 3", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param keptParam(keptSource);
  ParamEntry* keptTable = ParamObject::buildTable(keptParam, true, true, 0, -1, true, 0, 0, true, nullptr, false);
  ParamObject* keptPrototype = ParamObject::createInstance(keptTable);
  // It must be a reference: a copy of the list would not be seen by the class lookup.
  auto& registry = ExtValue::getSerializableClasses();
  // The registry stores a plain pointer into the prototype, so the entry must be removed before
  // the prototype is deleted.
  registry.push_back(&keptPrototype->getParam());

  const ParamEntry holderSource[] = {
      {"Holder", 1, 2, "Holder", nullptr, 0, nullptr, nullptr, nullptr},
      {"kept", 0, PARAM_OBJECTSET, "Kept", "oKept", 0, nullptr, nullptr, nullptr},
      {"loose", 0, PARAM_OBJECTSET, "Loose", "oNoSuchClass", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param holderParam(holderSource);
  ParamEntry* holderTable = ParamObject::buildTable(holderParam, true, true, 0, -1, true, 0, 0, false, nullptr, false);
  // The holder gets its "kept" object from the class registered under that name, so registration
  // has to come first. No call to setDefaults is needed for it.
  ParamObject* holder = ParamObject::createInstance(holderTable);
  ExtObject kept = holder->getParam().getObjectById("kept");
  Param access;
  ASSERT_FALSE(kept.isEmpty());
  // 3 is the default of "level", which shows that the object was made through "new" and not left
  // with empty slots.
  EXPECT_EQ(kept.getParamInterface(access)->getIntById("level"), 3);
  EXPECT_TRUE(holder->getParam().getObjectById("loose").isEmpty());
  // Our own reference must go first, so that the kept object does not outlive the holder and,
  // later, its table.
  kept.reset();

  ParamObject::deleteInstance(holder);
  registry.erase(std::find(registry.begin(), registry.end(), &keptPrototype->getParam()));
  ParamObject::deleteInstance(keptPrototype);
  ParamObject::freeTable(holderTable);
  ParamObject::freeTable(keptTable);
}
