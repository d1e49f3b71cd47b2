// tests/foundation/value/script_anchor_test.cpp - tests of ScriptAnchor, the one script handle of a native object.
#include "foundation/value/script_handle.h"

#include "foundation/value/ext_value.h"
#include <gtest/gtest.h>

namespace {

struct Counter {
  double value = 4;
};

const ParamEntry counterTable[] = {
    {"Counter", 1, 1, "Counter", nullptr, 0, nullptr, nullptr, nullptr},
    {"value", 0, 0, "value", "f", static_cast<intptr_t>(offsetof(Counter, value)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

int describedTimes = 0;
Param& describeCounter() {
  static Param param(counterTable);
  describedTimes++;
  return param;
}

double valueThrough(const ExtObject& handle) {
  ParamInterface* access = handle.getParam();
  int index = access->findId("value");
  return index < 0 ? -1 : access->getDouble(index);
}

// The description is asked for only when a handle is made: on first use and
// after the anchor expired the one before, which then reads nothing.
TEST(ScriptAnchor, DescribesTheClassOnlyWhenItMakesAHandle) {
  Counter counter;
  ScriptAnchor anchor;
  describedTimes = 0;
  ExtObject first = anchor.get(&counter, describeCounter);
  ExtObject again = anchor.get(&counter, describeCounter);
  EXPECT_EQ(describedTimes, 1);
  EXPECT_EQ(first.getObject(), again.getObject());
  EXPECT_STREQ(first.getClassName(), "Counter");
  EXPECT_EQ(valueThrough(again), 4);

  anchor.expire();
  EXPECT_TRUE(first.isExpired());
  ExtObject renewed = anchor.get(&counter, describeCounter);
  EXPECT_EQ(describedTimes, 2);
  EXPECT_NE(renewed.getObject(), first.getObject());
  EXPECT_FALSE(renewed.isExpired());
  counter.value = 9;
  EXPECT_EQ(valueThrough(renewed), 9);
}

}  // namespace
