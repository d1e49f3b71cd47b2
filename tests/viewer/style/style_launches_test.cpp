// tests/viewer/style/style_launches_test.cpp - the cached launches of a style's functions.
#include "viewer/style/style_launches.h"

#include "script/vm_launch_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include <gtest/gtest.h>

namespace {

// The order of the members matters: launches gets the addresses of code and vm and has to come
// after them. The compiler comes before code, which points to it, and so is also destroyed after
// it.
struct Style {
  // The compiler is attached in the body, before any launch can run and need the source compiled.
  explicit Style(const char* source) : code(nullptr, SString(source)) { code.compiler = &compiler; }
  // What the launch's function returned; invalid when nothing ran.
  ExtValue run(VMLaunchCode* launch) { return launches.runLaunch(launch) ? *vm.stackCell(510) : ExtValue::invalid(); }
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
  StyleLaunches launches{&code, &vm};
};

TEST(StyleLaunches, OneLaunchPerKeyCallingTheFirstDefinedCandidate) {
  Style style(
      "function food_part_build() { return 1; }\nfunction default_part_build() { return 2; }\n"
      "function default_model_build() { return 3; }\nfunction world_build() { return 4; }");
  const SString food("food"), greenFood("green_food"), part("part"), model("model");
  // No green_food_part_build is defined, so the search goes on to food_part_build, which returns
  // 1, and never gets to the default.
  VMLaunchCode* launch = style.launches.variantLaunch(greenFood, part, "build");
  EXPECT_EQ(style.launches.variantLaunch(greenFood, part, "build"), launch);
  // The action is part of the key as well, so "update" gets a launch of its own even though the
  // style defines no such function.
  EXPECT_NE(style.launches.variantLaunch(greenFood, part, "update"), launch);
  const struct {
    VMLaunchCode* launch;
    int result;  // 0: nothing runs
  } cases[] = {
      {launch, 1},
      {style.launches.variantLaunch(SString("blob"), part, "build"), 2},
      {style.launches.variantLaunch(food, model, "build"), 3},
      {style.launches.variantLaunch(food, part, "update"), 0},
      {style.launches.namedLaunch(SString("world_build")), 4},
      {style.launches.namedLaunch(SString("nothing")), 0},
  };
  for (const auto& c : cases) {
    // The rows show how far the search goes: "blob" falls through to the default part function
    // (2), "food" with "model" to the default model function (3), and where no candidate is
    // defined nothing runs and the result is invalid.
    ExtValue result = style.run(c.launch);
    if (c.result)
      EXPECT_EQ(result.getInt(), c.result);
    else
      EXPECT_EQ(result.getType(), TypeInvalid);
  }
  // A launch is handed out even for a name the style does not define. Whether a function was
  // really called is known only from what callLaunch returns.
  EXPECT_FALSE(style.launches.callLaunch(style.launches.namedLaunch(SString("nothing"))));
  EXPECT_TRUE(style.launches.callLaunch(style.launches.namedLaunch(SString("world_build"))));
}

// Both kinds of launch are cached by text, so their keys must not meet. If the named launch shared
// the entry of the variant with the same first candidate, a plain name could start the search for
// fallbacks, or the variant could lose it.
TEST(StyleLaunches, ANamedLaunchIsNotTheVariantOfTheSameText) {
  Style style("function food_part_build() { return 1; }\nfunction default_part_build() { return 2; }");
  VMLaunchCode* variant = style.launches.variantLaunch(SString("food"), SString("part"), "build");
  VMLaunchCode* named = style.launches.namedLaunch(SString("default_part_build"));
  EXPECT_NE(variant, named);
  EXPECT_EQ(style.run(named).getInt(), 2);
  VMLaunchCode* sameText = style.launches.namedLaunch(SString("food_part_build"));
  EXPECT_NE(sameText, variant);
}

// The caller may keep the pointer when the source changes. The function is looked up again in the
// new source, so the result goes from 1 to 7, and once no candidate is left nothing runs instead
// of the old code.
TEST(StyleLaunches, ANewStyleSourceIsCalledThroughTheSameLaunch) {
  Style style("function default_part_build() { return 1; }");
  VMLaunchCode* launch = style.launches.variantLaunch(SString("default"), SString("part"), "build");
  EXPECT_EQ(style.run(launch).getInt(), 1);
  style.code.setSource(SString("function default_part_build() { return 7; }"));
  EXPECT_EQ(style.run(launch).getInt(), 7);
  style.code.setSource(SString("function other() { return 7; }"));
  EXPECT_EQ(style.run(launch).getType(), TypeInvalid);
}

TEST(StyleLaunches, ArgumentsLeaveTheStackAsItWas) {
  Style style("function build(a, b, c) { return a + b + c; }");
  // The three arguments go onto the machine's stack. They have to be off it again after the call
  // and also when the function is absent, or every failed call would leave three cells behind.
  const int32_t before = style.vm.getStackPointer();
  const ExtValue arguments[] = {ExtValue(1.5), ExtValue(2.5), ExtValue(-3.0)};
  EXPECT_TRUE(style.launches.callLaunch(style.launches.namedLaunch(SString("build")), arguments, 3));
  EXPECT_EQ(style.vm.getStackPointer(), before);
  EXPECT_FALSE(style.launches.callLaunch(style.launches.namedLaunch(SString("absent")), arguments, 3));
  EXPECT_EQ(style.vm.getStackPointer(), before);
}

}  // namespace
