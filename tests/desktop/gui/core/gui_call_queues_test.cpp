// tests/desktop/gui/core/gui_call_queues_test.cpp - GUI callbacks and the next-redraw and timed queues.
#include "desktop/gui/core/gui_call_queues.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;

// An owner whose methods note their calls: "<name>:<value1>".
struct Owner {
  // Points to the fixture's log, which both owners share, so the order of calls across objects can
  // be checked.
  std::vector<std::string>* log;
  std::string name;
  void report(const GUICallbackArg& arg, intptr_t) { log->push_back(name + ":" + std::to_string(arg.value1)); }
};

// Plain functions have no object to carry a log, so theirs is global. It outlives each test and is
// cleared in SetUp.
std::vector<std::string> functionLog;
void noteFunction(const GUICallbackArg& arg, void*) { functionLog.push_back("f:" + std::to_string(arg.value1)); }

// Calls wait in two queues, one for the next redraw and one for calls with a delay, and
// guiRunCalls runs what is due in both. The tests queue calls on two owners, move the GUI time by
// hand and compare the log. The clock starts at 100, so a delay of 0.01 is due at 100.01.
class CallQueues : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    functionLog.clear();
  }
  // Makes a new callback object each time; two made for the same owner still count as equal when
  // cancelling.
  GUICallbackRef method(Owner& o) { return GUIMethodCallback<Owner>::make(&o, &Owner::report); }
  std::vector<std::string> log;
  Owner a{&log, "a"}, b{&log, "b"};
};

TEST_F(CallQueues, NowLaterAndScheduleFollowTheirTimes) {
  GUICallbackRef ca = method(a);
  guiCallNow(ca, GUICallbackArg(nullptr, 1));
  // The flag chooses between the two: true calls at once, so "a:2" is logged before any queue
  // runs, and false waits for the next guiRunCalls.
  guiCallOrSchedule(ca, GUICallbackArg(nullptr, 2), true);
  guiCallOrSchedule(ca, GUICallbackArg(nullptr, 3), false);
  guiCallLater(ca, GUICallbackArg(nullptr, 4), 0.01f);
  guiCallNow(GUICallbackRef(), GUICallbackArg());  // null: ignored
  guiCallLater(GUICallbackRef());
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
  // The count covers both queues: call 3 for the next redraw and call 4 with its delay. The two
  // null callbacks were not queued.
  EXPECT_EQ(guiQueuedCallCount(), 2);
  guiRunCalls();
  EXPECT_EQ(log.back(), "a:3");
  setTime(100.005);
  guiRunCalls();
  EXPECT_EQ(log.size(), 3u) << "not yet due";
  // A call is due when the time reaches its mark, not only once it has passed it.
  setTime(100.01);
  guiRunCalls();
  EXPECT_EQ(log.back(), "a:4") << "due at the first frame 0.01 s later";
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

// A callback that queues another call with delay 0 while the next-redraw queue runs.
struct Requeuer {
  std::vector<std::string>* log;
  GUICallbackRef next;
  void first(const GUICallbackArg&, intptr_t) {
    log->push_back("first");
    guiCallLater(next, GUICallbackArg(nullptr, 7), 0);
  }
};

TEST_F(CallQueues, DelayZeroFromANextRedrawCallRunsTheSameFrame) {
  Requeuer r{&log, method(a)};
  guiCallLater(GUIMethodCallback<Requeuer>::make(&r, &Requeuer::first), GUICallbackArg(), 0);
  guiRunCalls();
  // One guiRunCalls produces both entries, so the call added during the run is picked up in the
  // same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "a:7"}));
}

TEST_F(CallQueues, CancelCallRemovesOnlyTheFirstOfTwoIdentical) {
  GUICallbackRef ca = method(a);
  GUICallbackArg arg(nullptr, 5);
  guiCallLater(ca, arg, 0);
  guiCallLater(ca, arg, 0);
  guiCallLater(ca, GUICallbackArg(nullptr, 6), 0);
  // An equal callback (a new object for the same method) finds it; the data word is not compared.
  EXPECT_TRUE(guiCancelCall(GUIMethodCallback<Owner>::make(&a, &Owner::report, 99), arg));
  // A match needs the same object, the same method and an equal argument; these two each differ in
  // one of them and remove nothing.
  EXPECT_FALSE(guiCancelCall(method(b), arg)) << "another object";
  EXPECT_FALSE(guiCancelCall(ca, GUICallbackArg(nullptr, 8))) << "another argument";
  guiRunCalls();
  // One of the two equal calls is left, so each cancel takes back one queued call.
  EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a:6"}));
}

TEST_F(CallQueues, CancelSearchesTheTimedQueueWhenNothingMatchedFirst) {
  GUICallbackRef ca = method(a);
  // The delayed call is queued first on purpose: the cancel below still takes the next-redraw one,
  // so the queue decides, not the order of queuing.
  guiCallLater(ca, GUICallbackArg(nullptr, 1), 5);
  guiCallLater(ca, GUICallbackArg(nullptr, 1), 0);
  EXPECT_TRUE(guiCancelCall(ca, GUICallbackArg(nullptr, 1)));
  guiRunCalls();
  EXPECT_TRUE(log.empty()) << "the next-redraw call went first";
  // The delayed call is found only now that the next-redraw queue holds no match.
  EXPECT_TRUE(guiCancelCall(ca, GUICallbackArg(nullptr, 1)));
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

TEST_F(CallQueues, CancelCallsOfAnObjectKeepsFunctionCallbacks) {
  guiCallLater(method(a), GUICallbackArg(nullptr, 1), 0);
  guiCallLater(method(a), GUICallbackArg(nullptr, 2), 3);
  guiCallLater(method(b), GUICallbackArg(nullptr, 3), 0);
  int userData = 0;
  // The user data is the very object being cancelled, yet the call stays: guiCancelCalls matches
  // the object of a method callback, not a function's user data.
  guiCallLater(GUIFunctionCallback::make(noteFunction, &a), GUICallbackArg(nullptr, 4), 0);
  guiCallLater(GUIFunctionCallback::make(noteFunction, &userData), GUICallbackArg(nullptr, 5), 0);
  guiCancelCalls(&a);
  // Both calls on a are gone, one from each queue; b's call and the two function calls remain.
  EXPECT_EQ(guiQueuedCallCount(), 3);
  // Far beyond the 3 s delay, so a's delayed call would show in the log had it survived.
  setTime(200);
  guiRunCalls();
  EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
  EXPECT_EQ(functionLog, (std::vector<std::string>{"f:4", "f:5"}));
}

// Timed calls that cancel each other while the timed queue is walked.
struct Canceller {
  std::vector<std::string>* log;
  std::string name;
  // Left null for an entry that cancels nothing; otherwise each run takes back one queued call
  // matching victim and victimArg.
  GUICallbackRef victim;
  GUICallbackArg victimArg;
  void fire(const GUICallbackArg& arg, intptr_t) {
    log->push_back(name + ":" + std::to_string(arg.value1));
    if (victim) guiCancelCall(victim, victimArg);
  }
};

TEST_F(CallQueues, TimedCallCancellingAnotherRestartsWithoutRunningTwice) {
  Canceller first{&log, "first", {}, {}}, second{&log, "second", {}, {}}, third{&log, "third", {}, {}};
  GUICallbackRef c3 = GUIMethodCallback<Canceller>::make(&third, &Canceller::fire);
  GUICallbackRef c2 = GUIMethodCallback<Canceller>::make(&second, &Canceller::fire);
  second.victim = c3;  // the entry after it: the walk must not step onto the removed one
  second.victimArg = GUICallbackArg(nullptr, 3);
  guiCallLater(GUIMethodCallback<Canceller>::make(&first, &Canceller::fire), GUICallbackArg(nullptr, 1), 0.5f);
  guiCallLater(c2, GUICallbackArg(nullptr, 2), 0.5f);
  guiCallLater(c3, GUICallbackArg(nullptr, 3), 0.5f);
  guiCallLater(c3, GUICallbackArg(nullptr, 4), 0.5f);
  guiCallLater(c3, GUICallbackArg(nullptr, 5), 9);  // not due: stays
  setTime(101);
  guiRunCalls();
  // The second call removes the entry with argument 3 just before its turn. The walk goes on with
  // 4, neither repeating the first two nor skipping the one after the gap.
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:2", "third:4"}));
  EXPECT_EQ(guiQueuedCallCount(), 1);
}

// Queues `next` (or itself) again with delay 0 each time it runs, up to a bound
// that only a frame that never ends would reach.
struct Rearmer {
  std::vector<std::string>* log;
  std::string name;
  // Null means the object queues itself.
  Rearmer* next = nullptr;
  int runs = 0;
  void fire(const GUICallbackArg&, intptr_t) {
    log->push_back(name);
    // The delay is left at its default of 0, so without a guard in the queue this call would be
    // due again within the same run.
    if (++runs < 1000) guiCallLater(GUIMethodCallback<Rearmer>::make(next ? next : this, &Rearmer::fire));
  }
};

TEST_F(CallQueues, ACallQueuingItselfAgainRunsOnceAFrame) {
  struct Case {
    const char* note;
    bool throughAnother;  // a queues b, b queues a
    float firstDelay;     // > 0: a starts in the timed queue
    std::vector<std::string> perFrame;
  };
  const Case cases[] = {
      {"itself at once", false, 0, {"a"}},
      {"through another call", true, 0, {"a", "b"}},
      {"from the timed queue", false, 0.5f, {"a"}},
  };
  for (const Case& k : cases) {
    log.clear();
    // Made anew for each case, so the run counters start at 0. The queued callbacks point at these
    // locals, so they must be cancelled before the loop body ends.
    Rearmer ra{&log, "a"}, rb{&log, "b"};
    if (k.throughAnother) {
      ra.next = &rb;
      rb.next = &ra;
    }
    setTime(100);
    guiCallLater(GUIMethodCallback<Rearmer>::make(&ra, &Rearmer::fire), GUICallbackArg(), k.firstDelay);
    setTime(101);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 3; frame++) {
      guiRunCalls();
      // With two objects, a queues b, which has not run yet and so runs in the same frame; b then
      // queues a, which has, and that call is held. Each frame therefore adds "a", "b".
      expected.insert(expected.end(), k.perFrame.begin(), k.perFrame.end());
      EXPECT_EQ(log, expected) << k.note << ", frame " << frame;
      // If the held call did not count as due, nothing would ask for another frame and the
      // repeating call would stall.
      EXPECT_TRUE(guiCallsDue(guiTime())) << k.note << ": the held call asks for the next frame";
    }
    // Held back, the call is still queued where cancelling finds it.
    guiCancelCalls(&ra);
    guiCancelCalls(&rb);
    EXPECT_EQ(guiQueuedCallCount(), 0) << k.note;
  }
}

TEST_F(CallQueues, QueuedCallsHoldTheirCallbackAndArgument) {
  auto* held = new RefCount;
  // The counts that follow are: 1 from new, 2 with this one, 3 with the argument's own and 4 once
  // the queue has copied the argument.
  held->incref();  // ours, to watch the count
  GUICallbackArg arg;
  arg.kind = GUICallbackArg::kHeldObject;
  arg.object = held;
  held->incref();  // the argument's own
  auto* raw = new GUIFunctionCallback(noteFunction);
  // adopt takes over the reference from new without adding one, so the count of 2 below is this
  // handle plus the queue.
  GUICallbackRef callback = GUICallbackRef::adopt(raw);
  guiCallLater(callback, arg, 0);
  EXPECT_EQ(held->getRefCount(), 4) << "the queued copy holds one more";
  EXPECT_EQ(raw->getRefCount(), 2);
  // The queue now holds the last reference to the callback, and clearing it releases callback and
  // argument without a call.
  callback = GUICallbackRef();
  guiClearCalls();
  EXPECT_EQ(held->getRefCount(), 3);
  arg = GUICallbackArg();
  EXPECT_EQ(held->getRefCount(), 2);
  // The two left are the one from new and the one taken to watch the count.
  held->decref();
  held->decref();
}

}  // namespace
