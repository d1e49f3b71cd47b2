// tests/script/vmachine_native_call_test.cpp - tests of VMachine's calls of native procedures at sites that keep their callee.
#include "script/vmachine.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "foundation/param/param_list.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/script_handle.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "tests/test_support.h"
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

struct Box : DestrBase {
  explicit Box(int32_t v = 0, bool* gone = nullptr) : v(v), gone(gone) {}
  ~Box() override {
    if (gone) *gone = true;
  }
  int32_t v;
  bool* gone;
};
Box* box(void* object) { return static_cast<Box*>(object); }

// What "hooked" runs before it reads its object; set by a test.
std::function<void()> duringCall;

void p_scaled(void* object, ExtValue* arguments, ExtValue* result) { result->setInt(box(object)->v * arguments[0].getInt()); }
void p_plus(void* object, ExtValue* arguments, ExtValue* result) { result->setInt(box(object)->v + arguments[0].getInt()); }
void p_hooked(void* object, ExtValue*, ExtValue* result) {
  if (duringCall) duringCall();
  result->setInt(box(object)->v);
}
void p_tag(ExtValue*, ExtValue* result) { result->setInt(-1); }
// times, with a quick form for an int: anything else is converted, with a warning.
int quickCalls = 0;
bool quick_times(void* object, ExtValue* arguments, ExtValue* result) {
  if (arguments[0].getType() != TypeInt) return false;
  quickCalls++;
  result->setInt(box(object)->v * arguments[0].asInt());
  return true;
}
void p_times(void* object, ExtValue* arguments, ExtValue* result) {
  if (quick_times(object, arguments, result)) return;
  logPrintf("Box", "times", LOG_WARN, "converting %s", arguments[0].getString().c_str());
  result->setInt(box(object)->v * arguments[0].getInt());
}
void get_hooked(void* object, ExtValue* result) {
  if (duringCall) duringCall();
  result->setInt(box(object)->v);
}

// What Q.pick hands its caller, made anew at each call; set by a test.
std::function<ExtValue()> pick;
void p_pick(void*, ExtValue*, ExtValue* result) { *result = pick(); }
bool quick_pick(void* object, ExtValue* arguments, ExtValue* result) {
  quickCalls++;
  p_pick(object, arguments, result);
  return true;
}
void get_doubled(void* object, ExtValue* result) { result->setInt(2 * box(object)->v); }

// f is another procedure in each table, at another index; so is "tag".
constexpr ParamEntry scaleTable[] = {
    {"S", 1, 6, "S", nullptr, 0, nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "d", MEMBER_OFFSET(Box, v), nullptr, nullptr, nullptr},
    {"f", 0, 0, "Scaled", "p d(d)", 0, p_scaled, nullptr, nullptr},
    {"hooked", 0, 0, "Hooked", "p d()", 0, p_hooked, nullptr, nullptr},
    {"h", 0, PARAM_READONLY, "Hooked getter", "d", 0, get_hooked, nullptr, nullptr},
    {"tag", 0, PARAM_READONLY, "Tag", "p d()", 0, p_tag, nullptr, nullptr},
    {"times", 0, 0, "Times", "p d(d)", 0, {p_times, quick_times}, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
constexpr ParamEntry plusTable[] = {
    {"P", 1, 4, "P", nullptr, 0, nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "d", MEMBER_OFFSET(Box, v), nullptr, nullptr, nullptr},
    {"tag", 0, 0, "Tag", "p d()", 0, p_tag, nullptr, nullptr},
    {"f", 0, 0, "Plus", "p d(d)", 0, p_plus, nullptr, nullptr},
    {"times", 0, 0, "Plus", "p d(d)", 0, p_plus, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Tables with a member x of each kind: a quick getter, a plain field, a getter.
constexpr ParamEntry quickXTable[] = {
    {"QX", 1, 2, "QX", nullptr, 0, nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "d", MEMBER_OFFSET(Box, v), nullptr, nullptr, nullptr},
    {"x", 0, PARAM_READONLY, "Doubled", "d", 0, QuickGetter{get_doubled}, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
constexpr ParamEntry fieldXTable[] = {
    {"FX", 1, 1, "FX", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "X", "d", MEMBER_OFFSET(Box, v), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
constexpr ParamEntry getterXTable[] = {
    {"GX", 1, 2, "GX", nullptr, 0, nullptr, nullptr, nullptr},
    {"f", 0, 0, "Scaled", "p d(d)", 0, p_scaled, nullptr, nullptr},
    {"x", 0, PARAM_READONLY, "Doubled", "d", 0, get_doubled, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
constexpr ParamEntry pickTable[] = {
    {"Q", 1, 1, "Q", nullptr, 0, nullptr, nullptr, nullptr},
    {"pick", 0, 0, "Pick", "p o(d)", 0, {p_pick, quick_pick}, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(scaleTable) && paramFieldCountMatches(plusTable) &&
              paramFieldCountMatches(quickXTable) && paramFieldCountMatches(fieldXTable) &&
              paramFieldCountMatches(getterXTable) && paramFieldCountMatches(pickTable));

// Keeps no layout stamp, yet has a table and a target, as a class from
// elsewhere may: a site keeps its rows with their key (the table) and id.
class ListedObject : public ParamList {
 public:
  explicit ListedObject(Param& member) : ParamList("L"), table(member.getParamTable()) {
    append(&member);
    object = member.fieldTarget();
  }
  const ParamEntry* getParamTable() override { return table; }

 private:
  const ParamEntry* table;
};

class NativeCallSites : public ::testing::Test {
 protected:
  NativeCallSites() { code.compiler = &compiler; }
  ~NativeCallSites() override {
    duringCall = nullptr;
    pick = nullptr;
  }

  // Runs c with the object in m3: what it logged and left in m1 and m2.
  std::string run(VMCode& c, const ExtValue& object) {
    *vm.stackCell(3) = object;
    LogCapture log;
    bool ran = vm.execute(&c);
    *vm.stackCell(3) = ExtValue();
    return log.text() + (ran ? "" : " failed") + " m1=" + vm.stackCell(1)->getString().c_str() +
           " m2=" + vm.stackCell(2)->getString().c_str();
  }

  // run under a step limit, traced or not; the trace's lines are dropped.
  std::string runLimited(VMCode& c, const ExtValue& object, int limit, bool traced) {
    vm.limits.stepLimit = limit;
    vm.trace = traced;
    testing::internal::CaptureStdout();
    std::string seen = run(c, object);
    testing::internal::GetCapturedStdout();
    vm.limits = VMachine::VMLimits();
    vm.trace = 0;
    return seen;
  }

  void expectFreshCalls(const char* text);

  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
};

// One site given, in turn, objects of other classes, without targets, read
// only, freed or behind an expired handle: each call does what a fresh
// site's does, messages included. So does a call of a procedure with a quick
// form (times), given an int or a text, which its quick form leaves to it.
TEST_F(NativeCallSites, ASiteCallsWhatAFreshSiteCalls) {
  quickCalls = 0;
  for (const char* text : {"push 0\ncall [m3].f,7\npop m1\npush 0\ncall [m3].tag\npop m2\nreturn",
                           "push 7\ncall [m3].times\npop m1\npush \"4\"\ncall [m3].times\npop m2\nreturn",
                           "push 7\ncall [m3].times,#1\npop m1\npush \"4\"\ncall [m3].times,#1\npop m2\nreturn",
                           "push 7\npush 8\ncall [m3].times,#2\npop m1\ninc m0\nreturn",
                           "push 0\ncall [m3].times,7\npop m1\npush 0\ncall [m3].times,\"4\"\npop m2\nreturn",
                           "move 5,m1\npush 0\ncall [m3].times,m1\npop m2\npush 0\ncall [m3].times,m4\npop m1\nreturn"})
    expectFreshCalls(text);
  EXPECT_GT(quickCalls, 0);  // the kept sites called the quick form
}

void NativeCallSites::expectFreshCalls(const char* text) {
  code.setSource(SString(text));
  Param scaleClass(scaleTable), plusClass(plusTable);
  Box first(2), second(3);
  Param scaleObject(scaleTable, &second);
  MutableParam properties("R");
  properties.addProperty(nullptr, "f", "d");
  ListedObject listed(scaleObject);
  ScriptAnchor anchor, expiring;
  ExtObject handle = anchor.get(&first, scaleClass);
  ExtObject expired = expiring.get(&second, plusClass);
  expiring.expire();
  const ExtValue objects[] = {
      ExtValue(ExtObject(ExtObject::FlagBoundObject, &first, &scaleClass)),
      ExtValue(ExtObject(ExtObject::FlagBoundObject, &second, &scaleClass)),
      ExtValue(ExtObject(ExtObject::FlagBoundObject, &first, &plusClass)),
      ExtValue(ExtObject(0, nullptr, &scaleObject)),
      ExtValue(ExtObject(0, nullptr, &listed)),
      ExtValue(ExtObject(ExtObject::FlagBoundObject | ExtObject::FlagReadOnly, &first, &scaleClass)),
      ExtValue(ExtObject(0, nullptr, &scaleClass)),  // the class description: no target
      ExtValue(handle),
      ExtValue(expired),
      ExtValue(ExtObject(ExtObject::FlagBoundObject, &second, &plusClass)),
      ExtValue(ExtObject(0, nullptr, &properties)),
      ExtValue(),
      ExtValue(ExtObject(ExtObject::FlagBoundObject, &second, &scaleClass)),
  };
  for (const ExtValue& object : objects) {
    VMCode site(nullptr, SString(text));
    site.compiler = &compiler;
    std::string expected = run(site, object);
    EXPECT_EQ(run(code, object), expected) << object.getString().c_str();
    EXPECT_EQ(run(code, object), expected) << object.getString().c_str() << ", kept";
  }
}

// Under a step limit a kept call of a quick form counts one step, as the
// traced call (never a quick one) does: the loop stops at the same turn.
TEST_F(NativeCallSites, AStepLimitStopsQuickCallsWhereItStopsTracedOnes) {
  Param scaleClass(scaleTable);
  Box target(2);
  const ExtValue object(ExtObject(ExtObject::FlagBoundObject, &target, &scaleClass));
  for (const char* call : {"push 3\ncall [m3].times", "push 0\ncall [m3].times,3"})
    for (int limit = 40; limit < 46; limit++) {
      code.setSource(SString((std::string("move 0,m1\n:_loop\n") + call + "\nadd s0,m1\ninc m0\njump :_loop").c_str()));
      const std::string traced = runLimited(code, object, limit, true);
      quickCalls = 0;
      EXPECT_EQ(runLimited(code, object, limit, false), traced) << call << ", limit " << limit;
      EXPECT_GT(quickCalls, 0) << call << ", limit " << limit;
    }
}

// A fixed object's site follows its table rebuilt in place, and one rebuilt
// by a getter among the call's arguments, after the callee was found: the
// row then called is the new table's at the index found (plus's tag).
TEST_F(NativeCallSites, AFixedSiteFollowsItsRebuiltTable) {
  Box target(5);
  Param object(scaleTable, &target, "Q");
  code.addObject(&object);
  code.setSource(SString("push 0\ncall Q.f,3\npop m1\nreturn"));
  VMCode rebuilding(&code, SString("push 0\ncall Q.f,Q.h\npop m1\nreturn"));
  rebuilding.compiler = &compiler;
  struct Case {
    VMCode* code;
    const ParamEntry* table;
    const ParamEntry* duringArguments;  // null: none
    int32_t expected;
  };
  const Case cases[] = {
      {&code, scaleTable, nullptr, 15},  {&code, scaleTable, nullptr, 15}, {&code, plusTable, nullptr, 8},
      {&code, plusTable, nullptr, 8},    {&code, scaleTable, nullptr, 15}, {&rebuilding, scaleTable, nullptr, 25},
      {&rebuilding, scaleTable, plusTable, -1},
  };
  for (const Case& c : cases) {
    // Set only when it differs: setting a table takes a new stamp.
    if (object.getParamTable() != c.table) object.setParamTable(c.table);
    duringCall = [&] {
      if (c.duringArguments) object.setParamTable(c.duringArguments);
    };
    std::string seen = run(*c.code, ExtValue());
    EXPECT_EQ(seen, " m1=" + std::to_string(c.expected) + " m2=null") << c.table[0].id;
  }
  code.removeObject(&object);
}

// The object in the cell is the call's only reference, and its procedure
// drops it: it lives until the call is over.
TEST_F(NativeCallSites, AnObjectDroppedByItsOwnProcedureOutlivesTheCall) {
  Param scaleClass(scaleTable);
  code.setSource(SString("push 0\ncall [m3].hooked\npop m1\nreturn"));
  for (int round = 0; round < 3; round++) {
    bool gone = false;
    *vm.stackCell(3) = ExtValue(ExtObject::refCounted(new Box(4 + round, &gone), &scaleClass));
    duringCall = [&] {
      *vm.stackCell(3) = ExtValue();
      EXPECT_FALSE(gone) << round;
    };
    ASSERT_TRUE(vm.execute(&code));
    EXPECT_TRUE(gone) << round;
    EXPECT_EQ(*vm.stackCell(1), ExtValue(4 + round));
  }
}

// A handle freed and another made, mostly at the same address, for another
// target of another class: the site calls the new one's procedure.
TEST_F(NativeCallSites, AHandleMadeWhereAFreedOneWasIsCalledAnew) {
  code.setSource(SString("push 0\ncall [m3].f,10\npop m1\nreturn"));
  Param scaleClass(scaleTable), plusClass(plusTable);
  Box first(2), second(3);
  struct Case {
    Box* target;
    Param* classParam;
    const char* expected;
  };
  const Case cases[] = {{&first, &scaleClass, " m1=20 m2=null"}, {&second, &plusClass, " m1=13 m2=null"},
                        {&first, &plusClass, " m1=12 m2=null"}, {&second, &scaleClass, " m1=30 m2=null"}};
  for (const Case& c : cases) {
    ScriptAnchor anchor;
    EXPECT_EQ(run(code, ExtValue(anchor.get(c.target, *c.classParam))), c.expected);
  }
}

// A member read of the object a fixed object's procedure returns, as
// Populations[0].size compiles (the call, the object kept in m1, its member
// read into the call's cell): given in turn objects whose member is a quick
// getter, a plain field or a getter, of another target, read only, missing,
// counted by the call's cell alone, and values that are not objects, each run
// reads what a fresh site reads, messages included. So does a loop of them
// under a step limit, stopped where the traced loop stops.
TEST_F(NativeCallSites, AMemberOfAFetchedObjectIsReadAsAFreshSiteReadsIt) {
  Box target(0), first(2), second(3);
  Param fixed(pickTable, &target, "Q");
  code.addObject(&fixed);
  Param quickClass(quickXTable), fieldClass(fieldXTable), getterClass(getterXTable), scaleClass(scaleTable);
  auto bound = [](Box& b, Param& describer, int flags = 0) {
    return ExtValue(ExtObject(ExtObject::FlagBoundObject | flags, &b, &describer));
  };
  const std::function<ExtValue()> picks[] = {
      [&] { return bound(first, quickClass); },
      [&] { return bound(second, quickClass); },
      [&] { return bound(first, fieldClass); },
      [&] { return bound(second, getterClass); },
      [&] { return bound(first, quickClass, ExtObject::FlagReadOnly); },
      [&] { return bound(first, scaleClass); },  // no member x
      [&] { return ExtValue(ExtObject::refCounted(new Box(7), &quickClass)); },
      [&] { return ExtValue(ExtObject::refCounted(new Box(8), &fieldClass)); },
      [] { return ExtValue(); },
      [] { return ExtValue(5); },
      [&] { return bound(second, quickClass); },
  };
  // The object kept in m1, or in m4 (operands the whole read does not take: m1 stays as it was).
  for (const char* text : {"dec m0\ncall Q.pick,0\nmove s0,m1\nmove [m1].x,s0\nmove m[m0++],m2\nreturn",
                           "move 0,m1\ndec m0\ncall Q.pick,0\nmove s0,m4\nmove [m4].x,s0\nmove m[m0++],m2\nclr m4\nreturn"}) {
    code.setSource(SString(text));
    // An object made at each call is described by another address each time.
    auto seen = [this](VMCode& c) { return std::regex_replace(run(c, ExtValue()), std::regex(" at 0x[0-9a-f]+"), ""); };
    quickCalls = 0;
    for (size_t i = 0; i < std::size(picks); i++) {
      pick = picks[i];
      VMCode site(&code, SString(text));
      site.compiler = &compiler;
      const std::string expected = seen(site);
      // The second run fills the read's cache, the third reads it as a whole.
      for (const char* run : {"", ", kept", ", kept twice"}) EXPECT_EQ(seen(code), expected) << text << " pick " << i << run;
    }
    EXPECT_GT(quickCalls, 0);  // the kept site called the quick form
  }

  code.setSource(SString("move 0,m2\n:_loop\ndec m0\ncall Q.pick,0\nmove s0,m1\nmove [m1].x,s0\n"
                         "add m[m0++],m2\njump :_loop"));
  pick = picks[0];
  for (int limit = 40; limit < 48; limit++) {
    const std::string traced = runLimited(code, ExtValue(), limit, true);
    EXPECT_EQ(runLimited(code, ExtValue(), limit, false), traced) << "limit " << limit;
  }
  code.removeObject(&fixed);
}

// The same read where the register that keeps the object, or the cell the
// call fills, held the last reference to another object, or where the call's
// argument is a text: each run lets go of that object, and reads what a fresh
// site reads.
TEST_F(NativeCallSites, AFetchedMemberReadLetsGoOfWhatItsCellsHeld) {
  Box target(0), first(2);
  Param fixed(pickTable, &target, "Q");
  code.addObject(&fixed);
  Param quickClass(quickXTable), fieldClass(fieldXTable);
  struct Case {
    const char* argument;
    int cell;  // 1: m1, -1: the cell the call fills, 0: none
    Param* describer;
  };
  const Case cases[] = {{"0", 1, &quickClass},  {"0", -1, &quickClass},   {"0", 1, &fieldClass},
                        {"0", -1, &fieldClass}, {"\"a\"", 0, &quickClass}, {"\"a\"", -1, &fieldClass}};
  for (const Case& c : cases) {
    pick = [&] { return ExtValue(ExtObject(ExtObject::FlagBoundObject, &first, c.describer)); };
    const std::string text = std::string("dec m0\ncall Q.pick,") + c.argument +
                             "\nmove s0,m1\nmove [m1].x,s0\nmove m[m0++],m2\nreturn";
    code.setSource(SString(text.c_str()));
    VMCode site(&code, SString(text.c_str()));
    site.compiler = &compiler;
    const std::string label = std::string(c.argument) + " cell " + std::to_string(c.cell) + " " + c.describer->getName();
    std::string expected;
    for (VMCode* which : {&site, &code, &code}) {
      bool gone = false;
      if (c.cell) {
        const int cell = c.cell > 0 ? c.cell : vm.stackCell(0)->asInt() - 1;
        *vm.stackCell(cell) = ExtValue(ExtObject::refCounted(new Box(9, &gone), &quickClass));
      }
      const std::string seen = run(*which, ExtValue());
      if (which == &site)
        expected = seen;
      else
        EXPECT_EQ(seen, expected) << label;
      EXPECT_EQ(gone, c.cell != 0) << label;
    }
  }
  code.removeObject(&fixed);
}

}  // namespace
