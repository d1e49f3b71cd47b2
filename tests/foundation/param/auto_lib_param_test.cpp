// tests/foundation/param/auto_lib_param_test.cpp - a property list following a library of groups.
#include "foundation/param/auto_lib_param.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/param/group_library.h"
#include "foundation/param/param.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives a property list that mirrors a library of groups. A Group pairs an integer with a Param
// view of it, Library hands out those views by index, and the fixture preloads two groups holding
// 1 and 2. The value read at a list index therefore tells which group sits there. The tests edit
// the library and compare the list's values and callbacks with the change.
struct Pool {
  int32_t size = 0;
};

const ParamEntry poolTable[] = {
    {"Pool", 1, 1, "Pool", nullptr, 0, nullptr, nullptr, nullptr},
    {"size", 0, 0, "Size", "d", static_cast<intptr_t>(offsetof(Pool, size)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// A group: its data and its property view.
struct Group {
  // pool is declared ahead of view, so it already exists when view takes its address; the size
  // stored afterwards is what the view reads.
  explicit Group(int32_t size) : view(poolTable, &pool) { pool.size = size; }
  Pool pool;
  Param view;
};

// The library's items are Group pointers.
class Library : public GroupLibrary {
 public:
  ParamInterface* getGroupParam(int index) override {
    Group* group = static_cast<Group*>(get(index));
    // A slot without a group yields no view, so the null pointer is never dereferenced.
    return group ? &group->view : nullptr;
  }
};

void record(void* events, intptr_t index) {
  static_cast<std::vector<std::string>*>(events)->push_back(std::to_string(index));
}

class LibraryWithTwoGroups : public ::testing::Test {
 protected:
  LibraryWithTwoGroups() {
    library.add(&first);
    library.add(&second);
  }

  // The sizes double as identities in the expectations; third stays outside the library until a
  // test adds it.
  Group first{1}, second{2}, third{3};
  Library library;
};

TEST_F(LibraryWithTwoGroups, StartsWithEveryGroupInLibraryOrder) {
  AutoLibParam list(library, "stats");
  EXPECT_EQ(list.getPropCount(), 2);
  EXPECT_EQ(list.getGroupCount(), 2);
  EXPECT_EQ(list.getInt(0), 1);
  EXPECT_EQ(list.getInt(1), 2);
  EXPECT_STREQ(list.getName(), "stats");
}

TEST_F(LibraryWithTwoGroups, FollowsAddedAndRemovedGroups) {
  std::vector<std::string> added, removed;  // outlive the list, which reports to them as it goes
  AutoLibParam list(library);
  list.onPropAdd.add(new FunctionCallbackNode(record, &added));
  list.onPropRemove.add(new FunctionCallbackNode(record, &removed));

  library.add(&third);
  EXPECT_EQ(added, std::vector<std::string>{"2"});
  EXPECT_EQ(list.getInt(2), 3);

  // Removing index 0 turns 1, 2, 3 into 2, 3, so the later groups each move down one place.
  library.remove(0);
  EXPECT_EQ(removed, std::vector<std::string>{"0"});
  EXPECT_EQ(list.getPropCount(), 2);
  EXPECT_EQ(list.getInt(0), 2);
  EXPECT_EQ(list.getInt(1), 3);

  library.remove(5);  // the library announces invalid removals too
  EXPECT_EQ(list.getPropCount(), 2);
}

TEST_F(LibraryWithTwoGroups, ChangedGroupFiresGroupChange) {
  std::vector<std::string> changed;
  AutoLibParam list(library);
  list.onGroupChange.add(new FunctionCallbackNode(record, &changed));
  library.changed(1);
  EXPECT_EQ(changed, std::vector<std::string>{"1"});
}

TEST_F(LibraryWithTwoGroups, DestructionLeavesTheLibrary) {
  {
    AutoLibParam list(library);
    EXPECT_EQ(library.onAdd.size(), 1);
  }
  EXPECT_EQ(library.onAdd.size(), 0);
  EXPECT_EQ(library.onRemove.size(), 0);
  EXPECT_EQ(library.onChange.size(), 0);
  library.add(&third);  // no stale listener runs
  EXPECT_EQ(library.size(), 3);
}

}  // namespace
