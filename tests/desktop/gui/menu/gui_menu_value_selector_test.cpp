// tests/desktop/gui/menu/gui_menu_value_selector_test.cpp - the value page's rows and check marks, choosing a value, going back, and the row switch's size.
#include "desktop/gui/menu/gui_menu_value_selector.h"

#include "desktop/gui/controls/gui_segmented.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_switch_helper.h"
#include "tests/desktop/gui/menu/gui_menu_fixture.h"

namespace {

using namespace guitest;

// A menu whose row 0 is an enumeration 1 … 3 at 2 named a, b, c, and its value page, 45 pixels high.
class ValuePage : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    model = std::make_shared<TestModel>();
    // The item is filled in before showMenu and before the page is built, so both start from the
    // range 1 to 3 and the current value 2.
    choice = model->add(MenuItemType::Enumeration, "Pick", "pick");
    choice->lo = 1;
    choice->hi = 3;
    choice->v = 2;
    choice->names = {"a", "b", "c"};
    showMenu();
    page = new GUIMenuValueSelector(0, table);
    nav->push(page, true, false, 0);
    // Gives up the test's own reference once the navigator has the page. From here page is only
    // borrowed, so the tests leave it alone after it has closed.
    page->decref();
    page->setRect(0, 0, 400, 45);
    // Needs the height set just above: the rows do not all fit into 45 pixels, and what is in view
    // depends on it.
    page->scrollToCurrent();
    frame();
  }
  // Gives null when the row has no cell or one of another class, so check it before use where that
  // can happen.
  GUIMenuItem* pageRow(int r) { return dynamic_cast<GUIMenuItem*>(page->getCell(r, false)); }

  std::shared_ptr<TestItem> choice;
  GUIMenuValueSelector* page = nullptr;
};

TEST_F(ValuePage, OneRowPerValueAndTheCurrentOneCheckedAndInView) {
  EXPECT_EQ(page->itemCount(), 3);
  EXPECT_EQ(page->getTitle(), "Pick");
  // The current row is the value less the minimum: 2 - 1 = 1, so the middle row carries the
  // selected kind.
  const int kinds[] = {MenuValueKind::Checkmark, MenuValueKind::SelectedCheckmark, MenuValueKind::Checkmark};
  const char* names[] = {"a", "b", "c"};
  const MenuColors& c = page->style->colors();
  for (int r = 0; r < 3; r++) {
    GUIMenuItem* cell = pageRow(r);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->valueKind, kinds[r]) << r;
    EXPECT_EQ(cell->titleLabel.getText(), names[r]);
    // Rows that are not current have a check mark control too, only hidden, which is why the
    // pointer can be followed on each row.
    EXPECT_EQ(cell->valueControl->visible, r == 1) << "only the current value shows its check mark";
    EXPECT_EQ(cell->color, r == 1 ? c.accentBackground : c.choiceBackground) << r;
    EXPECT_FALSE(cell->valueLabel.visible);
  }
  // Both rectangles are in screen coordinates, so a scrolled cell can be compared directly with
  // the page.
  const Rectf b = pageRow(1)->getScreenRect(), p = page->getScreenRect();
  EXPECT_GE(b.y, p.y);
  EXPECT_LE(b.y + b.height, p.y + p.height) << "b is scrolled into view";
  EXPECT_LT(pageRow(0)->getScreenRect().y, p.y) << "a lies above the page";
}

TEST_F(ValuePage, TappingARowStoresItsValueRefreshesTheMenuRowAndCloses) {
  // Three short names: the menu row shows them as segments.
  const auto chosenSegment = [this] { return static_cast<GUISegmented*>(rowCell(0)->valueControl)->selectedIndex; };
  // Segments count from 0, so the value 2 in a range from 1 is segment 1. The lambda fetches the
  // control anew at each call and so sees the row as it is after the refresh.
  EXPECT_EQ(chosenSegment(), 1);
  // Forgets the cells configured during set-up; otherwise the count of 1 checked below would
  // include them.
  table->configured.clear();
  // Row 2 stands for the value 1 + 2 = 3.
  page->selected(2, pageRow(2), false);
  EXPECT_EQ(heardSounds(), std::vector<int>{4});
  // Comparing the whole log also proves that the value was stored just once.
  EXPECT_EQ(choice->values, std::vector<float>{3});
  EXPECT_TRUE(choice->texts.empty());
  EXPECT_EQ(nav->backs, 1);
  EXPECT_EQ(nav->top(), table) << "the page is closed";
  EXPECT_EQ(chosenSegment(), 2) << "the menu row shows c";
  EXPECT_EQ(table->configuredCount(0), 1);
  EXPECT_EQ(table->lastRefreshedRow, 0);
}

TEST_F(ValuePage, AStringChoiceIsWrittenAsItsName) {
  // The type changes after the page was built, so this also shows that the way of writing is
  // picked when the row is tapped.
  choice->type = MenuItemType::StringChoice;
  choice->lo = 0;
  choice->hi = 2;
  page->selected(0, pageRow(0), false);
  EXPECT_EQ(choice->texts, std::vector<std::string>{"a"});
  EXPECT_TRUE(choice->values.empty());
}

TEST_F(ValuePage, GoingBackStoresNothing) {
  // Only the item is examined after this, since the page has been left.
  nav->back();
  EXPECT_TRUE(choice->values.empty());
  EXPECT_TRUE(choice->texts.empty());
  EXPECT_EQ(choice->v, 2);
}

TEST_F(ValuePage, APageOfAnItemAloneHasNoParentAndNoNavigator) {
  auto item = std::make_shared<TestItem>(MenuItemType::Enumeration, "Alone", "alone");
  item->hi = 4;
  // The longest name decides the width: five glyphs of 10 pixels make the 50 in the sum below, 86
  // in all.
  item->names = {"a", "bbbbb", "c", "d", "e"};
  auto* alone = new GUIMenuValueSelector(table->style, item);
  EXPECT_EQ(alone->row, -1);
  EXPECT_EQ(alone->parentTable, nullptr);
  EXPECT_EQ(alone->itemCount(), 5);
  EXPECT_EQ(alone->getIdentifier(), "alone");
  // 2 margins of 6, a gap of 6, the content height 18 and "bbbbb".
  EXPECT_FLOAT_EQ(alone->getPreferredWidth(), 12 + 6 + 18 + 50);
  alone->selectValue(3);  // no navigator: stored, nothing closes
  // The minimum is still 0 here, so the stored 3 does not show whether the argument is a row or a
  // value.
  EXPECT_EQ(item->values, std::vector<float>{3});
  // With a minimum of 0, last less first plus one would be -1; the count has to stop at 0.
  item->hi = -2;
  EXPECT_EQ(alone->itemCount(), 0) << "a range running backwards has no values";
  // This page was never pushed, so the test releases the reference it got from new.
  alone->decref();
}

TEST_F(ValuePage, TheRowSwitchIsOneLineHighAndTwiceAsWide) {
  GUISwitchHelper<GUISwitch3> sw;
  EXPECT_EQ(sw.getPreferredSize().x, 40);
  EXPECT_EQ(sw.getPreferredSize().y, 20);
  // The preferred size is worked out again at each call: the new factor takes the height from 20
  // to 40 with no layout in between.
  sw.heightFactor = 1;
  EXPECT_EQ(sw.getPreferredSize().y, 40);
  EXPECT_EQ(sw.offImage.mode, GUIImage::NINE_PART);
  EXPECT_FLOAT_EQ(sw.onImage.sliceFraction, 0.5f);
}

}  // namespace
