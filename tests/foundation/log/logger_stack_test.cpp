// tests/foundation/log/logger_stack_test.cpp - delivery order through a thread's stack of loggers.
#include "foundation/log/logger_stack.h"

#include "foundation/log/log.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes "name:text" into a journal shared by several loggers, so the order shows.
class JournalLogger : public LoggerBase {
 public:
  // The journal is held by reference, so it must be declared before the loggers that write to it.
  JournalLogger(const char* name, int options, std::vector<std::string>& journal)
      : LoggerBase(options), name(name), journal(journal) {}
  void handle(const char*, const char*, int, const char* text) override {
    // Written before the callback runs, so a logger that disables itself there still leaves its
    // entry.
    journal.push_back(name + ":" + text);
    if (onHandle) onHandle();
  }
  std::function<void()> onHandle;

 private:
  std::string name;
  std::vector<std::string>& journal;
};

std::string joined(const std::vector<std::string>& journal) {
  std::string all;
  for (const std::string& s : journal) all += (all.empty() ? "" : " ") + s;
  return all;
}

}  // namespace

TEST(LoggerStackSend, DeliveryOrderFollowsOptions) {
  // A logger without options receives a message and uses it up. P lets it go on down, A receives
  // even what was used up above, and Z takes the logger out.
  const int P = LOGGER_PASSTHROUGH, A = LOGGER_ALWAYS_RECEIVE, Z = LOGGER_PAUSED;
  const struct {
    int bottom, middle, top;
    const char* expected;
  } cases[] = {
      {0, P, P, "top:t middle:t bottom:t"},
      {0, 0, P, "top:t middle:t"},
      {0, 0, 0, "top:t"},
      {A, 0, 0, "top:t bottom:t"},
      {A, A, 0, "top:t middle:t bottom:t"},
      {0, 0, Z, "middle:t"},          // a paused logger neither receives nor consumes
      {0, P, Z, "middle:t bottom:t"},
      {A | Z, 0, 0, "top:t"},         // paused wins over always-receive
  };
  for (const auto& c : cases) {
    std::vector<std::string> journal;
    // Built inside the loop, so the destructors take the loggers off the thread's stack before the
    // next row. The order of the enable() calls, not that of the declarations, decides who is on
    // top.
    JournalLogger bottom("bottom", c.bottom, journal);
    JournalLogger middle("middle", c.middle, journal);
    JournalLogger top("top", c.top, journal);
    bottom.enable();
    middle.enable();
    top.enable();
    logMessage("Obj", "m", LOG_INFO, "t");
    // In the row with A at the bottom, top uses the message up, middle is skipped and bottom still
    // gets it: "top:t bottom:t".
    EXPECT_EQ(joined(journal), c.expected) << c.bottom << " " << c.middle << " " << c.top;
  }
}

TEST(LoggerStackSend, StartIndexClampsToTopAndEmptyDeliversNothing) {
  std::vector<std::string> journal;
  LoggerStack stack;
  stack.send(5, "Obj", "m", LOG_INFO, "t");  // empty: nothing, no crash
  JournalLogger a("a", LOGGER_PASSTHROUGH, journal), b("b", LOGGER_PASSTHROUGH, journal);
  stack.add(&a);
  stack.add(&b);
  // The index 99 is brought down to 1, the top, so b receives first and passes on to a.
  stack.send(99, "Obj", "m", LOG_INFO, "t");
  // Starting at 0 leaves out b, which sits above the start.
  stack.send(0, "Obj", "m", LOG_INFO, "u");
  // The low end is not clamped: a start below 0 delivers nothing, which is what passing down from
  // the bottom logger needs.
  stack.send(-1, "Obj", "m", LOG_INFO, "v");
  EXPECT_EQ(joined(journal), "b:t a:t a:u");
}

TEST(LoggerStackSend, HandlerThatDisablesLoggersVisitsEachOnce) {
  std::vector<std::string> journal;
  JournalLogger a("a", LOGGER_PASSTHROUGH, journal), b("b", LOGGER_PASSTHROUGH, journal),
      c("c", LOGGER_PASSTHROUGH, journal), d("d", LOGGER_PASSTHROUGH, journal);
  a.enable();
  b.enable();
  c.enable();
  d.enable();
  // While d at index 3 is handling, c leaves index 2. Delivery must go on with b at index 1 and
  // must not touch c.
  d.onHandle = [&] { c.disable(); };   // removes the next one down
  // Here the running logger removes itself, and a below it must still be reached, exactly once.
  b.onHandle = [&] { b.disable(); };   // removes itself
  logMessage("Obj", "m", LOG_INFO, "t");
  EXPECT_EQ(joined(journal), "d:t b:t a:t");
}

TEST(LoggerStack, AddRemoveKeepBackPointersInStep) {
  std::vector<std::string> journal;
  LoggerStack stack;
  JournalLogger a("a", 0, journal), b("b", 0, journal), c("c", 0, journal);
  EXPECT_EQ(stack.add(&a), 0);
  EXPECT_EQ(stack.add(&b), 1);
  EXPECT_EQ(stack.add(&c), 2);
  EXPECT_EQ(b.getStack(), &stack);

  stack.remove(&b);  // the gap closes
  EXPECT_EQ(b.getStack(), nullptr);
  EXPECT_EQ(stack.size(), 2);
  // Logger c has moved from index 2 to 1, so an index kept from add() is not valid after a
  // removal.
  EXPECT_EQ(stack.get(1), &c);
  stack.remove(&b);  // absent: nothing
  EXPECT_EQ(stack.size(), 2);

  LoggerStack other;
  // A logger is in one stack at a time, since it has a single back pointer. Adding it here has to
  // take it out of the first.
  other.add(&c);  // moving to another stack leaves the first one clean
  EXPECT_EQ(stack.find(&c), -1);
  EXPECT_EQ(c.getStack(), &other);

  stack.detachAll();
  EXPECT_EQ(stack.size(), 0);
  EXPECT_FALSE(a.isEnabled());
}

TEST(LoggerStack, DestructionDetachesItsLoggers) {
  std::vector<std::string> journal;
  JournalLogger a("a", 0, journal);
  {
    LoggerStack stack;
    // The stack ends before the logger does. It must clear the logger's back pointer, or a would
    // be left pointing at a stack that is gone.
    stack.add(&a);
  }
  EXPECT_FALSE(a.isEnabled());
}
