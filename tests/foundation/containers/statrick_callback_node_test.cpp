// tests/foundation/containers/statrick_callback_node_test.cpp - StatrickCallbackNode calls and equality.
#include "foundation/containers/statrick_callback_node.h"

#include "foundation/containers/function_callback_node.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
  intptr_t total = 0;
  static void bump(void* object, void* userData, intptr_t argument) {
    static_cast<Counter*>(object)->total += argument * *static_cast<int*>(userData);
  }
  static void reset(void* object, void*, intptr_t) { static_cast<Counter*>(object)->total = 0; }
};

}  // namespace

TEST(StatrickCallbackNodeTest, CallsTheFunctionWithObjectAndData) {
  Counter counter;
  int factor = 3;
  StatrickCallbackNode node(&counter, Counter::bump, &factor);
  node.action(2);
  EXPECT_EQ(counter.total, 6);
}

TEST(StatrickCallbackNodeTest, EqualsComparesAllThreeFields) {
  Counter a, b;
  int f = 1, g = 2;
  StatrickCallbackNode node(&a, Counter::bump, &f);
  StatrickCallbackNode same(&a, Counter::bump, &f), otherObject(&b, Counter::bump, &f),
      otherData(&a, Counter::bump, &g), otherFunction(&a, Counter::reset, &f);
  FunctionCallbackNode otherKind(nullptr, &f);
  EXPECT_TRUE(node.equals(&same));
  EXPECT_FALSE(node.equals(&otherObject));
  EXPECT_FALSE(node.equals(&otherData));
  EXPECT_FALSE(node.equals(&otherFunction));
  EXPECT_FALSE(node.equals(&otherKind));
  EXPECT_FALSE(node.equals(nullptr));
}
