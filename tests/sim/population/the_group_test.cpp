// tests/sim/population/the_group_test.cpp - TheGroup and TheLibrary: member index caches, renames, renumbering, group names.
#include "sim/population/the_group.h"

#include "sim/population/the_library.h"
#include "tests/sim/lambda_callback.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Exercises groups and their library with a minimal stand-alone set-up: two small field tables, a
// Member holding one double, and a Library that tells the base class where that double lives.
// newGroup hands each group to the library, which then numbers it and hears of its renames. Index
// caches depend on one shared stamp: a member's cached index counts only while its stamp equals
// the group's.
constexpr ParamEntry memberTable[] = {
    {"Member", 1, 1, "Member", nullptr, 0, nullptr, nullptr, nullptr},
    {"value", 0, 0, "value", "f", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(memberTable));

constexpr ParamEntry groupTable[] = {
    {"Group", 1, 1, "Group", nullptr, 0, nullptr, nullptr, nullptr},
    {"index", 0, PARAM_READONLY, "index", "d", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(groupTable));

struct Member : GroupMember {
  double value = 0;
};

class Library : public TheLibrary {
 public:
  Library() : TheLibrary(nullptr, memberTable) {}
  void* memberTarget(GroupMember* member) override { return &static_cast<Member*>(member)->value; }
  // removeGroupEntry takes out the entry but does not free the group, so the delete has to follow.
  // Going from the last index down keeps the indices still to be visited valid.
  ~Library() override {
    for (int i = getGroupCount() - 1; i >= 0; i--) {
      TheGroup* g = getGroup(i);
      removeGroupEntry(i);
      delete g;
    }
  }
};

TheGroup* newGroup(Library& library) {
  auto* g = new TheGroup(groupTable, "Experiment: Tests: ");
  library.appendGroup(g);
  return g;
}

TEST(TheGroup, RemovingBeforeTheLastMakesCachesStale) {
  Library library;
  TheGroup& g = *newGroup(library);
  Member a, b, c;
  for (Member* m : {&a, &b, &c}) g.appendMember(m);
  EXPECT_EQ(c.cachedIndex, 2);
  g.removeMember(2);
  EXPECT_EQ(g.indexStamp, 1u);  // the last member: nobody else moved
  g.appendMember(&c);
  // Here b and c move down, so the stamp goes from 1 to 2 and their cached indices go stale. The
  // next lookup of b finds 0 and stamps its cache again.
  g.removeMember(0);
  EXPECT_EQ(g.indexStamp, 2u);
  EXPECT_NE(b.cachedIndexStamp, g.indexStamp);
  EXPECT_EQ(g.indexOfMember(&b), 0);
  EXPECT_EQ(g.indexOfMember(&c), 1);
  EXPECT_EQ(b.cachedIndexStamp, g.indexStamp);
  EXPECT_EQ(g.indexOfMember(&a), -1);
}

TEST(TheGroup, AWrappingStampClearsEveryCache) {
  Library library;
  TheGroup& g = *newGroup(library);
  Member a, b;
  g.appendMember(&a);
  g.appendMember(&b);
  // One more step would wrap to 0. The stamp restarts at 1 instead and the members' caches go to
  // 0, since an old cache stamped 1 would otherwise look fresh again.
  g.indexStamp = 0xffffffffu;
  a.cachedIndexStamp = b.cachedIndexStamp = 0xffffffffu;
  g.advanceStamp();
  EXPECT_EQ(g.indexStamp, 1u);
  EXPECT_EQ(a.cachedIndexStamp, 0u);
  EXPECT_EQ(b.cachedIndexStamp, 0u);
  EXPECT_EQ(g.indexOfMember(&b), 1);
}

TEST(TheGroup, RenameFiresTheLibraryOnceAndNamesTheView) {
  Library library;
  newGroup(library);
  TheGroup& g = *newGroup(library);
  std::vector<intptr_t> changes;
  library.onChange.add(new LambdaCallback([&](intptr_t i) { changes.push_back(i); }));
  EXPECT_TRUE(g.setName("A"));
  EXPECT_FALSE(g.setName("A"));
  // The value passed is the group's index, 1 for the second group; setting the same name again
  // adds no second entry.
  EXPECT_EQ(changes, std::vector<intptr_t>{1});
  EXPECT_STREQ(g.getParam().getGroupName(0), "Experiment: Tests: A");
  g.setName("B");
  EXPECT_STREQ(g.getParam().getGroupName(3), "Experiment: Tests: B");
}

TEST(TheGroup, MinMaxAndNormalized) {
  Library library;
  TheGroup& g = *newGroup(library);
  double range[2];
  EXPECT_FALSE(g.getMinMax(0, range));
  EXPECT_EQ(g.getNormalized(0, 5), 0);
  Member a, b, c;
  a.value = 3;
  b.value = -1;
  c.value = 7;
  for (Member* m : {&a, &b, &c}) g.appendMember(m);
  ASSERT_TRUE(g.getMinMaxByName("value", range));
  EXPECT_EQ(range[0], -1);
  EXPECT_EQ(range[1], 7);
  // (3 - -1) / (7 - -1) = 4 / 8 = 0.5.
  EXPECT_EQ(g.getNormalized(0, 3), 0.5);
  EXPECT_FALSE(g.getMinMaxByName("none", range));
  for (int i = 2; i >= 0; i--) g.removeMember(i);
}

TEST(TheLibrary, RemovingRenumbersTheGroups) {
  for (int removed : {1, 3, 2}) {
    Library library;
    for (int i = 0; i < 4; i++) newGroup(library);
    TheGroup* g = library.getGroup(removed);
    library.removeGroupEntry(removed);
    delete g;
    for (int i = 0; i < 3; i++) EXPECT_EQ(library.getGroup(i)->index, i) << removed;
  }
}

}  // namespace
