// tests/desktop/base/named_objects_test.cpp - NamedObjects: the factory, replacement, removal and purging.
#include "desktop/base/named_objects.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Records its destruction by name.
class Thing : public RefCount {
 public:
  Thing(std::string n, std::vector<std::string>& d) : name(std::move(n)), destroyed(d) {}
  ~Thing() override { destroyed.push_back(name); }
  std::string name;

 private:
  std::vector<std::string>& destroyed;
};

// Makes things for names starting with "ok", counting every request.
class Factory : public NamedObjects {
 public:
  explicit Factory(std::vector<std::string>& d) : destroyed(d) {}
  RefCount* create(const std::string& name) override {
    asked[name]++;
    return name.rfind("ok", 0) == 0 ? new Thing(name, destroyed) : nullptr;
  }
  std::map<std::string, int> asked;

 private:
  std::vector<std::string>& destroyed;
};

TEST(NamedObjects, APlainRegistryMakesNothing) {
  NamedObjects plain;
  EXPECT_EQ(plain.get("x"), nullptr);
  EXPECT_EQ(plain.size(), 0);
}

TEST(NamedObjects, TheFactoryIsAskedUntilItSucceeds) {
  std::vector<std::string> destroyed;
  Factory registry(destroyed);
  EXPECT_EQ(registry.get("bad"), nullptr);
  EXPECT_EQ(registry.get("bad"), nullptr);
  EXPECT_EQ(registry.asked["bad"], 2);
  RefCount* made = registry.get("ok1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(registry.get("ok1"), made);
  EXPECT_EQ(registry.asked["ok1"], 1);
  EXPECT_EQ(made->getRefCount(), 1) << "get hands out no reference";
  EXPECT_EQ(registry.size(), 1);
}

TEST(NamedObjects, SetReplaceRemoveAndClearReleaseWhatTheyDrop) {
  std::vector<std::string> destroyed;
  {
    NamedObjects registry;
    Thing* first = new Thing("first", destroyed);
    Thing* second = new Thing("second", destroyed);
    EXPECT_EQ(registry.set("a", first), first);
    first->decref();
    registry.set("a", second);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first"}));
    EXPECT_EQ(registry.get("a"), second);
    EXPECT_EQ(second->getRefCount(), 2);
    registry.set("a", second);  // the same object again: still one reference of the registry
    EXPECT_EQ(second->getRefCount(), 2);
    registry.remove("a");
    registry.remove("a");
    EXPECT_EQ(second->getRefCount(), 1);
    second->decref();
    Thing* third = new Thing("third", destroyed);
    registry.set("c", third);
    third->decref();
    registry.clear();
    EXPECT_EQ(registry.size(), 0);
    Thing* fourth = new Thing("fourth", destroyed);
    registry.set("d", fourth);
    fourth->decref();
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

// Holds another object and releases it when it goes.
class Holder : public Thing {
 public:
  Holder(std::string n, std::vector<std::string>& d, RefCount* h) : Thing(std::move(n), d), held(h) { held->incref(); }
  ~Holder() override { held->decref(); }

 private:
  RefCount* held;
};

TEST(NamedObjects, PurgeDestroysOnlyWhatTheRegistryAloneHolds) {
  std::vector<std::string> destroyed;
  NamedObjects registry;
  Thing* alone = new Thing("alone", destroyed);
  Thing* shared = new Thing("shared", destroyed);
  Thing* heldByHolder = new Thing("held", destroyed);
  Holder* holder = new Holder("holder", destroyed, heldByHolder);
  // "b-held" sorts before "z-holder": it is only freed by the holder's going, found on a later walk.
  for (auto [name, object] : std::initializer_list<std::pair<const char*, RefCount*>>{
           {"a", alone}, {"s", shared}, {"b-held", heldByHolder}, {"z-holder", holder}}) {
    registry.set(name, object);
    if (object != shared) object->decref();
  }
  registry.purgeUnused();
  EXPECT_EQ(registry.size(), 1);
  EXPECT_EQ(registry.get("s"), shared);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"alone", "holder", "held"}));
  shared->decref();
}

}  // namespace
