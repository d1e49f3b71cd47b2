// tests/foundation/param/property_loader_test.cpp - PropertyLoader: definitions become MutableParam properties.
#include "foundation/log/log.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/property_loader.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// loader is given the two targets by reference, so they are declared before it and outlive it. The
// name passed to addTarget is the object type in the definition text that fills that target.
class PropertyLoaderTest : public testing::Test {
 protected:
  PropertyLoaderTest() {
    loader.addTarget("property", properties);
    loader.addTarget("state", state);
  }
  // Stores the text under the fixed file name that the expected messages quote; run is skipped if
  // the file does not open.
  bool read(const char* text) {
    files.files["t.expdef"] = text;
    return loader.openFile("t.expdef") && loader.run();
  }
  MemoryFileSystem files;
  MutableParam properties{"ExpProperties", "Experiment: Parameters", 1};
  MutableParam state{"ExpState", "Experiment: Status", 1};
  PropertyLoader loader;
};

TEST_F(PropertyLoaderTest, AddsDefinedProperties) {
  LogCapture log;
  EXPECT_TRUE(read("property:\nid:speed\nname:Speed\ntype:f 0 10 1\nhelp:How fast it goes\ngroup:Movement\n\n"
                   "state:\nid:count\ntype:d\nflags:2\n\n"));
  int i = properties.findId("speed");
  // Run-time properties come after the rows that MutableParam itself provides.
  ASSERT_GE(i, MutableParam::FIXED_ROWS);
  EXPECT_STREQ(properties.getFieldName(i), "Speed");
  EXPECT_STREQ(properties.getType(i), "f 0 10 1");
  EXPECT_STREQ(properties.getHelp(i), "How fast it goes");
  EXPECT_STREQ(properties.getGroupName(properties.getGroup(i)), "Experiment: Parameters: Movement");
  int c = state.findId("count");
  ASSERT_GE(c, 0);
  // Masked, so the check covers this one flag and leaves room for others.
  EXPECT_EQ(state.getFlags(c) & PARAM_NOTSAVED, PARAM_NOTSAVED);
  EXPECT_EQ(state.getGroup(c), 0);
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(PropertyLoaderTest, RefusesDuplicateAndInvalidDefinitions) {
  LogCapture log;
  // Refused definitions do not stop the run, which still returns true. The first "speed" wins and
  // keeps type f, and "_propertyAdd" is taken although no definition here made it.
  EXPECT_TRUE(read("property:\nid:speed\ntype:f\ngroup:G\n\nproperty:\nid:speed\ntype:d\ngroup:G\n\n"
                   "property:\nid:notype\n\nproperty:\nid:bad\ntype:q\n\nproperty:\nid:_propertyAdd\ntype:d\n\n"));
  EXPECT_STREQ(properties.getType(properties.findId("speed")), "f");
  // The object's own first group and "G".
  EXPECT_EQ(properties.getGroupCount(), 2);  // "G" made once
  EXPECT_EQ(properties.findId("notype"), -1);
  EXPECT_EQ(properties.findId("bad"), -1);
  EXPECT_TRUE(log.has("PropertyLoader", "go", LOG_ERROR, "Ignoring duplicate property 'speed' in 't.expdef'"));
  EXPECT_TRUE(log.has("PropertyLoader", "go", LOG_ERROR, "Ignoring duplicate property '_propertyAdd' in 't.expdef'"));
  EXPECT_TRUE(log.has("PropertyLoader", "go", LOG_ERROR, "Ignoring invalid property definition 'notype' in 't.expdef'"));
  EXPECT_TRUE(log.has("PropertyLoader", "go", LOG_ERROR, "Ignoring invalid property definition 'bad' in 't.expdef'"));
}

TEST_F(PropertyLoaderTest, AdjustsNamesAndSkipsOtherObjects) {
  LogCapture log;
  // Three degrees of tolerance: the padded name is trimmed and used, the unknown "shape" is
  // dropped while its property is still added, and "foo", which has no target, is skipped whole.
  EXPECT_TRUE(read("property:\nid: speed \ntype:f\nshape:round\n\nfoo:\nx:1\n"));
  EXPECT_GE(properties.findId("speed"), 0);
  EXPECT_TRUE(log.has("PropertyLoader", "go", LOG_WARN, "Invalid property name: \" speed \" (adjusted to \"speed\")"));
  EXPECT_TRUE(log.has("ParamInterface", "load", LOG_WARN, "Ignored unknown property 'prop.shape'"));
  EXPECT_TRUE(log.has("MultiParamLoader", "go", LOG_WARN, "Skipping object 'foo'"));
}

}  // namespace
