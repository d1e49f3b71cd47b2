// tests/viewer/widgets/canvas_combo_test.cpp - a combo's size, the list it opens below itself, and picking or dismissing.
#include "viewer/widgets/canvas_combo.h"

#include "tests/test_support.h"
#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/widgets/canvas_popup.h"
#include "viewer/widgets/grid_layout.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A combo of three entries, 80 × 10, in a grid at (20, 30) of the root.
struct ComboInPanel : ::testing::Test, RecordedRoot {
  ComboInPanel() {
    for (const char* e : {"one", "two", "three"}) combo.addItem(e);
    // With no margin the combo fills the panel, x 20 to 99 and y 30 to 39 of the root, which is
    // where the clicks below aim.
    panel.margin = 0;
    panel.x = 20;
    panel.y = 30;
    root.add(&panel);
    panel.add(&combo);
    panel.setSize(80, 10);
    panel.draw();
    combo.onClick.add(clicks.node());
  }
  void click(int px, int py) {
    root.mouseDown(px, py, 1);
    root.mouseUp(px, py, 1);
  }
  // The pointer alone does not tell: it is null before the first opening and stays set after the
  // list closes.
  bool listOpen() const { return combo.popup && combo.popup->isOpen(); }
  GridLayout panel;
  CanvasCombo combo{&root};
  CallLog clicks;
};

TEST_F(ComboInPanel, TheFirstEntryShowsAndTheWidestSetsTheWidth) {
  EXPECT_EQ(combo.text, SString("one"));
  // "three" is 5 characters of 4 pixels, 20, plus the text height 10 and 2 more. Without entries,
  // 10 stands in for the text width.
  EXPECT_EQ(combo.getMinSize().width, 20 + 10 + 2);
  EXPECT_EQ(combo.getMinSize().height, 10);
  CanvasCombo empty(&root);
  root.add(&empty);
  EXPECT_EQ(empty.getMinSize().width, 10 + 10 + 2);
}

TEST_F(ComboInPanel, TheListOpensBelowAsWideAsTheCombo) {
  click(25, 35);
  ASSERT_TRUE(listOpen());
  CanvasPopup* list = combo.popup;
  list->draw();
  EXPECT_EQ(list->x, 20);
  EXPECT_EQ(list->y, 40);
  EXPECT_EQ(list->width, 80);
  // Three rows of 10 and a 1-pixel margin above and below; the same margin leaves the entries 80 -
  // 2 = 78 wide.
  EXPECT_EQ(list->height, 3 * 10 + 2);
  for (int i = 0; i < 3; i++) {
    const CanvasWindow* entry = list->getChild(i);
    EXPECT_EQ(entry->x, 1);
    EXPECT_EQ(entry->y, 1 + 10 * i);
    EXPECT_EQ(entry->width, 78);
    EXPECT_EQ(entry->height, 10);
  }
  EXPECT_TRUE(clicks.arguments.empty());
}

TEST_F(ComboInPanel, PickingAnEntryShowsItAndFiresOnceWithItsIndex) {
  click(25, 35);
  // The first entry starts at y = 40 + 1; two rows down and 5 into the third gives 66, entry 2.
  click(25, 41 + 20 + 5);
  EXPECT_EQ(clicks.arguments, std::vector<intptr_t>{2});
  EXPECT_EQ(combo.chosen, 2);
  EXPECT_EQ(combo.text, SString("three"));
  EXPECT_FALSE(listOpen());
}

TEST_F(ComboInPanel, APressOutsideChangesNothing) {
  // Selecting from code must not fire onClick either, as the empty log below shows.
  combo.select(1);
  click(25, 35);
  click(300, 200);
  EXPECT_FALSE(listOpen());
  EXPECT_TRUE(clicks.arguments.empty());
  EXPECT_EQ(combo.chosen, 1);
  EXPECT_EQ(combo.text, SString("two"));
}

TEST_F(ComboInPanel, PressingTheComboWhileOpenOnlyClosesTheList) {
  click(25, 35);
  CanvasPopup* first = combo.popup;
  // The press closes the list, and the release of the same click must not open it again. A further
  // click does, as the last one shows.
  click(25, 35);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(combo.popup, first);
  click(25, 35);
  EXPECT_TRUE(listOpen());
  EXPECT_TRUE(clicks.arguments.empty());
}

TEST_F(ComboInPanel, SelectOutOfRangeIsRefused) {
  LogCapture log;
  // Valid indices are 0 to 2; 3 is the first one past the end.
  combo.select(3);
  EXPECT_EQ(combo.text, SString("one"));
  EXPECT_TRUE(log.has("CanvasCombo", "select", LOG_ERROR));
}

TEST(CanvasComboOwner, AnOwnerThatGoesFirstIsForgotten) {
  for (bool opened : {false, true}) {
    // On the heap, so that the owner can be destroyed while the panel and the combo still exist.
    auto owner = std::make_unique<RecordedRoot>();
    GridLayout panel;
    CanvasCombo combo(&owner->root);
    combo.addItem("one");
    owner->root.add(&panel);
    panel.add(&combo);
    panel.draw();
    if (opened) {
      owner->root.mouseDown(6, 6, 1);
      owner->root.mouseUp(6, 6, 1);
      ASSERT_NE(combo.popup, nullptr);
    }
    owner.reset();
    EXPECT_EQ(combo.getOwner(), nullptr);
    // A release is what would open the list, so it is called directly, with no root left to send
    // it.
    EXPECT_FALSE(combo.onRelease());  // opens nothing on a freed owner
    EXPECT_TRUE(combo.popup == nullptr || !combo.popup->isOpen());
  }
}

}  // namespace
