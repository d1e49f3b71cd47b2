// tests/foundation/containers/callback_list_test.cpp - CallbackList passes, ownership and removal during a pass.
#include "foundation/containers/callback_list.h"

#include "foundation/containers/function_callback_node.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Records its calls and its death in a shared journal, so a test can see
// whether a node was called after removal or freed while still in use.
struct Journal {
  std::vector<std::string> calls;
  std::set<const void*> alive;
  int destroyed = 0;
};

class ProbeNode : public CallbackNode {
 public:
  ProbeNode(Journal& journal, std::string name, std::function<void(intptr_t)> effect = nullptr)
      : journal(journal), name(std::move(name)), effect(std::move(effect)) {
    journal.alive.insert(this);
  }
  ~ProbeNode() override {
    journal.alive.erase(this);
    journal.destroyed++;
  }
  void action(intptr_t argument) override {
    EXPECT_TRUE(journal.alive.count(this)) << "called after being freed";
    journal.calls.push_back(name + ":" + std::to_string(argument));
    if (effect) effect(argument);
  }
  bool equals(const CallbackNode* other) const override { return other == this; }

  void setEffect(std::function<void(intptr_t)> e) { effect = std::move(e); }

 private:
  Journal& journal;
  std::string name;
  std::function<void(intptr_t)> effect;
};

class CallbackListTest : public ::testing::Test {
 protected:
  ProbeNode* probe(const char* name) { return static_cast<ProbeNode*>(list.add(new ProbeNode(journal, name))); }
  Journal journal;  // outlives the list, which deletes its nodes last
  CallbackList list;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(CallbackListTest, CallsNodesInOrderWithTheArgument) {
  probe("a");
  probe("b");
  list.action(7);
  EXPECT_EQ(journal.calls, (Calls{"a:7", "b:7"}));
  EXPECT_EQ(list.add(nullptr), nullptr);
  EXPECT_EQ(list.size(), 2);
}

TEST_F(CallbackListTest, NodesAddedDuringAPassWaitForTheNext) {
  ProbeNode* a = probe("a");
  bool added = false;
  a->setEffect([&](intptr_t) {
    if (!added) list.add(new ProbeNode(journal, "late"));
    added = true;
  });
  list.action(1);
  EXPECT_EQ(journal.calls, (Calls{"a:1"}));
  list.action(2);
  EXPECT_EQ(journal.calls, (Calls{"a:1", "a:2", "late:2"}));
}

TEST_F(CallbackListTest, NodeRemovedByAnEarlierCallbackIsSkippedAndFreedAfterThePass) {
  ProbeNode* a = probe("a");
  ProbeNode* b = probe("b");
  probe("c");
  a->setEffect([&](intptr_t) {
    if (!b) return;
    list.remove(b);
    EXPECT_TRUE(journal.alive.count(b)) << "freed while the pass may still reach it";
    b = nullptr;
  });
  list.action(1);
  EXPECT_EQ(journal.calls, (Calls{"a:1", "c:1"}));
  EXPECT_EQ(journal.destroyed, 1);
  EXPECT_EQ(list.size(), 2);
  list.action(2);
  EXPECT_EQ(journal.calls, (Calls{"a:1", "c:1", "a:2", "c:2"}));
}

TEST_F(CallbackListTest, CallbackMayRemoveItself) {
  ProbeNode* a = probe("a");
  probe("b");
  a->setEffect([&](intptr_t) { list.remove(a); });
  list.action(1);
  EXPECT_EQ(journal.calls, (Calls{"a:1", "b:1"}));
  EXPECT_EQ(journal.destroyed, 1);
  EXPECT_EQ(list.size(), 1);
}

TEST_F(CallbackListTest, RemovalInANestedPassWaitsForTheOutermost) {
  ProbeNode* a = probe("a");
  ProbeNode* b = probe("b");
  ProbeNode* c = probe("c");
  bool nested = false;
  a->setEffect([&](intptr_t) {
    if (nested) return;
    nested = true;
    list.action(2);  // b removes c in this inner pass
  });
  b->setEffect([&](intptr_t) {
    list.remove(c);
    list.remove(c);  // a second removal must not free it twice
  });
  list.action(1);
  EXPECT_EQ(journal.calls, (Calls{"a:1", "a:2", "b:2", "b:1"}));
  EXPECT_EQ(journal.destroyed, 1);
}

TEST_F(CallbackListTest, AddedAndRemovedInOnePassIsFreedOnce) {
  ProbeNode* a = probe("a");
  a->setEffect([&](intptr_t) { list.remove(list.add(new ProbeNode(journal, "brief"))); });
  list.action(1);
  EXPECT_EQ(journal.destroyed, 1);
  EXPECT_EQ(list.size(), 1);
}

TEST_F(CallbackListTest, RemoveDeletesTheNodeInAnyCase) {
  ProbeNode* a = probe("a");
  list.remove(new ProbeNode(journal, "stranger"));
  EXPECT_EQ(journal.destroyed, 1);
  list.remove(nullptr);
  list.remove(a);
  EXPECT_EQ(journal.destroyed, 2);
  EXPECT_EQ(list.size(), 0);
}

TEST_F(CallbackListTest, DestructorDeletesEveryNode) {
  {
    CallbackList local;
    for (const char* name : {"a", "b", "c"}) local.add(new ProbeNode(journal, name));
  }
  EXPECT_EQ(journal.destroyed, 3);
  EXPECT_TRUE(journal.alive.empty());
}

TEST(CallbackListDeletionTest, ACallbackMayDeleteTheListEvenInANestedPass) {
  for (bool nested : {false, true}) {
    Journal journal;
    auto* list = new CallbackList;
    ProbeNode* a = static_cast<ProbeNode*>(list->add(new ProbeNode(journal, "a")));
    ProbeNode* b = static_cast<ProbeNode*>(list->add(new ProbeNode(journal, "b")));
    list->add(new ProbeNode(journal, "c"));
    bool inner = false;
    a->setEffect([&](intptr_t) {
      if (nested && !inner) {
        inner = true;
        list->action(2);
      }
    });
    b->setEffect([&](intptr_t) {
      delete list;
      EXPECT_EQ(journal.destroyed, 0) << "nodes freed while a pass runs them";
    });
    list->action(1);
    // The pass ends at the deleting callback; every node is freed once, after it.
    EXPECT_EQ(journal.calls, nested ? (Calls{"a:1", "a:2", "b:2"}) : (Calls{"a:1", "b:1"}));
    EXPECT_EQ(journal.destroyed, 3);
    EXPECT_TRUE(journal.alive.empty());
  }
}

namespace {
void countInto(void* userData, intptr_t argument) { *static_cast<intptr_t*>(userData) += argument; }
void otherFunction(void*, intptr_t) {}
}  // namespace

TEST(CallbackListMatchingTest, RemoveMatchingUnregistersByValue) {
  intptr_t total = 0, otherTotal = 0;
  CallbackList list;
  list.add(new FunctionCallbackNode(countInto, &otherTotal));
  list.add(new FunctionCallbackNode(countInto, &total));
  list.action(5);
  EXPECT_EQ(total, 5);

  list.removeMatching(new FunctionCallbackNode(otherFunction, &total));  // matches nothing
  EXPECT_EQ(list.size(), 2);
  list.removeMatching(new FunctionCallbackNode(countInto, &total));
  ASSERT_EQ(list.size(), 1);
  list.action(1);
  EXPECT_EQ(total, 5);
  EXPECT_EQ(otherTotal, 6);

  list.removeMatching(list.get(0));  // the pattern is the node itself: deleted once
  EXPECT_EQ(list.size(), 0);
  list.removeMatching(nullptr);
}
