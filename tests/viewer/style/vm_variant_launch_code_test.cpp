// tests/viewer/style/vm_variant_launch_code_test.cpp - a variant launch calls the first candidate its style defines.
#include "viewer/style/vm_variant_launch_code.h"

#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include <gtest/gtest.h>

namespace {

// Compiles a small script source and runs a launch against it, giving back either the called
// function's result or an invalid value. A launch is filled with candidate names in order of
// preference; run() first asks whether one of them is defined and then has the machine invoke it.
// The compiled code and the machine are shared by the launches of one test.
struct Style {
  explicit Style(const char* source) : code(nullptr, SString(source)) {
    // The compiler has to be set before ensureCompiled(), which is called on the next line.
    code.compiler = &compiler;
    EXPECT_EQ(code.ensureCompiled(), VMCode::COMPILED);
  }
  // What the launched function returns; invalid when nothing ran.
  ExtValue run(VMVariantLaunchCode& launch) {
    if (!launch.isDefined() || !vm.invoke(&launch)) return ExtValue::invalid();
    return *vm.stackCell(510);
  }
  // Declared before code, which keeps a pointer to it, so it is destroyed after code.
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
};

TEST(VMVariantLaunchCode, CallsTheFirstDefinedName) {
  Style style("function food_part_build() { return 2; }\nfunction default_part_build() { return 3; }");
  const struct {
    std::vector<const char*> names;
    int result;  // 0: nothing defined
  } cases[] = {
      {{"green_food_part_build", "food_part_build", "default_part_build"}, 2},
      {{"default_part_build", "food_part_build"}, 3},
      {{"green_part_build", "default_part_build"}, 3},
      {{"green_part_build"}, 0},
      {{}, 0},
  };
  for (const auto& c : cases) {
    VMVariantLaunchCode launch(&style.code);
    for (const char* n : c.names) launch.addName(SString(n));
    EXPECT_EQ(launch.getNames().size(), c.names.size());
    ExtValue result = style.run(launch);
    // Zero marks the cases where nothing may run, so no script function here may return 0. That
    // branch prints the size, because the empty list has no names[0].
    if (c.result)
      EXPECT_EQ(result.getInt(), c.result) << c.names[0];
    else
      EXPECT_EQ(result.getType(), TypeInvalid) << c.names.size();
  }
}

TEST(VMVariantLaunchCode, ANameAddedAfterARunIsTriedNextTime) {
  Style style("function b() { return 5; }");
  VMVariantLaunchCode launch(&style.code);
  launch.addName(SString("a"));
  // This lookup fails while "a" is the sole candidate. The failure must not be remembered, or "b"
  // would not be found below.
  EXPECT_FALSE(launch.isDefined());
  launch.addName(SString("b"));
  EXPECT_EQ(style.run(launch).getInt(), 5);
}

}  // namespace
