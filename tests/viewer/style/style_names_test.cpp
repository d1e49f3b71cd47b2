// tests/viewer/style/style_names_test.cpp - the style functions tried for an element, and a style text's name and arguments.
#include "viewer/style/style_names.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each step drops the text up to and including the next underscore, so "a__b" gives "a__b", "_b"
// and "b". All forms of the element are tried for one style before the style is shortened, and
// "default" comes last. It is not added twice when the style itself ends in it, as with
// "my_default". An empty style still gives a first name, "_joint_build".
TEST(StyleFunctionNames, FromSpecificToGeneralStyleVaryingSlowest) {
  const struct {
    const char* style;
    const char* element;
    const char* action;
    std::vector<std::string> names;
  } cases[] = {
      {"green_food", "part", "build", {"green_food_part_build", "food_part_build", "default_part_build"}},
      {"food",
       "green_part",
       "build",
       {"food_green_part_build", "food_part_build", "default_green_part_build", "default_part_build"}},
      {"default", "part", "build", {"default_part_build"}},
      {"my_default", "model", "update", {"my_default_model_update", "default_model_update"}},
      {"", "joint", "build", {"_joint_build", "default_joint_build"}},
      {"a__b", "neuro", "build", {"a__b_neuro_build", "_b_neuro_build", "b_neuro_build", "default_neuro_build"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const SString& n : styleFunctionNames(SString(c.style), SString(c.element), c.action))
      names.push_back(n.c_str());
    EXPECT_EQ(names, c.names) << c.style << " " << c.element;
  }
}

TEST(StyleFunctionNames, ANameOfManyPartsGivesABoundedList) {
  std::string style = "a", element = "p";
  // Both names have 201 parts, which without a limit would give 202 * 201 = 40602 candidates.
  for (int i = 0; i < 200; i++) {
    style += "_a";
    element += "_p";
  }
  std::vector<SString> names = styleFunctionNames(SString(style.c_str()), SString(element.c_str()), "build");
  // The limit leaves (16 + 1) * 16 = 272 names.
  EXPECT_EQ(names.size(), 17u * 16u) << "16 style parts and default, 16 element parts";
  EXPECT_STREQ(names.front().c_str(), (style + "_" + element + "_build").c_str());
  // The last of the 16 element forms has lost 15 parts of two characters each, "p_", which makes
  // the 30 characters cut off here.
  EXPECT_STREQ(names.back().c_str(), ("default_" + element.substr(30) + "_build").c_str());
}

// The arguments run from the first opening bracket to the first closing one after it, or to the
// end of the text if there is none. What follows the closing bracket is ignored, so "blob()x)" has
// no arguments.
TEST(StyleText, NameArgumentsAndOneArgument) {
  const struct {
    const char* text;
    const char* style;
    const char* args;
  } cases[] = {
      {"blob(size=2,c=1)", "blob", "size=2,c=1"},
      {"blob(size=2", "blob", "size=2"},
      {"blob", "blob", ""},
      {"blob()x)", "blob", ""},
      {"(a=1)", "", "a=1"},
  };
  for (const auto& c : cases) {
    StyleText t = StyleText::parse(SString(c.text));
    EXPECT_STREQ(t.style.c_str(), c.style) << c.text;
    EXPECT_STREQ(t.args.c_str(), c.args) << c.text;
  }
  StyleText blob = StyleText::parse(SString("blob(size=2,c=1)"));
  EXPECT_STREQ(blob.getArg(SString("c")).c_str(), "1");
  EXPECT_STREQ(blob.getArg(SString("size")).c_str(), "2");
  // An argument that is not given reads as an empty text and not as an error.
  EXPECT_STREQ(blob.getArg(SString("x")).c_str(), "");
}

}  // namespace
