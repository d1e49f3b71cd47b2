// tests/script/classes/interface_object_test.cpp - tests of ParamVMObj, the script class Interface: the property table of any object, seen from scripts.
#include "script/classes/interface_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "tests/script/compiled_script.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// The tests reach a small C++ struct through a property table, wrap it in an Interface object and
// query that wrapper as a script would. The fixture builds the struct, its Param and the wrapper
// afresh for each test, so a write through the wrapper can be checked directly in the struct.
// Calls on an instance go through the wrapper, while factory calls such as makeFrom and
// makeReadonly go to the class object, which has no target of its own. Later tests cover locked
// targets, reference counting and compiled scripts.
struct Sample {
  int32_t count = 3;
  double ratio = 0.5;
  SString label = "x";
};

// Arguments arrive last first: a[1] is the declared a and a[0] is b. Weighting one by ten exposes
// a swap, since combine(2, 1) gives 2 * 10 + 1 = 21 and the reverse order would give 12.
void p_combine(void*, ExtValue* a, ExtValue* result) { result->setInt(a[1].getInt() * 10 + a[0].getInt()); }
void p_answer(void*, ExtValue*, ExtValue* result) { result->setInt(42); }

// Two group rows come first, then five properties numbered from 0: count, ratio, label, combine,
// answer. The tests use these numbers directly, so inserting or moving a row changes their
// expected values, and the 2 and 5 in the first row must match the rows below it.
const ParamEntry sampleTable[] = {
    {"main", 2, 5, "X", nullptr, 0, nullptr, nullptr, nullptr},
    {"extra", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"count", 0, 0, "Count", "d 0 10 5", offsetof(Sample, count), nullptr, nullptr, "how many"},
    {"ratio", 1, 0, "Ratio", "f", offsetof(Sample, ratio), nullptr, nullptr, nullptr},
    {"label", 1, 0, "Label", "s 1 40 abc", offsetof(Sample, label), nullptr, nullptr, nullptr},
    {"combine", 1, 0, "Combine", "p d(d a,d b)", 0, p_combine, nullptr, nullptr},
    {"answer", 0, PARAM_READONLY, "Answer", "p d()", 0, p_answer, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// Member order matters here: sampleParam takes the address of sample, and iface wraps both, so
// each must be declared after what it uses. Both are passed uncounted, so the fixture alone owns
// them.
class InterfaceTest : public ScriptValuesTest {
 protected:
  ExtValue interfaceOf(const ExtObject& target) { return ExtValue(ParamVMObj::makeObject(target)); }
  ExtValue ask(const char* id, std::vector<ExtValue> arguments = {}) { return member(iface, id, arguments); }

  Sample sample;
  Param sampleParam{sampleTable, &sample};
  ExtValue iface = interfaceOf(ExtObject::uncounted(&sample, &sampleParam));
  // This is a reference to the class object itself and not a copy made for the test.
  Param& classParam = ParamVMObj::getClassObject().self;
};

TEST_F(InterfaceTest, DescribesFields) {
  EXPECT_EQ(ask("name"), ExtValue("X"));
  EXPECT_EQ(ask("size"), ExtValue(5));
  EXPECT_EQ(ask("groups"), ExtValue(2));
  // A fractional index is cut to an integer, not rounded: 1.9 becomes 1, which is ratio.
  EXPECT_EQ(ask("getId", {ExtValue(1.9)}), ExtValue("ratio"));
  EXPECT_EQ(ask("getName", {ExtValue("label")}), ExtValue("Label"));
  EXPECT_EQ(ask("getGroup", {ExtValue("label")}), ExtValue(1));
  EXPECT_EQ(ask("getGroupName", {ExtValue(1)}), ExtValue("extra"));
  // A group number past the end gives an empty string, whereas a failed search below gives -1.
  EXPECT_EQ(ask("getGroupName", {ExtValue(7)}), ExtValue(""));
  EXPECT_EQ(ask("getType", {ExtValue(0)}), ExtValue("d 0 10 5"));
  EXPECT_EQ(ask("getFlags", {ExtValue("answer")}), ExtValue(PARAM_READONLY));
  EXPECT_EQ(ask("getHelp", {ExtValue("count")}), ExtValue("how many"));
  EXPECT_EQ(ask("findId", {ExtValue("combine")}), ExtValue(3));
  EXPECT_EQ(ask("findId", {ExtValue("nosuch")}), ExtValue(-1));
  EXPECT_EQ(ask("findGroupId", {ExtValue("extra")}), ExtValue(1));
  // The group may be given by name or by number. The result is the index in the whole table, so
  // label gives 2 although it is the second member of its group.
  EXPECT_EQ(ask("findIdInGroup", {ExtValue("label"), ExtValue("extra")}), ExtValue(2));
  EXPECT_EQ(ask("findIdInGroup", {ExtValue("label"), ExtValue(0)}), ExtValue(-1));
  EXPECT_EQ(ask("findIdInGroup", {ExtValue("label"), ExtValue("nosuch")}), ExtValue(-1));
}

// Limits and defaults are read out of the type string: "d 0 10 5" yields minimum 0, maximum 10 and
// default 5. A type without them, or a function, yields null rather than zero.
TEST_F(InterfaceTest, LimitsFromTypeStrings) {
  struct Case {
    const char* field;
    ExtValue min, max, def;
  };
  const Case cases[] = {
      {"count", ExtValue(0), ExtValue(10), ExtValue(5)},
      {"ratio", ExtValue(), ExtValue(), ExtValue()},
      {"label", ExtValue(1), ExtValue(40), ExtValue("abc")},
      {"combine", ExtValue(), ExtValue(), ExtValue()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ask("getMin", {ExtValue(c.field)}), c.min) << c.field;
    EXPECT_EQ(ask("getMax", {ExtValue(c.field)}), c.max) << c.field;
    EXPECT_EQ(ask("getDefault", {ExtValue(c.field)}), c.def) << c.field;
  }
}

TEST_F(InterfaceTest, ReadsWritesAndInvokes) {
  EXPECT_EQ(ask("get", {ExtValue("count")}), ExtValue(3));
  EXPECT_EQ(ask("set", {ExtValue("count"), ExtValue(7)}), ExtValue(PSET_CHANGED));
  EXPECT_EQ(sample.count, 7);
  LogCapture clamp;
  // 99 exceeds the maximum of 10, so 10 is stored and the result carries both the changed and the
  // lowered flag.
  EXPECT_EQ(ask("set", {ExtValue(0), ExtValue(99)}), ExtValue(PSET_CHANGED | PSET_LOWERED));
  EXPECT_EQ(sample.count, 10);
  EXPECT_TRUE(ask("setDefault", {ExtValue("count")}).isNull());
  EXPECT_EQ(sample.count, 5);
  // The label must differ from its default first, or the reset below would prove nothing.
  sample.label = "changed";
  ask("setAllDefault");
  EXPECT_EQ(sample.label, "abc");
  // Vector element 0 is the last argument: [1, 2] calls combine(a = 2, b = 1).
  EXPECT_EQ(ask("invoke", {ExtValue("combine"), vectorOf({ExtValue(1), ExtValue(2)})}), ExtValue(21));
  // Index 4 is answer, which takes no arguments and so gets an empty vector.
  EXPECT_EQ(ask("invoke", {ExtValue(4), vectorOf({})}), ExtValue(42));
}

TEST_F(InterfaceTest, BadIndexesAndIds) {
  LogCapture log;
  EXPECT_TRUE(ask("get", {ExtValue("nosuch")}).isNull());
  EXPECT_TRUE(log.has("ParamVMObj", "getIndex", LOG_ERROR, "Member not found: 'X.nosuch'")) << log.text();
  EXPECT_TRUE(ask("get", {ExtValue()}).isNull());
  EXPECT_TRUE(log.has("ParamVMObj", "getIndex", LOG_ERROR, "Member name cannot be null")) << log.text();
  // An unknown name fails during lookup, before any write is tried, so set returns null and not a
  // PSET code. The integer case further down does return one.
  EXPECT_TRUE(ask("set", {ExtValue("nosuch"), ExtValue(1)}).isNull());
  // Integer indexes go to the property interface, which checks the range.
  size_t before = log.entries().size();
  EXPECT_TRUE(ask("get", {ExtValue(99)}).isNull());
  EXPECT_GT(log.entries().size(), before);
  EXPECT_EQ(ask("set", {ExtValue(-5), ExtValue(1)}), ExtValue(PSET_NOPROPERTY));
  EXPECT_EQ(sample.count, 3);
}

TEST_F(InterfaceTest, ReadOnlyTargets) {
  ExtValue plain(ExtObject::uncounted(&sample, &sampleParam));
  // makeReadonly hands back a locked value and leaves plain writable, as the two isReadonly checks
  // show.
  ExtValue locked = call(classParam, "makeReadonly", {plain});
  EXPECT_EQ(call(classParam, "isReadonly", {locked}), ExtValue(1));
  EXPECT_EQ(call(classParam, "isReadonly", {plain}), ExtValue(0));
  EXPECT_TRUE(call(classParam, "makeReadonly", {ExtValue(3)}).isNull());
  EXPECT_TRUE(call(classParam, "makeFrom", {ExtValue("text")}).isNull());

  ExtValue lockedIface = call(classParam, "makeFrom", {locked});
  EXPECT_EQ(member(lockedIface, "readonly"), ExtValue(1));
  EXPECT_EQ(ask("readonly"), ExtValue(0));
  LogCapture log;
  EXPECT_TRUE(member(lockedIface, "set", {ExtValue("count"), ExtValue(1)}).isNull());
  // These two calls return nothing useful, so the check on count stands in for them: a reset that
  // got through would have made it 5.
  member(lockedIface, "setDefault", {ExtValue("count")});
  member(lockedIface, "setAllDefault");
  EXPECT_TRUE(member(lockedIface, "invoke", {ExtValue("combine"), vectorOf({ExtValue(1), ExtValue(2)})}).isNull());
  EXPECT_EQ(sample.count, 3);
  EXPECT_TRUE(log.has("Interface", "invoke", LOG_WARN, "non-read-only function"));
  // answer carries PARAM_READONLY in the table, which is what lets it run on a locked target;
  // combine lacks the flag and is refused.
  EXPECT_EQ(member(lockedIface, "invoke", {ExtValue("answer"), vectorOf({})}), ExtValue(42));
  EXPECT_EQ(member(lockedIface, "get", {ExtValue("count")}), ExtValue(3));
}

// Members that need a target return null and log an error when asked of the class object.
TEST_F(InterfaceTest, ClassObjectHasNoTarget) {
  LogCapture log;
  EXPECT_TRUE(call(classParam, "get", {ExtValue(0)}).isNull());
  EXPECT_TRUE(classParam.getExtValueById("size").isNull());
  EXPECT_TRUE(log.has("Interface", "size", LOG_ERROR, "no target object"));
}

TEST_F(InterfaceTest, KeepsTargetAlive) {
  VectorObject* vector = new VectorObject;
  ExtValue target(VectorObject::makeDynamicObject(vector));
  ExtValue wrapped = call(classParam, "makeFrom", {target});
  // One reference is held by target and one by the wrapper. After target is cleared, only the
  // wrapper keeps the vector alive, so the raw pointer stays usable until wrapped goes.
  EXPECT_EQ(vector->getRefCount(), 2);
  target.setNull();
  EXPECT_EQ(member(wrapped, "name"), ExtValue("Vector"));
  EXPECT_EQ(member(wrapped, "invoke", {ExtValue("add"), vectorOf({ExtValue(5)})}).getType(), TypeInt);
  EXPECT_EQ(vector->size(), 1);
}

TEST_F(InterfaceTest, Scripts) {
  CompiledScript script({&classParam});
  struct Case {
    const char* src;
    const char* printed;
  };
  // The second script adds 4 through the wrapper and then returns v itself, which shows that the
  // wrapper works on the same vector and not on a copy.
  const Case cases[] = {
      {"var i = Interface.makeFrom([1,2]); return [i.name, i.getType(\"size\"), i.readonly];",
       "[Vector,d,0]"},
      {"var v = [3]; var i = Interface.makeFrom(v); i.invoke(\"add\", [4]); return v;", "[3,4]"},
      {"var i = Interface.makeFrom(Interface.makeReadonly([1])); return i.readonly;", "1"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.printed) << c.src << "\n" << log.text();
  }
}

}  // namespace
