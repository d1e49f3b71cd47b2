// tests/desktop/gui/menu/gui_menu_style_test.cpp - the default menu styles: value presentations, row heights from the font, colour records and the styling of value controls.
#include "desktop/gui/menu/gui_menu_style.h"

#include "desktop/gui/controls/gui_border.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_segmented.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_default_style.h"
#include "desktop/gui/menu/gui_switch_helper.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/menu/gui_menu_fixture.h"

namespace {

using namespace guitest;

// A reference without a texture gives an empty string, so a missing image appears as a failed name
// comparison and not as a null access.
std::string textureName(const GUITextureRef& ref) { return ref.texture ? ref.texture->fileName() : std::string(); }

// The cases stand on both sides of two limits, one on the number of choices and one on the bytes
// of all names together. Seven one-letter names stay inline and eight do not, though they come to
// only 8 bytes; 20 + 19 = 39 bytes stay inline and 20 + 20 = 40 do not. An empty list passes both
// limits, and an unknown kind falls back to Plain.
TEST(MenuStyles, ChoicesAreInlineWhileTheyAreFewAndShort) {
  GUIMenuTableBase::DefaultStyle dark;
  struct Case {
    int32_t type;
    std::vector<std::string> names;
    int presentation;
    const char* note;
  };
  const Case cases[] = {
      {MenuItemType::Enumeration, {"yes", "no"}, MenuValuePresentation::InlineChoices, "yes/no"},
      {MenuItemType::Enumeration, {"a", "b", "c", "d", "e", "f", "g", "h"}, MenuValuePresentation::Plain, "8 choices"},
      {MenuItemType::Enumeration, {"a", "b", "c", "d", "e", "f", "g"}, MenuValuePresentation::InlineChoices, "7 choices"},
      {MenuItemType::StringChoice, {std::string(20, 'x'), std::string(20, 'y'), std::string(20, 'z')},
       MenuValuePresentation::Plain, "60 bytes"},
      {MenuItemType::StringChoice, {std::string(20, 'x'), std::string(19, 'y')}, MenuValuePresentation::InlineChoices,
       "39 bytes"},
      {MenuItemType::StringChoice, {std::string(20, 'x'), std::string(20, 'y')}, MenuValuePresentation::Plain,
       "40 bytes"},
      {MenuItemType::Enumeration, {}, MenuValuePresentation::InlineChoices, "no choices"},
      {MenuItemType::Boolean, {}, MenuValuePresentation::Plain, "a switch"},
      {MenuItemType::Float, {}, MenuValuePresentation::Plain, "a slider"},
      {MenuItemType::SubMenu, {}, MenuValuePresentation::Plain, "a sub-menu"},
      {11, {}, MenuValuePresentation::Plain, "an unknown kind"},
  };
  for (const Case& c : cases) {
    TestItem item(c.type, "t", "t");
    item.names = c.names;
    EXPECT_EQ(dark.valuePresentation(0, item), c.presentation) << c.note;
  }
  // An action needs no names to be counted: both default styles give it an inline button.
  TestItem action(MenuItemType::Action, "go", "go");
  EXPECT_EQ(dark.valuePresentation(0, action), MenuValuePresentation::InlineButton);
  EXPECT_EQ(GUIMenuTableBase::DefaultBrightStyle::instance().valuePresentation(0, action),
            MenuValuePresentation::InlineButton);
}

// The height is cut down to a whole number: a line of 21 gives 31.5 and so a row of 31. The bright
// style is one shared instance, and it must follow every change of the default font, so a height
// kept from the first font would fail in the second pass.
TEST(MenuStyles, TheRowHeightIsOneAndAHalfLines) {
  // The default font is global to the process, so it is saved here and put back at the end for the
  // tests that follow.
  SGFont* saved = defaultGuiFont;
  GUIMenuTableBase::DefaultStyle dark;
  for (auto [line, row] : {std::pair{20, 30}, std::pair{21, 31}, std::pair{10, 15}}) {
    SGFont* f = boxFontOfLine(line);
    defaultGuiFont = f;
    EXPECT_EQ(f->cellHeight, line);
    EXPECT_EQ(dark.defaultRowHeight(), row) << line;
    EXPECT_EQ(GUIMenuTableBase::DefaultBrightStyle::instance().defaultRowHeight(), row) << line;
    EXPECT_EQ(dark.choiceFont(), f) << "every font falls back to the default one";
    // The global pointer still names the deleted font until the next pass or the null below
    // replaces it, so no style may be asked for a height or font in between.
    f->deleteFont();
  }
  // With no default font there is no line to measure, and the row height is 0.
  defaultGuiFont = nullptr;
  EXPECT_EQ(dark.defaultRowHeight(), 0);
  defaultGuiFont = saved;
}

TEST(MenuStyles, TheTwoDefaultStylesDifferInTheirColours) {
  GUIMenuTableBase::DefaultStyle dark;
  GUIMenuTableBase::Style& bright = GUIMenuTableBase::DefaultBrightStyle::instance();
  struct Case {
    // A pointer to member lets one table row check the same field in both colour records; it is
    // applied with .* in the loop.
    uint32_t MenuColors::*field;
    uint32_t dark, bright;
  };
  const Case cases[] = {
      {&MenuColors::titleColor, 0xffffffff, 0xff000000},       {&MenuColors::highlightBackground, 0x44ffffff, 0x33000000},
      {&MenuColors::accentBackground, 0x22ffffff, 0x33000000}, {&MenuColors::choiceBackground, 0x33000000, 0x33ffffff},
      {&MenuColors::outlineColor, 0xffcccccc, 0xff444444},     {&MenuColors::buttonPressedBackground, 0xffffffff, 0xff000000},
      {&MenuColors::knobColor, 0xffffffff, 0xff000000},        {&MenuColors::rowBackground, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dark.colors().*c.field, c.dark);
    EXPECT_EQ(bright.colors().*c.field, c.bright);
  }
  EXPECT_STREQ(bright.colors().rowImage, "horiz-glass-bar");
  // The addresses are compared: both styles hand out the same metrics object, so the check of
  // valueSplit on one of them holds for both.
  EXPECT_EQ(&dark.metrics(), &bright.metrics());
  EXPECT_FLOAT_EQ(dark.metrics().valueSplit, 0.4f);
}

using MenuControlStyles = MenuFixture;

// The controls are styled on their own, outside any menu. The fixture is still needed because it
// sets the default font, which the segment's label is checked against at the end.
TEST_F(MenuControlStyles, ValueControlsTakeTheStylesImagesAndColours) {
  GUIMenuTableBase::DefaultStyle dark;
  const MenuColors& c = dark.colors();
  auto boolean = std::make_shared<TestItem>(MenuItemType::Boolean, "b", "b");
  MenuRowContext ctx{nullptr, boolean, c};

  GUISwitchHelper<GUISwitch3> sw;
  dark.styleSwitch(ctx, &sw);
  EXPECT_FLOAT_EQ(sw.knobInset, 0.15f);
  EXPECT_EQ(textureName(sw.outline.texture), "rounded-outline");
  EXPECT_EQ(sw.outline.mode, GUIImage::NINE_PART_HOLLOW);
  EXPECT_EQ(sw.knob.color2, c.valueColor);
  EXPECT_EQ(sw.offImage.color2, c.choiceBackground);
  EXPECT_EQ(sw.onImage.color2, c.accentBackground);

  GUIImage box;
  dark.styleCheckbox(ctx, &box);
  EXPECT_EQ(textureName(box.texture), "checkmarkbox");
  // The box image is chosen from the item's value at the moment of styling. After a change of
  // value the box must be styled again, or it would go on showing the old state.
  boolean->v = 1;
  dark.styleCheckbox(ctx, &box);
  EXPECT_EQ(textureName(box.texture), "checkmarkinbox");
  EXPECT_EQ(box.color2, c.secondaryColor);

  GUISlider slider;
  dark.styleSlider(ctx, &slider);
  // The knob is reached through the slider's general content pointer, so the cast also checks that
  // the style made it a GUIBorder.
  auto* knob = dynamic_cast<GUIBorder*>(slider.content);
  ASSERT_NE(knob, nullptr);
  EXPECT_FLOAT_EQ(knob->borderFraction, 0.25f);
  EXPECT_EQ(knob->borderWidth, 0);
  EXPECT_TRUE(slider.track.visible && slider.fill.visible);
  EXPECT_EQ(slider.highlightFrom, c.accentBackground);
  EXPECT_EQ(slider.highlightTo, c.accentBackground);
  EXPECT_EQ(slider.fill.color2, c.valueColor);

  GUIButton button;
  dark.styleButton(ctx, &button);
  EXPECT_EQ(button.states[GUIButton::PRESSED].backgroundColour, c.buttonPressedBackground);
  EXPECT_EQ(button.states[GUIButton::NORMAL].labelColour, c.valueColor);
  EXPECT_TRUE(button.label.shrinkToFit);
  EXPECT_FLOAT_EQ(button.marginUnits, 1.0f);

  GUISegmented seg;
  // A segment is added before the styling, since the font is checked on the button of a segment
  // that existed when the style was applied.
  seg.addSegment("a");
  dark.styleSegmented(ctx, &seg);
  EXPECT_FLOAT_EQ(seg.insetFactor, 0.5f);
  EXPECT_FLOAT_EQ(seg.gapFactor, 0.8f);
  EXPECT_EQ(seg.selectedLabelColor, c.valueColor);
  EXPECT_EQ(seg.segments[0].button->label.font, font);
  // The images fetched by name above are dropped, so that later tests do not find them in the
  // texture cache.
  CTexture::clearCache();
}

// Both rows have the same kind of value control, an indicator, but its colour depends on where it
// stands: the choice has it inside the outline together with its value, the sub-menu has it alone
// in the row.
TEST_F(MenuControlStyles, TheIndicatorOfAChoiceTakesTheValueColour) {
  showMenu();
  const MenuColors& c = table->style->colors();
  EXPECT_EQ(rowCell(kEnum8)->valueControl->color2, c.valueColor) << "inside the value outline";
  EXPECT_EQ(rowCell(kSubMenu)->valueControl->color2, c.secondaryColor);
  EXPECT_FLOAT_EQ(static_cast<GUIImage*>(rowCell(kSubMenu)->valueControl)->aspect, 0.5f);
}

}  // namespace
