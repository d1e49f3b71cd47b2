// tests/script/vmachine_test.cpp - tests of VMachine, the stack machine that runs the words of a VMCode.
#include "script/vmachine.h"

#include "foundation/platform/clock.h"
#include "foundation/platform/thread_singleton.h"
#include "foundation/log/logger_stack.h"
#include "foundation/value/error_object.h"
#include "foundation/value/script_handle.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "foundation/param/param_list.h"
#include "script/asm_compiler.h"
#include "script/opcodes.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/ref_object.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
#include "tests/test_support.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Thing {
  int32_t f = 1;
  int32_t x = 0;
  int32_t old = 0;
};

// What the "hook" procedure runs; set by a test.
std::function<void()> hook;

void p_double(void*, ExtValue* arguments, ExtValue* result) { result->setInt(arguments[0].getInt() * 2); }
void p_sum(void*, ExtValue* arguments, ExtValue* result) {
  result->setInt(arguments[0].getInt() + arguments[1].getInt());
}
// With a quick form for an int, which the machine may call instead.
bool quick_twice(void*, ExtValue* arguments, ExtValue* result) {
  if (arguments[0].getType() != TypeInt) return false;
  result->setInt(arguments[0].asInt() * 2);
  return true;
}
void p_twice(void* object, ExtValue* arguments, ExtValue* result) {
  if (!quick_twice(object, arguments, result)) p_double(object, arguments, result);
}
void p_hook(void*, ExtValue*, ExtValue* result) {
  if (hook) hook();
  result->setInt(1);
}
void get_obj(void*, ExtValue* result) { result->setObject(ErrorObject::makeDynamicObject(new ErrorObject())); }

const ParamEntry thingTable[] = {
    {"T", 1, 9, "T", nullptr, 0, nullptr, nullptr, nullptr},
    {"f", 0, PARAM_READONLY, "F", "d", static_cast<intptr_t>(offsetof(Thing, f)), nullptr, nullptr, nullptr},
    {"x", 0, 0, "X", "d", static_cast<intptr_t>(offsetof(Thing, x)), nullptr, nullptr, nullptr},
    {"old", 0, PARAM_DEPRECATED, "Old", "d", static_cast<intptr_t>(offsetof(Thing, old)), nullptr, nullptr, nullptr},
    {"double", 0, 0, "Double", "p d(d)", 0, p_double, nullptr, nullptr},
    {"sum", 0, PARAM_READONLY, "Sum", "p d(d,d)", 0, p_sum, nullptr, nullptr},
    {"hook", 0, PARAM_READONLY, "Hook", "p d()", 0, p_hook, nullptr, nullptr},
    {"obj", 0, PARAM_READONLY, "Obj", "oError", 0, get_obj, nullptr, nullptr},
    {"oldproc", 0, PARAM_DEPRECATED, "Old procedure", "p d(d)", 0, p_double, nullptr, nullptr},
    {"twice", 0, 0, "Twice", "p d(d)", 0, {p_twice, quick_twice}, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// A machine running assembler text, with the object T (and Ref) known to the code.
class Machine : public ::testing::Test {
 protected:
  Machine() : thing(thingTable, &target) {
    code.compiler = &compiler;
    code.addObject(&thing);
    code.addObject(&ReferenceObj::getStaticParam());
  }
  ~Machine() override { hook = nullptr; }

  bool run(const char* text) {
    code.setSource(SString(text));
    return vm.execute(&code);
  }
  ExtValue& cell(int i) { return *vm.stackCell(i); }
  // Runs loop, then finish, with m0 at 500 and a probe "p" in m3 (prepare
  // puts the rest): plainly, traced and under the step limit, each way the
  // machine runs decoded code. check(pass) sees p's count after loop.
  void runWithProbe(std::vector<std::string>& deaths, int limit, const std::function<void()>& prepare,
                    const char* loop, const char* finish, const std::function<void(int pass, int count)>& check);
  // A run of c from a fresh machine, under a step limit (0: none), traced or
  // not: what it logged and left in the cells it uses and in T.
  std::string runAndDescribe(VMCode& c, int limit, bool traced) {
    vm.reset();
    target = Thing();
    cell(0).setInt(500);
    vm.limits.stepLimit = limit;
    vm.trace = traced;
    LogCapture log;
    testing::internal::CaptureStdout();
    vm.execute(&c);
    testing::internal::GetCapturedStdout();
    vm.limits = VMachine::VMLimits();
    vm.trace = 0;
    std::string seen = log.text() + " x=" + std::to_string(target.x) + " stopped=" + std::to_string(vm.isStopped());
    for (int i : {0, 1, 7, 8, 9}) seen += std::string(" ") + cell(i).getString().c_str();
    for (int i = 480; i < 500; i++) seen += std::string(" ") + cell(i).getString().c_str();
    return seen;
  }

  Thing target;
  Param thing;
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
};

TEST_F(Machine, InvokeOfAnEmptyCodeKeepsTheInvalidResult) {
  code.setSource(SString(""));
  EXPECT_TRUE(vm.invoke(&code));
  EXPECT_EQ(vm.getStackPointer(), 511);
  EXPECT_TRUE(cell(510).isInvalid());
}

TEST_F(Machine, InvalidCodeIsRefused) {
  LogCapture log;
  code.setSource(SString("bogus"));
  EXPECT_FALSE(vm.execute(&code));
  EXPECT_EQ(code.getStatus(), VMCode::INVALID);
  EXPECT_FALSE(vm.execute(&code));
  SString missing("nothere");
  code.setSource(SString("nop"));
  EXPECT_FALSE(vm.execute(&code, &missing));
}

TEST_F(Machine, ArithmeticOnCells) {
  struct Case {
    const char* text;
    ExtValue expected;  // in m1
  };
  const Case cases[] = {
      {"move \"a\",m1\nadd 1,m1", ExtValue("a1")},
      {"move 2,m1\nadd 1,m1", ExtValue(3)},
      {"move 10,m1\nsub 3,m1", ExtValue(7)},
      {"move 2.5,m1\nmul 2,m1", ExtValue(5.0)},
      {"move 7,m1\nmod 4,m1", ExtValue(3)},
      {"move \"a\",m1\ninc m1", ExtValue("a")},
      {"move 1.5,m1\ndec m1", ExtValue(0.5)},
      {"move \"5\",m1\nneg m1", ExtValue(-5)},
      {"move 2.0,m1\nneg m1", ExtValue(-2.0)},
      {"move -8,m1\nshift -1,m1", ExtValue(-4)},
      {"move 1,m1\nshift 33,m1", ExtValue(2)},
      {"move 7,m1\nshift 0,m1", ExtValue(7)},
      {"move 12,m1\nand 10,m1", ExtValue(8)},
      {"move 12,m1\nor 3,m1", ExtValue(15)},
      {"move 12,m1\nxor 4,m1", ExtValue(8)},
      {"cmp 1,2,m1", ExtValue(-1)},
      {"type 5,m1", ExtValue("int")},
      {"move \"12\",m1\nconv 1,m1", ExtValue(12)},
      {"move 3,m1\nconv 2,m1", ExtValue(3.0)},
      {"move 3,m1\nconv 3,m1", ExtValue("3")},
      {"move 3,m1\nclr m1", ExtValue()},
      {"setif 2,>,1,m1", ExtValue(1)},
      {"move 0,m2\nsetif ==,m2,m1", ExtValue(1)},
      {"move 5,m1\nif 1,<,2,:_skip\nmove 6,m1\n:_skip", ExtValue(5)},
      {"move 5,m1\nif 1,>,2,:_skip\nmove 6,m1\n:_skip", ExtValue(6)},
      {"move 5,m1\nmove 0,m2\nif !=,m2,:_skip\nmove 6,m1\n:_skip", ExtValue(6)},
      {"move 5,m1\njump :_skip\nmove 6,m1\n:_skip", ExtValue(5)},
  };
  for (const Case& c : cases) {
    vm.reset();
    ASSERT_TRUE(run(c.text)) << c.text;
    EXPECT_EQ(cell(1), c.expected) << c.text << " gave " << cell(1).getString().c_str();
  }
}

TEST_F(Machine, SetifWithATypeMismatchStoresNull) {
  LogCapture log;
  ASSERT_TRUE(run("move 1,m1\nsetif 1,>,T.*,m1"));
  EXPECT_TRUE(cell(1).isNull());
  EXPECT_TRUE(log.has("ExtValue", "interpretCompare", LOG_ERROR, "Type mismatch"));
}

TEST_F(Machine, InvalidValuesAreReportedExceptByXmove) {
  LogCapture log;
  cell(5).setInvalid();
  ASSERT_TRUE(run("xmove m5,m1"));
  EXPECT_EQ(log.entries().size(), 0u);
  ASSERT_TRUE(run("move m5,m1"));
  EXPECT_TRUE(log.has("VMachine", "getOperand", LOG_ERROR, "uninitialized or invalid value"));
  EXPECT_TRUE(cell(1).isInvalid());
}

TEST_F(Machine, CellIndicesAreClamped) {
  ASSERT_TRUE(run("move 600,m1\nmove 5,m[m1-50]\nmove 6,m99999\nmove &1000,m2\nmove 7,[m2].value"));
  EXPECT_EQ(cell(511), ExtValue(7));  // &1000 clamps to the last cell too
  ASSERT_TRUE(run("move 600,m1\nmove 5,m[m1-50]"));
  EXPECT_EQ(cell(511), ExtValue(5));
}

TEST_F(Machine, StackOverflowStopsBeforeTheFirstInstruction) {
  LogCapture log;
  vm.setStackPointer(9);
  EXPECT_TRUE(run("move 1,m1"));
  EXPECT_TRUE(cell(1).isNull());
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Stack overflow"));
  EXPECT_EQ(vm.getStackPointer(), 9);
}

// Between pure instructions and the others the machine makes the step checks
// itself: a push leaving the stack pointer at 9 stops the run before the
// native call after it, and a read the pure loop hands on (a getter) runs at
// every turn, counted as a step under a limit.
TEST_F(Machine, InstructionsAfterPureOnesKeepTheirChecks) {
  LogCapture log;
  int calls = 0;
  hook = [&calls] { calls++; };
  vm.setStackPointer(11);
  EXPECT_TRUE(run("push 1\npush 2\ncall T.hook"));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Stack overflow"));
  vm.setStackPointer(511);

  const char* loop = "move 0,m1\n:_l\nmove T.obj,m2\ninc m1\nif m1,<,50,:_l";
  ASSERT_TRUE(run(loop));
  EXPECT_EQ(cell(1), ExtValue(50));
  EXPECT_EQ(cell(2).getType(), TypeObject);
  // The count starts at 1: 18 instructions run (the move, six reads and incs, five ifs).
  vm.limits.stepLimit = 20;
  EXPECT_TRUE(run(loop));
  vm.limits = VMachine::VMLimits();
  EXPECT_EQ(cell(1), ExtValue(6));
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Timeout: 20 steps"));
}

TEST_F(Machine, StepLimitStopsAndUnwinds) {
  LogCapture log;
  vm.limits.stepLimit = 3;
  EXPECT_TRUE(run("move 1,m1\nmove 2,m2\nmove 3,m3"));
  EXPECT_EQ(cell(1), ExtValue(1));
  EXPECT_TRUE(cell(2).isNull());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.text(), "[ERROR] VM.step: Timeout: 3 steps");

  vm.limits.stepLimit = 0;
  vm.limits.warnSteps = 2;
  EXPECT_TRUE(run("nop\nnop\nnop"));
  EXPECT_TRUE(log.has("VM", "step", LOG_WARN, "Reached warning limit: 2 steps"));

  // A loop of inc and jump: the count starts at 1, so 999 instructions run, 499 of them incs.
  LogCapture loop;
  vm.limits.stepLimit = 1001;
  vm.limits.warnSteps = 600;
  EXPECT_TRUE(run("move 0,m1\n:_l\ninc m1\njump :_l"));
  EXPECT_EQ(cell(1), ExtValue(499));
  EXPECT_EQ(loop.text(), "[WARN] VM.step: Reached warning limit: 600 steps\n[ERROR] VM.step: Timeout: 1001 steps");
  vm.limits = VMachine::VMLimits();
}

// The 1000th error stops the run at its next instruction, also when that
// one and all after it only count (the step limit is a net, never reached).
TEST_F(Machine, TooManyErrorsStopAPureLoopAfterThem) {
  LogCapture log;
  vm.limits.stepLimit = 100000;
  EXPECT_TRUE(run("move 0,m1\n:_err\nmove [m5].x,m2\ninc m1\nif m1,<,1000,:_err\nmove 0,m3\n:_spin\ninc m3\njump :_spin"));
  vm.limits = VMachine::VMLimits();
  EXPECT_EQ(cell(1), ExtValue(999));
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Too many errors: 1000"));
  EXPECT_FALSE(log.has("VM", "step", LOG_ERROR, "Timeout")) << log.text().substr(log.text().size() - 300);
}

// A clock that moves one second at every reading: each reading stands for a
// slow step, so the deadline must stop the run within a few readings, not
// after a thousand steps.
double secondPerReading() {
  static double now = 1e9;
  return now += 1;
}

TEST_F(Machine, DeadlineStopsARunOfSlowStepsSoon) {
  setTimeSource(secondPerReading);
  LogCapture log;
  vm.limits.timeoutSeconds = 3;
  EXPECT_TRUE(run("move 0,m1\n:_loop\ninc m1\njump :_loop"));
  setTimeSource(nullptr);
  vm.limits.timeoutSeconds = 0;
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Timeout: "));
  EXPECT_GT(cell(1).getInt(), 0);
  EXPECT_LT(cell(1).getInt(), 100);  // within a few readings of 16 steps each
}

// Under that clock every reading is past the pause interval. The hook serves
// in the runs entered at the depth where it was set; in a run that one of
// their native calls enters it only checks (serve false), still counting from
// the hooked run's start; its false stops the run.
TEST_F(Machine, PauseHookServesOnlyAtItsDepthAndCanStopTheRun) {
  setTimeSource(secondPerReading);
  struct Pauses {
    int served = 0;
    int checked = 0;
    double seconds = 0;
  } pauses;
  auto pauseThrice = [](void* data, double seconds, bool serve) {
    auto* p = static_cast<Pauses*>(data);
    p->seconds = seconds;
    (serve ? p->served : p->checked)++;
    return p->served < 3;
  };
  std::string nops;
  for (int i = 0; i < 64; i++) nops += "nop\n";
  VMCode inner(nullptr, SString(nops.c_str()));
  inner.compiler = &compiler;
  double innerSeconds = 0;
  hook = [&] {
    EXPECT_TRUE(vm.execute(&inner));
    innerSeconds = pauses.seconds;
  };
  VMachine::PauseHook previous = vm.setPause(pauseThrice, &pauses);
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1"));
  EXPECT_EQ(pauses.served, 1);  // the outer run's first reading
  EXPECT_GE(pauses.checked, 3);  // readings of the 64 steps inside
  EXPECT_GT(innerSeconds, 2);    // counted from the outer run's start, not the inner one's
  EXPECT_FALSE(vm.isStopped());
  EXPECT_TRUE(run("move 0,m1\n:_loop\ninc m1\njump :_loop"));
  EXPECT_TRUE(vm.isStopped());
  EXPECT_EQ(pauses.served, 3);
  EXPECT_GT(pauses.seconds, 0);
  // A false in the nested run stops the hooked run too, once the native call returns.
  auto stopNested = [](void*, double, bool serve) { return serve; };
  vm.setPause(stopNested, nullptr);
  cell(2).setNull();
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2"));
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(cell(2).isNull());
  ASSERT_TRUE(run("move 7,m2"));
  EXPECT_EQ(cell(2), ExtValue(7));
  vm.restorePause(previous);
  int checked = pauses.checked;
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1"));
  EXPECT_EQ(pauses.served, 3);
  EXPECT_EQ(pauses.checked, checked);
  hook = nullptr;
  setTimeSource(nullptr);
}

// A limit that a native call of the run sets binds the run from then on,
// also when it is set in a run nested inside (the inner code calls the hook again).
TEST_F(Machine, ALimitSetDuringARunBindsThatRun) {
  struct Case {
    const char* note;
    bool nested;
    VMachine::VMLimits limits;
    const char* message;
    bool stopsAtOnce;  // before the loop after the hook runs
  };
  const Case cases[] = {
      {"step limit", false, {500, 0, 0, 0}, "Timeout: 500 steps", false},
      {"step limit below the steps made", false, {2, 0, 0, 0}, "Timeout: ", true},
      {"time limit", false, {0, 0, 3, 0}, "Timeout: 00:03", false},
      {"step limit set in a nested run", true, {500, 0, 0, 0}, "Timeout: 500 steps", false},
      {"time limit set in a nested run", true, {0, 0, 3, 0}, "Timeout: 00:03", false},
  };
  VMCode inner(nullptr, SString("push 1\ncall T.hook\npop m2"));
  inner.compiler = &compiler;
  inner.addObject(&thing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    setTimeSource(secondPerReading);
    vm.limits.warnSteps = 1000000;  // the run counts its steps from its start
    LogCapture log;
    int calls = 0;
    hook = [&] {
      if (c.nested && calls++ == 0) {
        EXPECT_TRUE(vm.execute(&inner));
        return;
      }
      vm.limits = c.limits;
      vm.applyLimits();
    };
    EXPECT_TRUE(run("move 0,m1\nmove 0,m3\n:_pad\ninc m3\nif m3,<,100,:_pad\npush 1\ncall T.hook\npop m2\n"
                    ":_loop\ninc m1\njump :_loop"));
    setTimeSource(nullptr);
    vm.limits = VMachine::VMLimits();
    EXPECT_TRUE(vm.isStopped());
    EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, c.message)) << log.text();
    EXPECT_EQ(cell(1).getInt() == 0, c.stopsAtOnce) << cell(1).getInt();
  }
  hook = nullptr;
}

// A wait inside a native call keeps the hook serving; the hook's false, or
// the run's time limit, ends the wait and stops the run once the call returns.
TEST_F(Machine, AWaitServesThePauseHookAndEndsAtTheLimit) {
  struct Pauses {
    int served = 0;
    int stopAt = 0;
  } pauses;
  auto pause = [](void* data, double, bool serve) {
    auto* p = static_cast<Pauses*>(data);
    p->served += serve;
    return p->served < p->stopAt;
  };
  bool waited = true;
  hook = [&] { waited = vm.wait(0.3); };
  VMachine::PauseHook previous = vm.setPause(pause, &pauses);
  pauses.stopAt = 1000000;
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2"));
  EXPECT_TRUE(waited);
  EXPECT_FALSE(vm.isStopped());
  EXPECT_EQ(cell(2), ExtValue(7));
  EXPECT_GE(pauses.served, 10);  // every 10 ms of the 300

  pauses = Pauses();
  pauses.stopAt = 5;
  cell(2).setNull();
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2"));
  EXPECT_FALSE(waited);
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(cell(2).isNull());
  EXPECT_EQ(pauses.served, 5);
  vm.restorePause(previous);

  LogCapture log;
  hook = [&] { waited = vm.wait(1000); };
  vm.limits.timeoutSeconds = 0.05;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2"));
  vm.limits.timeoutSeconds = 0;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_FALSE(waited);
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(cell(2).isNull());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Timeout: ")) << log.text();
  // Outside a run it is a plain sleep.
  EXPECT_TRUE(vm.wait(0.01));
  hook = nullptr;
}

// A native call's long loop that asks keepWorking ends at the run's time
// limit, or at the hook's false; the hook only checks there (the call is
// mid-way), and the run stops once the call returns. Outside a run, and in a
// run without limit or hook, it never ends the loop.
TEST_F(Machine, ANativeLoopAskingKeepWorkingEndsAtTheLimit) {
  setTimeSource(secondPerReading);
  struct Pauses {
    int served = 0;
    int checked = 0;
  } pauses;
  auto stopAtThirdCheck = [](void* data, double, bool serve) {
    auto* p = static_cast<Pauses*>(data);
    (serve ? p->served : p->checked)++;
    return p->checked < 3;
  };
  int turns = 0;
  hook = [&] {
    for (turns = 0; turns < 1000000 && vm.keepWorking(); turns++) {
    }
  };
  struct Case {
    const char* note;
    double timeoutSeconds;
    bool hooked;
    bool stops;
  };
  const Case cases[] = {
      {"no limit, no hook", 0, false, false},
      {"the run's time limit", 5, false, true},
      {"the hook's false", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    LogCapture log;
    pauses = Pauses();
    VMachine::PauseHook previous;
    if (c.hooked) previous = vm.setPause(stopAtThirdCheck, &pauses);
    vm.limits.timeoutSeconds = c.timeoutSeconds;
    cell(2).setNull();
    ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2"));
    vm.limits.timeoutSeconds = 0;
    if (c.hooked) vm.restorePause(previous);
    EXPECT_EQ(turns < 1000000, c.stops) << turns;
    EXPECT_EQ(vm.isStopped(), c.stops);
    EXPECT_EQ(cell(2).isNull(), c.stops);
    EXPECT_EQ(log.has("VM", "step", LOG_ERROR, "Timeout: "), c.timeoutSeconds > 0) << log.text();
    if (c.stops) {
      EXPECT_LT(turns, 20);  // a few readings of the clock
    }
    if (c.hooked) {
      EXPECT_EQ(pauses.checked, 3);
      EXPECT_LE(pauses.served, 1);  // only the run's own first reading serves
    }
  }
  setTimeSource(nullptr);
  EXPECT_TRUE(vm.keepWorking()) << "outside a run";
  hook = nullptr;
}

// An expression statement's value is dropped by the "inc m0" after its push:
// a text is then not copied into the freed cell, which is left null.
TEST_F(Machine, ADroppedTextIsNotCopied) {
  struct Case {
    const char* text;
    ExtValue freed;  // the cell below the top of the stack afterwards
  };
  const Case cases[] = {
      {"move \"abc\",m1\npush m1\ninc m0", ExtValue()},
      {"move \"abc\",m1\npush m1\ninc m0\nadd \"d\",m1\npush m1\ninc m0", ExtValue()},
      {"move \"abc\",m1\npush m1\nmove m[m0++],m2", ExtValue("abc")},
      {"move \"abc\",m1\npush m1\nadd 1,m0", ExtValue("abc")},
      {"move \"abc\",m1\ndec m0\nmove 511,m2\nmove m1,m[--m2]\ninc m0", ExtValue("abc")},
      {"move 5,m1\npush m1\ninc m0", ExtValue(5)},
  };
  for (const Case& c : cases) {
    for (bool traced : {false, true}) {
      vm.reset();
      vm.trace = traced;
      testing::internal::CaptureStdout();
      ASSERT_TRUE(run(c.text)) << c.text;
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(cell(510), c.freed) << c.text << " traced " << traced;
      EXPECT_EQ(vm.getStackPointer(), 511) << c.text;
    }
  }
  vm.trace = 0;
  vm.reset();
  ASSERT_TRUE(run("move \"abc\",m1\npush m1\ninc m0\nadd \"d\",m1"));
  EXPECT_EQ(cell(1), ExtValue("abcd"));
}

// A counted object that notes, when deleted, its name and the machine's m5
// (or another register) at that moment (the loops below count their turns in
// m5), and may turn tracing on there, as code run by a destructor may: the
// machine must heed it at once.
class Probe : public DestrBase {
 public:
  Probe(VMachine& vm, std::vector<std::string>& deaths, std::string name, bool traces = false, int noted = 5)
      : vm(vm), deaths(deaths), name(name), traces(traces), noted(noted) {}
  ~Probe() override {
    deaths.push_back(name + "@" + vm.stackCell(noted)->getString().c_str());
    if (traces) vm.trace = 1;
  }

 private:
  VMachine& vm;
  std::vector<std::string>& deaths;
  std::string name;
  bool traces;
  int noted;
};

// The move that drops an object's last reference deletes it at that
// instruction, whatever runs the move; a move that drops a reference to a
// shared object leaves it, one reference fewer.
TEST_F(Machine, AMoveOverAnObjectsLastReferenceDeletesItThere) {
  struct Case {
    const char* loop;  // run with m5 counting 496..499 down the cells holding the probes
    bool sharedSource;  // the loop copies m10's object over them
  };
  const Case cases[] = {
      {"move 1,m[--m0]", false},
      {"move m9,m[--m0]", false},
      {"move m10,m[--m0]", true},
      {"move m[m0-20],m[--m0]", true},  // m[m0-20] is a cell holding m10's object too
      {"move m10,m[m0-1]\ndec m0", true},
      {"xmove m10,m[m0-1]\ndec m0", true},
      {"move 2.5,m[m0-1]\ndec m0", false},
      {"move [m10].x,m[m0-1]\ndec m0", false},  // a field read into the cell holding the last reference
  };
  std::vector<std::string> deaths;
  for (const Case& c : cases) {
    for (int pass = 0; pass < 3; pass++) {
      vm.reset();
      deaths.clear();
      cell(0).setInt(500);
      cell(9).setInt(0);
      ExtObject shared = ExtObject::refCounted(new Probe(vm, deaths, "shared"), &thing);
      cell(10) = ExtValue(shared);
      for (int i = 496; i < 500; i++)
        cell(i) = ExtValue(ExtObject::refCounted(new Probe(vm, deaths, std::to_string(i), pass == 0 && i == 497), &thing));
      for (int i = 476; i <= 480; i++) cell(i) = cell(10);
      std::string text = std::string("move 499,m5\n:_loop\n") + c.loop + "\ndec m5\nif m5,>=,496,:_loop";
      vm.trace = pass == 1;
      vm.limits.stepLimit = pass == 2 ? 1000 : 0;
      testing::internal::CaptureStdout();
      bool ran = run(text.c_str());
      std::string printed = testing::internal::GetCapturedStdout();
      ASSERT_TRUE(ran) << text;
      // The third turn's probe turns tracing on: the loop's decoded instructions run by then.
      if (pass == 0) {
        EXPECT_NE(printed.find("dec"), std::string::npos) << text << " printed " << printed;
      }
      vm.trace = 0;
      vm.limits = VMachine::VMLimits();
      EXPECT_EQ(deaths, (std::vector<std::string>{"499@499", "498@498", "497@497", "496@496"}))
          << text << " pass " << pass;
      auto* probe = static_cast<DestrBase*>(shared.getObject());
      EXPECT_EQ(probe->getRefCount(), 1 + 1 + 5 + (c.sharedSource ? 4 : 0)) << text << " pass " << pass;
      shared.reset();
      vm.reset();
      ASSERT_EQ(deaths.size(), 5u) << text << " pass " << pass;
      EXPECT_EQ(deaths.back().rfind("shared@", 0), 0u) << text << " pass " << pass;
    }
  }
}

// A fused run whose part would drop an object's last reference (in m1, or
// in a cell a push writes) leaves it to that part: the object goes there, with
// m0 as that part leaves it, and the tracing it turns on prints the parts after.
TEST_F(Machine, AFusedRunLeavesALastReferenceToThePartThatDropsIt) {
  struct Case {
    const char* note;
    const char* text;  // with the vector [0, 0, 0] in m11
    int cell;          // holding the probe
    int deathAt;       // m0 then
    const char* after;  // an instruction traced after it
  };
  // v[2] = 7 as a statement, and two pushes of two cells, from m0 = 500.
  const char* const indexWrite =
      "push m11\npush 2\npush 7\nmove s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\nmove s-2,s0\n"
      "inc m0\nreturn";
  const char* const twoPushes = "push m11\npush 3\npush s0\npush s2\nadd 4,m0\nreturn";
  const Case cases[] = {
      {"an index write's object over m1", indexWrite, 1, 497, "call"},
      {"an index write's pushed index", indexWrite, 496, 496, "call"},
      {"an index write's pushed value", indexWrite, 495, 495, "call"},
      {"the first of two pushes", twoPushes, 497, 497, "add"},
      {"the second of two pushes", twoPushes, 496, 496, "add"},
  };
  code.addObject(&VectorObject::getStaticParam());
  std::vector<std::string> deaths;
  for (const Case& c : cases) {
    code.setSource(SString(c.text));
    for (int pass = 0; pass < 2; pass++) {
      // A first run decodes the code; the second runs it decoded, plainly and under a step limit.
      for (bool probed : {false, true}) {
        vm.reset();
        deaths.clear();
        cell(0).setInt(500);
        auto* vector = new VectorObject();
        for (int i = 0; i < 3; i++) vector->add(ExtValue(0));
        cell(11) = ExtValue(VectorObject::makeDynamicObject(vector));
        if (probed) cell(c.cell) = ExtValue(ExtObject::refCounted(new Probe(vm, deaths, "p", true, 0), &thing));
        vm.limits.stepLimit = pass == 1 ? 1000 : 0;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(vm.execute(&code)) << c.note;
        std::string printed = testing::internal::GetCapturedStdout();
        vm.trace = 0;
        vm.limits = VMachine::VMLimits();
        if (!probed) continue;
        EXPECT_EQ(deaths, std::vector<std::string>{"p@" + std::to_string(c.deathAt)}) << c.note << " pass " << pass;
        EXPECT_NE(printed.find(c.after), std::string::npos) << c.note << " pass " << pass << " printed " << printed;
        EXPECT_EQ(cell(11).getString(), SString(c.text == indexWrite ? "[0,0,7]" : "[0,0,0]")) << c.note;
      }
    }
  }
  code.removeObject(&VectorObject::getStaticParam());
}

// Moves between two cells holding the same object keep its count; it goes
// when the last of them is overwritten, at that instruction.
void Machine::runWithProbe(std::vector<std::string>& deaths, int limit, const std::function<void()>& prepare,
                           const char* loop, const char* finish, const std::function<void(int, int)>& check) {
  for (int pass = 0; pass < 3; pass++) {
    vm.reset();
    deaths.clear();
    cell(0).setInt(500);
    cell(3) = ExtValue(ExtObject::refCounted(new Probe(vm, deaths, "p"), &thing));
    prepare();
    vm.trace = pass == 1;
    vm.limits.stepLimit = pass == 2 ? limit : 0;
    testing::internal::CaptureStdout();
    bool ran = run(loop);
    int count = static_cast<DestrBase*>(cell(3).asObject().getObject())->getRefCount();
    ran = run(finish) && ran;
    testing::internal::GetCapturedStdout();
    vm.trace = 0;
    vm.limits = VMachine::VMLimits();
    ASSERT_TRUE(ran) << loop;
    check(pass, count);
  }
}

TEST_F(Machine, MovesOfAnObjectOverItselfKeepItsCount) {
  std::vector<std::string> deaths;
  runWithProbe(
      deaths, 1000,
      [&] {
        cell(20) = cell(3);
        cell(499) = cell(3);
      },
      "move 0,m5\n:_loop\nmove m3,m20\nxmove m20,m3\nmove m[m0-1],m[m0-1]\nmove m20,m[m0-1]\n"
      "inc m5\nif m5,<,100,:_loop",
      "move 7,m5\nmove 0,m3\nmove 0,m499\nmove 8,m5\nmove 0,m20\nmove 9,m5", [&](int pass, int count) {
        EXPECT_EQ(count, 3) << pass;
        EXPECT_EQ(deaths, std::vector<std::string>{"p@8"}) << "pass " << pass;
      });
}

// An object moved over texts, numbers and itself, and they over it, in one
// cell and through a cell reached by a register: each copy holds one unit, the
// text stays whole, and the object goes at the move over its last copy.
TEST_F(Machine, MovesBetweenObjectsTextsAndNumbersKeepTheCount) {
  std::vector<std::string> deaths;
  runWithProbe(
      deaths, 10000,
      [&] {
        cell(4) = ExtValue("text");
        cell(6) = ExtValue(2.5);
      },
      "move 0,m5\n:_loop\nmove m4,m10\nmove m3,m10\nmove m4,m10\nmove m6,m[m0-1]\n"
      "move m3,m[m0-1]\nmove m[m0-1],m10\nmove m4,m[m0-1]\nmove m3,m[m0-1]\nmove m6,m11\n"
      "move m3,m11\nmove m11,m[m0-1]\nmove m3,m3\ninc m5\nif m5,<,100,:_loop",
      "move 7,m5\nmove m4,m3\nmove m6,m10\nmove 8,m5\nmove m4,m499\nmove 9,m5\nmove m4,m11\nmove 10,m5",
      [&](int pass, int count) {
        EXPECT_EQ(count, 4) << pass;  // m3, m10, m11 and m499
        EXPECT_EQ(cell(3), ExtValue("text")) << pass;
        EXPECT_EQ(cell(10), ExtValue(2.5)) << pass;
        EXPECT_EQ(deaths, std::vector<std::string>{"p@9"}) << "pass " << pass;
      });
}

// Arithmetic on an int and a float, in either order, gives what ExtValue's
// own operators give: the type, the rounding, int wrapping and the sign of a zero.
TEST_F(Machine, MixedNumberArithmeticMatchesTheValueOperators) {
  const ExtValue numbers[] = {ExtValue(0),    ExtValue(1),     ExtValue(-7),      ExtValue(INT32_MAX),
                              ExtValue(INT32_MIN), ExtValue(0.0), ExtValue(-0.0),  ExtValue(0.1),
                              ExtValue(-2.5), ExtValue(1e308), ExtValue(4294967296.5)};
  auto same = [](const ExtValue& x, const ExtValue& y) {
    if (x.getType() != y.getType()) return false;
    if (x.getType() != TypeFloat) return x == y;
    double a = x.asDouble(), b = y.asDouble();
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  // The source in a cell, or written in the code: an immediate int or a constant.
  struct Source {
    std::string text;
    int cell;  // -1: written in the code
    ExtValue value;
  };
  std::vector<Source> sources;
  for (const ExtValue& a : numbers) {
    sources.push_back({"m20", 20, a});
    sources.push_back({"m[m0+2]", 502, a});
  }
  for (const Source& written : {Source{"1", -1, ExtValue(1)}, Source{"-7", -1, ExtValue(-7)},
                                Source{"2147483647", -1, ExtValue(INT32_MAX)}, Source{"0.5", -1, ExtValue(0.5)},
                                Source{"-2.5", -1, ExtValue(-2.5)}, Source{"0.1", -1, ExtValue(0.1)}})
    sources.push_back(written);
  for (const char* op : {"add", "sub", "mul"}) {
    for (const Source& source : sources) {
      for (const char* destination : {"m3", "m[m0+1]"}) {
        std::string text = std::string(op) + " " + source.text + "," + destination;
        int left = destination[1] == '3' ? 3 : 501;
        const ExtValue& a = source.value;
        for (const ExtValue& w : numbers) {
          ExtValue expected = w;
          if (op[0] == 'a')
            expected.add(a);
          else if (op[0] == 's')
            expected.subtract(a);
          else
            expected.multiply(a);
          for (bool traced : {false, true}) {
            vm.reset();
            cell(0).setInt(500);
            cell(left) = w;
            if (source.cell >= 0) cell(source.cell) = a;
            vm.trace = traced;
            testing::internal::CaptureStdout();
            bool ran = run(text.c_str());
            testing::internal::GetCapturedStdout();
            ASSERT_TRUE(ran) << text;
            EXPECT_TRUE(same(cell(left), expected))
                << text << " with " << w.typeDescription().c_str() << " and " << a.typeDescription().c_str()
                << " gave " << cell(left).typeDescription().c_str() << " traced " << traced;
          }
        }
      }
    }
  }
  vm.trace = 0;
}

TEST_F(Machine, UnbalancedPushIsReportedAndRepaired) {
  LogCapture log;
  EXPECT_TRUE(run("push 1"));
  EXPECT_EQ(vm.getStackPointer(), 511);
  EXPECT_EQ(log.text(), "[ERROR] VM.run: Incorrect stack detected");
}

TEST_F(Machine, ProcedureCalls) {
  ASSERT_TRUE(run("push 21\ncall T.double\npop m1\npush invalid\ncall T.sum,3,4\npop m2\npush 5\ncall T.3\npop m3"));
  EXPECT_EQ(cell(1), ExtValue(42));
  EXPECT_EQ(cell(2), ExtValue(7));
  EXPECT_EQ(cell(3), ExtValue(10));
}

TEST_F(Machine, FieldsByIndexNameAndRegister) {
  ASSERT_TRUE(run("move 4,T.x\nmove T.1,m1\nmove \"x\",m3\nmove T.[m3],m2\nmove T.*,m4\nmove 9,[m4].x"));
  EXPECT_EQ(cell(1), ExtValue(4));
  EXPECT_EQ(cell(2), ExtValue(4));
  EXPECT_EQ(target.x, 9);
}

TEST_F(Machine, ReadOnlyFieldsAndObjects) {
  LogCapture log;
  ASSERT_TRUE(run("move 5,T.f"));
  EXPECT_EQ(target.f, 1);
  EXPECT_TRUE(log.has("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field 'T.f'"));

  code.removeObject(&thing);
  code.addObject(&thing, true);
  ASSERT_TRUE(run("move 5,T.x\npush 8\ncall T.double\npop m1\npush 1\ncall T.sum,2,3\npop m2\nmove T.obj,m3"));
  EXPECT_EQ(target.x, 0);
  EXPECT_TRUE(log.has("VMachine", "setOperand", LOG_WARN, "Attempt to set a field in a read-only object 'T.x'"));
  EXPECT_EQ(cell(1), ExtValue(8));  // the result cell was left as it was
  EXPECT_TRUE(log.has("VMachine", "callParamInterface", LOG_WARN,
                      "Attempt to call a non-read-only function in a read-only object 'T.double()'"));
  EXPECT_EQ(cell(2), ExtValue(5));  // read-only procedures still run
  ASSERT_EQ(cell(3).getType(), TypeObject);
  EXPECT_TRUE(cell(3).asObject().isReadOnly());
}

TEST_F(Machine, DeprecatedMembersWarnWhenLookedUpByName) {
  struct Case {
    const char* text;
    bool warns;
  };
  const Case cases[] = {
      {"move T.old,m1", true},         {"move 3,T.old", true},
      {"push 1\ncall T.oldproc\npop m1", true},
      {"move \"old\",m2\nmove T.[m2],m1", true},
      {"move T.2,m1", false},          {"push 1\ncall T.7\npop m1", false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ASSERT_TRUE(run(c.text)) << c.text;
    EXPECT_EQ(log.has("VMachine", "getObject", LOG_WARN, "'T.old"), c.warns) << c.text << "\n" << log.text();
  }
}

TEST_F(Machine, MemberErrorsAreLoggedAndTheRunGoesOn) {
  LogCapture log;
  ASSERT_TRUE(run("move T.nothing,m1\nmove [m5].x,m2\nmove T.*,m4\nmove [m4].40,m3\nmove 1,m6"));
  EXPECT_TRUE(cell(1).isInvalid());
  EXPECT_TRUE(cell(2).isInvalid());
  EXPECT_TRUE(cell(3).isInvalid());
  EXPECT_EQ(cell(6), ExtValue(1));
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_ERROR, "unknown member 'T.nothing'"));
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_ERROR, "accessing 'x' in null object"));
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_ERROR, "Member index 40 out of range for 'T' (0..8)"));
}

TEST_F(Machine, MemberIndicesAreCheckedAgainstATableThatShrank) {
  MutableParam table("M");
  int index = table.addProperty(nullptr, "p", "d");
  code.addObject(&table);
  code.setSource(SString("move 3,M.p\nmove M.9,m1\nmove 2,m2"));
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  ASSERT_EQ(index, 9);
  ASSERT_TRUE(vm.execute(&code));
  EXPECT_EQ(cell(1), ExtValue(3));
  table.removeProperty(9);
  LogCapture log;
  ASSERT_TRUE(vm.execute(&code));
  EXPECT_TRUE(cell(1).isInvalid());
  EXPECT_EQ(cell(2), ExtValue(2));
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_ERROR, "Member index 9 out of range for 'M'"));
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_ERROR, "unknown member 'M.p'"));
}

// A site that read a member by name keeps its row; every change of a run-time
// table under it (rows added or removed before it, renamed, or a new table at
// the same address) must still reach the row that has the name now.
TEST_F(Machine, NamedMembersFollowARunTimeTableThatChanges) {
  std::optional<MutableParam> table;
  table.emplace("M");
  table->addProperty(nullptr, "a", "d");
  table->addProperty(nullptr, "b", "d");
  table->setIntById("a", 1);
  table->setIntById("b", 2);
  code.addObject(&*table);
  code.setSource(SString("move M.b,m1\nmove 20,M.b\nmove M.b,m2\nmove M.*,m5\nmove [m5].b,m3"));
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  auto runReads = [this](int32_t expected, const char* note) {
    ASSERT_TRUE(vm.execute(&code)) << note;
    EXPECT_EQ(cell(1), ExtValue(expected)) << note;
    EXPECT_EQ(cell(2), ExtValue(20)) << note;
    EXPECT_EQ(cell(3), ExtValue(20)) << note;
  };
  runReads(2, "first run");
  runReads(20, "cached");

  struct Change {
    const char* note;
    std::function<void(MutableParam&)> change;
    int32_t expected;  // b before the run
  };
  const Change changes[] = {
      {"a row inserted before", [](MutableParam& t) { t.addProperty(nullptr, "z", "d", nullptr, nullptr, 0, 0, 9); },
       20},
      {"a row removed before", [](MutableParam& t) { t.removeProperty(t.findId("a")); }, 20},
      {"rows renamed",
       [](MutableParam& t) {
         int b = t.findId("b");
         t.changeProperty(b, "c", "d", nullptr, nullptr, 0, 0);
         t.changeProperty(t.findId("z"), "b", "d", nullptr, nullptr, 0, 0);
         t.setIntById("b", 5);
       },
       5},
      {"a new table at the same address",
       [&table](MutableParam&) {
         MutableParam* before = &*table;
         table.emplace("M");
         ASSERT_EQ(&*table, before);
         table->addProperty(nullptr, "b", "d");
         table->addProperty(nullptr, "a", "d");
         table->setIntById("b", 8);
       },
       8},
  };
  for (const Change& c : changes) {
    c.change(*table);
    LogCapture log;
    runReads(c.expected, c.note);
    EXPECT_EQ(table->getIntById("b"), 20) << c.note;
    EXPECT_FALSE(log.has("VMachine", "getObject", LOG_ERROR, "")) << c.note << "\n" << log.text();
  }
  code.removeObject(&*table);
}

// The same for a Param over rows built at run time: rebuilt at the same
// address (renamed, a row added before) and set again, or another Param over
// them at the same site.
TEST_F(Machine, NamedMembersFollowAParamTableRebuiltInPlace) {
  int32_t values[3] = {1, 2, 3}, others[3] = {4, 5, 6};
  std::vector<ParamEntry> rows;
  rows.reserve(8);
  auto build = [&rows](std::initializer_list<std::pair<const char*, int>> fields) {
    rows.clear();
    rows.push_back({"G", 1, (int32_t)fields.size(), "G", nullptr, 0, nullptr, nullptr, nullptr});
    for (auto [id, slot] : fields)
      rows.push_back({id, 0, 0, id, "d", (intptr_t)(slot * sizeof(int32_t)), nullptr, nullptr, nullptr});
    rows.push_back({nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr});
  };
  build({{"a", 0}, {"b", 1}});
  const ParamEntry* address = rows.data();
  Param table(address, values);
  Param other(address, others);
  code.addObject(&table);
  // A fixed object's site, a register site, one pushing its value.
  code.setSource(SString("move G.b,m1\nmove [m5].b,m2\nmove [m5].b,m[--m0]\npop m3\nreturn"));
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  struct Step {
    const char* note;
    std::function<void()> change;
    Param* read;  // at the register site
    int32_t fixed, registered;
  };
  const Step steps[] = {
      {"first run", [] {}, &table, 2, 2},
      {"cached", [] {}, &table, 2, 2},
      {"another Param over the rows", [] {}, &other, 2, 5},
      {"back", [] {}, &table, 2, 2},
      {"rows renamed",
       [&] {
         build({{"b", 0}, {"a", 1}});
         table.setParamTable(rows.data());
         other.setParamTable(rows.data());
       },
       &table, 1, 1},
      {"a row added before",
       [&] {
         build({{"z", 1}, {"a", 0}, {"b", 2}});
         table.setParamTable(rows.data());
         other.setParamTable(rows.data());
       },
       &other, 3, 6},
  };
  for (const Step& s : steps) {
    s.change();
    ASSERT_EQ(rows.data(), address) << s.note;
    cell(5) = ExtValue(ExtObject(0, nullptr, s.read));
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code)) << s.note;
    EXPECT_EQ(cell(1), ExtValue(s.fixed)) << s.note;
    EXPECT_EQ(cell(2), ExtValue(s.registered)) << s.note;
    EXPECT_EQ(cell(3), ExtValue(s.registered)) << s.note;
    EXPECT_FALSE(log.has("VMachine", "getObject", LOG_ERROR, "")) << s.note << "\n" << log.text();
  }
  code.removeObject(&table);
}

// One site reads [m3].x of whatever m3 holds: its cached row must not carry
// over to another object, another class (x at another row), a bound object or not.
struct Pair {
  int32_t a = 0;
  int32_t x = 0;
};
void get_twiceX(void* object, ExtValue* result) { result->setInt(2 * static_cast<Pair*>(object)->x); }
constexpr ParamEntry pairTable[] = {
    {"U", 1, 3, "U", nullptr, 0, nullptr, nullptr, nullptr},
    {"a", 0, 0, "A", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
    {"twice", 0, PARAM_READONLY, "Twice x", "d", 0, get_twiceX, nullptr, nullptr},
    {"x", 0, 0, "X", "d", static_cast<intptr_t>(offsetof(Pair, x)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(pairTable));

TEST_F(Machine, RegisterMemberSitesFollowTheObjectTheyAreGiven) {
  Param thingClass(thingTable);
  Param pairClass(pairTable);
  Thing first, second;
  first.x = 4;
  second.x = 5;
  target.x = 3;
  Pair pair;
  pair.a = 9;
  pair.x = 6;
  struct Case {
    ExtObject object;
    int32_t x, twice;  // twice 0: the class has no such field
  };
  const Case cases[] = {
      {ExtObject(ExtObject::FlagBoundObject, &first, &thingClass), 4, 0},
      {ExtObject(ExtObject::FlagBoundObject, &second, &thingClass), 5, 0},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &pairClass), 6, 12},
      {ExtObject(0, nullptr, &thing), 3, 0},
      {ExtObject(ExtObject::FlagBoundObject | ExtObject::FlagReadOnly, &first, &thingClass), 4, 0},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &pairClass), 6, 12},
      {ExtObject(ExtObject::FlagBoundObject, &second, &thingClass), 5, 0},
  };
  code.setSource(SString("move [m3].x,m1\nmove [m3].x,m[--m0]\npop m2\nmove [m3].2,m4\nreturn"));
  VMCode getter(nullptr, SString("move [m3].twice,m1\nreturn"));
  getter.compiler = &compiler;
  for (const Case& c : cases) {
    cell(3) = ExtValue(c.object);
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code));
    EXPECT_EQ(cell(1), ExtValue(c.x)) << c.object.getClassName();
    EXPECT_EQ(cell(2), ExtValue(c.x)) << c.object.getClassName();
    // Index 2 is x in U, old in T.
    EXPECT_EQ(cell(4), ExtValue(c.twice ? c.x : 0)) << c.object.getClassName();
    if (c.twice) {
      ASSERT_TRUE(vm.execute(&getter));
      EXPECT_EQ(cell(1), ExtValue(c.twice));
    }
    EXPECT_FALSE(log.has("VMachine", "getObject", LOG_ERROR, "")) << log.text();
  }
}

// One site given, in turn, objects that share a class description in every
// way it can be shared (the description read as an object itself, bound to
// other targets, a run-time table as an object and as the class of a bound
// one): each read gives what a fresh site gives, messages included.
TEST_F(Machine, ARegisterSiteReadsAsAFreshSiteDoes) {
  Thing first;
  first.x = 4;
  target.x = 3;
  MutableParam fields("R");
  fields.addProperty(nullptr, "x", "f");
  fields.setDoubleById("x", 1.5);
  ParamList listed("L");  // keeps no layout stamp: its rows are kept with their key
  listed.append(&fields);
  const ExtObject objects[] = {
      ExtObject(0, nullptr, &thing),
      ExtObject(ExtObject::FlagBoundObject, &first, &thing),
      ExtObject(0, nullptr, &thing),
      ExtObject(0, nullptr, &fields),
      ExtObject(0, nullptr, &listed),
      ExtObject(0, nullptr, &listed),
      ExtObject(ExtObject::FlagBoundObject, &first, &fields),
      ExtObject(0, nullptr, &fields),
      ExtObject(ExtObject::FlagBoundObject, &first, &thing),
  };
  const char* text = "move [m3].x,m1\nmove \"t\",m2\nmove [m3].x,m2\nreturn";
  code.setSource(SString(text));
  for (const ExtObject& object : objects) {
    VMCode fresh(nullptr, SString(text));
    fresh.compiler = &compiler;
    cell(3) = ExtValue(object);
    std::string expectedLog;
    ExtValue expected[2];
    {
      LogCapture log;
      ASSERT_TRUE(vm.execute(&fresh));
      expectedLog = log.text();
      expected[0] = cell(1);
      expected[1] = cell(2);
    }
    std::string note = std::string(object.getClassName()) + (object.getFlags() & ExtObject::FlagBoundObject ? " bound" : "");
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code)) << note;
    EXPECT_EQ(cell(1), expected[0]) << note;
    EXPECT_EQ(cell(2), expected[1]) << note;
    EXPECT_EQ(log.text(), expectedLog) << note;
  }
}

// A getter read through a native object's handle: the target is checked on
// every read, so once it is gone the read gives null and says why.
TEST_F(Machine, AHandlesGetterIsReadOnlyWhileItsTargetLives) {
  Param pairClass(pairTable);
  Pair pair;
  pair.x = 6;
  ScriptAnchor anchor;
  cell(3) = ExtValue(anchor.get(&pair, pairClass));
  code.setSource(SString("move [m3].twice,m1\nmove [m3].twice,m[--m0]\npop m2\nreturn"));
  ASSERT_TRUE(vm.execute(&code));
  EXPECT_EQ(cell(1), ExtValue(12));
  EXPECT_EQ(cell(2), ExtValue(12));
  anchor.expire();
  LogCapture log;
  ASSERT_TRUE(vm.execute(&code));
  EXPECT_TRUE(cell(1).isNull());
  EXPECT_TRUE(cell(2).isNull());
  EXPECT_TRUE(log.has("U", "twice", LOG_ERROR, "The U object was deleted")) << log.text();
}

// A site reading [m3].x given objects whose x is a getter, then plain ones
// again: each read gives the field, and the code goes on after it.
TEST_F(Machine, ARegisterSiteReadsEveryKindOfFieldItMeets) {
  constexpr ParamEntry getterTable[] = {
      {"V", 1, 3, "V", nullptr, 0, nullptr, nullptr, nullptr},
      {"a", 0, 0, "A", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
      {"b", 0, 0, "B", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Twice x", "d", 0, get_twiceX, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param plainClass(pairTable);
  Param getterClass(getterTable);
  Pair pair;
  pair.x = 6;
  MutableParam fields("R");
  fields.addProperty(nullptr, "x", "f");
  fields.setDoubleById("x", 1.5);
  struct Case {
    ExtObject object;
    ExtValue x;
  };
  const Case cases[] = {
      {ExtObject(ExtObject::FlagBoundObject, &pair, &plainClass), ExtValue(6)},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &getterClass), ExtValue(12)},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &getterClass), ExtValue(12)},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &plainClass), ExtValue(6)},
      {ExtObject(0, nullptr, &fields), ExtValue(1.5)},
      {ExtObject(ExtObject::FlagBoundObject, &pair, &plainClass), ExtValue(6)},
  };
  code.setSource(SString("move [m3].x,m1\nmove 7,m2\nmove [m3].x,m[--m0]\npop m4\nreturn"));
  for (const Case& c : cases) {
    cell(3) = ExtValue(c.object);
    cell(1).setNull();
    cell(2).setNull();
    cell(4).setNull();
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code));
    EXPECT_EQ(cell(1), c.x) << c.object.getClassName();
    EXPECT_EQ(cell(2), ExtValue(7)) << c.object.getClassName();
    EXPECT_EQ(cell(4), c.x) << c.object.getClassName();
    EXPECT_EQ(log.text(), "");
  }
}

// Getter sites, of a fixed object and of the object in a cell, call the
// getter kept in their cache words. Each read, in the pure loop and under a
// step limit, must give what a fresh site gives, messages included: after the
// fixed object was given another target, none, or a table where the field is
// plain, has another getter at another row or quick getters (called in the
// pure loop), and with the cell given objects of those classes, read-only
// ones, and one freed with another made at its address. An object read over
// an object is left to the general step, one read over a number is not.
void get_negatedX(void* object, ExtValue* result) { result->setInt(-static_cast<Pair*>(object)->x); }
void get_pairObject(void*, ExtValue* result) { result->setObject(ErrorObject::makeDynamicObject(new ErrorObject())); }

TEST_F(Machine, GetterSitesFollowTheirObject) {
  constexpr ParamEntry twiceTable[] = {
      {"V", 1, 3, "V", nullptr, 0, nullptr, nullptr, nullptr},
      {"a", 0, 0, "A", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Twice x", "d", 0, get_twiceX, nullptr, nullptr},
      {"o", 0, PARAM_READONLY, "O", "oError", 0, get_pairObject, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  constexpr ParamEntry negatedTable[] = {
      {"W", 1, 3, "W", nullptr, 0, nullptr, nullptr, nullptr},
      {"o", 0, PARAM_READONLY, "O", "oError", 0, get_pairObject, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Minus x", "d", 0, get_negatedX, nullptr, nullptr},
      {"a", 0, 0, "A", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  constexpr ParamEntry quickTable[] = {
      {"Q", 1, 3, "Q", nullptr, 0, nullptr, nullptr, nullptr},
      {"a", 0, 0, "A", "d", static_cast<intptr_t>(offsetof(Pair, a)), nullptr, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Twice x", "d", 0, QuickGetter{get_twiceX}, nullptr, nullptr},
      {"o", 0, PARAM_READONLY, "O", "oError", 0, QuickGetter{get_pairObject}, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param twiceClass(twiceTable);
  Param negatedClass(negatedTable);
  Param quickClass(quickTable);
  Param plainClass(pairTable);
  Pair first, second;
  first.x = 6;
  second.x = -5;
  Param fixed(twiceTable, &first, "G");
  code.addObject(&fixed);
  std::optional<Param> held;
  held.emplace(twiceTable, &first);
  auto bound = [](Pair& pair, Param& describer, int flags = 0) {
    return ExtObject(ExtObject::FlagBoundObject | flags, &pair, &describer);
  };
  struct Step {
    const char* note;
    std::function<void()> change;
    std::function<ExtObject()> object;  // for the cell
    std::optional<int32_t> fixedX, cellX;  // none: what get gives without a target
  };
  const Step steps[] = {
      {"first run", [] {}, [&] { return bound(first, twiceClass); }, 12, 12},
      {"cached", [] {}, [&] { return bound(first, twiceClass); }, 12, 12},
      {"another target", [&] { fixed.select(&second); }, [&] { return bound(second, twiceClass); }, -10, -10},
      {"another getter at another row", [&] { fixed.setParamTable(negatedTable); },
       [&] { return bound(second, negatedClass); }, 5, 5},
      {"a plain field", [&] { fixed.setParamTable(pairTable); }, [&] { return bound(second, plainClass); }, -5,
       -5},
      {"a getter again, read-only", [&] { fixed.setParamTable(twiceTable); },
       [&] { return bound(first, twiceClass, ExtObject::FlagReadOnly); }, -10, 12},
      {"quick getters", [&] { fixed.setParamTable(quickTable); }, [&] { return bound(first, quickClass); }, -10,
       12},
      {"quick getters, cached", [] {}, [&] { return bound(second, quickClass); }, -10, -10},
      {"quick getters, read-only", [] {}, [&] { return bound(first, quickClass, ExtObject::FlagReadOnly); }, -10,
       12},
      {"another getter after quick ones", [&] { fixed.setParamTable(negatedTable); },
       [&] { return bound(second, negatedClass); }, 5, 5},
      {"quick getters again", [&] { fixed.setParamTable(quickTable); }, [&] { return bound(first, quickClass); },
       -10, 12},
      {"a getter again after quick ones", [&] { fixed.setParamTable(twiceTable); },
       [&] { return bound(first, twiceClass); }, -10, 12},
      {"no target", [&] { fixed.select(nullptr); }, [&] { return ExtObject(0, nullptr, &fixed); }, {}, {}},
      {"a held object", [&] { fixed.select(&first); }, [&] { return ExtObject(0, nullptr, &*held); }, 12, 12},
      {"freed, another at its address",
       [&] {
         Param* before = &*held;
         held.emplace(negatedTable, &second);
         ASSERT_EQ(&*held, before);
       },
       [&] { return ExtObject(0, nullptr, &*held); }, 12, 5},
  };
  const char* text = "move G.x,m1\nmove G.x,m[--m0]\npop m2\nmove [m3].x,m4\nmove [m3].x,m[--m0]\npop m5\n"
                     "move G.o,m6\nmove [m3].o,m7\nmove 0,m8\nmove G.o,m8\nmove 0,m9\nmove [m3].o,m9\nreturn";
  code.setSource(SString(text));
  for (const Step& s : steps) {
    s.change();
    for (int limit : {0, 100000}) {
      cell(3) = ExtValue(s.object());
      std::string note = std::string(s.note) + (limit ? " limited" : "");
      VMCode fresh(nullptr, SString(text));
      fresh.compiler = &compiler;
      fresh.addObject(&fixed);
      std::string expectedLog;
      std::vector<ExtValue> expected;
      {
        LogCapture log;
        ASSERT_TRUE(vm.execute(&fresh)) << note;
        expectedLog = log.text();
        for (int i = 1; i <= 9; i++) expected.push_back(cell(i));
      }
      vm.limits.stepLimit = limit;
      LogCapture log;
      ASSERT_TRUE(vm.execute(&code)) << note;
      vm.limits = VMachine::VMLimits();
      for (int i : {1, 2, 4, 5}) EXPECT_EQ(cell(i), expected[i - 1]) << note << " m" << i;
      for (int i : {6, 7, 8, 9}) {
        EXPECT_EQ(cell(i).getType(), expected[i - 1].getType()) << note << " m" << i;
        if (cell(i).getType() == TypeObject) {
          EXPECT_EQ(cell(i).asObject().isReadOnly(), expected[i - 1].asObject().isReadOnly()) << note << " m" << i;
        }
      }
      EXPECT_EQ(log.text(), expectedLog) << note;
      if (s.fixedX) {
        EXPECT_EQ(cell(1), ExtValue(*s.fixedX)) << note;
      }
      if (s.cellX) {
        EXPECT_EQ(cell(4), ExtValue(*s.cellX)) << note;
      }
    }
  }
  code.removeObject(&fixed);
}

// A getter whose hook runs a script that drops the cell's reference to the
// object being read, its last: the object lives on until the read is done,
// then goes once, in the pure loop and under a step limit alike. The same
// for a quick getter whose result is written over that reference, after a
// read over another copy of it, and for the hooked getter met at that site later.
struct Dropped : DestrBase {
  int32_t x = 21;
  int* deletions = nullptr;
  bool alive = true;
  ~Dropped() override {
    alive = false;
    ++*deletions;
  }
};
void get_ifAlive(void* object, ExtValue* result) {
  auto* dropped = static_cast<Dropped*>(static_cast<DestrBase*>(object));
  result->setInt(dropped->alive ? dropped->x * 2 : -1);
}
void get_afterHook(void* object, ExtValue* result) {
  if (hook) hook();
  get_ifAlive(object, result);
}

TEST_F(Machine, AGetterFreeingItsObjectReadsItFirst) {
  constexpr ParamEntry droppedTable[] = {
      {"D", 1, 1, "D", nullptr, 0, nullptr, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Twice x", "d", 0, get_afterHook, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param droppedClass(droppedTable);
  VMCode drop(nullptr, SString("move null,m3\nreturn"));
  drop.compiler = &compiler;
  hook = [&] { EXPECT_TRUE(vm.execute(&drop)); };
  code.setSource(SString("move [m3].x,m1\nmove [m3].x,m[--m0]\npop m2\nreturn"));
  int deletions = 0;
  int expected = 0;
  for (int limit : {0, 0, 100000}) {
    vm.limits.stepLimit = limit;
    auto* dropped = new Dropped;
    dropped->deletions = &deletions;
    cell(3) = ExtValue(ExtObject::refCounted(dropped, &droppedClass));
    cell(1).setNull();
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code)) << limit;
    expected++;
    EXPECT_EQ(cell(1), ExtValue(42)) << limit;
    // The second read finds the cell emptied by the first read's hook (and says so).
    EXPECT_TRUE(cell(2).isInvalid()) << limit;
    EXPECT_TRUE(cell(3).isNull()) << limit;
    EXPECT_EQ(deletions, expected) << limit;
  }
  constexpr ParamEntry quickTable[] = {
      {"D", 1, 1, "D", nullptr, 0, nullptr, nullptr, nullptr},
      {"x", 0, PARAM_READONLY, "Twice x", "d", 0, QuickGetter{get_ifAlive}, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param quickClass(quickTable);
  struct Run {
    Param* describer;
    int limit;
  };
  const Run runs[] = {{&quickClass, 0},   {&quickClass, 0},   {&quickClass, 0}, {&quickClass, 100000},
                      {&droppedClass, 0}, {&droppedClass, 0}, {&quickClass, 0}, {&droppedClass, 100000}};
  code.setSource(SString("move [m3].x,m4\nmove [m3].x,m3\nreturn"));
  for (const Run& r : runs) {
    const bool hooked = r.describer == &droppedClass;
    const std::string note = std::string(hooked ? "hooked" : "quick") + " " + std::to_string(r.limit);
    vm.limits.stepLimit = r.limit;
    auto* dropped = new Dropped;
    dropped->deletions = &deletions;
    cell(3) = ExtValue(ExtObject::refCounted(dropped, r.describer));
    cell(4) = cell(3);
    LogCapture log;
    ASSERT_TRUE(vm.execute(&code)) << note;
    expected++;
    EXPECT_EQ(cell(4), ExtValue(42)) << note;
    // The hook emptied m3 before the second read.
    if (hooked) {
      EXPECT_TRUE(cell(3).isInvalid()) << note;
    } else {
      EXPECT_EQ(cell(3), ExtValue(42)) << note;
      EXPECT_EQ(log.text(), "") << note;
    }
    EXPECT_EQ(deletions, expected) << note;
  }
  vm.limits = VMachine::VMLimits();
}

// A named read keeps where its field lies (its place in the target) or its
// getter with the object's layout stamp. Each site here reads in the pure loop
// and through step (a destination holding a text is left to step), and must
// give what get gives now: after a fixed object is given another target or
// none, a run-time field changed type (its storage moved), an object was freed
// and another of another class made at its address.
TEST_F(Machine, NamedReadsFollowTheStorageOfTheirObject) {
  Thing second;
  second.x = 11;
  target.x = 3;
  Pair pair;
  pair.x = 6;
  MutableParam fields("M");
  int v = fields.addProperty(nullptr, "v", "d");
  fields.setIntById("v", 4);
  code.addObject(&fields);
  std::optional<Param> held;
  Thing heldThing;
  heldThing.x = 8;
  held.emplace(thingTable, &heldThing);
  code.setSource(SString("move T.x,m1\nmove \"t\",m2\nmove T.x,m2\n"
                         "move M.v,m3\nmove \"t\",m4\nmove M.v,m4\n"
                         "move [m9].x,m5\nmove \"t\",m6\nmove [m9].x,m6\nreturn"));
  struct Step {
    const char* note;
    std::function<void()> change;
    bool noTarget;  // T.x reads as get does without an object: 0, with an error
  };
  const Step steps[] = {
      {"first run", [] {}, false},
      {"cached", [] {}, false},
      {"another target", [&] { thing.select(&second); }, false},
      {"no target", [&] { thing.select(nullptr); }, true},
      {"the target back", [&] { thing.select(&target); }, false},
      {"a field changed type",
       [&] {
         ASSERT_TRUE(fields.changeProperty(v, "v", "f", nullptr, nullptr, 0, 0));
         fields.setDoubleById("v", 2.5);
       },
       false},
      {"freed, another at its address",
       [&] {
         Param* before = &*held;
         held.emplace(pairTable, &pair);
         ASSERT_EQ(&*held, before);
       },
       false},
  };
  for (const Step& s : steps) {
    s.change();
    cell(9) = ExtValue(ExtObject(0, nullptr, &*held));
    ExtValue x = thing.get(thing.findId("x")), value = fields.get(v), heldX = held->get(held->findId("x"));
    for (int run = 0; run < 2; run++) {
      LogCapture log;
      ASSERT_TRUE(vm.execute(&code)) << s.note;
      for (int i : {1, 2}) EXPECT_EQ(cell(i), x) << s.note << " m" << i;
      for (int i : {3, 4}) EXPECT_EQ(cell(i), value) << s.note << " m" << i;
      for (int i : {5, 6}) EXPECT_EQ(cell(i), heldX) << s.note << " m" << i;
      EXPECT_EQ(log.has("SimpleAbstractParam", "getInt", LOG_ERROR, "'T.x' needs an object"), s.noTarget)
          << s.note << "\n" << log.text();
      if (!s.noTarget) {
        EXPECT_FALSE(log.has("", "", LOG_ERROR)) << s.note << "\n" << log.text();
      }
    }
  }
  code.removeObject(&fields);
}

// Fields of every type, in place and through a getter serving every kind of
// value, read by name at a fixed site and at a register site (the object
// itself, bound, bound read-only), in the pure loop and through step: each
// read gives what get gives, with the same messages.
ExtValue served;
void get_served(void*, ExtValue* result) { *result = served; }
struct Kinds {
  int32_t d = 5;
  double f = 1.5;
  SString s = SString("text");
  ExtObject o;
  ExtValue x = ExtValue(7);
};
constexpr ParamEntry kindsTable[] = {
    {"K", 1, 10, "K", nullptr, 0, nullptr, nullptr, nullptr},
    {"d", 0, 0, "d", "d", MEMBER_OFFSET(Kinds, d), nullptr, nullptr, nullptr},
    {"f", 0, 0, "f", "f", MEMBER_OFFSET(Kinds, f), nullptr, nullptr, nullptr},
    {"s", 0, 0, "s", "s", MEMBER_OFFSET(Kinds, s), nullptr, nullptr, nullptr},
    {"o", 0, 0, "o", "o", MEMBER_OFFSET(Kinds, o), nullptr, nullptr, nullptr},
    {"x", 0, 0, "x", "x", MEMBER_OFFSET(Kinds, x), nullptr, nullptr, nullptr},
    {"gd", 0, PARAM_READONLY, "gd", "d", 0, get_served, nullptr, nullptr},
    {"gf", 0, PARAM_READONLY, "gf", "f", 0, get_served, nullptr, nullptr},
    {"gs", 0, PARAM_READONLY, "gs", "s", 0, get_served, nullptr, nullptr},
    {"go", 0, PARAM_READONLY, "go", "o", 0, get_served, nullptr, nullptr},
    {"gx", 0, PARAM_READONLY, "gx", "x", 0, get_served, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(kindsTable));

TEST_F(Machine, NamedReadsGiveWhatGetGivesForEveryField) {
  Kinds kinds;
  kinds.o = ExtObject(0, nullptr, &thing);
  Param fixed(kindsTable, &kinds);
  Param kindsClass(kindsTable);
  code.addObject(&fixed);
  const ExtValue values[] = {ExtValue(3), ExtValue(2.5), ExtValue(SString("7x")), ExtValue(),
                             ExtValue(ExtObject(0, nullptr, &thing))};
  const ExtObject holders[] = {ExtObject(0, nullptr, &fixed), ExtObject(ExtObject::FlagBoundObject, &kinds, &kindsClass),
                               ExtObject(ExtObject::FlagBoundObject | ExtObject::FlagReadOnly, &kinds, &kindsClass)};
  for (const char* id : {"d", "f", "s", "o", "x", "gd", "gf", "gs", "go", "gx"}) {
    SString text;
    text.sprintf("move K.%s,m1\nmove \"t\",m2\nmove K.%s,m2\nmove [m9].%s,m3\nmove \"t\",m4\nmove [m9].%s,m4\nreturn",
                 id, id, id, id);
    code.setSource(text);
    for (const ExtValue& value : values) {
      served = value;
      ExtValue expected;
      std::string expectedLog;
      {
        LogCapture log;
        fixed.get(fixed.findId(id), expected);
        expectedLog = log.text();
      }
      for (const ExtObject& holder : holders) {
        cell(9) = ExtValue(holder);
        std::string note = std::string(id) + " served " + value.getString().c_str() + " " +
                           (holder.isReadOnly() ? "read-only " : "") + holder.getClassName();
        for (int run = 0; run < 2; run++) {
          LogCapture log;
          ASSERT_TRUE(vm.execute(&code)) << note;
          for (int i = 1; i <= 4; i++) {
            EXPECT_EQ(cell(i).getType(), expected.getType()) << note << " m" << i;
            EXPECT_STREQ(cell(i).getString().c_str(), expected.getString().c_str()) << note << " m" << i;
            if (expected.getType() == TypeObject) {
              EXPECT_EQ(cell(i).asObject().isReadOnly(), i > 2 && holder.isReadOnly()) << note << " m" << i;
            }
          }
          std::string fourReads;
          for (int i = 0; i < 4; i++) fourReads += expectedLog.empty() ? "" : (fourReads.empty() ? "" : "\n") + expectedLog;
          EXPECT_EQ(log.text(), fourReads) << note;
        }
      }
    }
  }
  served = ExtValue();
  code.removeObject(&fixed);
}

// What N.record saw: its first 16 arguments as text ("" for null), per call in order.
std::vector<std::vector<std::string>> recordedArguments;
std::function<void()> whileRecording;
void p_record(void*, ExtValue* arguments, ExtValue* result) {
  std::vector<std::string> seen;
  for (int i = 0; i < 16; i++) seen.push_back(arguments[i].isNull() ? "" : arguments[i].getString().c_str());
  // A procedure may write into its arguments, even past those it was given.
  arguments[5].setString(SString("left over"));
  if (whileRecording) std::exchange(whileRecording, nullptr)();
  for (int i = 0; i < 16; i++)
    if (i != 5 && (arguments[i].isNull() ? "" : arguments[i].getString().c_str()) != seen[i]) seen[i] += " changed";
  recordedArguments.push_back(seen);
  result->setInt((int32_t)recordedArguments.size());
}
const ParamEntry recorderTable[] = {
    {"N", 1, 1, "N", nullptr, 0, nullptr, nullptr, nullptr},
    {"record", 0, 0, "Record", "p d(d,d,d)", 0, p_record, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// Inline arguments: in order, the rest null, and a native call made while
// another is in progress (a script it runs) leaves the outer call's alone.
TEST_F(Machine, NativeCallsSeeTheirOwnArguments) {
  Param recorder(recorderTable, &target);
  code.addObject(&recorder);
  VMCode inner(&code, SString("push invalid\ncall N.record,5,6,7\npop m5\nreturn"));
  inner.compiler = &compiler;
  recordedArguments.clear();
  whileRecording = [&] { EXPECT_TRUE(vm.execute(&inner)); };
  ASSERT_TRUE(run("push invalid\ncall N.record,1,\"two\"\npop m1\npush invalid\ncall N.record,8\npop m2"));
  std::vector<std::string> nested(16, ""), first(16, ""), last(16, "");
  nested[0] = "7", nested[1] = "6", nested[2] = "5";
  first[0] = "two", first[1] = "1";
  last[0] = "8";
  ASSERT_EQ(recordedArguments.size(), 3u);
  EXPECT_EQ(recordedArguments[0], nested);
  EXPECT_EQ(recordedArguments[1], first);
  EXPECT_EQ(recordedArguments[2], last);
  EXPECT_EQ(cell(1), ExtValue(2));
  EXPECT_EQ(cell(2), ExtValue(3));
  code.removeObject(&recorder);
}

// A call by name keeps its target between runs: a new definition, or none,
// must be seen by the next run.
// sum(n) = n + sum(n - 1), sum(0) = 0, by recursive calls by name.
const char* const recursiveSum =
    "push 6\ncall :sum\npop m7\nreturn\n"
    ":sum\nif s0,<=,0,:_base\npush s0\ndec s0\ncall :sum\npop m8\nadd m8,s0\n:_base\nreturn";

// Calls and returns made inline count their steps as step does: a run
// stopped after any number of steps leaves what the general step leaves.
TEST_F(Machine, CallsStoppedAtAnyStepMatchTheGeneralStep) {
  code.setSource(SString(recursiveSum));
  ASSERT_TRUE(vm.execute(&code));
  EXPECT_EQ(cell(7), ExtValue(21));
  for (int limit = 1; limit <= 70; limit++)
    EXPECT_EQ(runAndDescribe(code, limit, false), runAndDescribe(code, limit, true)) << "limit " << limit;
}

void get_threeF(void* object, ExtValue* result) { result->setInt(3 * static_cast<Thing*>(object)->f); }

// Loops and functions run their most frequent runs of instructions as one: a
// jump to a later part of a run, a stop between two parts (a step limit, the
// stack pointer a part moved) and a changed later word find what the general
// step finds.
TEST_F(Machine, SequencesOfInstructionsMatchTheGeneralStepAtAnyStop) {
  struct Case {
    const char* note;
    const char* text;
    VMWord second;   // a later word of a run it makes
    int result;      // in m7, of the run without limits
    VMWord changed;  // that word with another operation or condition
    int changedResult;
  };
  auto plain = [](int op, int a, int b) { return makeInstruction(op, a, b, MODE_NONE, MODE_NONE); };
  // A compiled loop over s0 = 0..4 counting its turns in m7, and at most 10 of them.
  const char* const countedLoop =
      "move 0,m7\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\nadd 1,m7\nif m7,>=,10,:_e\n"
      "push s0\ninc s1\ninc m0\njump :_l\n:_e\ninc m0\nreturn";
  // The same loop with an operand m[m1+1] (m8, m1 = 7), which the runs' whole forms do not take: i++ pushing
  // m8 = 77 (dropped), or the test of m8 = 3, 4, ... instead of i (2 turns).
  const char* const stepThroughRegister =
      "move 0,m7\nmove 7,m1\nmove 77,m8\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\n"
      "add 1,m7\nif m7,>=,10,:_e\npush m[m1+1]\ninc s1\ninc m0\njump :_l\n:_e\ninc m0\nreturn";
  const char* const testThroughRegister =
      "move 0,m7\nmove 7,m1\nmove 3,m8\npush 0\n:_l\npush s0\nsetif m[m1+1],<,5,s0\nif m[m0++],==,0,:_e\n"
      "add 1,m7\ninc m8\nif m7,>=,10,:_e\npush s0\ninc s1\ninc m0\njump :_l\n:_e\ninc m0\nreturn";
  // A while loop's steps and test with its variables below the stack top, as a function's are, counting
  // its turns in m7, at most 10: i++ as push s2; inc s3 for i = 0..4, j-- as push s1; dec s2 for j = 5..1,
  // i < p tested after the push of p (5, or the float 4.5), and j-- of a cell past the stack's end.
  const char* const upStep =
      "move 0,m7\npush 0\npush 0\npush 0\n:_l\npush s2\nsetif s0,<,5,s0\nif ~=,m[m0++],:_e\nadd 1,m7\n"
      "if m7,>=,10,:_e\npush s2\ninc s3\ninc m0\njump :_l\n:_e\nadd 3,m0\nreturn";
  const char* const downStep =
      "move 0,m7\npush 5\npush 0\n:_l\npush s1\nsetif s0,>,0,s0\nif ~=,m[m0++],:_e\nadd 1,m7\n"
      "if m7,>=,10,:_e\npush s1\ndec s2\ninc m0\njump :_l\n:_e\nadd 2,m0\nreturn";
  auto pushedRightSide = [](const char* p) {
    return std::string("move 0,m7\npush ") + p + "\npush 0\n:_l\npush s0\nuniq s0\npush s2\nsetif s1,<,s0,s1\n" +
           "inc m0\nif ~=,m[m0++],:_e\nadd 1,m7\nif m7,>=,10,:_e\npush s0\ninc s1\ninc m0\njump :_l\n:_e\n" +
           "add 2,m0\nreturn";
  };
  const std::string rightSide = pushedRightSide("5"), floatRightSide = pushedRightSide("4.5");
  // The same with both sides pushed, i < n as a for loop over a variable limit compiles it.
  auto pushedSides = [](const char* n) {
    return std::string("move 0,m7\npush ") + n + "\npush 0\n:_l\npush s0\npush s2\nsetif s1,<,s0,s1\ninc m0\n" +
           "if m[m0++],==,0,:_e\nadd 1,m7\nif m7,>=,10,:_e\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 2,m0\nreturn";
  };
  const std::string bothSides = pushedSides("5"), bothSidesFloat = pushedSides("4.5");
  // i++ and j-- as statements in a loop over i = s0 = 0..4 (at most 10 turns) with j = s1 from 10: m7 the turns less j.
  const char* const stepStatements =
      "move 0,m7\npush 10\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\nadd 1,m7\n"
      "if m7,>=,10,:_e\npush s0\ninc s1\ninc m0\npush s1\ndec s2\ninc m0\njump :_l\n:_e\nsub s1,m7\nadd 2,m0\nreturn";
  // d += i * k as compiled, for i = 0..4 (d = s1): k = 3 into m7, or k = 1.5 (m7 1 where d is 15).
  auto productSum = [](const char* k, const char* end) {
    return std::string("push 0\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\npush s0\npush ") + k +
           "\nuniq s1\nmul s0,s1\ninc m0\nadd s0,s2\nmove s2,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\n" +
           end + "\nadd 2,m0\nreturn";
  };
  const std::string products = productSum("3", "move s1,m7"),
                    floatProducts = productSum("1.5", "setif s1,==,15.0,m7");
  std::string stepsOverText = stepStatements;  // a text where i++ pushes i
  stepsOverText.insert(stepsOverText.find("push s0\ninc s1"), "move \"x\",s-1\n");
  const char* const statementPastStack =
      "move 0,m7\nmove 510,m0\n:_l\nadd 1,m7\nif m7,>=,3,:_e\npush s2\ninc s3\ninc m0\njump :_l\n:_e\nreturn";
  const char* const stepPastStack =
      "move 0,m7\nmove 510,m0\n:_l\nadd 1,m7\nif m7,>=,3,:_e\npush s2\ndec s3\ninc m0\njump :_l\n:_e\nreturn";
  // s += i & 3 (or * 2), for i = 0..9, the sum left in m7.
  const char* const maskedSum =
      "push 0\npush 0\n:_l\npush s0\nsetif s0,<,10,s0\nif m[m0++],==,0,:_e\npush s0\nand 3,s0\nadd s0,s2\n"
      "move s2,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nmove s1,m7\nadd 2,m0\nreturn";
  const char* const doubledSum =
      "push 0\npush 0\n:_l\npush s0\nsetif s0,<,10,s0\nif m[m0++],==,0,:_e\npush s0\nmul 2,s0\nadd s0,s2\n"
      "move s2,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nmove s1,m7\nadd 2,m0\nreturn";
  // s = s + (i OP k) as compiled, for i = 0..9 and k = 3: the pushed values combined, the result assigned.
  auto pushedOperation = [](const char* op) {
    return std::string("push 0\npush 3\npush 0\n:_l\npush s0\nsetif s0,<,10,s0\nif m[m0++],==,0,:_e\n") +
           "push s2\npush s1\npush s3\n" + op + " s0,s1\ninc m0\nadd s0,s1\ninc m0\nmove s0,s3\ninc m0\n" +
           "push s0\ninc s1\ninc m0\njump :_l\n:_e\nmove s2,m7\nadd 3,m0\nreturn";
  };
  const std::string remainders = pushedOperation("mod"), differences = pushedOperation("sub");
  // For i = 0..9, m7 += 1 where i - k >= T.x (T.x = 3) and m7 += 100 where i % d == 0, both tests as an if
  // compiles them; k = 2, a float, or the text "2", which the general step takes as the difference does; d = 3,
  // or 0. From a stack pointer of 13 the operands reach m10, from 12 they pass the registers. The field may
  // be the float M.v = 2.5 instead of T.x.
  // The left operand may be read through a register instead, and the tests may be of other comparisons.
  auto computedTests = [](const char* k, const char* d = "3", const char* start = "", const char* field = "T.x",
                          const char* left = "s0", const char* fieldTest = ">=", const char* valueTest = "==") {
    const std::string l = left, f = fieldTest, v = valueTest;
    return std::string(start) + "move 0,m7\nmove 3,T.x\npush 0\n:_l\npush s0\nsetif s0,<,10,s0\n" +
           "if m[m0++],==,0,:_e\npush s0\npush " + k + "\nsub " + l + ",s1\ninc m0\nmove " + field + ",m[--m0]\n" +
           "setif s1," + f + ",s0,s1\ninc m0\nif ~=,m[m0++],:_a\nadd 1,m7\n:_a\npush s0\npush " + d + "\nmod " + l +
           ",s1\ninc m0\nsetif s0," + v + ",0,s0\nif ~=,m[m0++],:_b\nadd 100,m7\n:_b\npush s0\ninc s1\ninc m0\njump :_l\n" +
           ":_e\ninc m0\nreturn";
  };
  const std::string computed = computedTests("2"), computedFloat = computedTests("2.5"),
                    computedText = computedTests("\"2\""), computedByZero = computedTests("2", "0"),
                    computedAtEnd = computedTests("2", "3", "move 13,m0\n"),
                    computedPastEnd = computedTests("2", "3", "move 12,m0\n"),
                    computedFloatField = computedTests("2", "3", "", "M.v"),
                    computedThroughRegister = computedTests("2", "3", "move 7,m1\nmove 1,m8\n", "T.x", "m[m1+1]"),
                    computedLess = computedTests("2", "3", "", "T.x", "s0", "<", "!="),
                    computedLessEq = computedTests("2", "3", "", "T.x", "s0", "<=", ">"),
                    computedGreater = computedTests("2", "3", "", "T.x", "s0", ">", "<");
  // fib(4) as compiled, into m7.
  const char* const fib =
      "push 4\ncall :fib\nmove s0,m7\ninc m0\nreturn\n:fib\npush s0\nsetif s0,<,2,s0\nif ~=,m[m0++],:_else\n"
      "push s0\nmove s0,s1\nadd 1,m0\nreturn\n:_else\npush s0\nsub 1,s0\ncall :fib\npush s1\nsub 2,s0\n"
      "call :fib\nuniq s1\nadd s0,s1\ninc m0\nmove s0,s1\nadd 1,m0\nreturn";
  // A compiled loop over s0 = 0..2 calling f(s0), which adds its argument to m7, at most 10 times.
  const char* const callingLoop =
      "move 0,m7\nmove 0,m8\npush 0\n:_l\npush s0\nsetif s0,<,3,s0\nif m[m0++],==,0,:_e\ninc m8\n"
      "if m8,>,10,:_e\npush s0\ncall :f\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\ninc m0\nreturn\n"
      ":f\npush s0\nadd s0,m7\ninc m0\nmove invalid,s0\nreturn";
  // t.x = t.x + step as compiled, in a loop over s0 = 0..4 with t = T in s1 (or a number), T.x left in m7;
  // from a stack pointer of 500, or of 14 (the read's pushes reach m10) and 13 (they pass the stack's end).
  // The object may be kept in m2 instead of m1.
  auto fieldUpdate = [](const char* start, const char* t, const char* step, const char* keptIn = "m1") {
    const std::string m = keptIn;
    return std::string(start) + "move 0,m7\npush " + t + "\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\n" +
           "if m[m0++],==,0,:_e\npush s1\npush s2\nmove s0," + m + "\nmove [" + m + "].x,s0\nuniq s0\nadd " + step +
           ",s0\nmove s1," + m + "\nmove m[m0++],s0\nmove s0,[" + m + "].x\ninc m0\npush s0\ninc s1\ninc m0\n" +
           "jump :_l\n:_e\nmove T.x,m7\nadd 2,m0\nreturn";
  };
  const std::string fieldLoop = fieldUpdate("", "T.*", "3"), floatField = fieldUpdate("", "T.*", "0.75"),
                    numberField = fieldUpdate("", "4", "3"), lowStack = fieldUpdate("move 14,m0\n", "T.*", "3"),
                    pastStack = fieldUpdate("move 13,m0\n", "T.*", "3"),
                    fieldThroughM2 = fieldUpdate("", "T.*", "3", "m2");
  const VMWord fieldRead = plain(OP_MOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET);
  const VMWord fieldWrite = plain(OP_MOVE, MODE_OFFSET, MODE_MEMBER_NAME + 1);
  // A compiled loop over s0 = 0..4 calling a procedure of the object in s1,
  // s += o.proc(i) and o.proc(i % 3) as a statement: the sum left in m7.
  const std::string objectCalls =
      "move 0,m7\nmove T.*,m[--m0]\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\n"
      "push s1\npush s1\nmove s1,m1\ncall [m1].PROC\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\n"
      "push s1\npush s1\nmod 3,s0\nmove s1,m1\ncall [m1].PROC\nadd 1,m0\nxmove s-1,s0\nadd s0,m7\ninc m0\n"
      "push s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 2,m0\nreturn";
  auto withProcedure = [&objectCalls](const char* procedure) {
    std::string text = objectCalls;
    for (size_t at; (at = text.find("PROC")) != std::string::npos;) text.replace(at, 4, procedure);
    return text;
  };
  const std::string quickCalls = withProcedure("twice"), plainCalls = withProcedure("double");
  // The same calls carrying their argument count, as the translator writes them.
  const std::string countedCalls = withProcedure("twice,#1");
  std::string quickCallsThroughM2 = quickCalls;  // the object kept in m2 instead of m1
  for (size_t at; (at = quickCallsThroughM2.find("m1")) != std::string::npos;) quickCallsThroughM2[at + 1] = '2';
  // A compiled loop over s0 = 0..4 adding the quick getter q.f3 of q = Q in s1, then Q.f3 into m8, to m7.
  constexpr ParamEntry quickTable[] = {
      {"Q", 1, 1, "Q", nullptr, 0, nullptr, nullptr, nullptr},
      {"f3", 0, PARAM_READONLY, "Three times f", "d", 0, QuickGetter{get_threeF}, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param quick(quickTable, &target, "Q");
  code.addObject(&quick);
  const char* const quickGetters =
      "move 0,m7\npush Q.*\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\npush s1\nmove s0,m1\n"
      "move [m1].f3,s0\nadd s0,m7\ninc m0\nmove Q.f3,m8\nadd m8,m7\npush s0\ninc s1\ninc m0\njump :_l\n:_e\n"
      "add 2,m0\nreturn";
  // A compiled loop over i = s0 = 0..4 with v = s1, v.add(argument) as a statement and m7 += v[i], the get
  // first or after the add: v[i] = i % 3 is summed in m7.
  // The get may push its index alone, on v pushed before (as b[k][c] reads the row b[k]), where the
  // cell it pushes into may still hold v.
  const char* const onePush = "push s1\njump :_g\n:_g\npush s1\n";
  const char* const onePushOverV = "push s1\npush s0\ninc m0\npush s1\n";
  auto vectorCalls = [](const char* start, const char* vector, const char* argument, bool getFirst,
                        const char* getPushes = "push s1\npush s1\n") {
    const std::string add = std::string("push s1\npush s1\n") + argument +
                            "\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n";
    const std::string get = std::string(getPushes) +
                            "move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\n";
    return std::string(start) + "move 0,m7\npush invalid\n" + vector + "\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\n" +
           "if m[m0++],==,0,:_e\n" + (getFirst ? get + add : add + get) + "push s0\ninc s1\ninc m0\njump :_l\n" +
           ":_e\nadd 2,m0\nreturn";
  };
  const std::string vectorLoop = vectorCalls("", "call Vector.new", "mod 3,s0", false),
                    outOfRange = vectorCalls("", "call Vector.new", "mod 3,s0", true),
                    invalidValues = vectorCalls("", "call Vector.new", "move invalid,s0", false),
                    byZero = vectorCalls("", "call Vector.new", "mod 0,s0", false),
                    numberCalls = vectorCalls("", "move 4,s0", "mod 3,s0", false),
                    vectorAtEnd = vectorCalls("move 14,m0\n", "call Vector.new", "mod 3,s0", false),
                    vectorPastEnd = vectorCalls("move 13,m0\n", "call Vector.new", "mod 3,s0", false),
                    rowGets = vectorCalls("", "call Vector.new", "mod 3,s0", false, onePush),
                    rowGetsOverV = vectorCalls("", "call Vector.new", "mod 3,s0", false, onePushOverV),
                    rowGetsPastEnd = vectorCalls("", "call Vector.new", "mod 3,s0", true, onePush),
                    rowGetsOfNumbers = vectorCalls("", "move 4,s0", "mod 3,s0", false, onePush),
                    rowGetsAtEnd = vectorCalls("move 14,m0\n", "call Vector.new", "mod 3,s0", false, onePush),
                    rowGetsPastStack = vectorCalls("move 13,m0\n", "call Vector.new", "mod 3,s0", false, onePush);
  // A compiled loop over i = s0 = 0..4 with k = s1 and v = s2 made by OBJECT: v.add(i % 3, or the value ELEMENT
  // computes over it), then v[k] read as compiled and USEd, after BEFORE, in m7 and m8.
  auto elementReads = [](const char* k, const char* element = "mod 3,s0", const char* before = "",
                         const char* use = "add s0,m7", const char* object = "call Vector.new") {
    return std::string("move 0,m7\npush invalid\n") + object + "\npush " + k + "\npush 0\n:_l\npush s0\n" +
           "setif s0,<,5,s0\nif m[m0++],==,0,:_e\npush s2\npush s1\n" + element +
           "\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n" + before +
           "push s2\npush s2\nmove s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\n" + use +
           "\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 3,m0\nreturn";
  };
  const std::string elementAtK = elementReads("1"), elementAtNegative = elementReads("-1"),
                    objectElements = elementReads("1", "call Vector.new", "", "add 1,m7\nmove s0,m8"),
                    textElements = elementReads("1", "move \"x\",s0", "", "add 1,m7\nmove s0,m8"),
                    readOverLastInM1 = elementReads(
                        "1", "mod 3,s0", "push invalid\ncall Vector.new\nmove s0,m1\nmove 0,s0\ninc m0\n"),
                    readOverTextInM1 = elementReads("1", "mod 3,s0", "move \"t\",m1\n"),
                    readOfReadOnly = elementReads("1", "mod 3,s0", "", "add s0,m7", "move RV.*,s0");
  // A vector v = s2 filled by its object with element over i = 0..4, then a while loop's test of v[i] against
  // p = s0 (pushed for the test as pushed) as compiled, while (v[i] < p) i++ from i = s1 = from (step: inc or
  // dec, test: the comparison), after before: its turns counted in m7 by count (at most 10), which otherwise
  // leaves the loop's step right after its test; i moved by end. From the stack pointer start; the step jumps
  // back to the label back.
  struct ElementTest {
    std::string p = "3", element, from = "0", step = "push s1\ninc s2", test = "<", before,
                object = "call Vector.new", start, pushed = "s1", count = "add 1,m7\nif m7,>=,10,:_e\n",
                end = "move s1,m8", back = "_l";
  };
  auto elementTests = [](const std::function<void(ElementTest&)>& change) {
    ElementTest t;
    change(t);
    return t.start + "move 0,m7\npush invalid\n" + t.object + "\npush 0\n:_f\npush s0\n" +
           "setif s0,<,5,s0\nif m[m0++],==,0,:_g\npush s1\npush s1\n" + t.element +
           "\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_f\n" +
           ":_g\nmove " + t.from + ",s0\npush " + t.p + "\n" + t.before + ":_l\npush s2\npush s2\nmove s1,m1\n" +
           "call [m1].\"get\"\ninc m0\nmove s-1,s0\npush " + t.pushed + "\nsetif s1," + t.test + ",s0,s1\ninc m0\n" +
           "if ~=,m[m0++],:_e\n" + t.count + t.step + "\ninc m0\njump :" + t.back + "\n:_e\n" + t.end + "\nadd 3,m0\nreturn";
  };
  const std::string vectorInM1 = "push invalid\ncall Vector.new\nmove s0,m1\nmove 0,s0\ninc m0\n";
  const std::string
      elementsBelow = elementTests([](ElementTest&) {}),
      elementsAbove = elementTests([](ElementTest& t) { t.p = "1", t.from = "4", t.step = "push s1\ndec s2", t.test = ">"; }),
      floatElementsBelow = elementTests([](ElementTest& t) { t.p = "1", t.element = "mul 0.5,s0"; }),
      elementsBelowFloat = elementTests([](ElementTest& t) { t.p = "2.5"; }),
      textElementsBelow = elementTests([](ElementTest& t) { t.element = "move \"x\",s0"; }),
      nullElementsBelow = elementTests([](ElementTest& t) { t.element = "move null,s0"; }),
      elementsBelowPastEnd = elementTests([](ElementTest& t) { t.p = "10"; }),
      elementsBelowTheVector = elementTests([](ElementTest& t) { t.p = "s1"; }),
      elementsBelowOverLastInM1 = elementTests([&](ElementTest& t) { t.before = vectorInM1; }),
      readOnlyElementsBelow = elementTests([](ElementTest& t) { t.object = "move RV.*,s0"; }),
      elementsBelowAtStackEnd = elementTests([](ElementTest& t) { t.start = "move 15,m0\n"; }),
      elementsBelowPastStack = elementTests([](ElementTest& t) { t.start = "move 14,m0\n"; }),
      elementsBelowCellPastStack = elementTests([](ElementTest& t) { t.pushed = "s16"; }),
      elementsBelowLastCell = elementTests([](ElementTest& t) { t.pushed = "s15"; }),
      // The step right after the test, as compiled: i (j, p) into m7.
      stepsBelow = elementTests([](ElementTest& t) { t.count = "", t.end = "move s1,m7"; }),
      stepsAbove = elementTests([](ElementTest& t) {
        t.p = "1", t.from = "4", t.step = "push s1\ndec s2", t.test = ">", t.count = "", t.end = "move s1,m7";
      }),
      stepsPastEnd = elementTests([](ElementTest& t) { t.p = "10", t.count = "", t.end = "move s1,m7"; }),
      stepsOfP = elementTests([](ElementTest& t) { t.step = "push s0\ndec s1", t.count = "", t.end = "move s0,m7"; }),
      stepsOverLastInM1 =
          elementTests([&](ElementTest& t) { t.before = vectorInM1, t.count = "", t.end = "move s1,m7"; }),
      stepsAtStackEnd =
          elementTests([](ElementTest& t) { t.start = "move 15,m0\n", t.count = "", t.end = "move s1,m7"; }),
      stepsOfPPushingI =
          elementTests([](ElementTest& t) { t.step = "push s1\ndec s1", t.count = "", t.end = "move s0,m7"; }),
      stepsBackBeforeTheRead = elementTests([](ElementTest& t) {
        t.start = "move 0,m9\n", t.before = ":_m\nadd 1,m9\n", t.back = "_m", t.count = "", t.end = "move m9,m7";
      }),
      stepsWithMore = elementTests([](ElementTest& t) {
        t.step = "push s1\ninc s2\ninc m0\npush s2\ninc s3", t.count = "", t.end = "move s1,m7";
      });
  // The same loop adding v[i] to a variable s = s2 from 0 (or start), s += v[i] as compiled: the sum into m7, or
  // (end) a test of it.
  auto vectorSum = [](const char* argument, const char* end = "move s2,m7", const char* start = "0") {
    return std::string("move 0,m7\npush ") + start + "\npush invalid\ncall Vector.new\npush 0\n:_l\npush s0\n" +
           "setif s0,<,5,s0\n" +
           "if m[m0++],==,0,:_e\npush s1\npush s1\n" + argument +
           "\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\npush s1\npush s1\nmove s1,m1\n" +
           "call [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,s3\nmove s3,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n" +
           ":_e\n" + end + "\nadd 3,m0\nreturn";
  };
  const std::string vectorSums = vectorSum("mod 3,s0"), floatSums = vectorSum("move 1.5,s0", "setif s2,==,7.5,m7"),
                    textSums = vectorSum("move \"x\",s0", "setif s2,==,\"xxxxx\",m7", "\"\"");
  code.addObject(&VectorObject::getStaticParam());
  code.addObject(&DictionaryObject::getStaticParam());
  // A compiled loop over i = s0 = 0..4 with o = s1 made by OBJECT: o.add(i % 3) (FILL), then o[i] = i + 10 as
  // a statement, the object, index and value pushed (INDEX and VALUE change the pushed index and value, after
  // BEFORE), and m7 += o[i] (READ): 60 in m7. The loop may run again from another stack pointer (START), the
  // write's site then known: from 17 its pushes reach m10, from 16 they pass the stack's end.
  const std::string fill = "push s1\npush s1\nmod 3,s0\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n";
  const std::string readBack =
      "push s1\npush s1\nmove s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\n";
  struct IndexWrite {
    const char* object = "call Vector.new";
    std::string fill, before, index, value = "add 10,s0\n", read, start;
  };
  auto indexWrites = [&fill, &readBack](const std::function<void(IndexWrite&)>& change) {
    IndexWrite w;
    w.fill = fill;
    w.read = readBack;
    change(w);
    const std::string again = w.start.empty() ? "" : "inc m8\nif m8,>=,2,:_d\n" + w.start + "jump :_o\n:_d\n";
    return "move 0,m8\n:_o\nmove 0,m7\npush invalid\n" + std::string(w.object) + "\npush 0\n:_l\npush s0\n" +
           "setif s0,<,5,s0\nif m[m0++],==,0,:_e\n" + w.fill + w.before + "push s1\npush s1\n" + w.index + "push s2\n" +
           w.value + "move s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\nmove s-2,s0\ninc m0\n" + w.read +
           "push s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 2,m0\n" + again + "return";
  };
  // A new vector's only reference left in m1, or in the cell the write pushes its index or value to.
  const std::string lastInM1 = "push invalid\ncall Vector.new\nmove s0,m1\nmove 0,s0\ninc m0\n";
  auto lastAbove = [](int cell) {
    return "push invalid\ncall Vector.new\nmove s0,s-" + std::to_string(cell) + "\nmove 0,s0\ninc m0\n";
  };
  // A fixed vector of five slots, written by the runs one after another.
  VectorObject fixedVector;
  for (int i = 0; i < 5; i++) fixedVector.add(ExtValue(0));
  Param writable(VectorObject::getParamTable(), static_cast<DestrBase*>(&fixedVector), "WV"),
      readOnlyVector(VectorObject::getParamTable(), static_cast<DestrBase*>(&fixedVector), "RV");
  code.addObject(&writable);
  code.addObject(&readOnlyVector, true);
  const std::string indexWrite = indexWrites([](IndexWrite&) {}),
                    pastItsEnd = indexWrites([](IndexWrite& w) { w.index = "add 5,s0\n"; }),
                    negativeIndex = indexWrites([](IndexWrite& w) { w.index = "sub 9,s0\n"; }),
                    floatIndex = indexWrites([](IndexWrite& w) { w.index = "add 0.5,s0\n"; }),
                    textIndex = indexWrites([](IndexWrite& w) { w.index = "move \"1\",s0\n"; }),
                    textValue = indexWrites([](IndexWrite& w) { w.value = "move \"x\",s0\n", w.read = ""; }),
                    objectValue = indexWrites([](IndexWrite& w) { w.value = "move T.*,s0\n", w.read = ""; }),
                    invalidValue = indexWrites([](IndexWrite& w) { w.value = "move invalid,s0\n", w.read = ""; }),
                    fixedWrite = indexWrites([](IndexWrite& w) { w.object = "move WV.*,s0", w.fill = ""; }),
                    readOnlyWrite = indexWrites([](IndexWrite& w) { w.object = "move RV.*,s0", w.fill = ""; }),
                    numberWrite = indexWrites([](IndexWrite& w) { w.object = "move 4,s0", w.fill = w.read = ""; }),
                    lastReferenceInM1 = indexWrites([&lastInM1](IndexWrite& w) { w.before = lastInM1; }),
                    lastReferenceAtIndex = indexWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(3); }),
                    lastReferenceAtValue = indexWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(4); }),
                    writeAtEnd = indexWrites([](IndexWrite& w) { w.start = "move 17,m0\n"; }),
                    writePastEnd = indexWrites([](IndexWrite& w) { w.start = "move 16,m0\n"; }),
                    textKey = indexWrites([](IndexWrite& w) {
                      w.object = "call Dictionary.new", w.fill = "", w.index = "move \"k\",s0\n";
                      w.read = "push s1\npush \"k\"\nmove s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\n";
                    });
  // The same writes over texts or objects in the slots, into a vector with empty slots (a write at 9 first), and
  // with a text in m1.
  auto filledWith = [](const char* element) {
    return std::string("push s1\npush s1\nmove ") + element +
           ",s0\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n";
  };
  const std::string overTexts = indexWrites([&filledWith](IndexWrite& w) { w.fill = filledWith("\"x\""); }),
                    overObjects = indexWrites([&filledWith](IndexWrite& w) { w.fill = filledWith("T.*"); }),
                    withEmptySlots = indexWrites([](IndexWrite& w) {
                      w.before = "push s1\npush 9\npush 1\nmove s2,m1\npush s1\npush s1\ncall [m1].\"set\"\n"
                                 "add 4,m0\nmove s-2,s0\ninc m0\n";
                    }),
                    writeOverTextInM1 = indexWrites([](IndexWrite& w) { w.before = "move \"t\",m1\n"; });
  // The same of a variable, o[i] = i, over a vector of i + 7: the three pushes and the write one run.
  auto variableWrites = [&indexWrites](const std::function<void(IndexWrite&)>& change) {
    return indexWrites([&change](IndexWrite& w) {
      w.value = "";
      w.fill.replace(w.fill.find("mod 3"), 5, "add 7");
      change(w);
    });
  };
  const std::string variableWrite = variableWrites([](IndexWrite&) {}),
                    variableWriteOfReadOnly = variableWrites([](IndexWrite& w) { w.object = "move RV.*,s0", w.fill = ""; }),
                    variableWriteOfFixed = variableWrites([](IndexWrite& w) { w.object = "move WV.*,s0", w.fill = ""; }),
                    variableWriteOfNumber =
                        variableWrites([](IndexWrite& w) { w.object = "move 4,s0", w.fill = w.read = ""; }),
                    variableWriteOverLastInM1 = variableWrites([&lastInM1](IndexWrite& w) { w.before = lastInM1; }),
                    variableWriteOverLastAtPushedValue = variableWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(3); }),
                    variableWriteOverLastAtValue = variableWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(5); }),
                    variableWriteOverLastAtVector = variableWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(1); }),
                    variableWriteOverLastAtPushedIndex =
                        variableWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(2); }),
                    variableWriteOverLastAtCallIndex =
                        variableWrites([&lastAbove](IndexWrite& w) { w.before = lastAbove(4); }),
                    variableWriteAtEnd = variableWrites([](IndexWrite& w) { w.start = "move 17,m0\n"; }),
                    variableWritePastEnd = variableWrites([](IndexWrite& w) { w.start = "move 16,m0\n"; }),
                    variableWriteOverTexts = variableWrites([&filledWith](IndexWrite& w) { w.fill = filledWith("\"x\""); }),
                    variableWriteWithEmptySlots = variableWrites([](IndexWrite& w) {
                      w.before = "push s1\npush 9\npush 1\nmove s2,m1\npush s1\npush s1\ncall [m1].\"set\"\n"
                                 "add 4,m0\nmove s-2,s0\ninc m0\n";
                    }),
                    variableWriteOfDictionary = variableWrites([](IndexWrite& w) {
                      w.object = "call Dictionary.new", w.fill = "";
                      w.read = "push s1\npush s1\nmove s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\n";
                    });
  // Two pushes of any cells, push s0; push s2 of an object and a text (or an invalid value), then AFTER: with
  // nothing there the statement after them drops the text. BEFORE may leave the only reference to a vector
  // where one of them pushes. They may run again from another stack pointer (START), the code after them
  // decoded: from 12 they reach m10, from 11 they pass the stack's end.
  auto pushPair = [](const std::string& start, const char* second, const char* before, const char* after) {
    const std::string again = start.empty() ? "" : "inc m6\nif m6,>=,2,:_d\n" + start + "jump :_o\n:_d\n";
    return std::string("move 0,m6\n:_o\nmove 7,m7\npush ") + second + "\npush T.*\n" + before + "push s0\npush s2\n" +
           after + "inc m0\ninc m0\nmove s1,m8\nmove 1,m7\ninc m0\ninc m0\n" + again + "return";
  };
  const std::string pushedObjects = pushPair("", "\"text\"", "", "move 2,m7\n"),
                    droppedText = pushPair("", "\"text\"", "", ""),
                    pushedInvalid = pushPair("", "invalid", "", "move 2,m7\n"),
                    lastAtFirst = pushPair("", "\"text\"", "push invalid\ncall Vector.new\ninc m0\n", "move 2,m7\n"),
                    lastAtSecond = pushPair("", "\"text\"",
                                            "push invalid\ncall Vector.new\nmove s0,s-1\nmove 0,s0\ninc m0\n",
                                            "move 2,m7\n"),
                    pairAtEnd = pushPair("move 14,m0\n", "\"text\"", "", "move 2,m7\n"),
                    pairPastEnd = pushPair("move 13,m0\n", "\"text\"", "", "move 2,m7\n");
  // A compiled loop over i = s0 = 0..4 making t = [K, i], a constant element and a computed one, then adding
  // 10 to m7 where t[0] == null and t[J] to m7: 60 for K null and J 1, from a stack pointer of 500, or of 14
  // (the literal's push reaches m10) and 13 (it passes the stack's end). The cells the literal and the reads
  // write may hold a vector's last reference, made before the loop (kept) or before the reads (stale), and
  // the literal's vector may be a number instead (number). m6 holds the row of Vector:add, for the calls
  // changed to [m1].[m6]. A sum that is not an int is tested at the end (end).
  auto vectorLiterals = [](const char* start, const char* kept, const char* constant, const char* index = "1",
                           const char* stale = "", const char* number = "", const char* end = "") {
    return std::string(start) + "move 6,m6\nmove 0,m7\npush 0\n" + kept + ":_l\npush s0\nsetif s0,<,5,s0\n" +
           "if m[m0++],==,0,:_e\nadd -2,m0\ncall Vector.new\nmove s0,s1\n" + number + "move s1,m1\n" +
           "call [m1].Vector:add," + constant + "\npush s2\nmove s2,m1\ncall [m1].Vector:add\ninc m0\ninc m0\n" +
           stale + "push s0\nmove s0,m1\ncall [m1].\"get\",0\nsetif s0,==,null,s0\nif ~=,m[m0++],:_n\n" +
           "add 10,m7\n:_n\npush s0\nmove s0,m1\ncall [m1].\"get\"," + index + "\nadd s0,m7\ninc m0\ninc m0\n" +
           "push s0\ninc s1\ninc m0\njump :_l\n:_e\n" + end + "inc m0\nreturn";
  };
  // Literals left on the stack, each one cell further, until the fourth one's cells would pass its end.
  const char* const literalsDown =
      "move 0,m7\nmove 14,m0\n:_l\nadd 1,m7\nadd -2,m0\ncall Vector.new\nmove s0,s1\ninc m0\njump :_l";
  const char* const lastInLiteral = "add -2,m0\ncall Vector.new\nadd 2,m0\n";
  const char* const lastLiteralInM1 = "dec m0\ncall Vector.new\nmove s0,m1\nmove 0,s0\ninc m0\n";
  const std::string literals = vectorLiterals("", "", "null"), floatElement = vectorLiterals("", "", "2.5"),
                    floatRead = vectorLiterals("", "", "2.5", "0", "", "", "setif m7,==,12.5,m7\n"),
                    textElement = vectorLiterals("", "", "\"x\""), pastVector = vectorLiterals("", "", "null", "5"),
                    literalAtEnd = vectorLiterals("move 14,m0\n", "", "null"),
                    pushPastEnd = vectorLiterals("move 13,m0\n", "", "null"),
                    lastLiteralCell = vectorLiterals("", lastInLiteral, "null"),
                    lastInRegister = vectorLiterals("", lastLiteralInM1, "null"),
                    lastInReadRegister = vectorLiterals("", "", "null", "1", lastLiteralInM1),
                    lastPushedCell = vectorLiterals("", "", "null", "1", "dec m0\ncall Vector.new\ninc m0\n"),
                    numberLiteral = vectorLiterals("", "", "null", "1", "", "move 4,s1\n");
  const VMWord rowCall = makeInstruction(OP_CALL, MODE_MEMBER_INDEX + 1, MODE_NONE, MODE_NONE, MODE_NONE);
  const VMWord rowCallWithConstant =
      makeInstruction(OP_CALL, MODE_MEMBER_INDEX + 1, MODE_CONSTANT, MODE_NONE, MODE_NONE);
  const VMWord dynamicCall = makeInstruction(OP_CALL, MODE_MEMBER_DYNAMIC + 1, MODE_NONE, MODE_NONE, MODE_NONE);
  const VMWord dynamicCallWithConstant =
      makeInstruction(OP_CALL, MODE_MEMBER_DYNAMIC + 1, MODE_CONSTANT, MODE_NONE, MODE_NONE);
  // The tests of a condition as compiled, each bit of m7 one that held, on an int, a float, a text and an
  // object (the arguments of :t) against 3 and T.x = 3, and on T.x against 2: after the push of the left
  // side or of the field, against a value or the pushed field or value, for an if and for a loop; and
  // both sides pushed, the argument against itself and against a 2 below it. From a
  // stack pointer of 14 their pushes reach m10, from 13 they pass the stack's end. The field (each site's
  // cache filled at its first read) may be T.obj, read by a getter, or the float M.v of the read-only M.
  auto conditionTests = [](const char* condition, const char* start = "", const char* field = "T.x") {
    const std::string c = condition, f = field;
    auto test = [](bool loop, int bit) {
      const std::string label = ":_" + std::to_string(bit);
      return (loop ? "if m[m0++],==,0," : "if ~=,m[m0++],") + label + "\nadd " + std::to_string(bit) + ",m7\n" +
             label + "\n";
    };
    return std::string(start) + "move 0,m7\nmove 3,T.x\npush 3\ncall :t\npush 2.5\ncall :t\npush \"3\"\ncall :t\n" +
           "push T.*\ncall :t\ninc m0\nreturn\n:t\nmul 256,m7\n" +
           "push s0\nsetif s0," + c + ",3,s0\n" + test(false, 1) + "push s0\nsetif s0," + c + ",3,s0\n" + test(true, 2) +
           "push s0\nmove " + f + ",m[--m0]\nsetif s1," + c + ",s0,s1\ninc m0\n" + test(true, 4) +
           "push s0\npush 3\nsetif s1," + c + ",s0,s1\ninc m0\n" + test(false, 8) +
           "move " + f + ",m[--m0]\nsetif s0," + c + ",2,s0\n" + test(false, 16) +
           "push s0\nmove " + f + ",m[--m0]\nsetif s1," + c + ",s0,s1\ninc m0\n" + test(false, 32) +
           "push s0\npush s0\nsetif s1," + c + ",s0,s1\ninc m0\n" + test(true, 64) +
           "push 2\npush s1\npush s1\nsetif s1," + c + ",s0,s1\ninc m0\n" + test(false, 128) + "inc m0\ninc m0\nreturn";
  };
  const char* const conditions[] = {"<", "<=", ">", ">=", "==", "!="};
  std::vector<std::string> tested;
  for (const char* condition : conditions) tested.push_back(conditionTests(condition));
  const std::string atEnd = conditionTests("<", "move 14,m0\n"), pastEnd = conditionTests("<", "move 13,m0\n"),
                    getter = conditionTests("<", "", "T.obj"), readOnly = conditionTests("<", "", "M.v");
  MutableParam fields("M");
  fields.addProperty(nullptr, "v", "f");
  fields.setDoubleById("v", 2.5);
  code.addObject(&fields, true);
  auto setIf = [](int condition, int right) {
    return makeInstruction(OP_SETIF, MODE_OFFSET, MODE_CONDITION + condition, right, MODE_OFFSET);
  };
  auto test = [](int left, int condition, int right) {
    return makeInstruction(OP_IF, left, MODE_CONDITION + condition, right, MODE_LOCAL_LABEL);
  };
  auto zeroTest = [](int condition, int left) {
    return makeInstruction(OP_IF, MODE_CONDITION + condition, left, MODE_LOCAL_LABEL, MODE_NONE);
  };
  // The gets of a vector with the index computed (the vector and the index pushed, then changed in place), and
  // with a vector's last reference left in m1 before the get pushes.
  const char* const computedIndex = "push s1\npush s1\nadd 0,s0\n";
  const std::string computedGets = vectorCalls("", "call Vector.new", "mod 3,s0", false, computedIndex),
                    computedGetsPastEnd = vectorCalls("", "call Vector.new", "mod 3,s0", true, computedIndex),
                    computedGetsAtEnd = vectorCalls("move 14,m0\n", "call Vector.new", "mod 3,s0", false, computedIndex),
                    computedGetsOfNumbers = vectorCalls("", "move 4,s0", "mod 3,s0", false, computedIndex),
                    getsAfterLastInM1 = lastInM1 + "push s1\npush s1\n", rowGetsAfterLastInM1 = lastInM1 + onePush,
                    getAfterLastInM1 = vectorCalls("", "call Vector.new", "mod 3,s0", false, getsAfterLastInM1.c_str()),
                    rowGetAfterLastInM1 =
                        vectorCalls("", "call Vector.new", "mod 3,s0", false, rowGetsAfterLastInM1.c_str());
  // A compiled loop over i = s0 = 0..4 with b = s1 and r = s2: r.add(i + 10), b.add(r), then m7 += b[i][i] (ROW:
  // the row read b[i], its index pushed with b or computed, BEFORE it), each row of b the vector r (or ADDED,
  // the number i): 60 in m7.
  auto matrixReads = [](const std::string& row, const std::string& before = "", const char* added = "push s3\n") {
    return std::string("move 0,m7\npush invalid\ncall Vector.new\npush invalid\ncall Vector.new\npush 0\n:_l\n"
                       "push s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\npush s2\npush s1\nadd 10,s0\nmove s1,m1\n"
                       "call [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\npush s1\n") + added + "move s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n" +
           before + row + "move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\npush s1\nmove s1,m1\n" +
           "call [m1].\"get\"\ninc m0\nmove s-1,s0\nadd s0,m7\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\n" +
           "add 3,m0\nreturn";
  };
  const std::string matrix = matrixReads("push s1\npush s1\n"), computedRows = matrixReads(computedIndex),
                    rowsPastEnd = matrixReads("push s1\npush s1\nadd 1,s0\n"),
                    rowsAfterLastInM1 = matrixReads("push s1\npush s1\n", lastInM1),
                    rowsOfNumbers = matrixReads("push s1\npush s1\n", "", "push s1\n");
  // The same vectors with r[i] = i + 1, read as r[i] (READ: v and its index pushed) and left on the stack, then
  // b[i][i] (its pushes ROW, then COLUMN, the read's number, one past the end, when either is s1), both added to
  // m7 by USE, after BEFORE (and with START at the loop's start); ADDED as above: 30 in m7. From a stack pointer
  // of 16 the reads reach the registers' end, from 15 the second stops the run; a text put in r's cell leaves
  // b[0][0] alone in m7.
  auto readThenRows = [](const char* row = "push s2\npush s2\n", const char* column = "push s2\n",
                         const std::string& before = "", const char* read = "push s2\npush s1\n",
                         const char* added = "push s3\n", const char* use = "add s0,m7\ninc m0\nadd s0,m7\ninc m0\n",
                         const char* start = "") {
    const std::string get = "move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\n";
    return std::string(start) + "move 0,m7\npush invalid\ncall Vector.new\npush invalid\ncall Vector.new\npush 0\n" +
           ":_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\npush s2\npush s1\nadd 1,s0\nmove s1,m1\n" +
           "call [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\npush s1\n" + added +
           "move s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n" + before + read + get + row + get + column +
           get + use + "push s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 3,m0\nreturn";
  };
  // The read's number as an index, a number left where it lies, to be read if the runs took that cell as it
  // was: b[i][r[i]] with 0 there; b[r[i]][i] with 1 there, where b is 7 before its rows and r[i] is i % 2, so
  // that every other row is the 7.
  std::string rowOfReadNumber = readThenRows("push s2\npush s1\n", "push s2\n", "move 1,s-1\n");
  rowOfReadNumber.replace(rowOfReadNumber.find("add 1,s0"), 8, "mod 2,s0");
  rowOfReadNumber.insert(rowOfReadNumber.find("push 0\n"),
                         "push s0\npush 7\nmove s1,m1\ncall [m1].add\nadd 1,m0\nxmove s-1,s0\ninc m0\n");
  const std::string readThenRow = readThenRows(),
                    columnOfReadNumber = readThenRows("push s2\npush s2\n", "push s1\n", "move 0,s-1\n"),
                    rowAfterReadOfRow = readThenRows("push s2\npush s2\n", "push s2\n", "", "push s1\npush s1\n",
                                                     "push s3\n", "add s0,m7\ninc m0\ninc m0\n"),
                    readThenRowAfterLastInM1 = readThenRows("push s2\npush s2\n", "push s2\n", lastInM1),
                    readThenRowOfNumbers =
                        readThenRows("push s2\npush s2\n", "push s2\n", "", "push s2\npush s1\n", "push s1\n"),
                    readThenRowPastEnd = readThenRows("push s2\npush s2\nadd 1,s0\n"),
                    readThenRowOfText = readThenRows("push s2\npush s2\n", "push s2\n", "move \"x\",s2\n"),
                    readThenRowAtStackEnd = readThenRows("push s2\npush s2\n", "push s2\n", "", "push s2\npush s1\n",
                                                         "push s3\n", "add s0,m7\ninc m0\nadd s0,m7\ninc m0\n",
                                                         "move 16,m0\n"),
                    readThenRowPastStackEnd =
                        readThenRows("push s2\npush s2\n", "push s2\n", "", "push s2\npush s1\n", "push s3\n",
                                     "add s0,m7\ninc m0\nadd s0,m7\ninc m0\n", "move 15,m0\n");
  // d += i * k with the sum's variable past the stack's end (clamped to its last cell, 7), or one variable
  // added and another moved.
  const char* const productPastStack =
      "move 0,m7\nmove 7,s11\npush 3\npush 4\nuniq s1\nmul s0,s1\ninc m0\nadd s0,s20\nmove s20,s0\ninc m0\nmove s-1,m7\n"
      "add 1,m0\nreturn";
  const char* const productOfOtherCells =
      "move 0,m7\npush 5\npush 1\npush 3\npush 4\nuniq s1\nmul s0,s1\ninc m0\nadd s0,s2\nmove s3,s0\ninc m0\n"
      "move s0,m7\nadd s1,m7\nadd 3,m0\nreturn";
  const VMWord incTest = test(MODE_REGISTER, OperatorLess, MODE_CONSTANT);
  const VMWord incTestChanged = test(MODE_REGISTER, OperatorLessEq, MODE_CONSTANT);
  const Case cases[] = {
      {"inc and if", "move 0,m7\nmove 0,m1\n:_l\nadd 2,m7\ninc m1\nif m1,<,6,:_l\nreturn", incTest, 12,
       incTestChanged, 14},
      {"a jump to the if", "move 0,m7\nmove 0,m1\njump :_t\n:_l\nadd 2,m7\ninc m1\n:_t\nif m1,<,6,:_l\nreturn",
       incTest, 12, incTestChanged, 14},
      {"a float counter", "move 0,m7\nmove 0.5,m1\n:_l\nadd 1,m7\ninc m1\nif m1,<,4,:_l\nreturn", incTest, 4,
       incTestChanged, 4},
      {"the stack pointer wrapped by the inc",
       "move 7,m7\nmove 2147483647,m0\ninc m0\nif m0,<,5,:_x\nmove 1,m7\n:_x\nreturn", incTest, 7, incTestChanged,
       7},
      {"a compiled loop's test",
       "move 0,m7\nmove 0,m1\n:_l\nmove m1,m[--m0]\nsetif m[m0+0],<,5,m[m0+0]\nif m[m0++],==,0,:_e\n"
       "add m1,m7\ninc m1\njump :_l\n:_e\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 10, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"the stack pointer set by the setif (s-500 is m0)",
       "move 7,m7\nmove 400,m1\nmove 3,m[m1]\nsetif s-500,<,5,s-500\nif m[m1++],==,0,:_x\nmove 1,m7\n:_x\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 7, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 7},
      {"a compiled if's test",
       "move 0,m7\nmove 0,m1\n:_l\nmove m1,m[--m0]\nsetif m[m0+0],<,3,m[m0+0]\nif ~=,m[m0++],:_n\n"
       "add 10,m7\n:_n\nadd 1,m7\ninc m1\nif m1,<,5,:_l\nreturn",
       zeroTest(OperatorLooseEqual, MODE_POP), 35, zeroTest(OperatorLooseNotEq, MODE_POP), 25},
      {"a compiled loop's test with its push", countedLoop, test(MODE_POP, OperatorEqual, MODE_CONSTANT), 5,
       test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"i++ and the jump back", countedLoop, plain(OP_INC, MODE_OFFSET, MODE_NONE), 5,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 10},
      {"s += i & mask", maskedSum, plain(OP_AND, MODE_CONSTANT, MODE_OFFSET), 13, plain(OP_OR, MODE_CONSTANT, MODE_OFFSET),
       62},
      {"s += expression", doubledSum, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 90, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET),
       -90},
      {"a jump into a sum's run",
       "push 0\npush 0\npush 5\njump :_m\n:_l\npush s0\nsetif s0,<,10,s0\nif m[m0++],==,0,:_e\npush s0\n"
       "and 3,s0\n:_m\nadd s0,s2\nmove s2,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nmove s1,m7\n"
       "add 2,m0\nreturn",
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 18, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -18},
      {"a call statement's dropped result and i++", callingLoop, plain(OP_INC, MODE_OFFSET, MODE_NONE), 3,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), -45},
      {"a function's end without a value", callingLoop, plain(OP_MOVE, MODE_CONSTANT, MODE_OFFSET), 3,
       plain(OP_XMOVE, MODE_CONSTANT, MODE_OFFSET), 3},
      {"a jump to the call after its argument",
       "move 0,m7\npush 4\npush 4\njump :_c\n:_a\npush s0\n:_c\ncall :f\ninc m0\nif m7,<,10,:_a\ninc m0\n"
       "return\n:f\npush s0\nadd s0,m7\ninc m0\nmove invalid,s0\nreturn",
       plain(OP_MOVE, MODE_CONSTANT, MODE_OFFSET), 12, plain(OP_XMOVE, MODE_CONSTANT, MODE_OFFSET), 12},
      {"the stack pointer moved below its least by the argument's push",
       "move 7,m7\nmove 10,m0\npush s0\ncall :f\nmove 1,m7\nreturn\n:f\ninc m0\nmove invalid,s0\nreturn",
       plain(OP_MOVE, MODE_CONSTANT, MODE_OFFSET), 7, plain(OP_XMOVE, MODE_CONSTANT, MODE_OFFSET), 7},
      {"a function's test", fib, zeroTest(OperatorLooseEqual, MODE_POP), 3, zeroTest(OperatorLooseNotEq, MODE_POP), 4},
      {"an argument and the call", fib, plain(OP_SUB, MODE_CONSTANT, MODE_OFFSET), 3,
       plain(OP_AND, MODE_CONSTANT, MODE_OFFSET), 0},
      {"the return of a sum", fib, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 3, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -1},
      {"the stack pointer made a float by a part's clamped write (s-600 is m0)",
       "move 7,m7\npush 2.5\npush 0\nadd s0,s1\nmove s1,s-600\ninc m0\nmove 1,m7\nreturn",
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 7, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 1},
      {"parts through a register other than the stack pointer, holding a float",
       "move 400.5,m1\nmove 3,m[m1+1]\nmove 0,m[m1+2]\npush 0\nadd m[m1+1],m[m1+2]\nmove m[m1+2],m[m1+3]\ninc m0\n"
       "move m[m1+3],m7\nreturn",
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 3, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -3},
      {"the stack pointer moved below its least by a push",
       "move 7,m7\nmove 10,m0\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_x\nmove 1,m7\n:_x\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 7, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 7},
      {"the stack pointer wrapped by a pop",
       "move 7,m7\nmove 5,m511\nmove 2147483647,m0\nif m[m0++],==,0,:_x\nmove 1,m7\n:_x\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 7, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 7},
      {"a field read for its update", fieldLoop.c_str(), plain(OP_UNIQ, MODE_OFFSET, MODE_NONE), 15,
       plain(OP_INC, MODE_OFFSET, MODE_NONE), 20},
      {"a field update", fieldLoop.c_str(), fieldWrite, 15, plain(OP_XMOVE, MODE_OFFSET, MODE_MEMBER_NAME + 1), 15},
      {"a float stored in an int field", floatField.c_str(), fieldWrite, 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_MEMBER_NAME + 1), 0},
      {"a field of a number", numberField.c_str(), fieldRead, 0, plain(OP_XMOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET), 0},
      {"a field update at the stack's end", lowStack.c_str(), fieldRead, 15,
       plain(OP_XMOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET), 15},
      {"a field update past the stack's end", pastStack.c_str(), fieldRead, 0,
       plain(OP_XMOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET), 0},
      // Runs with the stack pointer held across the parts, and the parts each refuses.
      {"a loop's limit not an int: its test stops after the push",
       "move 0,m7\npush 0\n:_l\npush s0\nsetif s0,<,4.5,s0\nif m[m0++],==,0,:_e\nadd 1,m7\npush s0\ninc s1\n"
       "inc m0\njump :_l\n:_e\ninc m0\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 5, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"a text below the stack where the loop's test pushes",
       "move 0,m7\npush 0\nmove \"x\",s-1\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\nadd 1,m7\n"
       "push s0\ninc s1\ninc m0\njump :_l\n:_e\ninc m0\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 5, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"a float sum: s += i & mask stops at the add",
       "push 0.5\npush 0\n:_l\npush s0\nsetif s0,<,10,s0\nif m[m0++],==,0,:_e\npush s0\nand 3,s0\nadd s0,s2\n"
       "move s2,s0\ninc m0\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nsetif s1,==,13.5,m7\nadd 2,m0\nreturn",
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 1, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 0},
      {"a sum's move to a register (s-3 is m7)",
       "move 1,m7\nmove 12,m0\npush 4\npush 3\nadd s0,s1\nmove s1,s-3\ninc m0\nreturn",
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 7, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 8},
      {"the stack pointer moved to its least by the loop's parts",
       "move 0,m7\nmove 11,m0\nmove 0,s0\n:_l\npush s0\nsetif s0,<,3,s0\nif m[m0++],==,0,:_e\nadd 1,m7\n"
       "push s0\ninc s1\ninc m0\njump :_l\n:_e\nreturn",
       test(MODE_POP, OperatorEqual, MODE_CONSTANT), 3, test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"the stack pointer wrapped by a dropped result's inc",
       "move 7,m7\nmove 2147483647,m0\ninc m0\npush s0\ninc s1\ninc m0\njump :_x\n:_x\nmove 1,m7\nreturn",
       plain(OP_INC, MODE_OFFSET, MODE_NONE), 7, plain(OP_DEC, MODE_OFFSET, MODE_NONE), 7},
      {"a variable's quick call and its result moved", quickCalls.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 28,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 28},
      {"a variable's quick call as a statement", quickCalls.c_str(), plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 28,
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 28},
      {"the object of a variable's quick call", quickCalls.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_REGISTER), 28,
       plain(OP_XMOVE, MODE_OFFSET, MODE_REGISTER), 28},
      {"a variable's quick call carrying its count", countedCalls.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       28, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 28},
      {"a variable's call without a quick form", plainCalls.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 28,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 28},
      {"a vector's get and its result moved", vectorLoop.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a vector's add as a statement", vectorLoop.c_str(), plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a vector's add with its result's drop changed", vectorLoop.c_str(),
       plain(OP_ADD, MODE_CONSTANT, MODE_REGISTER), 4, plain(OP_SUB, MODE_CONSTANT, MODE_REGISTER), 4},
      {"s += v[i]", vectorSums.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -4},
      {"s += v[i] of floats", floatSums.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 1,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 0},
      {"s += v[i] of texts", textSums.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 1,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 0},
      {"a vector's get past its end", outOfRange.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a vector's add of a remainder changed", vectorLoop.c_str(), plain(OP_MOD, MODE_CONSTANT, MODE_OFFSET), 4,
       plain(OP_AND, MODE_CONSTANT, MODE_OFFSET), 6},
      {"a remainder by 0 added", byZero.c_str(), plain(OP_MOD, MODE_CONSTANT, MODE_OFFSET), 0,
       plain(OP_AND, MODE_CONSTANT, MODE_OFFSET), 0},
      {"a vector's invalid values", invalidValues.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a variable's calls on a number", numberCalls.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a vector's calls at the stack's end", vectorAtEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a vector's calls past the stack's end", vectorPastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      // The read at an index in a variable, its vector's element copied in place, and where it is left to the call.
      {"an element read at a variable index", elementAtK.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"an element read at a negative index", elementAtNegative.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"elements that are vectors", objectElements.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 5,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 5},
      {"elements that are texts", textElements.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 5,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 5},
      {"an element read over the last reference in m1", readOverLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"an element read over a text in m1", readOverTextInM1.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"an element read of a read-only vector", readOfReadOnly.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      // The read tested against a variable in a while loop's test, and where the run is left to the read or its parts.
      {"v[i] < p", elementsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 3, setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"v[j] > p", elementsAbove.c_str(), setIf(OperatorGreater, MODE_OFFSET), 3, setIf(OperatorLess, MODE_OFFSET), 0},
      {"v[i] < p of float elements", floatElementsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 2,
       setIf(OperatorLessEq, MODE_OFFSET), 3},
      {"v[i] < p of a float p", elementsBelowFloat.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorGreater, MODE_OFFSET), 0},
      {"v[i] < p of text elements", textElementsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorNotEqual, MODE_OFFSET), 0},
      {"v[i] < p of null elements", nullElementsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorEqual, MODE_OFFSET), 0},
      {"v[i] < p read past the vector's end", elementsBelowPastEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreater, MODE_OFFSET), 0},
      {"v[i] < v of the vector itself", elementsBelowTheVector.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorNotEqual, MODE_OFFSET), 0},
      {"v[i] < p over the last reference in m1", elementsBelowOverLastInM1.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"v[i] < p of a read-only vector", readOnlyElementsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"v[i] < p at the stack's end", elementsBelowAtStackEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"v[i] < p of the stack's last cell", elementsBelowLastCell.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"v[i] < p of a cell past the stack's end", elementsBelowCellPastStack.c_str(), setIf(OperatorLess, MODE_OFFSET),
       0, setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"while (v[i] < p) i++", stepsBelow.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorLessEq, MODE_OFFSET), 4},
      {"while (v[j] > p) j--", stepsAbove.c_str(), setIf(OperatorGreater, MODE_OFFSET), 1,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"while (v[i] < p) i++ past the vector's end", stepsPastEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorEqual, MODE_OFFSET), 0},
      {"while (v[i] < p) p--", stepsOfP.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorGreater, MODE_OFFSET), 3},
      {"while (v[i] < p) i++ over the last reference in m1", stepsOverLastInM1.c_str(),
       setIf(OperatorLess, MODE_OFFSET), 3, setIf(OperatorLessEq, MODE_OFFSET), 4},
      {"while (v[i] < p) i++ at the stack's end", stepsAtStackEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorLessEq, MODE_OFFSET), 4},
      {"while (v[i] < p) p-- pushing i", stepsOfPPushingI.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorGreater, MODE_OFFSET), 3},
      {"while (v[i] < p) i++ jumping back before the read", stepsBackBeforeTheRead.c_str(),
       setIf(OperatorLess, MODE_OFFSET), 4, setIf(OperatorLessEq, MODE_OFFSET), 5},
      {"while (v[i] < p) with more than its step", stepsWithMore.c_str(), setIf(OperatorLess, MODE_OFFSET), 3,
       setIf(OperatorLessEq, MODE_OFFSET), 4},
      {"v[i] < p pushing past the stack's end", elementsBelowPastStack.c_str(), setIf(OperatorLess, MODE_OFFSET), 0,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      // The write through an index as a statement, its object's quick set run inline, and where a part refuses.
      {"an index write", indexWrite.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write past a vector's end", pastItsEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"an index write at a negative index", negativeIndex.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"an index write at a float index", floatIndex.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write at a text index", textIndex.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 14,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 14},
      {"an index write of a text", textValue.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"an index write of an object", objectValue.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"an index write of an invalid value", invalidValue.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"an index write of a fixed vector", fixedWrite.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write of a read-only vector", readOnlyWrite.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write of a number", numberWrite.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"an index write over the last reference in m1", lastReferenceInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index pushed over a last reference", lastReferenceAtIndex.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       60, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"a value pushed over a last reference", lastReferenceAtValue.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       60, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write at the stack's end", writeAtEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write past the stack's end", writePastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a dictionary's write by a text key", textKey.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"o[i] = i", variableWrite.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i of a read-only vector", variableWriteOfReadOnly.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"o[i] = i of a fixed vector", variableWriteOfFixed.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i of a number", variableWriteOfNumber.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"o[i] = i over the last reference in m1", variableWriteOverLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i with a last reference where the value is pushed", variableWriteOverLastAtPushedValue.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i with a last reference where the call's value is", variableWriteOverLastAtValue.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i with a last reference where the vector is pushed", variableWriteOverLastAtVector.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i with a last reference where its index is pushed", variableWriteOverLastAtPushedIndex.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i with a last reference where the call's index is", variableWriteOverLastAtCallIndex.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i at the stack's end", variableWriteAtEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i past the stack's end", variableWritePastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"o[i] = i over texts", variableWriteOverTexts.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i into a vector with empty slots", variableWriteWithEmptySlots.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 10, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 10},
      {"o[i] = i of a dictionary", variableWriteOfDictionary.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 6,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 6},
      {"an index write over texts", overTexts.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write over objects", overObjects.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write into a vector with empty slots", withEmptySlots.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"an index write over a text in m1", writeOverTextInM1.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      // Two pushes of any cells, and where the second refuses.
      {"two pushes of an object and a text", pushedObjects.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"a pushed text dropped", droppedText.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"an invalid value pushed second", pushedInvalid.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"a first push over a last reference", lastAtFirst.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"a second push over a last reference", lastAtSecond.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"two pushes at the stack's end", pairAtEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 1},
      {"two pushes past the stack's end", pairPastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_PUSH), 7,
       plain(OP_XMOVE, MODE_OFFSET, MODE_PUSH), 7},
      {"a vector literal's start", literals.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"a literal's constant element", literals.c_str(), rowCallWithConstant, 60, dynamicCallWithConstant, 60},
      {"a literal's computed element", literals.c_str(), rowCall, 60, dynamicCall, 60},
      {"an element read at a constant index and tested against null", literals.c_str(),
       setIf(OperatorEqual, MODE_CONSTANT), 60, setIf(OperatorNotEqual, MODE_CONSTANT), 10},
      {"an element read at a constant index", literals.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_REGISTER), 60,
       plain(OP_SUB, MODE_OFFSET, MODE_REGISTER), 40},
      {"a float element tested against null", floatElement.c_str(), setIf(OperatorEqual, MODE_CONSTANT), 10,
       setIf(OperatorNotEqual, MODE_CONSTANT), 60},
      {"a float element read at a constant index", floatRead.c_str(), setIf(OperatorEqual, MODE_CONSTANT), 1,
       setIf(OperatorNotEqual, MODE_CONSTANT), 0},
      {"a text element", textElement.c_str(), rowCallWithConstant, 10, dynamicCallWithConstant, 10},
      {"a read past the vector's end", pastVector.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_REGISTER), 50,
       plain(OP_SUB, MODE_OFFSET, MODE_REGISTER), 50},
      {"literals reaching the registers", literalAtEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"a literal's push past the registers", pushPastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"literals down to the registers", literalsDown, plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a last reference in a literal's cell", lastLiteralCell.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"a last reference in m1", lastInRegister.c_str(), rowCallWithConstant, 60, dynamicCallWithConstant, 60},
      {"a last reference in m1 where a read keeps its vector", lastInReadRegister.c_str(),
       setIf(OperatorEqual, MODE_CONSTANT), 60, setIf(OperatorNotEqual, MODE_CONSTANT), 10},
      {"a last reference where a read pushes", lastPushedCell.c_str(), setIf(OperatorEqual, MODE_CONSTANT), 60,
       setIf(OperatorNotEqual, MODE_CONSTANT), 10},
      {"a literal's elements added to a number", numberLiteral.c_str(), rowCall, 0, dynamicCall, 0},
      {"< against a value", tested[0].c_str(), setIf(OperatorLess, MODE_CONSTANT), 3081798, setIf(OperatorGreater, MODE_CONSTANT), 3016262},
      {"<= against a cell", tested[1].c_str(), setIf(OperatorLessEq, MODE_OFFSET), 1869563462, setIf(OperatorGreaterEq, MODE_OFFSET), 1869301318},
      {"> against a cell", tested[2].c_str(), setIf(OperatorGreater, MODE_OFFSET), -1869605290, setIf(OperatorLess, MODE_OFFSET), -1869343146},
      {">= against a value", tested[3].c_str(), setIf(OperatorGreaterEq, MODE_CONSTANT), -3123626, setIf(OperatorLessEq, MODE_CONSTANT), -3058090},
      {"== against a value", tested[4].c_str(), setIf(OperatorEqual, MODE_CONSTANT), 1866483270, setIf(OperatorNotEqual, MODE_CONSTANT), 1849771590},
      {"!= against a cell", tested[5].c_str(), setIf(OperatorNotEqual, MODE_OFFSET), -1866525162, setIf(OperatorEqual, MODE_OFFSET), -1799678442},
      {"tests reaching the stack's end", atEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 3081798,
       setIf(OperatorGreater, MODE_OFFSET), 2819654},
      {"tests past the stack's end", pastEnd.c_str(), setIf(OperatorLess, MODE_OFFSET), 0, setIf(OperatorGreater, MODE_OFFSET), 0},
      {"a field read by a getter", getter.c_str(), setIf(OperatorLess, MODE_OFFSET), 68093510, setIf(OperatorGreater, MODE_OFFSET), 68093510},
      {"a field of a read-only object", readOnly.c_str(), setIf(OperatorLess, MODE_OFFSET), 722502, setIf(OperatorGreater, MODE_OFFSET), 67831366},
      {"a quick getter of a variable", quickGetters, plain(OP_MOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET), 30,
       plain(OP_XMOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET), 30},
      {"a quick getter of a fixed object", quickGetters, plain(OP_MOVE, MODE_MEMBER_NAME, MODE_REGISTER), 30,
       plain(OP_XMOVE, MODE_MEMBER_NAME, MODE_REGISTER), 30},
      {"a remainder of two pushed values", remainders.c_str(), plain(OP_MOD, MODE_OFFSET, MODE_OFFSET), 9,
       plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 135},
      {"a difference of two pushed values", differences.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 15,
       plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 135},
      {"a sum of two pushed values", remainders.c_str(), plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 9,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -9},
      {"an assignment as a statement", remainders.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 9,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 9},
      {"tests of a difference and a remainder", computed.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 405,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 409},
      {"a remainder's test changed", computed.c_str(), setIf(OperatorEqual, MODE_CONSTANT), 405,
       setIf(OperatorNotEqual, MODE_CONSTANT), 605},
      {"a difference's test changed", computed.c_str(), setIf(OperatorGreaterEq, MODE_OFFSET), 405,
       setIf(OperatorGreater, MODE_OFFSET), 404},
      {"a difference of a float", computedFloat.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 404,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 409},
      {"a difference of a text", computedText.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 407,
       plain(OP_MOD, MODE_OFFSET, MODE_OFFSET), 400},
      {"a remainder by zero", computedByZero.c_str(), plain(OP_MOD, MODE_OFFSET, MODE_OFFSET), 5,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 105},
      {"computed tests reaching the registers", computedAtEnd.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 405,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 409},
      {"computed tests past the registers", computedPastEnd.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 0},
      {"a difference tested against a float field", computedFloatField.c_str(),
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 405, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 409},
      // The other comparisons (i - 2 < 3 and i % 3 != 0; <= and >; > and <), with a sum in place of the difference.
      {"computed tests of < and !=", computedLess.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 605,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 601},
      {"computed tests of <= and >", computedLessEq.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 606,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 602},
      {"computed tests of > and <", computedGreater.c_str(), plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 8},
      {"i++ of a variable below the top", upStep, plain(OP_INC, MODE_OFFSET, MODE_NONE), 5,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 10},
      {"j-- of a variable below the top", downStep, plain(OP_DEC, MODE_OFFSET, MODE_NONE), 5,
       plain(OP_INC, MODE_OFFSET, MODE_NONE), 10},
      {"a test after the push of its right side", rightSide.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreater, MODE_OFFSET), 0},
      {"a test against a pushed float", floatRightSide.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreater, MODE_OFFSET), 0},
      {"i++ as a statement", stepStatements, plain(OP_INC, MODE_OFFSET, MODE_NONE), 0,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 9},
      {"j-- as a statement", stepStatements, plain(OP_DEC, MODE_OFFSET, MODE_NONE), 0,
       plain(OP_INC, MODE_OFFSET, MODE_NONE), -10},
      {"i++ as a statement where a text lies", stepsOverText.c_str(), plain(OP_INC, MODE_OFFSET, MODE_NONE), 0,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 9},
      {"i++ of a cell past the stack's end", statementPastStack, plain(OP_INC, MODE_OFFSET, MODE_NONE), 3,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 3},
      {"d += i * k", products.c_str(), plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 30,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), -5},
      {"d += i * k of a float", floatProducts.c_str(), plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 1,
       plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 0},
      {"a vector's get of an index pushed alone", rowGets.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of an index pushed over a copy of the vector", rowGetsOverV.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of an index pushed alone past the vector's end", rowGetsPastEnd.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a get of an index pushed alone on a number", rowGetsOfNumbers.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a get of an index pushed alone at the stack's end", rowGetsAtEnd.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of an index pushed alone past the stack's end", rowGetsPastStack.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a vector's get of a computed index", computedGets.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of a computed index past the vector's end", computedGetsPastEnd.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a get of a computed index at the stack's end", computedGetsAtEnd.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of a computed index on a number", computedGetsOfNumbers.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"a get after a vector's last reference left in m1", getAfterLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"a get of an index pushed alone after a last reference left in m1", rowGetAfterLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"b[i][i] of a vector of vectors", matrix.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"b[i][i] of a computed row index", computedRows.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"b[i + 1][i] past the rows", rowsPastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"b[i][i] after a last reference left in m1", rowsAfterLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 60, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 60},
      {"b[i][i] of rows that are numbers", rowsOfNumbers.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"v[i] then b[i][i]", readThenRow.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 30,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 30},
      {"v[i] then b[v[i]][i]", rowOfReadNumber.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 4,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 4},
      {"v[i] then b[i][v[i]]", columnOfReadNumber.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 15,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 15},
      {"b[i], a row, then b[i][i]", rowAfterReadOfRow.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 15,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 15},
      {"v[i] then b[i][i] after a last reference left in m1", readThenRowAfterLastInM1.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 30, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 30},
      {"v[i] then b[i][i] of rows that are numbers", readThenRowOfNumbers.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 15, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 15},
      {"v[i] then b[i + 1][i] past the rows", readThenRowPastEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       15, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 15},
      {"v[i] then b[i][i] where v is a text", readThenRowOfText.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 1,
       plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 1},
      {"v[i] then b[i][i] at the stack's end", readThenRowAtStackEnd.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       30, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 30},
      {"v[i] then b[i][i] past the stack's end", readThenRowPastStackEnd.c_str(),
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 0, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 0},
      {"d += i * k of a variable past the stack's end", productPastStack, plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 19,
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 6},
      {"d += i * k added to one cell and moved from another", productOfOtherCells,
       plain(OP_MUL, MODE_OFFSET, MODE_OFFSET), 18, plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 5},
      {"a test after the push of both sides", bothSides.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreater, MODE_OFFSET), 0},
      {"a test of both sides pushed against a float", bothSidesFloat.c_str(), setIf(OperatorLess, MODE_OFFSET), 5,
       setIf(OperatorGreaterEq, MODE_OFFSET), 0},
      {"j-- of a cell past the stack's end", stepPastStack, plain(OP_DEC, MODE_OFFSET, MODE_NONE), 3,
       plain(OP_INC, MODE_OFFSET, MODE_NONE), 3},
      // Operands that the whole forms do not take: their runs are decoded as their parts.
      {"a loop's test through another register", testThroughRegister, test(MODE_POP, OperatorEqual, MODE_CONSTANT), 2,
       test(MODE_POP, OperatorNotEqual, MODE_CONSTANT), 0},
      {"i++ through another register", stepThroughRegister, plain(OP_INC, MODE_OFFSET, MODE_NONE), 5,
       plain(OP_DEC, MODE_OFFSET, MODE_NONE), 10},
      {"computed tests through another register (i - 1 >= 3, i % 1 == 0)", computedThroughRegister.c_str(),
       plain(OP_SUB, MODE_OFFSET, MODE_OFFSET), 1006, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 1008},
      {"a field update through m2", fieldThroughM2.c_str(), fieldWrite, 15,
       plain(OP_XMOVE, MODE_OFFSET, MODE_MEMBER_NAME + 1), 15},
      {"a variable's quick calls through m2", quickCallsThroughM2.c_str(), plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET),
       28, plain(OP_XMOVE, MODE_OFFSET, MODE_OFFSET), 28},
      {"a pushed cell clamped to the stack pointer",
       "move 7,m7\nmove 1,m1\npush 3\nmove s0,m[--m1]\nmove s0,s1\nadd 1,m0\nmove 1,m7\nreturn",
       plain(OP_MOVE, MODE_OFFSET, MODE_OFFSET), 7, plain(OP_ADD, MODE_OFFSET, MODE_OFFSET), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    code.setSource(SString(c.text));
    ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
    VMWord* second = std::find(code.begin(), code.end(), c.second);
    ASSERT_NE(second, code.end());
    const std::string plain = runAndDescribe(code, 0, false);
    EXPECT_EQ(plain, runAndDescribe(code, 0, true));
    EXPECT_EQ(cell(7), ExtValue(c.result)) << plain;
    for (int limit = 1; limit <= 120; limit++)
      EXPECT_EQ(runAndDescribe(code, limit, false), runAndDescribe(code, limit, true)) << "limit " << limit;
    // The later word changed under the decoded run, then put back.
    for (VMWord word : {c.changed, c.second}) {
      *second = word;
      const std::string changed = runAndDescribe(code, 0, false);
      EXPECT_EQ(cell(7), ExtValue(word == c.changed ? c.changedResult : c.result)) << changed;
      EXPECT_EQ(changed, runAndDescribe(code, 0, true));
      EXPECT_EQ(runAndDescribe(code, 20, false), runAndDescribe(code, 20, true));
    }
  }
  code.removeObject(&fields);
  code.removeObject(&quick);
  code.removeObject(&writable);
  code.removeObject(&readOnlyVector);
}

// Native calls, member reads and calls into another code run inside the fast
// loop of a run without limits: traced (the general step), plain and stopped
// after any number of steps, each program leaves the same cells and messages.
TEST_F(Machine, NativeAndForeignCallsMatchTheGeneralStepAtAnyStop) {
  struct Case {
    const char* note;
    const char* parent;  // the code's text, whose functions the child calls
    const char* child;   // run
    int result;          // in m7, of the run without limits
  };
  const Case cases[] = {
      {"native calls in a loop", "",
       "move 0,m7\nmove 0,m1\n:_l\npush m1\ncall T.double\npop m8\nadd m8,m7\ninc m1\nif m1,<,6,:_l\nreturn", 30},
      {"two arguments and a field", "",
       "move 0,m7\nmove T.*,m3\n:_l\nmove [m3].x,m9\npush 0\ncall T.sum,m9,4\npop m9\nmove m9,T.x\nadd 1,m7\n"
       "if m7,<,5,:_l\nmove T.x,m7\nreturn",
       20},
      {"a function of the parent", ":twice\npush s0\ncall T.double\npop s0\nreturn",
       "move 0,m7\nmove 0,m1\n:_l\npush m1\ncall :twice\npop m8\nadd m8,m7\ninc m1\nif m1,<,5,:_l\nreturn", 20},
      {"a parent's function calling another", ":outer\npush s0\ncall :inner\npop s0\nreturn\n:inner\nmul 5,s0\nreturn",
       "push 3\ncall :outer\npop m7\nreturn", 15},
      {"an unresolved call", "", "push 1\ncall :nosuch\npop m7\nmove 4,m7\nreturn", 4},
      // Fields read into registers: past the stack (clamped to m511), then into the stack pointer.
      {"fields read into m600 and m0", "", "move T.*,m3\nmove [m3].f,m600\nmove m511,m7\nmove [m3].x,m0\nreturn", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    code.setSource(SString(c.parent));
    VMCode child(&code, SString(c.child));
    const std::string plain = runAndDescribe(child, 0, false);
    EXPECT_EQ(plain, runAndDescribe(child, 0, true));
    EXPECT_EQ(cell(7), ExtValue(c.result)) << plain;
    for (int limit = 1; limit <= 80; limit++)
      EXPECT_EQ(runAndDescribe(child, limit, false), runAndDescribe(child, limit, true)) << "limit " << limit;
  }
}

// What a native call changes is seen by the very next instruction, decoded
// ones too (of a second run): a trace turned on prints it, and a step limit
// set counts it.
TEST_F(Machine, ANativeCallThatTracesOrLimitsTheRunIsHeededAtOnce) {
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 7,m2\nreturn"));
  hook = [this] { vm.trace = 1; };
  testing::internal::CaptureStdout();
  EXPECT_TRUE(vm.execute(&code));
  std::string printed = testing::internal::GetCapturedStdout();
  vm.trace = 0;
  EXPECT_EQ(cell(2), ExtValue(7));
  EXPECT_NE(printed.find("move"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("call"), std::string::npos) << printed;

  hook = nullptr;
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 0,m2\n:_l\ninc m2\nif m2,<,1000,:_l"));
  LogCapture log;
  hook = [this] {
    vm.limits.stepLimit = 10;
    vm.applyLimits();
  };
  EXPECT_TRUE(vm.execute(&code));
  vm.limits = VMachine::VMLimits();
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Timeout: 10 steps")) << log.text();
  // Steps 3 to 9 after the call: the pop, the move, then inc and if by turns.
  EXPECT_EQ(cell(2), ExtValue(3));
}

// The same calls with the function in the code, in an import, in the
// parent: each run gives the same result, the first and the later ones.
TEST_F(Machine, CallsByNameReachTheirFunctionWhereverItIs) {
  const char* const loop = "move 0,m7\nmove 0,m1\n:_l\npush m1\ncall :twice\npop m8\nadd m8,m7\ninc m1\nif m1,<,5,:_l\nreturn\n";
  const char* const twice = ":twice\nadd s0,s0\nreturn";
  VMCode library(nullptr, SString(twice));
  library.compiler = &compiler;
  VMCode own(nullptr, SString((std::string(loop) + twice).c_str()));
  own.compiler = &compiler;
  VMCode importing(nullptr, SString(loop));
  importing.compiler = &compiler;
  importing.addImport(&library);
  code.setSource(SString(twice));
  VMCode child(&code, SString(loop));
  for (VMCode* c : {&own, &importing, &child}) {
    for (int run = 0; run < 3; run++) {
      LogCapture log;
      cell(7).setNull();
      ASSERT_TRUE(vm.execute(c));
      EXPECT_EQ(cell(7), ExtValue(20)) << "run " << run;
      EXPECT_EQ(log.text(), "");
    }
  }
}

TEST_F(Machine, ACallByNameFollowsItsTargetsRedefinition) {
  VMCode child(&code, SString("move 0,m1\ncall :f\nreturn"));
  struct Case {
    const char* parent;
    int32_t m1;
    bool unresolved;
  };
  const Case cases[] = {
      {":f\nmove 1,m1\nreturn", 1, false},
      {":f\nmove 1,m1\nreturn", 1, false},
      {":f\nmove 2,m1\nreturn", 2, false},
      {":g\nmove 3,m1\nreturn", 0, true},
      {":g\nreturn\n:f\nmove 4,m1\nreturn", 4, false},
  };
  for (const Case& c : cases) {
    if (code.getSource() != SString(c.parent)) code.setSource(SString(c.parent));
    LogCapture log;
    ASSERT_TRUE(vm.execute(&child)) << c.parent;
    EXPECT_EQ(cell(1), ExtValue(c.m1)) << c.parent;
    EXPECT_EQ(log.has("VMachine", "call", LOG_ERROR, "Unresolved function or label: 'f'"), c.unresolved) << c.parent;
  }
}

TEST_F(Machine, ScriptCallsAndFunctionReferences) {
  ASSERT_TRUE(run("call :f\nmove :g,m2\ncall m2\njump :_end\n:f\nmove 5,m1\nreturn\n:g\nmove 6,m3\nreturn\n:_end"));
  EXPECT_EQ(cell(1), ExtValue(5));
  EXPECT_EQ(cell(3), ExtValue(6));
  EXPECT_EQ(cell(2).typeOf(), ExtValue("FunctionReference"));

  SString g("g");
  ASSERT_TRUE(vm.execute(&code, &g));
  EXPECT_EQ(cell(3), ExtValue(6));
}

TEST_F(Machine, UnresolvedCallsAreLogged) {
  LogCapture log;
  ASSERT_TRUE(run("call :nosuch\nmove 1,m1\nmove 5,m2\ncall m2"));
  EXPECT_EQ(cell(1), ExtValue(1));
  EXPECT_TRUE(log.has("VMachine", "call", LOG_ERROR, "Unresolved function or label: 'nosuch'"));
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "FunctionReference object expected"));
}

TEST_F(Machine, FailedCallsLeaveAnInvalidResult) {
  // The callee would write the result into the top cell; a call that never
  // happens must not leave the value that was there before.
  LogCapture log;
  ASSERT_TRUE(run("move 7,s0\ncall :nosuch\nmove s0,m1\nmove 5,m2\nmove 7,s0\ncall m2\nmove s0,m3"));
  EXPECT_TRUE(cell(1).isInvalid());
  EXPECT_TRUE(cell(3).isInvalid());
}

TEST_F(Machine, FunctionReferenceToAMissingFunction) {
  LogCapture log;
  ASSERT_TRUE(run("move :missing,m2\ncall m2"));
  EXPECT_TRUE(log.has("VMachine", "call", LOG_ERROR, "unresolved label 'missing'"));
}

TEST_F(Machine, RefsToCellsAndFields) {
  ASSERT_TRUE(run("push 1\nmove &0,m1\nmove 9,[m1].value\npop m2"));
  EXPECT_EQ(cell(2), ExtValue(9));
  EXPECT_EQ(cell(1).getString(), SString("(9)"));

  ASSERT_TRUE(run("push T.*\npush \"x\"\ncall Ref.newO\npop m1\npop m2\nmove 4,[m1].value\nmove [m1].value,m3"));
  EXPECT_EQ(target.x, 4);
  EXPECT_EQ(cell(3), ExtValue(4));

  LogCapture log;
  ASSERT_TRUE(run("push T.*\npush \"nothing\"\ncall Ref.newO\npop m1\npop m2\nmove [m1].value,m3"));
  EXPECT_TRUE(cell(3).isInvalid());
  EXPECT_TRUE(log.has("Ref", "get", LOG_ERROR, "missing field"));
}

TEST_F(Machine, RefThatReachesItselfPrintsDots) {
  ASSERT_TRUE(run("push 1\nmove &0,m1\nmove m1,[m1].value\npop m2"));
  EXPECT_EQ(cell(1).getString(), SString("((...))"));
  cell(1).setNull();  // the Ref holds itself through its cell: break the cycle
  cell(2).setNull();
}

// A call as the code's last instruction, as no compiler ends a code, returns
// just past its end: the run stops there as the general step stops it, at any limit.
TEST_F(Machine, AReturnPastTheEndOfTheCodeStopsTheRun) {
  const ExtValue name("f");
  VMCode raw;
  // jump :call / :f move 1,m7; return / :call call :f
  for (VMWord w : {makeInstruction(OP_JUMP, MODE_LOCAL_LABEL, 0, 0, 0), VMWord(0),
                   makeInstruction(OP_MOVE, MODE_IMMEDIATE, MODE_REGISTER, 0, 0), VMWord(1), VMWord(7),
                   makeInstruction(OP_RETURN, 0, 0, 0, 0), makeInstruction(OP_CALL, MODE_FUNCTION, 0, 0, 0),
                   VMWord(0), VMWord(0), VMWord(0)})
    raw.push(w);
  raw[1] = reinterpret_cast<VMWord>(raw.begin() + 6);
  JumpTarget(raw.begin() + 7).set(raw.begin() + 2, &raw);
  raw[9] = reinterpret_cast<VMWord>(&name);
  raw.setStatus(VMCode::COMPILED);
  const std::string plain = runAndDescribe(raw, 0, false);
  EXPECT_NE(plain.find("Code address outside the code x="), std::string::npos) << plain;
  EXPECT_EQ(cell(7), ExtValue(1));
  EXPECT_EQ(plain, runAndDescribe(raw, 0, true));
  for (int limit = 1; limit <= 8; limit++)
    EXPECT_EQ(runAndDescribe(raw, limit, false), runAndDescribe(raw, limit, true)) << "limit " << limit;
}

TEST_F(Machine, DeepRecursionStopsTheRun) {
  LogCapture log;
  EXPECT_TRUE(run(":f\ncall :f"));
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Too many nested calls"));
  ASSERT_TRUE(run("move 3,m1"));
  EXPECT_EQ(cell(1), ExtValue(3));
}

// Codes built word by word, as no assembler would make them.
TEST_F(Machine, MalformedCodeIsRefusedWithoutACrash) {
  struct Case {
    std::vector<VMWord> words;
    const char* message;
    bool stops;
  };
  const Case cases[] = {
      {{makeInstruction(OP_JUMP, MODE_CONSTANT, 0, 0, 0), 12345}, "Jump target is not a code address", true},
      {{makeInstruction(OP_JUMP, MODE_LOCAL_LABEL, 0, 0, 0), 16}, "Jump outside the code", true},
      {{makeInstruction(OP_CALL, MODE_LOCAL_LABEL, 0, 0, 0), 16}, "Jump outside the code", true},
      {{makeInstruction(OP_MOVE, MODE_OFFSET, MODE_REGISTER, 0, 0), 1}, "Instruction runs past the end", true},
      {{makeInstruction(OP_MOVE, 40, 0, 0, 0)}, "Unknown operand mode 40", true},
      {{30 << 24, makeInstruction(OP_RETURN, 0, 0, 0, 0)}, "Unknown opcode!", false},
      {{makeInstruction(OP_NOP, 0, 0, 0, 0)}, "Code address outside the code", true},
      {{makeInstruction(OP_MOVE, MODE_IMMEDIATE, MODE_REGISTER, 0, 0), 1, 1}, "Code address outside the code", true},
      {{makeInstruction(OP_IF, MODE_CONDITION + (int)OperatorEqual, MODE_IMMEDIATE, MODE_LOCAL_LABEL, 0), 0, 16},
       "Jump outside the code", true},
      {{makeInstruction(OP_IF, MODE_REGISTER, MODE_REGISTER, MODE_LOCAL_LABEL, 0), 1, 1, 0},
       "Operand 1 of if is not a condition", false},
  };
  for (const Case& c : cases) {
    VMCode raw;
    for (VMWord w : c.words) raw.push(w);
    if (c.words[0] == makeInstruction(OP_IF, MODE_REGISTER, MODE_REGISTER, MODE_LOCAL_LABEL, 0)) {
      raw.push(makeInstruction(OP_RETURN, 0, 0, 0, 0));
      raw[3] = reinterpret_cast<VMWord>(raw.begin() + 4);
    }
    raw.setStatus(VMCode::COMPILED);
    LogCapture log;
    vm.reset();
    EXPECT_TRUE(vm.execute(&raw)) << c.message;
    EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, c.message)) << log.text();
    EXPECT_EQ(vm.isStopped(), c.stops) << c.message;
    EXPECT_EQ(vm.getStackPointer(), 511);
    EXPECT_FALSE(vm.isRunning());
  }
}

// A traced run takes the general step for every instruction; an untraced one
// the handler decoded for its operand modes. Both must leave the same cells
// and messages, for numbers (the fast paths), texts and invalid values.
TEST_F(Machine, DecodedHandlersMatchTheGeneralStep) {
  const char* const sources[] = {"5", "2.5", "m3", "m[m4]", "m[m0+1]", "m[m4+1]", "m[--m0]", "m[m0++]"};
  const char* const destinations[] = {"m3", "m[m4]", "m[m0+1]", "m[m4+1]", "m[--m0]", "m[m0++]"};
  std::vector<std::string> texts;
  for (const char* op : {"move", "xmove", "add", "sub", "mul", "mod", "and", "or", "xor", "shift"})
    for (const char* a : sources)
      for (const char* b : destinations) texts.push_back(std::string(op) + " " + a + "," + b);
  // By zero: the value's message, never a division; also by a cell holding 0.
  for (const char* b : destinations) {
    texts.push_back(std::string("mod 0,") + b);
    texts.push_back(std::string("move 0,m5\nmod m5,") + b);
  }
  for (const char* op : {"inc", "dec", "uniq"})
    for (const char* b : destinations) texts.push_back(std::string(op) + " " + b);
  // A push whose value the next instruction drops, as an expression statement's.
  for (const char* a : {"\"ab\"", "m3", "m[m4]", "m[m0+1]", "m[m0]", "m[m0-1]"}) {
    texts.push_back(std::string("move ") + a + ",m[--m0]\ninc m0");
    texts.push_back(std::string("xmove ") + a + ",m[--m0]\ninc m0");
  }
  for (const char* a : sources) {
    for (const char* b : sources) {
      texts.push_back(std::string("if ") + a + ",<=," + b + ",:_skip\nmove 1,m9\n:_skip");
      texts.push_back(std::string("setif ") + a + ",!=," + b + ",m[m0+2]");
    }
    texts.push_back(std::string("if ==,") + a + ",:_skip\nmove 1,m9\n:_skip");
    texts.push_back(std::string("setif >,") + a + ",m9");
  }
  // Every condition, each kind having handlers of its own.
  for (const char* condition : vmConditionTexts) {
    texts.push_back(std::string("if m3,") + condition + ",m[m0+1],:_skip\nmove 1,m9\n:_skip");
    texts.push_back(std::string("if m[m0+1],") + condition + ",2,:_skip\nmove 1,m9\n:_skip");
    texts.push_back(std::string("setif m[m0+1],") + condition + ",2.5,m[m0+2]");
    texts.push_back(std::string("if ") + condition + ",m[m0++],:_skip\nmove 1,m9\n:_skip");
    texts.push_back(std::string("setif ") + condition + ",m[m0+1],m9");
  }
  // Moves between a cell and a member of T, by name, index and selector, through
  // the object itself or a register holding it; the field is read back into m9.
  for (const char* a : sources)
    for (const char* member : {"T.x", "T.1", "T.[m3]", "[m3].x", "[m3].f", "[m3].3", "[m20].x"})
      for (const char* op : {"move", "xmove"})
        texts.push_back(std::string(op) + " " + a + "," + member + "\nmove T.x,m9");
  for (const char* b : destinations)
    for (const char* member : {"T.x", "T.2", "T.f", "T.[m20]", "[m3].x", "[m3].0", "[m3].nothing", "[m3].7"})
      for (const char* op : {"move", "xmove"}) texts.push_back(std::string(op) + " " + member + "," + b);
  // Fields of a run-time table, an int, a float and a text, read by name.
  MutableParam fields("R");
  fields.addProperty(nullptr, "i", "d");
  fields.addProperty(nullptr, "g", "f");
  fields.addProperty(nullptr, "s", "s");
  fields.setIntById("i", 4);
  fields.setDoubleById("g", 2.5);
  fields.setStringById("s", SString("t"));
  code.addObject(&fields);
  for (const char* b : destinations)
    for (const char* member : {"R.i", "R.g", "R.s"}) texts.push_back(std::string("move ") + member + "," + b);
  // The same through a register holding R.
  for (const char* b : destinations)
    for (const char* member : {"[m21].i", "[m21].g", "[m21].s"})
      texts.push_back(std::string("move R.*,m21\nmove ") + member + "," + b);
  // Values kept in place in a run-time table, as global variables are, read by
  // index: each kind of value, and an index past the last field.
  MutableParam globals("G");
  const ExtValue kept[] = {ExtValue(6), ExtValue(1.5), ExtValue("gt"), ExtValue(ExtObject(0, nullptr, &thing)),
                           ExtValue(), ExtValue::invalid()};
  for (const ExtValue& value : kept) {
    const int index = globals.addProperty(nullptr, ("g" + std::to_string(globals.getPropCount())).c_str(), "x");
    globals.set(index, value);
  }
  code.addObject(&globals);
  for (const char* b : destinations)
    for (int index = MutableParam::FIXED_ROWS; index <= globals.getPropCount(); index++)
      for (const char* op : {"move", "xmove"})
        texts.push_back(std::string(op) + " G." + std::to_string(index) + "," + b);
  // The cells the operands reach: m3, m[m4] = m20, and the top of the stack at 500;
  // last, m4 itself (a float index register is converted).
  using World = std::vector<ExtValue>;
  const World worlds[] = {
      {ExtValue(7), ExtValue(3), ExtValue(-2), ExtValue(40), ExtValue(9), ExtValue(20)},
      {ExtValue(7.5), ExtValue(0.25), ExtValue(-2.0), ExtValue(1e300), ExtValue(3.0), ExtValue(20)},
      {ExtValue("ab"), ExtValue(2), ExtValue::invalid(), ExtValue("7"), ExtValue(), ExtValue(20)},
      {ExtValue(7), ExtValue(0.5), ExtValue(3), ExtValue(-1.5), ExtValue(2), ExtValue(20)},
      {ExtValue(-3), ExtValue(33), ExtValue(1), ExtValue(-40), ExtValue(5), ExtValue(20.0)},
      {ExtValue(ExtObject(0, nullptr, &thing)), ExtValue("x"), ExtValue(4), ExtValue(2.5), ExtValue("f"), ExtValue(20)},
      {ExtValue(ExtObject(ExtObject::FlagReadOnly, nullptr, &thing)), ExtValue(ExtObject(0, nullptr, &thing)),
       ExtValue(-1), ExtValue("old"), ExtValue::invalid(), ExtValue(20)},
  };
  auto prepare = [this](const World& w) {
    vm.reset();
    target = Thing();
    cell(0).setInt(500);
    cell(4) = w[5];
    cell(3) = w[0];
    cell(20) = w[1];
    for (int i = 0; i < 3; i++) cell(499 + i) = w[2 + i];
  };
  auto snapshot = [this] {
    std::string all = "x=" + std::to_string(target.x) + " ";
    for (int i = 0; i < VMachine::STACK_SIZE; i++) {
      if (!cell(i).isNull()) all += std::to_string(i) + ":" + std::to_string(cell(i).getType()) + "=" +
                                    cell(i).getString().c_str() + " ";
    }
    return all;
  };
  // Traced: the general step; plain: the pure instructions inline, the others
  // through their decoded handlers; with a step limit: the same, counting steps.
  enum Pass { TRACED, LIMITED, PLAIN, PASSES };
  for (const std::string& text : texts) {
    code.setSource(SString(text.c_str()));
    for (const World& w : worlds) {
      std::string cells[PASSES], logs[PASSES];
      for (int pass = TRACED; pass < PASSES; pass++) {
        prepare(w);
        vm.trace = pass == TRACED;
        vm.limits.stepLimit = pass == LIMITED ? 1000 : 0;
        LogCapture log;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(vm.execute(&code)) << text;
        testing::internal::GetCapturedStdout();
        cells[pass] = snapshot();
        logs[pass] = log.text();
      }
      vm.limits.stepLimit = 0;
      for (int pass : {LIMITED, PLAIN}) {
        EXPECT_EQ(cells[TRACED], cells[pass]) << text << " pass " << pass << " with m3=" << w[0].getString().c_str();
        EXPECT_EQ(logs[TRACED], logs[pass]) << text << " pass " << pass << " with m3=" << w[0].getString().c_str();
      }
    }
  }
  code.removeObject(&globals);
  code.removeObject(&fields);
}

// Code words are plain memory: a changed instruction word is decoded again,
// and a changed operand word is read at its next step.
TEST_F(Machine, ChangedCodeWordsAreSeenByTheNextRun) {
  VMCode raw;
  for (VMWord w : {makeInstruction(OP_MOVE, MODE_IMMEDIATE, MODE_REGISTER, 0, 0), VMWord(5), VMWord(1),
                   makeInstruction(OP_ADD, MODE_IMMEDIATE, MODE_REGISTER, 0, 0), VMWord(2), VMWord(1),
                   makeInstruction(OP_RETURN, 0, 0, 0, 0)})
    raw.push(w);
  raw.setStatus(VMCode::COMPILED);
  ASSERT_TRUE(vm.execute(&raw));
  EXPECT_EQ(cell(1), ExtValue(7));
  raw[1] = 6;  // the immediate of the move
  EXPECT_TRUE(vm.execute(&raw));
  EXPECT_EQ(cell(1), ExtValue(8));
  raw[3] = makeInstruction(OP_SUB, MODE_IMMEDIATE, MODE_REGISTER, 0, 0);
  EXPECT_TRUE(vm.execute(&raw));
  EXPECT_EQ(cell(1), ExtValue(4));
  raw[3] = makeInstruction(OP_MOVE, MODE_REGISTER, MODE_REGISTER, 0, 0);  // move m2,m1: same words
  raw[4] = 2;
  cell(2).setInt(11);
  EXPECT_TRUE(vm.execute(&raw));
  EXPECT_EQ(cell(1), ExtValue(11));

  // Changed by native code in the middle of a run: the next steps see both kinds of change.
  code.setSource(SString("call T.hook\nmove 5,m2\nadd 1,m2\nreturn"));
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  VMWord* addWord = std::find(code.begin(), code.end(), makeInstruction(OP_ADD, MODE_CONSTANT, MODE_REGISTER, 0, 0));
  ASSERT_NE(addWord, code.end());
  const ExtValue nine(9);
  hook = [&] {
    addWord[-2] = reinterpret_cast<VMWord>(&nine);  // the constant of the move
    addWord[0] = makeInstruction(OP_SUB, MODE_CONSTANT, MODE_REGISTER, 0, 0);
  };
  EXPECT_TRUE(vm.execute(&code));
  EXPECT_EQ(cell(2), ExtValue(8));
}

// A remainder's divisor changed to 0 by native code between two turns of a
// fused call on it: the run sees the new divisor and leaves it to the part,
// which reports it, instead of dividing by it.
TEST_F(Machine, ADivisorChangedToZeroDuringARunIsReportedNotDivided) {
  LogCapture log;
  code.setSource(SString(
      "move 0,m7\nmove T.*,m[--m0]\npush 0\n:_l\npush s0\nsetif s0,<,5,s0\nif m[m0++],==,0,:_e\n"
      "push s1\npush s1\nmod 3,s0\nmove s1,m1\ncall [m1].twice\nadd 1,m0\nxmove s-1,s0\nadd s0,m7\ninc m0\n"
      "call T.hook\npush s0\ninc s1\ninc m0\njump :_l\n:_e\nadd 2,m0\nreturn"));
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  VMWord* mod = std::find_if(code.begin(), code.end(), [](VMWord w) { return instructionOpcode(w) == OP_MOD; });
  ASSERT_NE(mod, code.end());
  const ExtValue zero(0);
  hook = [&] { mod[1] = reinterpret_cast<VMWord>(&zero); };
  vm.execute(&code);
  EXPECT_EQ(cell(7), ExtValue(0)) << "the first turn, 2 * (0 % 3)";
  EXPECT_TRUE(log.text().find("zero") != std::string::npos) << log.text();
}

TEST_F(Machine, CodeChangedDuringTheRunStopsIt) {
  LogCapture log;
  hook = [this] { code.setSource(SString("nop")); };
  EXPECT_TRUE(run("push 1\ncall T.hook\npop m1\nmove 1,m2"));
  EXPECT_TRUE(vm.isStopped());
  EXPECT_TRUE(cell(2).isNull());
  EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "changed or removed while running"));
}

TEST_F(Machine, NestedRunsKeepTheirOwnStack) {
  VMCode inner(nullptr, SString("move 8,m7"));
  inner.compiler = &compiler;
  hook = [&] { EXPECT_TRUE(vm.execute(&inner)); };
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1"));
  EXPECT_EQ(cell(7), ExtValue(8));
  EXPECT_EQ(cell(1), ExtValue(1));
}

// execute from another thread while this one is inside the machine.
bool executeOnAnotherThread(VMachine& vm, VMCode& code, bool& logged) {
  bool result = true;
  std::thread other([&] {
    LogCapture log;
    result = vm.execute(&code);
    logged = log.has("VMachine", "execute", LOG_CRITICAL, "unexpected multithreaded access");
  });
  other.join();
  return result;
}

TEST_F(Machine, ASecondThreadIsRefused) {
  VMCode inner(nullptr, SString("move 8,m7"));
  inner.compiler = &compiler;
  bool refused = false, logged = false, afterInner = false, loggedAfterInner = false;
  hook = [&] {
    refused = !executeOnAnotherThread(vm, inner, logged);
    EXPECT_TRUE(vm.execute(&inner));  // the same thread may come in again
    afterInner = !executeOnAnotherThread(vm, inner, loggedAfterInner);
  };
  ASSERT_TRUE(run("push 1\ncall T.hook\npop m1"));
  EXPECT_TRUE(refused);
  EXPECT_TRUE(logged);
  EXPECT_TRUE(afterInner);  // an inner execute returning does not free the machine
  EXPECT_TRUE(loggedAfterInner);
  bool unused = false;
  EXPECT_TRUE(executeOnAnotherThread(vm, inner, unused));  // free once the outer run is over
}

// A run's logger goes on the stack that is current for the thread running it
// (another thread later, or a stack installed between runs): a message logged
// in the run gets the call trace there, one logged after it does not, and the
// stack is left as it was.
TEST_F(Machine, ARunLogsThroughTheCurrentStackOfItsThread) {
  code.name = "test";
  code.setSource(SString(":onStep\ncall :nosuch\nreturn"));
  VMLaunchCode launch(&code, SString("onStep"));
  auto runAndCheck = [&](const char* where) {
    LogCapture log;
    LoggerStack* stack = ThreadSingleton::get();
    const int before = stack->size();
    EXPECT_TRUE(vm.invoke(&launch)) << where;
    EXPECT_EQ(stack->size(), before) << where;
    logPrintf("T", "after", LOG_ERROR, "outside");
    ASSERT_EQ(log.entries().size(), 2u) << where;
    EXPECT_EQ(log.entries()[0].text.rfind("Unresolved function or label: 'nosuch'\n called from ", 0), 0u)
        << where << ": " << log.entries()[0].text;
    EXPECT_EQ(log.entries()[1].text, "outside") << where;
  };
  runAndCheck("first thread");
  std::thread other([&] { runAndCheck("second thread"); });
  other.join();
  LoggerStack installed;
  ThreadSingleton::set(&installed);
  runAndCheck("installed stack");
  ThreadSingleton::set(nullptr);
  EXPECT_EQ(installed.size(), 0);
  runAndCheck("first thread again");
}

// Handler runs nested in each other's native calls log through a logger of
// their own depth: each message gets the trace of the run that logged it, a
// run's logger takes messages again once the run inside it is over, and the
// thread's stack is left as it was. Twice, as the second time reuses the loggers.
TEST_F(Machine, NestedHandlerRunsLogThroughTheirOwnLoggers) {
  code.name = "test";
  code.setSource(SString(":onStep\ncall T.hook\ncall :nosuch\nreturn\n:onInner\ncall T.hook\ncall :missing\nreturn"));
  VMLaunchCode outer(&code, SString("onStep"));
  VMLaunchCode inner(&code, SString("onInner"));
  int depth = 0;
  hook = [&] {
    if (depth == 2) return;
    depth++;
    EXPECT_TRUE(vm.invoke(&inner));
    depth--;
  };
  for (int turn = 0; turn < 2; turn++) {
    LogCapture log;
    LoggerStack* stack = ThreadSingleton::get();
    const int before = stack->size();
    EXPECT_TRUE(vm.invoke(&outer));
    EXPECT_EQ(stack->size(), before);
    ASSERT_EQ(log.entries().size(), 3u);
    const char* expected[] = {"Unresolved function or label: 'missing'\n called from onInner()",
                              "Unresolved function or label: 'missing'\n called from onInner()",
                              "Unresolved function or label: 'nosuch'\n called from onStep()"};
    for (int i = 0; i < 3; i++)
      EXPECT_EQ(log.entries()[i].text.rfind(expected[i], 0), 0u) << i << ": " << log.entries()[i].text;
  }
}

TEST_F(Machine, LaunchCodeRunsItsParentsHandler) {
  code.setSource(SString(":onStep\nmove 4,m1\nreturn"));
  VMLaunchCode launch(&code, SString("onStep"));
  ASSERT_TRUE(vm.execute(&launch));
  EXPECT_EQ(cell(1), ExtValue(4));
}

// A handler's run skips the launch code's call and return while nothing
// counts them: every case must run as the launch code's own run does, also
// where a limit, a trace, errors or a change met during the run would stop it
// at the launch code's return.
TEST_F(Machine, AHandlerRunsAsItsLaunchCodeWould) {
  struct Case {
    const char* note;
    const char* handler;  // the body of onStep
    std::function<void(VMachine&, VMLaunchCode&)> during;  // what T.hook does
    bool invoked;  // through invoke (a result cell) rather than execute
  };
  auto stepLimit = [](int steps) {
    return [steps](VMachine& vm, VMLaunchCode&) {
      vm.limits.stepLimit = steps;
      vm.applyLimits();
    };
  };
  std::string errors = "move 0,m3\n:_e\nmove [m5].x,m2\ninc m3\nif m3,<,1000,:_e\nreturn";
  const Case cases[] = {
      {"plain", "move 4,m1\nmove 5,s0\nreturn", nullptr, true},
      {"executed", "move 4,m1\nreturn", nullptr, false},
      {"unbalanced", "push 3\nreturn", nullptr, true},
      {"unresolved call", "call :nosuch\nreturn", nullptr, true},
      {"step limit 3 set during the run", "push 1\ncall T.hook\npop m1\nreturn", stepLimit(3), true},
      {"step limit 4 set during the run", "push 1\ncall T.hook\npop m1\nreturn", stepLimit(4), true},
      {"step limit 5 set during the run", "push 1\ncall T.hook\npop m1\nreturn", stepLimit(5), true},
      {"warning set during the run", "push 1\ncall T.hook\npop m1\nreturn",
       [](VMachine& vm, VMLaunchCode&) {
         vm.limits.warnSteps = 4;
         vm.applyLimits();
       },
       true},
      {"trace set during the run", "push 1\ncall T.hook\npop m1\nreturn",
       [](VMachine& vm, VMLaunchCode&) { vm.trace = 1; }, true},
      {"launch code changed during the run", "push 1\ncall T.hook\npop m1\nmove 6,m2\nreturn",
       [](VMachine&, VMLaunchCode& launch) { launch.setSource(SString("onStep")); }, true},
      {"handler nested in the handler", "push 1\ncall T.hook\npop m1\nreturn",
       [](VMachine& vm, VMLaunchCode& launch) {
         VMLaunchCode inner(launch.getParent(), SString("other"));
         EXPECT_TRUE(vm.invoke(&inner));
       },
       true},
      {"too many errors", errors.c_str(), nullptr, true},
      // The handler's last return made after other instructions' handlers, a call and a branch.
      {"a native call doing nothing", "push 1\ncall T.hook\npop m1\nreturn", nullptr, true},
      {"a function called first", "call :other\nmove 4,m1\nreturn", nullptr, true},
      {"a return on each branch", "move 1,m1\nif m1,>,0,:_r\nmove 2,m2\nreturn\n:_r\nmove 3,m2\nreturn", nullptr,
       true},
  };
  code.name = "test";
  auto describe = [&](const Case& c, bool asLaunchCode) {
    code.setSource(SString((std::string("return\n:other\nmove 9,m7\nreturn\n:onStep\n") + c.handler).c_str()));
    VMLaunchCode launch(&code, SString("onStep"));
    vm.reset();
    cell(0).setInt(500);
    hook = [&] {
      if (c.during) c.during(vm, launch);
    };
    LogCapture log;
    testing::internal::CaptureStdout();
    VMCode* general = &launch;
    bool ok = c.invoked ? (asLaunchCode ? vm.invoke(general) : vm.invoke(&launch))
                        : (asLaunchCode ? vm.execute(general) : vm.execute(&launch));
    // A trace shows the words' addresses, which differ from one run's code to the other's.
    std::string printed = std::regex_replace(testing::internal::GetCapturedStdout(), std::regex("0x[0-9a-f]+"), "@");
    vm.limits = VMachine::VMLimits();
    vm.trace = 0;
    std::string seen = std::to_string(ok) + " stopped=" + std::to_string(vm.isStopped()) + " " + log.text() +
                       " printed:" + printed;
    for (int i : {0, 1, 2, 7}) seen += std::string(" ") + cell(i).getString().c_str();
    for (int i = 497; i < 500; i++) seen += std::string(" ") + cell(i).getString().c_str();
    return seen;
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c, false), describe(c, true)) << c.note;
  hook = nullptr;
}

// The answer of isDefined and the run's target follow new sources of the
// definition and of its parent: a handler added, removed, moved to the parent.
TEST_F(Machine, AHandlerFollowsTheDefinitionsNewSources) {
  VMCode base(nullptr, SString("return"));
  base.compiler = &compiler;
  code.setParent(&base);
  VMLaunchCode launch(&code, SString("onStep"));
  struct Case {
    VMCode* changed;
    const char* source;
    int result;  // in m1; 0: not defined
  };
  const char* none = "return";
  const Case cases[] = {
      {&code, none, 0},
      {&code, "return\n:onStep\nmove 1,m1\nreturn", 1},
      {&code, "return\n:onStep\nmove 2,m1\nreturn", 2},
      {&code, none, 0},
      {&base, "return\n:onStep\nmove 3,m1\nreturn", 3},
      {&base, none, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    c.changed->setSource(SString(c.source));
    // Asked twice: the second answer is the cached one.
    for (int i = 0; i < 2; i++) EXPECT_EQ(launch.isDefined(), c.result != 0);
    if (!c.result) continue;
    cell(1).setNull();
    EXPECT_TRUE(vm.invoke(&launch));
    EXPECT_EQ(cell(1), ExtValue(c.result));
  }
  LogCapture log;
  EXPECT_TRUE(vm.invoke(&launch));  // the general run reports the missing function
  EXPECT_TRUE(log.has("VMachine", "call", LOG_ERROR, "Unresolved function or label: 'onStep'"));
  code.setParent(nullptr);
}

// A return into another code goes on there; only the run's last one ends it:
// plainly, traced and under a step limit, from a handler and from its launch code.
TEST_F(Machine, AReturnIntoAnotherCodeGoesOnThere) {
  VMCode base(nullptr, SString("return\n:f\nmove 7,m2\nreturn"));
  base.compiler = &compiler;
  code.setParent(&base);
  code.setSource(SString("return\n:onStep\ncall :f\nmove 8,m3\nreturn"));
  VMLaunchCode launch(&code, SString("onStep"));
  for (int limit : {0, 1000})
    for (int traced : {0, 1})
      for (bool asLaunchCode : {false, true}) {
        SCOPED_TRACE(testing::Message() << "limit " << limit << " traced " << traced << " launch " << asLaunchCode);
        cell(2).setNull();
        cell(3).setNull();
        vm.limits.stepLimit = limit;
        vm.trace = traced;
        testing::internal::CaptureStdout();
        VMCode* general = &launch;
        EXPECT_TRUE(asLaunchCode ? vm.invoke(general) : vm.invoke(&launch));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(cell(2), ExtValue(7));
        EXPECT_EQ(cell(3), ExtValue(8));
        EXPECT_FALSE(vm.isRunning());
      }
  vm.limits = VMachine::VMLimits();
  vm.trace = 0;
  code.setParent(nullptr);
}

// A code moved under another parent looks its calls up there: nothing cached
// from the old parent's words is called again.
TEST_F(Machine, ACodeMovedToAnotherParentCallsIntoTheNewOne) {
  VMCode first(nullptr, SString("return\n:onStep\nmove 1,m1\nreturn"));
  VMCode second(nullptr, SString("return\n:onStep\nmove 2,m1\nreturn"));
  first.compiler = second.compiler = &compiler;
  VMLaunchCode launch(&code, SString("onStep"));
  for (VMCode* parent : {&first, &second, &first}) {
    code.setParent(parent);
    cell(1).setNull();
    EXPECT_TRUE(vm.invoke(&launch));
    EXPECT_EQ(cell(1), ExtValue(parent == &first ? 1 : 2));
  }
  code.setParent(nullptr);
}

TEST_F(Machine, CallTraceNamesFunctionsAndPositions) {
  code.name = "test";
  LogCapture log;
  ASSERT_TRUE(run("#file a.zs\n#line 2\ncall :f\n#line 3\nreturn\n:f\n#line 5\ncall :nosuch\n#line 6\nreturn"));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text,
            "Unresolved function or label: 'nosuch'\n called from f()  <a.zs:5>\n called from <a.zs:2>");

  LogCapture plain;
  ASSERT_TRUE(run("call :nosuch"));
  EXPECT_EQ(plain.entries()[0].text, "Unresolved function or label: 'nosuch'\n called from <test>");
  code.hideName = true;
  LogCapture hidden;
  ASSERT_TRUE(run("call :nosuch"));
  EXPECT_EQ(hidden.entries()[0].text, "Unresolved function or label: 'nosuch'");
}

// Calls at one depth reuse its name: each trace must name the function running there now.
TEST_F(Machine, CallTraceNamesTheFunctionsRunningNow) {
  code.name = "test";
  struct Case {
    const char* source;
    const char* trace;
  };
  const Case cases[] = {
      // Names of one length, and a name that begins another.
      {"call :ab\ncall :cd\nreturn\n:ab\nreturn\n:cd\ncall :nosuch\nreturn",
       "\n called from cd()  <test>\n called from <test>"},
      {"call :fg\ncall :f\nreturn\n:fg\nreturn\n:f\ncall :nosuch\nreturn",
       "\n called from f()  <test>\n called from <test>"},
      {"call :f\ncall :fg\nreturn\n:f\nreturn\n:fg\ncall :nosuch\nreturn",
       "\n called from fg()  <test>\n called from <test>"},
      // Short names of one length, differing in the middle byte, in the last one.
      {"call :abc\ncall :aXc\nreturn\n:abc\nreturn\n:aXc\ncall :nosuch\nreturn",
       "\n called from aXc()  <test>\n called from <test>"},
      {"call :abc\ncall :abX\nreturn\n:abc\nreturn\n:abX\ncall :nosuch\nreturn",
       "\n called from abX()  <test>\n called from <test>"},
      {"call :ab\ncall :aX\nreturn\n:ab\nreturn\n:aX\ncall :nosuch\nreturn",
       "\n called from aX()  <test>\n called from <test>"},
      // Longer names of one length, differing in one byte: inside, at the end, past the first eight.
      {"call :abcde\ncall :abXde\nreturn\n:abcde\nreturn\n:abXde\ncall :nosuch\nreturn",
       "\n called from abXde()  <test>\n called from <test>"},
      {"call :handler_abc\ncall :handler_abd\nreturn\n:handler_abc\nreturn\n:handler_abd\ncall :nosuch\nreturn",
       "\n called from handler_abd()  <test>\n called from <test>"},
      {"call :handler_a_long_fn\ncall :handler_b_long_fn\nreturn\n:handler_a_long_fn\nreturn\n"
       ":handler_b_long_fn\ncall :nosuch\nreturn",
       "\n called from handler_b_long_fn()  <test>\n called from <test>"},
      // After a return the caller's name is back, at every depth.
      {"call :f\nreturn\n:f\ncall :g\ncall :nosuch\nreturn\n:g\nreturn", "\n called from f()  <test>\n called from <test>"},
      {"call :f\ncall :nosuch\nreturn\n:f\nreturn", "\n called from <test>"},
      {"call :f\nreturn\n:f\ncall :g\nreturn\n:g\ncall :h\ncall :nosuch\nreturn\n:h\nreturn",
       "\n called from g()  <test>\n called from f()  <test>\n called from <test>"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ASSERT_TRUE(run(c.source)) << c.source;
    ASSERT_EQ(log.entries().size(), 1u) << c.source;
    EXPECT_EQ(log.entries()[0].text, std::string("Unresolved function or label: 'nosuch'") + c.trace) << c.source;
  }
}

// m1..m3 hold references to f (adds its two arguments), g (returns 3) and a missing function.
class NativeCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    code.compiler = &compiler;
    code.setSource(SString("move :f,m1\nmove :g,m2\nmove :nothing,m3\nreturn\n"
                           ":f\nadd s1,s0\nreturn\n:g\nmove 3,s0\nreturn"));
    ASSERT_TRUE(vm.execute(&code));
  }
  bool call(int cell, const ExtValue* const* arguments, int count, ExtValue& result) {
    return VMachine::callFunctionReference(vm.stackCell(cell)->asObject(), arguments, count, result);
  }

  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
};

TEST_F(NativeCalls, ArgumentsGoInOrderAndTheStackIsRestored) {
  ExtValue a(2), b(5), result;
  const ExtValue* arguments[2] = {&a, &b};
  ASSERT_TRUE(call(1, arguments, 2, result));
  EXPECT_EQ(result, ExtValue(7));
  ASSERT_TRUE(call(2, nullptr, 0, result));
  EXPECT_EQ(result, ExtValue(3));
  EXPECT_EQ(vm.getStackPointer(), 511);
  EXPECT_FALSE(vm.isRunning());
}

TEST_F(NativeCalls, UnresolvedOrForeignReferencesAreNotCalled) {
  ExtValue result(1);
  EXPECT_FALSE(call(3, nullptr, 0, result));
  EXPECT_EQ(result, ExtValue(1));
  ExtObject error = ErrorObject::makeDynamicObject(new ErrorObject());
  EXPECT_FALSE(VMachine::callFunctionReference(error, nullptr, 0, result));
  code.setSource(SString("nop"));  // the references' words are gone
  EXPECT_FALSE(call(1, nullptr, 0, result));
}

TEST(NativeCallsAfterTheirCode, AReferenceOutlivingTheCodeThatMadeItIsNotCalled) {
  AsmCompiler compiler;
  VMachine vm;
  ExtValue kept;
  {
    VMCode line;  // a console line: its code goes once it has run
    line.compiler = &compiler;
    line.setSource(SString("move :f,m1\nreturn\n:f\nmove 3,s0\nreturn"));
    ASSERT_TRUE(vm.execute(&line));
    kept = *vm.stackCell(1);
  }
  ExtValue result(1);
  EXPECT_FALSE(VMachine::callFunctionReference(kept.asObject(), nullptr, 0, result));
  EXPECT_EQ(result, ExtValue(1));
}


}  // namespace

// A counted object with a plain int, a float with a getter and setter, a
// clamped float and a read-only int; the setter's result and what it runs
// come from the test.
struct Store : DestrBase {
  int32_t n = 0;
  double v = 0;
  double r = 0;
  int32_t ro = 0;
  static inline int deletions = 0;
  static inline bool inSetter = false;
  static inline bool deletedInSetter = false;
  ~Store() override {
    deletions++;
    deletedInSetter = deletedInSetter || inSetter;
  }
};
std::function<int(Store*)> whileSetting;
void get_storeV(void* object, ExtValue* result) { result->setDouble(static_cast<Store*>(object)->v); }
int set_storeV(void* object, const ExtValue* value) {
  static_cast<Store*>(object)->v = value->getDouble();
  Store::inSetter = true;
  int result = whileSetting ? whileSetting(static_cast<Store*>(object)) : PSET_CHANGED;
  Store::inSetter = false;
  return result;
}
constexpr ParamEntry storeTable[] = {
    {"S", 1, 4, "S", nullptr, 0, nullptr, nullptr, nullptr},
    {"n", 0, 0, "N", "d", MEMBER_OFFSET(Store, n), nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "f", 0, get_storeV, set_storeV, nullptr},
    {"r", 0, 0, "R", "f 0 10", MEMBER_OFFSET(Store, r), nullptr, nullptr, nullptr},
    {"ro", 0, PARAM_READONLY, "Ro", "d", MEMBER_OFFSET(Store, ro), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(storeTable));
// The same ids at other places: n has the setter, v is plain.
constexpr ParamEntry swappedTable[] = {
    {"Z", 1, 4, "Z", nullptr, 0, nullptr, nullptr, nullptr},
    {"ro", 0, 0, "Ro", "d", MEMBER_OFFSET(Store, ro), nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "f", MEMBER_OFFSET(Store, r), nullptr, nullptr, nullptr},
    {"n", 0, 0, "N", "f", 0, get_storeV, set_storeV, nullptr},
    {"r", 0, PARAM_READONLY, "R", "f", MEMBER_OFFSET(Store, v), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(swappedTable));

// One site of each write, of a fixed object and of the object in a cell,
// given in turn other objects, classes, values and setters: every run,
// cached, must store and log what a fresh site does.
TEST_F(Machine, NamedWritesFollowTheirObjectAndKeepWhatSetDoes) {
  Param storeClass(storeTable);
  Param swappedClass(swappedTable);
  Store first, second;  // not counted: the counted ones are made by the steps
  Param fixed(storeTable, &first, "F");
  code.addObject(&fixed);
  auto bound = [](Store* store, Param& describer, int flags = 0) {
    return ExtObject(ExtObject::FlagBoundObject | flags, store, &describer);
  };
  Store* made = nullptr;  // the counted object of the last step that makes one
  auto counted = [&](Param& describer) {
    made = new Store();
    return ExtObject::refCounted(made, &describer);
  };
  struct Step {
    const char* note;
    std::function<void()> change;
    std::function<ExtObject()> object;  // for the cell
    ExtValue value;
    std::function<int(Store*)> setter;  // given the object set; null: the setter reports a change
    const char* logged = "";      // a message the run must give
  };
  const Step steps[] = {
      {"first run", [] {}, [&] { return bound(&first, storeClass); }, ExtValue(7), nullptr},
      {"cached, a float", [] {}, [&] { return bound(&first, storeClass); }, ExtValue(2.75), nullptr},
      {"another object", [] {}, [&] { return bound(&second, storeClass); }, ExtValue(-3), nullptr},
      {"clamped above", [] {}, [&] { return bound(&second, storeClass); }, ExtValue(20.5), nullptr,
       "Setting 'R': S.r = '20.5' exceeded allowed range (too big). Adjusted to '10.0'."},
      {"clamped below", [] {}, [&] { return bound(&second, storeClass); }, ExtValue(-1), nullptr},
      {"a text", [] {}, [&] { return bound(&first, storeClass); }, ExtValue(SString("5")), nullptr},
      {"null", [] {}, [&] { return bound(&first, storeClass); }, ExtValue(), nullptr},
      {"another class at the site", [&] { fixed.setParamTable(swappedTable); },
       [&] { return bound(&first, swappedClass); }, ExtValue(4.5), nullptr},
      {"the class again", [&] { fixed.setParamTable(storeTable); }, [&] { return bound(&first, storeClass); },
       ExtValue(6), nullptr},
      {"a read-only object", [] {}, [&] { return bound(&first, storeClass, ExtObject::FlagReadOnly); },
       ExtValue(8), nullptr},
      {"the class read as an object", [] {}, [&] { return ExtObject(0, nullptr, &fixed); }, ExtValue(9), nullptr},
      {"setter says read-only", [] {}, [&] { return bound(&second, storeClass); }, ExtValue(1.5),
       [](Store*) { return PSET_READONLY; }, "Attempt to set a read-only field 'S.v'"},
      {"setter says raised", [] {}, [&] { return bound(&second, storeClass); }, ExtValue(1.5),
       [](Store*) { return PSET_CHANGED | PSET_RAISED; }, "exceeded allowed range (too small)"},
      {"a counted object", [] {}, [&] { return counted(storeClass); }, ExtValue(3), nullptr},
      {"setter drops the object", [] {}, [&] { return counted(storeClass); }, ExtValue(3),
       [&](Store* store) {
         if (store == made) cell(3).setNull();
         return PSET_CHANGED;
       }},
      {"no target", [&] { fixed.select(nullptr); }, [&] { return bound(&first, storeClass); }, ExtValue(2), nullptr},
  };
  // Each field of the fixed object and of the object in m3 set from m2.
  const char* text = "move m2,F.n\nmove m2,F.v\nmove m2,F.r\nmove m2,F.ro\n"
                     "move m2,[m3].n\nmove m2,[m3].v\nmove m2,[m3].r\nmove m2,[m3].ro\nreturn";
  code.setSource(SString(text));
  for (const Step& s : steps) {
    s.change();
    // What a run leaves: its messages and the fields of every store it may write.
    auto describe = [&](VMCode& c, int limit) {
      for (Store* store : {&first, &second}) store->n = store->ro = 0, store->v = store->r = 0;
      cell(2) = s.value;
      cell(3) = ExtValue(s.object());
      whileSetting = s.setter;
      Store::deletions = 0;
      vm.limits.stepLimit = limit;
      LogCapture log;
      EXPECT_TRUE(vm.execute(&c)) << s.note;
      vm.limits = VMachine::VMLimits();
      whileSetting = nullptr;
      std::string seen = log.text();
      auto fields = [&seen](const Store* store) {
        seen += " " + std::to_string(store->n) + "," + std::to_string(store->v) + "," + std::to_string(store->r) +
                "," + std::to_string(store->ro);
      };
      fields(&first);
      fields(&second);
      if (made && cell(3).getType() == TypeObject) fields(made);
      cell(3).setNull();  // frees a counted object
      seen += " deleted " + std::to_string(Store::deletions);
      made = nullptr;
      return seen;
    };
    for (int limit : {0, 100000}) {
      std::string note = std::string(s.note) + (limit ? " limited" : "");
      VMCode fresh(nullptr, SString(text));
      fresh.compiler = &compiler;
      fresh.addObject(&fixed);
      std::string expected = describe(fresh, limit);
      std::string seen = describe(code, limit);
      EXPECT_EQ(seen, expected) << note;
      EXPECT_NE(seen.find(s.logged), std::string::npos) << note << ": " << seen;
    }
  }
  EXPECT_FALSE(Store::deletedInSetter);
  code.removeObject(&fixed);
}
