// tests/foundation/containers/adv_list_test.cpp - AdvList announcements.
#include "foundation/containers/adv_list.h"

#include "foundation/containers/function_callback_node.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Listens on all four lists and writes "add:0", "before:1", "change:-1" ...
class AnnouncedList : public ::testing::Test {
 protected:
  struct Listener {
    std::vector<std::string>* events;
    const char* name;
  };
  static void note(void* userData, intptr_t index) {
    auto* l = static_cast<Listener*>(userData);
    l->events->push_back(std::string(l->name) + ":" + std::to_string(index));
  }
  void SetUp() override {
    list.onAdd.add(new FunctionCallbackNode(note, &listeners[0]));
    list.onBeforeRemove.add(new FunctionCallbackNode(note, &listeners[1]));
    list.onChange.add(new FunctionCallbackNode(note, &listeners[2]));
    list.onRemove.add(new FunctionCallbackNode(note, &listeners[3]));
  }
  std::vector<std::string> events;
  Listener listeners[4] = {{&events, "add"}, {&events, "before"}, {&events, "change"}, {&events, "remove"}};
  AdvList list;
  int items[3] = {};
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(AnnouncedList, AddAndRemoveAnnounceTheIndex) {
  EXPECT_EQ(list.add(&items[0]), 0);
  EXPECT_EQ(list.add(&items[1]), 1);
  list.remove(0);
  EXPECT_EQ(events, (Events{"add:0", "add:1", "before:0", "remove:0"}));
  EXPECT_EQ(list.get(0), &items[1]);
}

TEST_F(AnnouncedList, InvalidRemoveStillAnnouncesBothHalves) {
  list.add(&items[0]);
  events.clear();
  list.remove(-1);
  list.remove(5);
  EXPECT_EQ(events, (Events{"before:-1", "remove:-1", "before:5", "remove:5"}));
  EXPECT_EQ(list.size(), 1);
}

TEST_F(AnnouncedList, ChangedPassesNegativeIndexesAsMinusOne) {
  list.changed(-7);
  list.changed(2);
  EXPECT_EQ(events, (Events{"change:-1", "change:2"}));
}

TEST_F(AnnouncedList, RemoveObjectRemovesTheFirstEqualElement) {
  list.add(&items[0]);
  list.add(&items[1]);
  list.add(&items[0]);
  events.clear();
  list.removeObject(&items[0]);
  list.removeObject(&items[2]);  // absent: nothing, not even callbacks
  EXPECT_EQ(events, (Events{"before:0", "remove:0"}));
  EXPECT_EQ(list.get(0), &items[1]);
  EXPECT_EQ(list.get(1), &items[0]);
}

TEST_F(AnnouncedList, ClearRemovesFromTheLastAndFreesTheArray) {
  for (int& item : items) list.add(&item);
  events.clear();
  list.clear();
  EXPECT_EQ(events, (Events{"before:2", "remove:2", "before:1", "remove:1", "before:0", "remove:0"}));
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(list.getAllocated(), 0);
}
