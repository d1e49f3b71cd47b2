// tests/desktop/scene/body_style_text_test.cpp - the style name and colour read from a visual style text.
#include "desktop/scene/body_style_text.h"

#include <gtest/gtest.h>

TEST(BodyStyleText, TheNameIsBeforeTheParenthesisAndTheColourAKeyOfTheArguments) {
  struct Case {
    const char* text;
    const char* name;
    int colour;
  };
  // A colour may be hexadecimal or decimal, and the closing parenthesis may be missing. Once the
  // parenthesis has closed, a key no longer counts, and −1 stands for a colour that is absent or
  // not a number.
  const Case cases[] = {
      {"food(color=0xFF0000)", "food", 0xFF0000},
      {"mark(color=255", "mark", 255},
      {"food", "food", -1},
      {"boid(size=2,color=16)", "boid", 16},
      {"mark(color=)", "mark", -1},
      {"mark(color=red)", "mark", -1},
      {"mark(size=1)color=5", "mark", -1},
      {"", "", -1},
  };
  for (const Case& c : cases) {
    const BodyStyleText style = BodyStyleText::parse(SString(c.text));
    EXPECT_EQ(style.name, c.name) << c.text;
    EXPECT_EQ(style.colour, c.colour) << c.text;
  }
}
