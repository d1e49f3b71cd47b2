// tests/desktop/gui/menu/gui_menu_table_test.cpp - menu rows by item kind, their heights, taps that toggle, act and open pages, value control callbacks, and a drawn menu.
#include "desktop/gui/menu/gui_menu_table.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_segmented.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/menu/gui_menu_default_style.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_value_selector.h"
#include "desktop/gui/menu/gui_switch_helper.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/gui/menu/gui_menu_fixture.h"
#include "tests/test_support.h"
#include <cstdlib>
#include <cstring>

namespace {

using namespace guitest;

// A slider's report of value s, as the slider packs it.
GUICallbackArg sliderReport(GUISlider* slider, float s) {
  // The slider's tag fills the low 32 bits and the bit pattern of the float the high 32. The
  // pattern is copied with memcpy because a cast would convert the number: 1.0 must become
  // 0x3f800000, not 1. With tag 2 the whole argument is 0x3f80000000000002.
  uint32_t bits;
  std::memcpy(&bits, &s, sizeof bits);
  // The tag goes through uint32_t first, or the sign of a negative tag would spread into the upper
  // half and spoil the float.
  return GUICallbackArg(slider, int64_t(uint32_t(slider->tag)) | (int64_t(bits) << 32));
}

using MenuRows = MenuFixture;

// A title carries a colon just where a value label is shown beside or below it: "Count:" has its
// "3", while "Sound" has a switch and no text.
TEST_F(MenuRows, EachKindGetsItsValueControlAndTexts) {
  showMenu();
  struct Case {
    int row;
    int kind;
    const char* title;  // null: the title is hidden
    const char* value;  // null: the value label is hidden
  };
  const Case cases[] = {
      {kPlain, MenuValueKind::None, "Plain", nullptr},
      {kReadOnly, MenuValueKind::ReadOnlyValue, "Version:", "1.2"},
      {kBoolean, MenuValueKind::Switch, "Sound", nullptr},
      {kInteger, MenuValueKind::Slider, "Count:", "3"},
      {kFloat, MenuValueKind::Slider, "Level:", "0.25"},
      {kEnum8, MenuValueKind::Indicator, "Colour:", "yellow"},
      {kEnum3, MenuValueKind::Segmented, "Size", nullptr},
      {kStringChoice, MenuValueKind::Segmented, "Name", nullptr},
      {kAction, MenuValueKind::Button, nullptr, nullptr},
      {kSubMenu, MenuValueKind::Indicator, "More", nullptr},
      {kLongText, MenuValueKind::LongTextValue, "About:", "one two three four five six seven"},
      {kText, MenuValueKind::TextField, "Nick", nullptr},
      {kTextLines, MenuValueKind::TextEdit, "Notes", nullptr},
  };
  for (const Case& c : cases) {
    GUIMenuItem* cell = rowCell(c.row);
    ASSERT_NE(cell, nullptr) << c.row;
    EXPECT_EQ(cell->row, c.row);
    EXPECT_EQ(cell->valueKind, c.kind) << c.row;
    EXPECT_EQ(cell->titleLabel.visible, c.title != nullptr) << c.row;
    if (c.title) {
      EXPECT_EQ(cell->titleLabel.getText(), c.title) << c.row;
    }
    EXPECT_EQ(cell->valueLabel.visible, c.value != nullptr) << c.row;
    if (c.value) {
      EXPECT_EQ(cell->valueLabel.getText(), c.value) << c.row;
    }
    EXPECT_EQ(cell->valueOutline.visible, c.row == kEnum8) << "only a choice opening a page has the outline";
  }
  // The static casts from here on rely on the value kinds checked in the loop, as valueControl is
  // only a general control pointer.
  auto* slider = static_cast<GUISlider*>(rowCell(kFloat)->valueControl);
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  EXPECT_GT(slider->getWidth(), 0);
  EXPECT_EQ(static_cast<GUISegmented*>(rowCell(kEnum3)->valueControl)->selectedIndex, 1);
  EXPECT_EQ(static_cast<GUIButton*>(rowCell(kAction)->valueControl)->label.getText(), "Reset");
  EXPECT_EQ(rowCell(kSubMenu)->icon, nullptr) << "no texture menuicon_more among the resources";
  auto* sw = static_cast<GUISwitchHelper<GUISwitch3>*>(rowCell(kBoolean)->valueControl);
  EXPECT_FALSE(sw->value);
  EXPECT_EQ(sw->animStartTime, 0) << "set without animation";
  EXPECT_TRUE(rowCell(kBoolean)->noFocusDescend);
}

// With a row of 400 × 30 and margins of 6, the content ends at x = 394 and is 30 - 12 = 18 high.
// The outline stands 3 outside the content on each of these sides: it ends at 394 + 3 = 397,
// starts at y = 3 and is 30 - 6 = 24 high.
TEST_F(MenuRows, AChoiceRowEnclosesItsValueAndIndicatorInTheOutline) {
  showMenu();
  GUIMenuItem* cell = rowCell(kEnum8);
  // Rows of 30: margin 6, gap 6, so the outline reaches r = 3 past the value text.
  const Rectf outline = cell->valueOutline.getRect(), value = cell->valueLabel.getRect();
  const Rectf title = cell->titleLabel.getRect(), indicator = cell->valueControl->getRect();
  EXPECT_FLOAT_EQ(title.x, 6);
  EXPECT_FLOAT_EQ(value.x, title.x + title.width + 6) << "the value follows the title";
  EXPECT_FLOAT_EQ(outline.x, value.x - 3);
  EXPECT_FLOAT_EQ(outline.y, 3);
  EXPECT_FLOAT_EQ(outline.height, 24);
  EXPECT_FLOAT_EQ(outline.x + outline.width, 397);
  EXPECT_FLOAT_EQ(cell->valueOutline.sliceSize, 6);
  EXPECT_LE(indicator.x + indicator.width, 394) << "the indicator ends at the content's right edge";
  EXPECT_GE(indicator.x, value.x + value.width) << "and stands right of the value";
  EXPECT_FLOAT_EQ(indicator.height, 18) << "one inner row high";
}

TEST_F(MenuRows, RowHeightsFollowTheKinds) {
  showMenu();
  ASSERT_EQ(table->defaultRowHeight, 30);
  struct Case {
    int row, height;
  };
  // Long text: 33 characters wrapped to 400 - 12 - 30 = 358 pixels: one line of 20, the title line and 3 gaps of 6.
  const Case cases[] = {{kPlain, 0}, {kBoolean, 0}, {kInteger, 69}, {kFloat, 69}, {kEnum8, 0},
                        {kAction, 36}, {kSubMenu, 0}, {kLongText, 58}};
  // A height of 0 means the table's default row height, here 30, which is how the sum below counts
  // it. The long text comes to 20 for its title, 20 for its one line and 3 × 6 for the gaps, 58 in
  // all.
  for (const Case& c : cases) EXPECT_EQ(table->rowHeight(c.row), c.height) << c.row;
  EXPECT_GE(table->rowHeight(kEnum3), 30) << "segments: at least one row";
  EXPECT_EQ(table->rowHeight(kText), 0);
  EXPECT_EQ(table->rowHeight(kTextLines), 105) << "several lines: three and a half rows";
  float sum = 0;
  // The sum repeats the rule for 0, so it checks that the preferred height replaces such rows by
  // the default and does not count them as nothing.
  for (int i = 0; i < model->count(); i++) sum += float(table->rowHeight(i) > 0 ? table->rowHeight(i) : 30);
  EXPECT_FLOAT_EQ(table->getPreferredHeight(400), sum);
  EXPECT_FLOAT_EQ(rowCell(kInteger)->getHeight(), 69);
}

TEST_F(MenuRows, ABooleanTapFlipsTheValueAndRebuildsTheRowOnce) {
  showMenu();
  GUIMenuItem* cell = rowCell(kBoolean);
  auto* sw = static_cast<GUISwitchHelper<GUISwitch3>*>(cell->valueControl);
  // The first pass turns the value from 0 to 1 and the second back to 0. In the second the model
  // itself refreshes the row from within setValue, and the count must still be 1: the tap may not
  // add a rebuild of its own to the model's.
  for (bool modelRefreshes : {false, true}) {
    // A model that refreshes its menus itself from setValue.
    item(kBoolean)->onSetValue = modelRefreshes ? std::function<void()>([this] { table->refreshRow(kBoolean); })
                                                : std::function<void()>();
    heardSounds().clear();
    // The rows recorded so far, from building the menu or from the pass before, are dropped so
    // that only this tap is counted.
    table->configured.clear();
    const float before = item(kBoolean)->v;
    tapRow(kBoolean, 20, 15);
    EXPECT_EQ(heardSounds(), std::vector<int>{4}) << modelRefreshes;
    EXPECT_EQ(item(kBoolean)->v, before == 0 ? 1 : 0) << modelRefreshes;
    EXPECT_EQ(table->configuredCount(kBoolean), 1) << modelRefreshes;
    // The cell and its switch must be the same objects as before the tap, because both pointers
    // were taken once, ahead of the loop.
    EXPECT_EQ(rowCell(kBoolean), cell);
    EXPECT_EQ(cell->valueControl, sw) << "the fast path keeps the switch";
    EXPECT_EQ(sw->value, item(kBoolean)->v > 0);
    EXPECT_EQ(table->highlightedRow, -1) << "menu rows never stay highlighted";
  }
}

TEST_F(MenuRows, ABooleanShownAsACheckBoxShowsItsNewValueAfterATap) {
  struct CheckBoxes : GUIMenuTableBase::DefaultBrightStyle {
    // Only booleans are changed to check boxes; every other kind keeps the presentation of the
    // bright style.
    int valuePresentation(int row, GUIMenuModel::Item& item) override {
      return item.type == MenuItemType::Boolean ? MenuValuePresentation::Checkbox
                                                : DefaultBrightStyle::valuePresentation(row, item);
    }
  } style;
  showMenu(&style);
  GUIMenuItem* cell = rowCell(kBoolean);
  ASSERT_EQ(cell->valueKind, MenuValueKind::Checkbox);
  EXPECT_TRUE(cell->noFocusDescend);
  // The cell and its control are fetched anew on each call, since the rebuild after the tap may
  // put another image in the row.
  const auto image = [&] {
    auto* box = static_cast<GUIImage*>(rowCell(kBoolean)->valueControl);
    return box->texture.texture ? box->texture.texture->fileName() : std::string();
  };
  EXPECT_EQ(image(), "checkmarkbox");
  table->configured.clear();
  tapRow(kBoolean, 100, 15);
  EXPECT_EQ(item(kBoolean)->v, 1);
  EXPECT_EQ(image(), "checkmarkinbox");
  EXPECT_EQ(table->configuredCount(kBoolean), 1) << "rebuilt once by the tap";
  CTexture::clearCache();
}

// The controls are set directly, without a tap, and guiRunCalls then delivers what they queued;
// the item is checked only after that.
TEST_F(MenuRows, TheSwitchAndTheSegmentsWriteTheirChoiceIntoTheItem) {
  showMenu();
  auto* sw = static_cast<GUISwitchHelper<GUISwitch3>*>(rowCell(kBoolean)->valueControl);
  sw->setValue(true, false, true);
  guiRunCalls();
  EXPECT_EQ(item(kBoolean)->values, std::vector<float>{1});
  auto* sizes = static_cast<GUISegmented*>(rowCell(kEnum3)->valueControl);
  item(kEnum3)->lo = 10;  // values 10, 11, 12
  // A segment's index is counted from the item's minimum, so index 2 with the minimum 10 is stored
  // as 12. The minimum was changed after the row was built, so it has to be read when the choice
  // is made.
  sizes->select(2, false, true);
  guiRunCalls();
  EXPECT_EQ(item(kEnum3)->values, std::vector<float>{12});
  auto* names = static_cast<GUISegmented*>(rowCell(kStringChoice)->valueControl);
  names->select(1, false, true);
  guiRunCalls();
  EXPECT_EQ(item(kStringChoice)->texts, std::vector<std::string>{"bert"});
  EXPECT_TRUE(item(kStringChoice)->values.empty()) << "a string choice is written as text";
  heardSounds().clear();
  // The point (5, 5) lies in the row's margin of 6, beside the segments, so the tap reaches the
  // row and none of its buttons.
  tapRow(kEnum3, 5, 5);
  EXPECT_TRUE(heardSounds().empty()) << "a segmented row does nothing as a row";
}

// The integer's slider runs from 0 to 10, and its position is stretched by 10.999 / 10 before it
// is stored: 5 becomes 5.4995 and 10 becomes 10.999. Cut to whole numbers, this gives each of the
// eleven values almost the same share of the track. Without the stretch 10 would be reached only
// at the very end; with it 9.1 already gives 10.0091. A float passes unchanged.
TEST_F(MenuRows, SlidersShareTheTrackEquallyAmongWholeValues) {
  showMenu();
  struct Case {
    int row;
    float s, stored;
    const char* shown;
  };
  const Case cases[] = {
      {kInteger, 5, 5.4995f, "5.4995"}, {kInteger, 9.1f, 10.009f, "10.0091"}  /* 9.1 as a float is 9.1000004 */, {kInteger, 0, 0, "0"},
      {kInteger, 10, 10.999f, "10.999"}, {kFloat, 0.75f, 0.75f, "0.75"},
  };
  for (const Case& c : cases) {
    GUIMenuItem* cell = rowCell(c.row);
    auto* slider = static_cast<GUISlider*>(cell->valueControl);
    table->configured.clear();
    // The callback is called at once with a packed report, past the call queue, so the item and
    // the label can be checked straight away.
    guiCallNow(slider->valueCallback, sliderReport(slider, c.s));
    EXPECT_NEAR(item(c.row)->v, c.stored, 1e-4) << c.s;
    EXPECT_EQ(cell->valueLabel.getText(), c.shown) << c.s;
    // The slider must survive its own report: a rebuild of the row would replace the control while
    // it is being dragged.
    EXPECT_EQ(cell->valueControl, slider) << "the row is not rebuilt";
  }
  // An empty range has no track to share: the value passes unchanged.
  item(kInteger)->hi = 0;
  auto* slider = static_cast<GUISlider*>(rowCell(kInteger)->valueControl);
  guiCallNow(slider->valueCallback, sliderReport(slider, 0));
  EXPECT_EQ(item(kInteger)->v, 0);
}

TEST_F(MenuRows, AChoiceOfEightNamesOpensItsValuePage) {
  showMenu();
  tapRow(kEnum8, 20, 15);
  EXPECT_EQ(heardSounds(), std::vector<int>{8});
  // The menu itself was the first push, so the value page is the second, at index 1.
  ASSERT_EQ(nav->pushes.size(), 2u);
  EXPECT_TRUE(nav->pushes[1].animated);
  auto* page = dynamic_cast<GUIMenuValueSelector*>(nav->top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getTitle(), "Colour");
  EXPECT_EQ(page->getIdentifier(), "colour");
  EXPECT_EQ(page->itemCount(), 8);
  EXPECT_EQ(page->navigator, nav);
  // The page keeps the table it was opened from, besides the navigator it was given when it was
  // pushed.
  EXPECT_EQ(page->parentTable, table);
}

TEST_F(MenuRows, ASubMenuOpensWithOrWithoutItsIcon) {
  // The first pass has no texture of the icon's name. The second registers one before the menu is
  // shown, because the icon is looked up while the row is being built.
  for (bool withIcon : {false, true}) {
    if (withIcon) {
      TextureImage image;
      image.width = image.height = 4;
      image.bytesPerPixel = 4;
      image.format = GL_RGBA;
      // The image is 4 × 4 pixels of 4 bytes, which makes the 64 bytes, all zero; only its size
      // matters to the layout.
      image.pixels = static_cast<uint8_t*>(std::calloc(64, 1));
      CTexture::setFromImage("menuicon_more", image);
    }
    showMenu();
    EXPECT_EQ(rowCell(kSubMenu)->icon != nullptr, withIcon);
    if (withIcon) {
      // A square icon one content height (18) wide, centred in the first fifth of the row.
      const Rectf icon = rowCell(kSubMenu)->icon->getRect();
      EXPECT_FLOAT_EQ(icon.x, 6);
      EXPECT_FLOAT_EQ(icon.y, 6);
      EXPECT_FLOAT_EQ(icon.width, 18);
      EXPECT_FLOAT_EQ(icon.height, 18);
      // The title starts at the margin of 6, plus the icon's 18, plus a gap of 6.
      EXPECT_FLOAT_EQ(rowCell(kSubMenu)->titleLabel.getRect().x, 30) << "the title after the icon and a gap";
    }
    heardSounds().clear();
    tapRow(kSubMenu, 100, 15);
    EXPECT_EQ(heardSounds(), std::vector<int>{8}) << withIcon;
    auto* sub = dynamic_cast<GUIMenuTable*>(nav->top());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getTitle(), "More");
    EXPECT_EQ(sub->getIdentifier(), "more");
    EXPECT_EQ(sub->itemCount(), 1);
    // The sub-menu takes over the style of the menu it was opened from.
    EXPECT_EQ(sub->style, table->style);
    EXPECT_EQ(sub->navigator, nav);
    // The first call closes the sub-menu. The second closes this pass's menu only if another lies
    // under it, since the navigator never removes its last page: after the first pass the menu
    // stays, and the second pass stacks its own on top.
    nav->back();
    nav->back();
  }
  CTexture::clearCache();
}

// A row without a model is not refused: it still opens a page, whose table has to cope with having
// no model and reports 0 items.
TEST_F(MenuRows, ASubMenuWithoutAModelOpensAnEmptyMenu) {
  item(kSubMenu)->sub = nullptr;
  showMenu();
  tapRow(kSubMenu, 100, 15);
  auto* sub = dynamic_cast<GUIMenuTable*>(nav->top());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->itemCount(), 0);
}

TEST_F(MenuRows, TheInlineButtonActivatesItsActionOnce) {
  showMenu();
  auto* button = static_cast<GUIButton*>(rowCell(kAction)->valueControl);
  // The tap goes to the centre of the button. One activation shows that the row beneath does not
  // run the action a second time.
  tapControl(button);
  EXPECT_EQ(item(kAction)->activations, 1);
  EXPECT_FALSE(heardSounds().empty());
  // The number of sounds is left open; there must be at least one, and each must be of kind 3.
  for (int k : heardSounds()) EXPECT_EQ(k, 3);
  heardSounds().clear();
  // Beside the button the row is selected, but a button row acts only with the keyboard focus.
  tapRow(kAction, 2, 2);
  EXPECT_EQ(item(kAction)->activations, 1);
  EXPECT_TRUE(heardSounds().empty());
}

TEST_F(MenuRows, AnActionShownPlainRunsOnATap) {
  // A style that never shows inline buttons.
  struct PlainActions : GUIMenuTableBase::DefaultBrightStyle {
    // Only actions lose their button; the other kinds keep what the bright style gives them.
    int valuePresentation(int row, GUIMenuModel::Item& item) override {
      return item.type == MenuItemType::Action ? MenuValuePresentation::Plain
                                               : DefaultBrightStyle::valuePresentation(row, item);
    }
  } style;
  showMenu(&style);
  EXPECT_EQ(rowCell(kAction)->valueKind, MenuValueKind::None);
  // Without the button the row drops from 36 to the default height, given as 0, and the tap now
  // has to be handled by the row itself.
  EXPECT_EQ(table->rowHeight(kAction), 0);
  tapRow(kAction, 20, 15);
  EXPECT_EQ(item(kAction)->activations, 1);
  EXPECT_EQ(heardSounds(), std::vector<int>{3});
}

// The overlap and the bottom margin are set before the menu is shown, so that they are in place
// when the table enters the navigator. The bar moves the first row down to 40, and the bottom
// margin comes back negated as the end inset.
TEST_F(MenuRows, AMenuUnderABarStartsBelowIt) {
  nav->overlap = 40;
  nav->margins.bottom = 10;
  showMenu();
  EXPECT_FLOAT_EQ(table->maxPosition.y, 40);
  EXPECT_FLOAT_EQ(table->endInset.y, -10);
  EXPECT_FLOAT_EQ(rowCell(kPlain)->getScreenRect().y, 40);
  // For a row of 400 × 30 the margins of 6 leave 400 - 12 = 388 across and 30 - 12 = 18 down.
  const RowMetrics m = table->computeRowMetrics({400, 30});
  EXPECT_FLOAT_EQ(m.topInset, 40);
  EXPECT_FLOAT_EQ(m.contentLeft, 6);
  EXPECT_FLOAT_EQ(m.contentWidth, 388);
  EXPECT_FLOAT_EQ(m.innerRowHeight, 18);
}

// The capture begins before the menu is shown, and the whole output is compared, so a missing,
// extra or reordered line fails. On the way back hiding comes before removal, and the menu
// underneath gets no second notice that it is shown.
TEST_F(MenuRows, TheNavigatorNotificationsArePrinted) {
  testing::internal::CaptureStdout();
  showMenu();
  tapRow(kSubMenu, 100, 15);
  nav->back();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "guimenu \"Options\" didAddInNavigator\n"
            "guimenu \"Options\" didShowInNavigator\n"
            "guimenu \"More\" didAddInNavigator\n"
            "guimenu \"More\" didShowInNavigator\n"
            "guimenu \"More\" willHideInNavigator\n"
            "guimenu \"More\" willRemoveInNavigator\n");
  EXPECT_EQ(table->navigator, nav);
  EXPECT_FALSE(table->closeRequested());
  EXPECT_EQ(table->getBackTitle(), "");
}

// The rows are activated directly, as a table outside any tree gets no taps. Both kinds of row
// that open a page are tried, and the silence shows that the refusal comes before the sound for
// opening.
TEST_F(MenuRows, OpeningAPageOutsideANavigatorIsRefused) {
  auto* lone = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), model, nullptr, "Lone", "lone");
  LogCapture log;
  lone->activateRow(kSubMenu);
  lone->activateRow(kEnum8);
  EXPECT_TRUE(log.has("GUIMenuTable", "activateRow", LOG_ERROR));
  EXPECT_TRUE(heardSounds().empty());
  // No tree owns this table, so the test gives up the only reference itself.
  lone->decref();
}

TEST_F(MenuRows, TheWidestTextSetsThePreferredWidth) {
  showMenu();
  // "Version", 7 letters of 10 pixels, against "Sound" with room for its switch: 50 + 6 + 2 × 18.
  EXPECT_FLOAT_EQ(table->getPreferredWidth(), 92 + 9 + 12);
}

TEST_F(MenuRows, StylesColourTheTextsAndThePressedRow) {
  struct Case {
    GUIMenuTableBase::Style* style;
    uint32_t title, pressed;
  };
  GUIMenuTableBase::DefaultStyle dark;
  const Case cases[] = {{&GUIMenuTableBase::DefaultBrightStyle::instance(), 0xff000000, 0x33000000},
                        {&dark, 0xffffffff, 0x44ffffff}};
  for (const Case& c : cases) {
    showMenu(c.style);
    GUIMenuItem* cell = rowCell(kPlain);
    EXPECT_EQ(cell->titleLabel.color2, c.title);
    EXPECT_EQ(cell->color, 0u);
    table->refreshCellAnimated(kPlain, cell, true);
    // The colour change is animated. Stopping the animation with true puts the cell at its final
    // colour, without which the check would read a colour on the way.
    cell->stopAnimation(true);
    EXPECT_EQ(cell->color, c.pressed);
    table->refreshCellAnimated(kPlain, cell, false);
    cell->stopAnimation(true);
    EXPECT_EQ(cell->color, 0u);
    // The navigator held the last reference, so table points to nothing usable until showMenu sets
    // it again in the next pass.
    nav->removeChild(table);
  }
}

// The cell starts as a slider row. Turned into a choice, it must drop the slider before it gets
// the indicator, or it would have six children. Turned into a plain row, it has no control left,
// and valueControl must be null so that nothing reaches the removed one.
TEST_F(MenuRows, ACellReusedForAnotherRowIsRebuiltFromScratch) {
  showMenu();
  GUIMenuItem* cell = rowCell(kInteger);
  table->configureCell(kEnum8, cell, item(kEnum8));
  EXPECT_EQ(cell->row, kEnum8);
  EXPECT_EQ(cell->valueKind, MenuValueKind::Indicator);
  EXPECT_EQ(cell->getChildren().size(), 5u) << "the four embedded children and the indicator";
  table->configureCell(kPlain, cell, item(kPlain));
  EXPECT_EQ(cell->getChildren().size(), 4u);
  EXPECT_EQ(cell->valueControl, nullptr);
}

TEST_F(MenuRows, TextRowsEditTheirTextInAFieldOrAnEditor) {
  showMenu();
  const MenuColors& c = table->style->colors();
  GUIMenuItem* one = rowCell(kText);
  auto* field = static_cast<GUITextField*>(one->valueControl);
  EXPECT_EQ(field->getText(), "zed");
  EXPECT_EQ(field->title, "Nick");
  EXPECT_EQ(field->keyboardBackground, c.rowBackground);
  EXPECT_EQ(one->hPlacement, 1);
  // The row is 400 wide, and its right margin of 6 puts the field's edge at 394.
  EXPECT_FLOAT_EQ(field->getRect().x + field->getRect().width, 394) << "at the right edge";
  GUIMenuItem* lines = rowCell(kTextLines);
  auto* editor = static_cast<GUITextEdit*>(lines->valueControl);
  EXPECT_EQ(editor->getText(), "first\nsecond");
  EXPECT_EQ(editor->title, "Notes");
  EXPECT_TRUE(editor->directClick);
  EXPECT_EQ(editor->color, c.accentBackground);
  EXPECT_EQ(editor->color2, c.valueColor);
  // The editor counts its rows by the font's line of 20, not by the menu's row height of 30.
  EXPECT_EQ(editor->defaultRowHeight, 20) << "one row a line of its font";
  EXPECT_FLOAT_EQ(editor->getRect().y, 6 + 20 + 6) << "below the title line";
}

TEST_F(MenuRows, AnEditedTextIsWrittenWhenTheFieldLosesTheFocus) {
  showMenu();
  auto* field = static_cast<GUITextField*>(rowCell(kText)->valueControl);
  field->takeFocus();
  // The frame runs the queued calls, so the table has heard of the new focus before editingCell is
  // checked. The same holds for the frame after the focus is given up.
  frame();
  EXPECT_EQ(table->editingCell, rowCell(kText));
  field->setText("anew");
  EXPECT_TRUE(item(kText)->texts.empty()) << "nothing is written while editing";
  field->resignFocus();
  frame();
  EXPECT_EQ(item(kText)->texts, std::vector<std::string>{"anew"});
  EXPECT_EQ(table->editingCell, nullptr);
}

TEST_F(MenuRows, AnEditedTextIsWrittenBeforeThePageGoesBack) {
  // A sub-menu holding the text rows of the model.
  auto inner = std::make_shared<TestModel>();
  // The inner model shares its items with the outer one, so a text written through the sub-menu is
  // found by item(kTextLines). It is set before the menu is shown and the row tapped.
  inner->items = {item(kText), item(kTextLines)};
  item(kSubMenu)->sub = inner;
  showMenu();
  tapRow(kSubMenu, 100, 15);
  auto* sub = dynamic_cast<GUIMenuTable*>(nav->top());
  ASSERT_NE(sub, nullptr);
  sub->setRect(0, 0, 400, 800);
  frame();
  // Row 1 of the sub-menu is the item of several lines, the second one put into the inner model.
  auto* editor = static_cast<GUITextEdit*>(dynamic_cast<GUIMenuItem*>(sub->getCell(1, false))->valueControl);
  editor->takeFocus();
  frame();
  ASSERT_NE(sub->editingCell, nullptr);
  editor->setText("changed");
  bool stillShown = false;
  // The hook runs at the moment of writing and notes whether the page is still on top. The
  // navigator announces the hiding before it removes the page, and the text has to be written
  // during that announcement.
  item(kTextLines)->onSetText = [&] { stillShown = nav->top() == sub; };
  nav->back();
  EXPECT_EQ(item(kTextLines)->texts, std::vector<std::string>{"changed"});
  EXPECT_TRUE(stillShown) << "written before the page left";
  // The hook refers to local variables of this test, so it is taken off the shared item before
  // they go out of scope.
  item(kTextLines)->onSetText = nullptr;
  // This frame delivers the focus loss that follows the removal. The text was already written, so
  // the number of writes must stay at 1.
  frame();
  EXPECT_EQ(item(kTextLines)->texts.size(), 1u) << "the focus loss writes nothing more";
}

TEST_F(MenuRows, ReusingTheEditedCellForAnotherRowWritesItsTextFirst) {
  showMenu();
  auto* field = static_cast<GUITextField*>(rowCell(kText)->valueControl);
  field->takeFocus();
  frame();
  GUIMenuItem* edited = table->editingCell;
  ASSERT_NE(edited, nullptr);
  field->setText("kept");
  // The table gives back the same cell for the new row. Its field is about to be replaced, so the
  // text has to be saved first, and to the row that was edited rather than to the plain row now
  // asked for.
  EXPECT_EQ(table->makeItemCell(edited, kPlain), edited);
  EXPECT_EQ(item(kText)->texts, std::vector<std::string>{"kept"});
  EXPECT_EQ(table->editingCell, nullptr);
  // With editingCell cleared, neither the reload nor an explicit commit may write the text a
  // second time.
  table->reload();
  table->commitEditing();  // nothing is edited any more
  EXPECT_EQ(item(kText)->texts.size(), 1u);
}

// The menu drawn under Mesa in the 64 × 64 test window, rows of 15, read back.
class MenuDrawing : public MenuFixture {
 protected:
  // The sizes are set in the constructor because the base SetUp already uses them for the root,
  // the navigator and the font. A line of 10 gives the rows of 15.
  MenuDrawing() {
    width = glwindow::kWidth;
    height = glwindow::kHeight;
    lineHeight = 10;
  }
  void SetUp() override {
    MenuFixture::SetUp();
    window.begin();
  }
  // The window is ended first, which also empties the clip stack, and only then are the root and
  // the font taken down.
  void TearDown() override {
    window.end();
    MenuFixture::TearDown();
  }
  WindowDrawing window;
};

TEST_F(MenuDrawing, RowsShowTheirColoursAndTitlesWhereTheyAre) {
  // Opaque rows and pressed rows, so that each is found by its colour.
  struct Opaque : GUIMenuTableBase::DefaultStyle {
    // A reference is returned, so the record must outlive the call; the static is filled once,
    // from a copy of the dark style's colours. The first byte 0xff makes the two backgrounds
    // opaque, so that the pixels read back are exactly their lower 24 bits.
    const MenuColors& colors() override {
      static const MenuColors c = [] {
        MenuColors m = DefaultStyle().colors();
        m.highlightBackground = 0xff00ff00;
        m.rowBackground = 0xff000080;
        return m;
      }();
      return c;
    }
  } style;
  showMenu(&style);
  ASSERT_EQ(table->defaultRowHeight, 15);
  GUIMenuItem* pressed = rowCell(kReadOnly);
  table->refreshCellAnimated(kReadOnly, pressed, true);
  pressed->stopAnimation(true);
  // showMenu has already drawn a frame with the row not pressed, so the tree is drawn again to
  // bring the final highlight into the window.
  root->draw();
  const Rectf r = pressed->getScreenRect();
  ASSERT_FLOAT_EQ(r.y, 15);
  // One pixel below each row's top lies in its margin, clear of the text.
  EXPECT_EQ(WindowDrawing::colourAt(60, 16), 0x00ff00u) << "the pressed row";
  // The rows above and below cover y = 0 to 14 and 30 to 44. Both must keep the normal background,
  // so a highlight painted one row too far either way would fail here.
  EXPECT_EQ(WindowDrawing::colourAt(60, 1), 0x000080u) << "the row above";
  EXPECT_EQ(WindowDrawing::colourAt(60, 31), 0x000080u) << "the row below";
  // The box glyphs of the title are white: ink on the first row's title line.
  const Rectf t = rowCell(kPlain)->titleLabel.getScreenRect();
  int ink = 0;
  // The line runs through the middle of the title, over 50 columns from its left edge. Only more
  // than 30 of them need to be white, which leaves room for the gaps between the glyphs.
  for (int x = int(t.x); x < int(t.x + 50); x++)
    if (WindowDrawing::colourAt(x, int(t.y + t.height / 2)) == 0xffffffu) ink++;
  EXPECT_GT(ink, 30) << "the word Plain";
}

}  // namespace
