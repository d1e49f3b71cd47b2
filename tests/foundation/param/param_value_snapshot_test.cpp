// tests/foundation/param/param_value_snapshot_test.cpp - saving and restoring property values by id.
#include "foundation/param/param_value_snapshot.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/param/mutable_param.h"
#include "tests/test_support.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

void countCall(void* counter, intptr_t) { ++*static_cast<int*>(counter); }

// Keeps only fields whose id starts with "keep".
struct KeepPrefix : ParamValueSnapshot {
  bool accept(ParamInterface& source, int index) override { return strncmp(source.getId(index), "keep", 4) == 0; }
};

}  // namespace

TEST(ParamValueSnapshot, CapturesValueFieldsAndRestoresThemById) {
  MutableParam source("ExpState");
  source.addProperty(nullptr, "count", "d");
  source.addProperty(nullptr, "label", "s");
  source.addProperty(nullptr, "any", "x");
  source.addProperty(nullptr, "go", "p()");
  source.setInt(9, 4);
  source.setString(10, "abc");
  source.setExtValue(11, ExtValue(2.5));

  ParamValueSnapshot snapshot;
  LogCapture log;
  snapshot.capture(source);
  EXPECT_EQ(log.entries().size(), 0u);  // procedures are skipped, not read
  ASSERT_EQ(snapshot.size(), 5);        // two fixed fields and three run-time ones
  EXPECT_EQ(snapshot.getId(0), "_property_changed_index");
  EXPECT_EQ(snapshot.getId(2), "count");
  EXPECT_EQ(snapshot.getValue(2), ExtValue(int32_t(4)));
  EXPECT_EQ(snapshot.getValue(3), ExtValue("abc"));

  // The target has "count" as a string and lacks the rest.
  MutableParam target("ExpState");
  target.addProperty(nullptr, "count", "s");
  int changes = 0;
  target.onSetOrCall.add(new FunctionCallbackNode(countCall, &changes));
  snapshot.restoreInto(target);
  EXPECT_EQ(target.getStringById("count"), "4");
  EXPECT_STREQ(target.getType(target.findId("label")), "x");
  EXPECT_EQ(target.getExtValueById("label"), ExtValue("abc"));
  EXPECT_EQ(target.getExtValueById("any"), ExtValue(2.5));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(target.getPropCount(), 12);
  EXPECT_EQ(log.entries().size(), 0u);

  snapshot.restoreInto(target);  // equal values: only the "x" fields report a set again
  EXPECT_EQ(changes, 5);
  snapshot.clear();
  EXPECT_EQ(snapshot.size(), 0);
}

TEST(ParamValueSnapshot, AcceptChoosesTheFields) {
  MutableParam source("Obj");
  source.addProperty(nullptr, "keepA", "d");
  source.addProperty(nullptr, "dropB", "d");
  KeepPrefix snapshot;
  snapshot.capture(source);
  ASSERT_EQ(snapshot.size(), 1);
  EXPECT_EQ(snapshot.getId(0), "keepA");
}
