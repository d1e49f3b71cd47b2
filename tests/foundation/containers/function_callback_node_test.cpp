// tests/foundation/containers/function_callback_node_test.cpp - FunctionCallbackNode calls and equality.
#include "foundation/containers/function_callback_node.h"

#include "foundation/containers/statrick_callback_node.h"

#include <gtest/gtest.h>

namespace {
void add(void* userData, intptr_t argument) { *static_cast<intptr_t*>(userData) += argument; }
void subtract(void* userData, intptr_t argument) { *static_cast<intptr_t*>(userData) -= argument; }
}  // namespace

TEST(FunctionCallbackNodeTest, CallsTheFunctionWithItsData) {
  intptr_t total = 1;
  FunctionCallbackNode node(add, &total);
  node.action(41);
  EXPECT_EQ(total, 42);
  FunctionCallbackNode empty(nullptr, &total);
  empty.action(1);  // no function: nothing to call
  EXPECT_EQ(total, 42);
}

TEST(FunctionCallbackNodeTest, EqualsComparesFunctionAndData) {
  intptr_t x = 0, y = 0;
  FunctionCallbackNode node(add, &x);
  FunctionCallbackNode same(add, &x), otherData(add, &y), otherFunction(subtract, &x);
  StatrickCallbackNode otherKind(&x, nullptr, &x);
  EXPECT_TRUE(node.equals(&node));
  EXPECT_TRUE(node.equals(&same));
  EXPECT_FALSE(node.equals(&otherData));
  EXPECT_FALSE(node.equals(&otherFunction));
  EXPECT_FALSE(node.equals(&otherKind));
  EXPECT_FALSE(node.equals(nullptr));
}
