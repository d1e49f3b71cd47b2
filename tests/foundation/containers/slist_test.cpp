// tests/foundation/containers/slist_test.cpp - SListTempl growth, the remembered position, index checks.
#include "foundation/containers/slist.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> contents(const SListTempl<int>& list) { return {list.begin(), list.end()}; }

SListTempl<int> listOf(std::initializer_list<int> values) {
  SListTempl<int> list;
  for (int v : values) list.push(v);
  return list;
}

}  // namespace

TEST(SListTest, GrowsByAnEighthPlusThree) {
  SListTempl<int> list;
  const struct { int appended; int capacity; } steps[] = {{1, 4}, {5, 8}, {9, 13}, {14, 18}};
  int n = 0;
  for (auto step : steps) {
    for (; n < step.appended; n++) EXPECT_EQ(list.push(n * 10), n);
    EXPECT_EQ(list.getAllocated(), step.capacity) << "after " << step.appended;
  }
  EXPECT_EQ(list.size(), 14);
  EXPECT_EQ(list[13], 130);
}

TEST(SListTest, AllocateIsExactAndKeepsWhatFits) {
  SListTempl<int> list = listOf({1, 2, 3, 4, 5});
  list.allocate(20);
  EXPECT_EQ(list.getAllocated(), 20);
  EXPECT_EQ(contents(list), (std::vector<int>{1, 2, 3, 4, 5}));
  list.allocate(3);
  EXPECT_EQ(contents(list), (std::vector<int>{1, 2, 3}));
  list.allocate(0);
  EXPECT_EQ(list.getAllocated(), 0);
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(list.begin(), nullptr);
  list.push(7);  // usable again after freeing
  EXPECT_EQ(contents(list), (std::vector<int>{7}));
}

TEST(SListTest, PositionFollowsInsertAndRemove) {
  const struct { const char* op; int index; int expected; } cases[] = {
      {"remove", 1, 2}, {"remove", 3, 2}, {"insert", 0, 4},
      {"insert", 3, 3}, {"remove", 5, 3}, {"insert", 99, 3},
  };
  for (auto c : cases) {
    SListTempl<int> list = listOf({0, 1, 2, 3, 4, 5});
    list.setPosition(3);
    if (c.op[0] == 'r')
      list.remove(c.index);
    else
      list.insert(c.index, -1);
    EXPECT_EQ(list.getPosition(), c.expected) << c.op << " " << c.index;
  }
}

TEST(SListTest, InsertAndRemoveMoveElements) {
  SListTempl<int> list = listOf({0, 1, 2, 3, 4});
  EXPECT_EQ(list.insert(2, 9), 2);
  EXPECT_EQ(list.insert(100, 8), 6);  // past the end means at the end
  EXPECT_EQ(contents(list), (std::vector<int>{0, 1, 9, 2, 3, 4, 8}));
  list.remove(5, 10);  // the count is cut to what is there
  EXPECT_EQ(contents(list), (std::vector<int>{0, 1, 9, 2, 3}));
  list.remove(1, 2);
  EXPECT_EQ(contents(list), (std::vector<int>{0, 2, 3}));
  for (int bad : {-1, 3, 100}) list.remove(bad);
  EXPECT_EQ(contents(list), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(list.find(3), 2);
  EXPECT_EQ(list.find(7), -1);
  list.clear();
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(list.getAllocated(), 8);  // clear keeps the capacity
}

TEST(SListTest, NegativeInsertIndexIsRefused) {
  LogCapture log;
  SListTempl<int> list = listOf({1, 2});
  EXPECT_EQ(list.insert(-1, 5), -1);
  EXPECT_EQ(contents(list), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.has("SListTempl", "insert", LOG_ERROR, "Invalid index -1"));
}

TEST(SListTest, CopyIsIndependentWithRoomToGrow) {
  SListTempl<int> original = listOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  SListTempl<int> copy(original);
  EXPECT_EQ(copy.getAllocated(), 16 + 2 + 3);
  copy[0] = 100;
  EXPECT_EQ(original[0], 1);
  SListTempl<int> empty, emptyCopy(empty);
  EXPECT_EQ(emptyCopy.getAllocated(), 0);
  copy = empty;
  EXPECT_EQ(copy.size(), 0);
}

TEST(SListTest, CheckIndexLogsUnderTheCallersNames) {
  const struct { int elements; int index; bool ok; const char* message; } cases[] = {
      {3, 5, false, "Invalid index 5 (allowed range is 0..2)"},
      {3, -1, false, "Invalid index -1 (allowed range is 0..2)"},
      {0, 5, false, "Invalid index 5 (this list is empty)"},
      {3, 2, true, nullptr},
      {3, 0, true, nullptr},
  };
  for (auto c : cases) {
    LogCapture log;
    SListTempl<int> list;
    for (int i = 0; i < c.elements; i++) list.push(i);
    EXPECT_EQ(list.checkIndex(c.index, "Vector", "get"), c.ok);
    if (c.ok) {
      EXPECT_TRUE(log.entries().empty());
      continue;
    }
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].object, "Vector");
    EXPECT_EQ(log.entries()[0].method, "get");
    EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
    EXPECT_EQ(log.entries()[0].text, c.message);
  }
}

TEST(PtrListTest, GetAnswersNullOutsideTheList) {
  int a = 1, b = 2;
  PtrListTempl<int*> list;
  EXPECT_EQ(list.get(0), nullptr);
  list.push(&a);
  list.push(&b);
  EXPECT_EQ(list.get(0), &a);
  EXPECT_EQ(list.get(1), &b);
  EXPECT_EQ(list.get(2), nullptr);
  EXPECT_EQ(list.get(-1), nullptr);
}
