// tests/foundation/param/param_test.cpp - tests of Param, property access through one static table: fields, clamping, setters, calls.
#include "foundation/param/param.h"

#include "foundation/value/error_object.h"
#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The table rows below reach these fields by offset. locked starts at 4, not 0, so a refused write
// can be told from a field that was merely cleared. The viaSetter row gives offset 0, which is
// where x lies, so its value has to go through set_viaSetter to land in the right field.
struct Sample {
  int32_t x = 0;
  int32_t free = 0;
  double ratio = 0;
  SString shortText;
  SString longText;
  ExtObject held;
  ExtValue any;
  int32_t viaSetter = 0;
  int32_t locked = 4;
};

// Reports a change without comparing the old and new values. The row's range is applied before
// this runs: setInt with 420 on "d 0 100" arrives here as 100, and the caller gets PSET_CHANGED |
// PSET_LOWERED, the second flag added by Param.
int set_viaSetter(void* object, const ExtValue* value) {
  static_cast<Sample*>(object)->viaSetter = value->getInt();
  return PSET_CHANGED;
}

// Computes the value from x at the time of the read, so nothing is stored: x = 4 reads as 8. It
// serves the read-only "doubled" row here and the viaSetter row of classTable.
void get_doubled(void* object, ExtValue* result) { result->setInt(static_cast<Sample*>(object)->x * 2); }

// The first argument is weighted by ten so that a swapped order changes the answer: sum(1, 2)
// arrives as {2, 1} and gives 1 * 10 + 2 = 12, where the wrong order would give 21. The object
// pointer goes unused, yet a procedure of this three-parameter form is refused without a bound
// object.
void p_sum(void*, ExtValue* arguments, ExtValue* result) {
  // arguments[0] is the last argument
  result->setInt(arguments[1].getInt() * 10 + arguments[0].getInt());
}

// The first row is the header: 2 groups, 12 properties, and the class name used when the Param is
// given no other. Property indices start after the group rows, so x is 0 and locked is 11; the
// second column is the group. Adding or removing a row means correcting these counts, and the null
// row ends the table. In "d 0 10 5" the numbers are minimum, maximum and default; in "s 0 3" the 3
// is the longest length.
const ParamEntry sampleTable[] = {
    {"Main", 2, 12, "Sample", "A sample class", 0, nullptr, nullptr, nullptr},
    {"Extra", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "x", "d 0 10 5", offsetof(Sample, x), nullptr, nullptr, nullptr},
    {"free", 1, 0, "Free", "d 5 1", offsetof(Sample, free), nullptr, nullptr, nullptr},
    {"ratio", 0, 0, "ratio", "f -1 1 0.5", offsetof(Sample, ratio), nullptr, nullptr, nullptr},
    {"shortText", 1, 0, "shortText", "s 0 3", offsetof(Sample, shortText), nullptr, nullptr, nullptr},
    {"longText", 0, 0, "longText", "s 1", offsetof(Sample, longText), nullptr, nullptr, nullptr},
    {"held", 0, 0, "held", "o", offsetof(Sample, held), nullptr, nullptr, nullptr},
    {"any", 0, 0, "any", "x", offsetof(Sample, any), nullptr, nullptr, nullptr},
    {"viaSetter", 0, 0, "viaSetter", "d 0 100", 0, nullptr, set_viaSetter, nullptr},
    {"doubled", 0, PARAM_READONLY, "doubled", "d", 0, get_doubled, nullptr, nullptr},
    {"sum", 0, 0, "sum", "p d(d a,d b)", 0, p_sum, nullptr, nullptr},
    {"broken", 0, 0, "broken", "p()", 0, nullptr, nullptr, nullptr},
    {"locked", 0, PARAM_READONLY, "locked", "d", offsetof(Sample, locked), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// googletest builds a new fixture for each test, so writes to sample do not carry over. The name
// "Obj" takes the place of the table's "Sample" in the messages the tests look for.
class SampleParam : public ::testing::Test {
 protected:
  Sample sample;
  Param param{sampleTable, &sample, "Obj"};
  int index(const char* id) { return param.findId(id); }
};

TEST_F(SampleParam, TableShape) {
  EXPECT_EQ(param.getPropCount(), 12);
  EXPECT_EQ(param.getGroupCount(), 2);
  EXPECT_STREQ(param.getGroupName(1), "Extra");
  EXPECT_EQ(param.getGroupName(2), nullptr);
  EXPECT_STREQ(param.getDescription(), "A sample class");
  EXPECT_STREQ(Param(sampleTable).getName(), "Sample");
  // Members are counted within their group in table order. free and shortText are the two rows of
  // group 1, so asking for a third gives -9999, the answer for no such member.
  EXPECT_EQ(param.getGroupMember(1, 0), index("free"));
  EXPECT_EQ(param.getGroupMember(1, 1), index("shortText"));
  EXPECT_EQ(param.getGroupMember(1, 2), -9999);
  EXPECT_EQ(ErrorObject::getStaticParam().getGroupMember(0, 2), 2);
  EXPECT_EQ(ErrorObject::getStaticParam().getGroupMember(0, 5), -9999);
}

TEST_F(SampleParam, IntClampsStoresAndReports) {
  LogCapture log;
  int x = index("x");
  // The result is a set of flags: 15 is above the maximum of 10 and so is lowered, and the stored
  // 0 becomes 10, so it also counts as changed.
  EXPECT_EQ(param.setInt(x, 15), PSET_LOWERED | PSET_CHANGED);
  EXPECT_EQ(sample.x, 10);
  EXPECT_NE(log.text().find("[WARN] Param.set: Setting Obj.x = '15' exceeded allowed range (too big). Adjusted to '10'."),
            std::string::npos)
      << log.text();
  EXPECT_EQ(param.setInt(x, -3), PSET_RAISED | PSET_CHANGED);
  EXPECT_EQ(sample.x, 0);
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "(too small). Adjusted to '0'."));
  EXPECT_EQ(param.setInt(x, 7), PSET_CHANGED);
  // Setting the value already held gives 0: no change and no warning.
  EXPECT_EQ(param.setInt(x, 7), 0);
  EXPECT_EQ(param.setInt(index("free"), -100), PSET_CHANGED);  // min > max: no limits
  EXPECT_EQ(sample.free, -100);
  // The two clamped sets are the only ones that logged; -100 went into a field without limits in
  // silence.
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(SampleParam, DefaultsAlwaysCountAsChanges) {
  int x = index("x");
  // x starts at its own default, the case where an ordinary set reports nothing. The same setInt
  // gives 0 before and after the defaults are applied, so applying them must leave no trace in how
  // later sets compare values.
  sample.x = 5;
  EXPECT_EQ(param.setInt(x, 5), 0);
  param.setDefault(x);
  EXPECT_EQ(sample.x, 5);
  param.setDefaults();
  // 0.5 is the third number of "f -1 1 0.5".
  EXPECT_EQ(sample.ratio, 0.5);
  EXPECT_EQ(sample.free, 5);  // no default: the first number
  EXPECT_EQ(sample.any.getType(), TypeNull);
  EXPECT_EQ(param.setInt(x, 5), 0);  // flag restored afterwards
}

TEST_F(SampleParam, DoubleNanAlwaysChanges) {
  int ratio = index("ratio");
  // NaN compares unequal to itself, so a second NaN still counts as a change. It also fails both
  // range comparisons, so neither PSET_RAISED nor PSET_LOWERED is set. With an ordinary number
  // such as 0.25 the repeated set gives 0 again.
  EXPECT_EQ(param.setDouble(ratio, std::nan("")), PSET_CHANGED);
  EXPECT_EQ(param.setDouble(ratio, std::nan("")), PSET_CHANGED);
  EXPECT_EQ(param.setDouble(ratio, 0.25), PSET_CHANGED);
  EXPECT_EQ(param.setDouble(ratio, 0.25), 0);
  LogCapture log;
  EXPECT_EQ(param.setDouble(ratio, 2.0), PSET_LOWERED | PSET_CHANGED);
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "Setting Obj.ratio = '2.0' exceeded allowed range (too big). Adjusted to '1.0'."));
}

TEST_F(SampleParam, StringTruncates) {
  LogCapture log;
  // A string over its length limit is cut and reported with the same flag as a number over its
  // maximum.
  EXPECT_EQ(param.setString(index("shortText"), "abcdef"), PSET_LOWERED | PSET_CHANGED);
  EXPECT_EQ(sample.shortText, "abc");
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN,
                      "Setting Obj.shortText = \"abcdef\" exceeded allowed range (too long). "
                      "Truncated to \"abc\"."))
      << log.text();
  // The comparison is with the stored, already cut text, so "abc" is no change.
  EXPECT_EQ(param.setString(index("shortText"), "abc"), 0);
  std::string many(100, 'z');
  // "s 1" names no greatest length, so all 100 characters are kept.
  EXPECT_EQ(param.setString(index("longText"), many.c_str()), PSET_CHANGED);
  EXPECT_EQ(sample.longText.len(), 100);
}

TEST_F(SampleParam, ReadOnlyAndSetters) {
  EXPECT_EQ(param.setInt(index("locked"), 1), PSET_READONLY);
  EXPECT_EQ(sample.locked, 4);
  EXPECT_EQ(param.setInt(index("viaSetter"), 42), PSET_CHANGED);
  EXPECT_EQ(sample.viaSetter, 42);
  LogCapture log;
  // The clamp comes before the setter call, so set_viaSetter needs no range check of its own.
  EXPECT_EQ(param.setInt(index("viaSetter"), 420), PSET_CHANGED | PSET_LOWERED);
  EXPECT_EQ(sample.viaSetter, 100);
  sample.x = 4;
  EXPECT_EQ(param.getInt(index("doubled")), 8);
  // Reading a number as a string goes through the getter too, then formats its result.
  EXPECT_EQ(param.getString(index("doubled")), "8");
}

TEST_F(SampleParam, ObjectsAndValues) {
  ExtValue e;
  e.setError("m");
  // A borrowed pointer: it adds no reference of its own and is good while e holds the error. The
  // counts below depend on this: e alone is 1, e and sample.held together are 2.
  ErrorObject* error = static_cast<ErrorObject*>(e.getObjectTarget("Error", false));
  EXPECT_EQ(param.setObject(index("held"), e.asObject()), PSET_CHANGED);
  EXPECT_EQ(error->getRefCount(), 2);
  EXPECT_EQ(param.getObject(index("held")), e.asObject());
  // Storing an empty ExtObject releases the one held before, which brings the count back to 1.
  EXPECT_EQ(param.setObject(index("held"), ExtObject()), PSET_CHANGED);
  EXPECT_EQ(error->getRefCount(), 1);
  EXPECT_EQ(param.setExtValue(index("any"), ExtValue("v")), PSET_CHANGED);
  EXPECT_EQ(param.getExtValue(index("any")), ExtValue("v"));
}

TEST_F(SampleParam, Calls) {
  LogCapture log;
  ExtValue arguments[2] = {ExtValue(2), ExtValue(1)};  // sum(1, 2)
  ExtValue result;
  param.call(index("sum"), arguments, &result);
  EXPECT_EQ(result, ExtValue(12));
  param.call(index("x"), arguments, &result);
  EXPECT_TRUE(result.isInvalid());
  EXPECT_TRUE(log.has("SimpleAbstractParam", "call", LOG_ERROR, "Obj.x is not a function"));
  // The previous failure left result invalid, so it is reset; otherwise the next check would pass
  // even if the call wrote nothing.
  result.setNull();
  param.call(index("broken"), arguments, &result);
  EXPECT_TRUE(result.isInvalid());
  EXPECT_TRUE(log.has("SimpleAbstractParam", "call", LOG_ERROR, "Internal error - undefined function pointer for "));
}

TEST_F(SampleParam, IndexesOutsideTheTableAreRefused) {
  LogCapture log;
  // Valid indices are 0 to 11, so -1 and 12 lie just outside on either side, and 1000 is far
  // beyond. Reads give a neutral value (null, 0 or empty text), sets give PSET_NOPROPERTY, and
  // call marks its result invalid.
  for (int i : {-1, 12, 1000}) {
    EXPECT_EQ(param.getId(i), nullptr);
    EXPECT_EQ(param.getInt(i), 0);
    EXPECT_EQ(param.getString(i), "");
    EXPECT_TRUE(param.getExtValue(i).isInvalid());
    EXPECT_EQ(param.setInt(i, 1), PSET_NOPROPERTY);
    EXPECT_EQ(param.set(i, ExtValue(1)), PSET_NOPROPERTY);
    ExtValue result;
    param.call(i, nullptr, &result);
    EXPECT_TRUE(result.isInvalid());
    EXPECT_EQ(param.getType(i), nullptr);
  }
  EXPECT_TRUE(log.has("SimpleAbstractParam", "getInt", LOG_ERROR, "Property index 12 out of range for 'Obj' (12 properties)"));
  EXPECT_TRUE(log.has("SimpleAbstractParam", "call", LOG_ERROR, "Property index -1 out of range"));
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "Property index 1000 out of range"));
}

// Each public entry checks the index itself and logs it once, under its own
// class and method, however many layers the access passes on the way.
TEST_F(SampleParam, EachEntryLogsABadIndexOnce) {
  // One public entry with the class and method its log message must carry. The lambdas capture
  // nothing, so they convert to plain function pointers. The text forms setIntFromText and
  // setDoubleFromText are expected to log as setInt and setDouble.
  struct Entry {
    const char* what;
    void (*run)(Param& param, int i);
    const char* className;
    const char* method;
  };
  const Entry entries[] = {
      {"getType", [](Param& p, int i) { p.getType(i); }, "SimpleAbstractParam", "getType"},
      {"getInt", [](Param& p, int i) { p.getInt(i); }, "SimpleAbstractParam", "getInt"},
      {"getDouble", [](Param& p, int i) { p.getDouble(i); }, "SimpleAbstractParam", "getDouble"},
      {"getString", [](Param& p, int i) { p.getString(i); }, "SimpleAbstractParam", "getString"},
      {"getObject", [](Param& p, int i) { p.getObject(i); }, "SimpleAbstractParam", "getObject"},
      {"getExtValue", [](Param& p, int i) { p.getExtValue(i); }, "SimpleAbstractParam", "getExtValue"},
      {"setInt", [](Param& p, int i) { p.setInt(i, 1); }, "SimpleAbstractParam", "setInt"},
      {"setDouble", [](Param& p, int i) { p.setDouble(i, 1); }, "SimpleAbstractParam", "setDouble"},
      {"setString", [](Param& p, int i) { p.setString(i, "a"); }, "SimpleAbstractParam", "setString"},
      {"setObject", [](Param& p, int i) { p.setObject(i, ExtObject()); }, "SimpleAbstractParam", "setObject"},
      {"setExtValue", [](Param& p, int i) { p.setExtValue(i, ExtValue(1)); }, "SimpleAbstractParam", "setExtValue"},
      {"setIntFromText", [](Param& p, int i) { p.setIntFromText(i, "3"); }, "SimpleAbstractParam", "setInt"},
      {"setDoubleFromText", [](Param& p, int i) { p.setDoubleFromText(i, "3"); }, "SimpleAbstractParam",
       "setDouble"},
      {"get(out)", [](Param& p, int i) { ExtValue out; p.get(i, out); }, "ParamInterface", "get"},
      {"get", [](Param& p, int i) { p.get(i); }, "ParamInterface", "get"},
      {"set(value)", [](Param& p, int i) { p.set(i, ExtValue(1)); }, "ParamInterface", "set"},
      {"set(text)", [](Param& p, int i) { p.set(i, SString("1")); }, "ParamInterface", "set"},
      {"call", [](Param& p, int i) { ExtValue r; p.call(i, nullptr, &r); }, "SimpleAbstractParam", "call"},
  };
  for (const Entry& entry : entries) {
    for (int i : {-1, 12}) {
      // A new capture for each call, so the count below starts from zero and covers one access.
      LogCapture log;
      entry.run(param, i);
      std::string expected = "Property index " + std::to_string(i) + " out of range for 'Obj' (12 properties)";
      // Exactly one entry is required: none would mean an unreported bad index, two that an inner
      // layer checked it again.
      ASSERT_EQ(log.entries().size(), 1u) << entry.what << " " << i << ":\n" << log.text();
      EXPECT_TRUE(log.has(entry.className, entry.method, LOG_ERROR, expected.c_str()))
          << entry.what << " " << i << ":\n" << log.text();
    }
  }
  // x is row 0, so a refused set that slipped through to the first row would show here.
  EXPECT_EQ(sample.x, 0);
}

// A subclass changes a field's access by overriding the unchecked forms; get,
// set and the typed accessors must all reach them.
class ShiftedParam : public Param {
 public:
  using Param::Param;
  // Counts of calls into the value overrides. The test compares them with the number of accesses
  // made, which catches both an access that goes round an override and one that reaches it twice.
  int reads = 0;
  int writes = 0;

 protected:
  // "locked" is shown as an untyped field.
  const char* getTypeUnchecked(int i) override {
    // The row itself says "d". Answering "x" here makes get and set choose the ExtValue forms
    // below for this field instead of the int ones, so the choice must rest on this method and not
    // on the row's own text.
    return strcmp(getEntry(i)->id, "locked") == 0 ? "x" : Param::getTypeUnchecked(i);
  }
  int32_t getIntUnchecked(int i) override {
    reads++;
    // Each override shifts the value in its own way, so the result shows which form an access went
    // through: a stored 3 reads as 103 here, and 0.25 reads as 0.5 in the double form.
    return Param::getIntUnchecked(i) + 100;
  }
  double getDoubleUnchecked(int i) override {
    reads++;
    return Param::getDoubleUnchecked(i) * 2;
  }
  SString getStringUnchecked(int i) override {
    reads++;
    return SString("<") + Param::getStringUnchecked(i) + ">";
  }
  ExtValue getExtValueUnchecked(int) override {
    reads++;
    return ExtValue(SString("untyped"));
  }
  int setIntUnchecked(int i, int32_t value) override {
    writes++;
    // The shift is made on the way in, so set with 5 stores 4, and the base form's result flags
    // are passed back unchanged.
    return Param::setIntUnchecked(i, value - 1);
  }
  int setDoubleUnchecked(int i, double value) override {
    writes++;
    // The range of ratio is -1 to 1, so a negated value stays inside it and no clamp flag joins
    // the result.
    return Param::setDoubleUnchecked(i, -value);
  }
  int setStringUnchecked(int i, const SString& value) override {
    writes++;
    return Param::setStringUnchecked(i, value.substr(1));
  }
  // Refuses without storing, and its result must reach the caller of set as it is.
  int setExtValueUnchecked(int, const ExtValue&) override {
    writes++;
    return PSET_READONLY;
  }
};

TEST(ParamOverrides, GetAndSetReachTheSubclassForms) {
  Sample sample;
  sample.x = 3;
  sample.ratio = 0.25;
  sample.longText = "ab";
  ShiftedParam param(sampleTable, &sample, "Obj");
  int x = param.findId("x"), ratio = param.findId("ratio"), text = param.findId("longText");
  int locked = param.findId("locked");

  EXPECT_EQ(param.get(x), ExtValue(103));
  EXPECT_EQ(param.getInt(x), 103);
  EXPECT_EQ(param.get(ratio), ExtValue(0.5));
  EXPECT_EQ(param.getDouble(ratio), 0.5);
  EXPECT_EQ(param.get(text), ExtValue(SString("<ab>")));
  EXPECT_EQ(param.getText(text), "<ab>");
  EXPECT_STREQ(param.getType(locked), "x");
  EXPECT_EQ(param.get(locked), ExtValue(SString("untyped")));
  // Seven reads for the seven value accesses above; getType is not counted.
  EXPECT_EQ(param.reads, 7);

  EXPECT_EQ(param.set(x, ExtValue(5)), PSET_CHANGED);
  EXPECT_EQ(sample.x, 4);
  EXPECT_EQ(param.set(x, SString("8")), PSET_CHANGED);
  EXPECT_EQ(sample.x, 7);
  EXPECT_EQ(param.setInt(x, 9), PSET_CHANGED);
  EXPECT_EQ(sample.x, 8);
  // Text that cannot be read as an int makes set fall back to the default in "d 0 10 5" and add
  // PSET_PARSEFAILED. PSET_CHANGED is there because the stored 8 becomes 4.
  EXPECT_EQ(param.set(x, ExtValue(SString("nonsense"))), PSET_CHANGED | PSET_PARSEFAILED);
  EXPECT_EQ(sample.x, 4);  // the default 5, through the override
  EXPECT_EQ(param.set(ratio, ExtValue(0.5)), PSET_CHANGED);
  EXPECT_EQ(sample.ratio, -0.5);
  EXPECT_EQ(param.set(ratio, SString("0.75")), PSET_CHANGED);
  EXPECT_EQ(sample.ratio, -0.75);
  EXPECT_EQ(param.set(text, ExtValue(SString("xyz"))), PSET_CHANGED);
  EXPECT_EQ(sample.longText, "yz");
  // The row is flagged read-only as well, so this result alone does not show that the override
  // ran. The final count does, since it includes both of these sets.
  EXPECT_EQ(param.set(locked, ExtValue(1)), PSET_READONLY);
  EXPECT_EQ(param.set(locked, SString("1")), PSET_READONLY);
  EXPECT_EQ(sample.locked, 4);
  EXPECT_EQ(param.writes, 9);
}

TEST_F(SampleParam, IsEqualComparesAnotherObject) {
  Sample other = sample;
  // Compares the field in the bound object with the same field in the object passed in.
  EXPECT_TRUE(param.isEqual(index("x"), &other));
  other.x = 3;
  EXPECT_FALSE(param.isEqual(index("x"), &other));
  // Both sides hold NaN, which is not equal to itself, so the fields differ. held is empty on both
  // sides and counts as equal.
  sample.ratio = other.ratio = std::nan("");
  EXPECT_FALSE(param.isEqual(index("ratio"), &other));
  EXPECT_TRUE(param.isEqual(index("held"), &other));
  // The comparison must leave the Param bound to its own object.
  EXPECT_EQ(param.getSelected(), &sample);
}

// An object field kept in place and told to "assign" the new value.
struct Keeper : DestrBase {
  int assigned = 0;
};
// Ignores the value and counts the call, which is all the test needs to see that the set was
// handed on.
void p_assign(void* object, ExtValue*, ExtValue*) { static_cast<Keeper*>(object)->assigned++; }
const ParamEntry keeperTable[] = {
    {"Keeper", 1, 1, "Keeper", nullptr, 0, nullptr, nullptr, nullptr},
    {"assign", 0, 0, "assign", "p(x)", 0, p_assign, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Bound to no object; Keeper objects are given its address as their description, so it has to
// outlive them.
Param keeperParam(keeperTable);

struct Owner {
  ExtObject kept;
};
// PARAM_OBJECTSET turns a set of "kept" into a call of the held object's assign(), which is looked
// up by that name in the object's own table.
const ParamEntry ownerTable[] = {
    {"Owner", 1, 1, "Owner", nullptr, 0, nullptr, nullptr, nullptr},
    {"kept", 0, PARAM_OBJECTSET, "kept", "oKeeper", offsetof(Owner, kept), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST(ParamObjectSet, AssignsIntoTheHeldObject) {
  LogCapture log;
  Owner owner;
  Param param(ownerTable, &owner);
  ExtValue e;
  e.setError("x");
  // kept is still empty, so there is no assign() to find. The result is PSET_CHANGED here as well
  // as in the working case below, so the log entry is what tells them apart.
  EXPECT_EQ(param.setObject(0, e.asObject()), PSET_CHANGED);
  EXPECT_TRUE(log.has("SimpleAbstractParam", "setObject", LOG_ERROR, "Owner.kept is PARAM_OBJECTSET but no 'assign()' in Empty"));
  Keeper* keeper = new Keeper;
  owner.kept = ExtObject::refCounted(keeper, &keeperParam);
  EXPECT_EQ(param.setObject(0, e.asObject()), PSET_CHANGED);
  EXPECT_EQ(keeper->assigned, 1);
  // Still the same Keeper: the set went into it rather than replacing it.
  EXPECT_EQ(owner.kept.getObject(), keeper);
}

}  // namespace

TEST_F(SampleParam, TypedAccessToAFieldOfAnotherTypeIsRefused) {
  // Writing an ExtValue over an int, or an int over a procedure row, would
  // overwrite memory laid out for something else.
  LogCapture log;
  sample.x = 3;
  // The index is valid, so the refusal is 0 and not PSET_NOPROPERTY.
  EXPECT_EQ(param.setExtValue(index("x"), ExtValue(SString("long text"))), 0);
  EXPECT_EQ(param.setInt(index("sum"), 7), 0);
  EXPECT_EQ(param.setString(index("ratio"), SString("q")), 0);
  EXPECT_EQ(param.getExtValue(index("x")).getType(), TypeNull);
  EXPECT_EQ(sample.x, 3);
  // One error for each of the four mismatched accesses, the read included.
  EXPECT_EQ(log.getErrorCount(), 4);
  EXPECT_TRUE(log.has("SimpleAbstractParam", "setExtValue", LOG_ERROR, "is of type 'd', not 'x'"));
}

namespace {

// A class procedure: it takes no object pointer, and this two-parameter form is what lets it run
// on a Param without an object.
void p_make(ExtValue* arguments, ExtValue* result) { result->setInt(arguments[0].getInt() + 1); }

// One group and five properties. viaSetter has a getter that does not read back what its setter
// stores: it gives twice x.
const ParamEntry classTable[] = {
    {"Main", 1, 5, "Cls", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "x", "d", offsetof(Sample, x), nullptr, nullptr, nullptr},
    {"viaSetter", 0, 0, "viaSetter", "d", 0, get_doubled, set_viaSetter, nullptr},
    {"any", 0, 0, "any", "x", offsetof(Sample, any), nullptr, nullptr, nullptr},
    {"sum", 0, 0, "sum", "p d(d a,d b)", 0, p_sum, nullptr, nullptr},
    {"make", 0, 0, "make", "p d(d)", 0, p_make, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

}  // namespace

// A class description (a table without an object): only class procedures run;
// every other member logs that it needs an object and gives null or sets nothing.
TEST(ParamWithoutObject, OnlyClassProceduresRun) {
  Param description(classTable);
  ExtValue arguments[2] = {ExtValue(4), ExtValue(3)};
  // Starts at 7 so that the 5 (4 + 1) can only come from the call.
  ExtValue result(7);
  description.call(description.findId("make"), arguments, &result);
  EXPECT_EQ(result, ExtValue(5));

  struct Access {
    const char* id;
    const char* method;
    int (*use)(Param&, int);  // returns a set result, or 0 for reads
  };
  const Access accesses[] = {
      {"x", "getInt", [](Param& p, int i) { return (int)p.getInt(i); }},
      {"x", "setInt", [](Param& p, int i) { return p.setInt(i, 3); }},
      {"viaSetter", "getInt", [](Param& p, int i) { return (int)p.getInt(i); }},
      {"viaSetter", "setInt", [](Param& p, int i) { return p.setInt(i, 3); }},
      {"any", "getExtValue", [](Param& p, int i) { return p.getExtValue(i).getType() == TypeNull ? 0 : 1; }},
      {"any", "setExtValue", [](Param& p, int i) { return p.setExtValue(i, ExtValue(1)); }},
      {"sum", "call", [](Param& p, int i) {
         // out starts as 9, so the 0 returned for a null result shows that the refused call
         // cleared it rather than left it alone.
         ExtValue args[2] = {ExtValue(1), ExtValue(2)}, out(9);
         p.call(i, args, &out);
         return out.getType() == TypeNull ? 0 : 1;
       }},
  };
  for (const Access& a : accesses) {
    LogCapture log;
    EXPECT_EQ(a.use(description, description.findId(a.id)), 0) << a.id << " " << a.method;
    EXPECT_TRUE(log.has("SimpleAbstractParam", a.method, LOG_ERROR,
                        (std::string("'Cls.") + a.id + "' needs an object").c_str()))
        << a.id << " " << a.method << "\n" << log.text();
  }
  // Bound to an object, the same members work.
  Sample sample;
  // Binding an object changes neither the table nor the indices, so the same Param can serve as a
  // description first and an accessor later.
  description.select(&sample);
  EXPECT_EQ(description.setInt(description.findId("x"), 3), PSET_CHANGED);
  EXPECT_EQ(description.getInt(description.findId("viaSetter")), 6);
  description.call(description.findId("sum"), arguments, &result);
  // The arguments are still {4, 3}, last one first: 3 * 10 + 4 = 34.
  EXPECT_EQ(result, ExtValue(34));
}

// Member caches trust a Param's stamp as long as it lasts: a table set again
// (its rows rebuilt in place) must renew it, a rebinding to another object
// must not, and no two Params, a copy included, may share one.
TEST(ParamLayoutStamp, IsRenewedWhenTheTableIsSetAgain) {
  Sample first, second;
  Param param(sampleTable, &first);
  uint64_t stamp = param.getLayoutStamp();
  EXPECT_NE(stamp, 0u);
  EXPECT_EQ(param.getLayoutStamp(), stamp);
  param.select(&second);
  // setup with the table already in use counts as a rebinding and keeps the stamp, unlike
  // setParamTable below, which renews it even for the same pointer.
  param.setup(sampleTable, &second);
  EXPECT_EQ(param.getLayoutStamp(), stamp) << "same table, another object";
  EXPECT_EQ(param.fieldTarget(), &second) << "the fields' storage follows the target";
  Param copy(param);
  EXPECT_EQ(copy.getSelected(), &second) << "a copy reads the same object";
  EXPECT_EQ(copy.getInt(copy.findId("x")), param.getInt(param.findId("x")));
  Param other(sampleTable, &first);
  EXPECT_NE(copy.getLayoutStamp(), stamp);
  EXPECT_NE(other.getLayoutStamp(), stamp);
  EXPECT_NE(other.getLayoutStamp(), copy.getLayoutStamp());
  // Assignment takes over the table and object but not the stamp.
  copy = param;
  EXPECT_NE(copy.getLayoutStamp(), stamp) << "assigned";
  param.setParamTable(sampleTable);
  EXPECT_NE(param.getLayoutStamp(), stamp) << "table set again";
  stamp = param.getLayoutStamp();
  param.setup(nullptr, nullptr);
  EXPECT_NE(param.getLayoutStamp(), stamp) << "another table";
}

// A getter of each kind of value behind fields of each type: the direct read
// gives what get gives, warnings included; plain fields and procedures are left to get.
ExtValue getterValue;
// Hands out whatever the test last put in getterValue, so one function can feed every kind of
// value to each field type.
void get_value(void*, ExtValue* result) { *result = getterValue; }
constexpr ParamEntry getterTable[] = {
    {"Getters", 1, 7, "Getters", nullptr, 0, nullptr, nullptr, nullptr},
    {"d", 0, 0, "d", "d", 0, get_value, nullptr, nullptr},
    {"f", 0, 0, "f", "f", 0, get_value, nullptr, nullptr},
    {"s", 0, 0, "s", "s", 0, get_value, nullptr, nullptr},
    {"o", 0, 0, "o", "o", 0, get_value, nullptr, nullptr},
    {"x", 0, 0, "x", "x", 0, get_value, nullptr, nullptr},
    {"plain", 0, 0, "plain", "d", offsetof(Sample, x), nullptr, nullptr, nullptr},
    {"proc", 0, 0, "proc", "p", 0, p_sum, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Checks at compile time that the header's 7 matches the rows, which is why the table is
// constexpr.
static_assert(paramFieldCountMatches(getterTable));

TEST(ParamGetThroughGetter, GivesWhatGetGives) {
  Sample sample;
  Param param(getterTable, &sample);
  // "7x" is text that is not wholly a number; the null, invalid and object values cover kinds that
  // do not fit the number fields.
  const ExtValue values[] = {ExtValue(3), ExtValue(2.5), ExtValue(SString("7x")), ExtValue(), ExtValue::invalid(),
                             ExtValue(ExtObject(0, nullptr, &param))};
  for (const ExtValue& value : values) {
    getterValue = value;
    for (const char* id : {"d", "f", "s", "o", "x"}) {
      std::string expectedLog, directLog;
      ExtValue expected, direct;
      {
        LogCapture log;
        param.get(param.findId(id), expected);
        expectedLog = log.text();
      }
      {
        LogCapture log;
        ASSERT_TRUE(param.getThroughGetter(param.findId(id), direct)) << id;
        directLog = log.text();
      }
      // Type and text are compared separately, because the int 3 and the string "3" have the same
      // text.
      EXPECT_EQ(direct.getType(), expected.getType()) << id << " " << value.getString().c_str();
      EXPECT_STREQ(direct.getString().c_str(), expected.getString().c_str()) << id;
      EXPECT_EQ(directLog, expectedLog) << id;
    }
  }
  // After the loop getterValue still holds the object that refers to the local param, so it is
  // cleared before param goes away.
  getterValue = ExtValue();
  ExtValue untouched(5);
  // A refusal returns false and must not write to its output, which keeps its 5 through all four
  // cases.
  EXPECT_FALSE(param.getThroughGetter(param.findId("plain"), untouched));
  EXPECT_FALSE(param.getThroughGetter(param.findId("proc"), untouched));
  EXPECT_FALSE(param.getThroughGetter(99, untouched));
  param.select(nullptr);
  EXPECT_FALSE(param.getThroughGetter(param.findId("d"), untouched)) << "no object: get logs it";
  EXPECT_EQ(untouched, ExtValue(5));
}
