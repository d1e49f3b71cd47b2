// tests/script/classes/message_catcher_object_test.cpp - tests of MessageCatcherObj, the script class MessageCatcher that captures log messages.
#include "script/classes/message_catcher_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/platform/thread_singleton.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A catcher made by MessageCatcher.new, and access to its members.
struct NewCatcher {
  // Goes through the script call "new" rather than a C++ constructor, so the tests meet the
  // catcher as a script would. The access pointer is taken in the body because temp, which the
  // call needs, has to be constructed first.
  NewCatcher() : value(call(MessageCatcherObj::getStaticParam(), "new")) {
    access = value.asObject().getParamInterface(temp);
  }
  int count(const char* id) { return access->getIntById(id); }
  SString text(const char* id) { return access->getStringById(id); }

  // Holds the catcher for the life of this struct. When the struct goes out of scope the reference
  // goes with it, and that is what ends capturing in the tests that never call close.
  ExtValue value;
  // Kept as a member rather than a local of the constructor, so that it lasts as long as the
  // access pointer obtained with it.
  Param temp;
  ParamInterface* access;
};

TEST(MessageCatcher, CountsWithoutPrinting) {
  // Made before the catcher, so it lies beneath it and receives just what the catcher lets
  // through.
  LogCapture below;
  {
    NewCatcher catcher;
    logPrintf("Test", "run", LOG_WARN, "careful");
    logPrintf("Test", "run", LOG_ERROR, "broken");
    EXPECT_EQ(catcher.count("error_count"), 1);
    // The counts are cumulative by severity: a warning count includes errors, so one warning and
    // one error give 2. The summary below lists each level by itself, hence "1 error(s), 1
    // warning(s)".
    EXPECT_EQ(catcher.count("warning_count"), 2);
    EXPECT_EQ(catcher.count("info_count"), 2);
    EXPECT_EQ(catcher.count("stored_count"), 2);
    EXPECT_EQ(catcher.text("summary"), "1 error(s), 1 warning(s)");
    EXPECT_EQ(catcher.text("messages"), "");  // nothing kept by default
    // A debug message is below info, so it raises stored_count from 2 to 3 and leaves info_count
    // at 2.
    logPrintf("Test", "run", LOG_DEBUG, "detail");
    EXPECT_EQ(catcher.count("info_count"), 2);
    EXPECT_EQ(catcher.count("stored_count"), 3);
  }
  // Checked after the catcher's scope has closed, which also shows that letting it go does not
  // pass the caught messages on.
  EXPECT_TRUE(below.entries().empty());
}

// Walks the store setting through 0, 1, 2 and back to 0 on one catcher. The text gathered so far
// carries over from step to step, so the order of the calls matters.
TEST(MessageCatcher, StoreOptions) {
  LogCapture below;
  NewCatcher catcher;
  EXPECT_EQ(catcher.count("store"), 0);
  EXPECT_EQ(catcher.access->setIntById("store", 0), 0);  // unchanged
  EXPECT_EQ(catcher.access->setIntById("store", 1), PSET_CHANGED);
  EXPECT_EQ(catcher.count("store"), 1);
  logPrintf("A", "m", LOG_WARN, "first");
  logPrintf("B", "n", LOG_ERROR, "second");
  // With store at 1 one message is kept: "first" fills the place, and "second" is left out
  // although it is an error.
  EXPECT_EQ(catcher.text("messages"), "[WARN] A.m: first");
  EXPECT_EQ(catcher.access->setIntById("store", 2), PSET_CHANGED);
  logPrintf("C", "o", LOG_INFO, "third");
  // Setting 2 appends to the text already kept, with a newline between. An info message is written
  // without a level prefix, unlike "[WARN]".
  EXPECT_EQ(catcher.text("messages"), "[WARN] A.m: first\nC.o: third");
  EXPECT_EQ(catcher.count("store"), 2);
  EXPECT_EQ(catcher.access->setIntById("store", 0), PSET_CHANGED);
  logPrintf("D", "p", LOG_INFO, "fourth");
  // Going back to 0 stops further keeping but does not erase what was kept.
  EXPECT_EQ(catcher.text("messages"), "[WARN] A.m: first\nC.o: third");
  EXPECT_EQ(catcher.access->setIntById("error_count", 5), PSET_READONLY);
}

TEST(MessageCatcher, CloseAndReleaseStopCapturing) {
  LogCapture below;
  {
    NewCatcher catcher;
    logPrintf("Test", "run", LOG_ERROR, "caught");
    // Closing returns null and takes the catcher out of the log's way while the object itself
    // lives on, so the next message reaches the capture below.
    EXPECT_TRUE(call(*catcher.access, "close").isNull());
    logPrintf("Test", "run", LOG_ERROR, "printed");
    EXPECT_EQ(catcher.count("error_count"), 1);  // counts stay readable
    call(*catcher.access, "close");              // a second close does nothing
  }
  {
    // Never closed: the end of this scope drops the only reference, and that alone must stop the
    // capturing.
    NewCatcher dropped;
    logPrintf("Test", "run", LOG_WARN, "caught too");
  }
  logPrintf("Test", "run", LOG_WARN, "printed too");
  // Four messages were logged and two were caught, so exactly "printed" and "printed too" may
  // arrive here. The size check would expose a caught message leaking through.
  ASSERT_EQ(below.entries().size(), 2u);
  EXPECT_TRUE(below.has("Test", "run", LOG_ERROR, "printed"));
  EXPECT_TRUE(below.has("Test", "run", LOG_WARN, "printed too"));
}

// The catcher is created on the owner thread and let go on the main one. Two promises order the
// steps: made hands the value over, and released tells the owner that the main thread has dropped
// it.
TEST(MessageCatcher, ReleasedOnAnotherThreadLeavesItsOwnStack) {
  int mainStackSize = ThreadSingleton::get()->size();
  std::promise<ExtValue> made;
  std::promise<void> released;
  std::thread owner([&] {
    LogCapture below;
    // Fetched on the owner thread, since each thread has its own stack. The capture below is the
    // first entry and the new catcher the second, so the size goes from 2 to 1 once the catcher is
    // released.
    LoggerStack* stack = ThreadSingleton::get();
    ExtValue value = call(MessageCatcherObj::getStaticParam(), "new");
    EXPECT_EQ(stack->size(), 2);
    made.set_value(value);
    value.setNull();
    // Blocks until the main thread has left its inner scope; without this wait the size check that
    // follows could run while the catcher is still held there.
    released.get_future().wait();
    EXPECT_EQ(stack->size(), 1);
    logPrintf("Owner", "run", LOG_ERROR, "after release");
    EXPECT_TRUE(below.has("Owner", "run", LOG_ERROR, "after release"));
  });
  {
    ExtValue value = made.get_future().get();
    // Receiving the value must not attach the catcher to this thread's stack, and the same check
    // after the scope shows that releasing it removes nothing here either.
    EXPECT_EQ(ThreadSingleton::get()->size(), mainStackSize);
  }  // the last reference goes here, on this thread
  EXPECT_EQ(ThreadSingleton::get()->size(), mainStackSize);
  released.set_value();
  owner.join();
}

TEST(MessageCatcher, OutlivesTheThreadThatMadeIt) {
  // Declared outside the thread so that the reference survives it. The join comes before this
  // thread reads the value, so the two never touch it at the same time.
  ExtValue value;
  std::thread owner([&] {
    value = call(MessageCatcherObj::getStaticParam(), "new");
    logPrintf("Owner", "run", LOG_ERROR, "caught");
  });
  owner.join();  // the thread's stack is gone and has detached the catcher
  Param temp;
  ParamInterface* access = value.asObject().getParamInterface(temp);
  EXPECT_EQ(access->getIntById("error_count"), 1);
  // Releases the catcher when the stack it was attached to no longer exists, so the release has to
  // manage without that stack.
  value.setNull();
}

TEST(MessageCatcher, ClassObjectIsNeverAttached) {
  MessageCatcherObj& classObject = MessageCatcherObj::getClassObject();
  EXPECT_FALSE(classObject.logger.isEnabled());
  // Binds the class's member table to the class object, so that "new" runs on that object itself.
  // The result must be a separate, counted instance, with the class object's logger still disabled
  // afterwards.
  Param access(MessageCatcherObj::getStaticParam().getParamTable(), &classObject);
  ExtValue made = call(access, "new");
  EXPECT_EQ(made.asObject().getClassName(), std::string("MessageCatcher"));
  EXPECT_EQ(made.asObject().getFlags(), ExtObject::FlagRefCounted | ExtObject::FlagBoundObject);
  EXPECT_FALSE(classObject.logger.isEnabled());
}

}  // namespace
