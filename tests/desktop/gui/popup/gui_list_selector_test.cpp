// tests/desktop/gui/popup/gui_list_selector_test.cpp - the list view's rows and styles, and the list selector popup's sizes, choosing and closing.
#include "desktop/gui/popup/gui_list_selector_popup.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/table/gui_listview.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"

namespace {

using guitest::PopupFixture;

// Checks a list view on its own, through the cells it builds and the row it reports, and then a
// popup holding such a list, driven by the popup manager and real taps. The callbacks under test
// all end in one plain function, which reaches the running test's record through a file-level
// pointer; the fixture sets that pointer before each test and clears it afterwards. Time moves
// only by hand: guiRunCalls delivers waiting calls, frame takes one step and settle lets an
// animation finish, so a test can look at the state in between.
std::vector<GUICallbackArg>* calls = nullptr;
// Follows calls without a check, so a callback made from it may run only between SetUp and
// TearDown.
void note(const GUICallbackArg& arg, void*) { calls->push_back(arg); }

class ListSelector : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    calls = &heard;
    // The layout expectations below count on this 7, for example the header's x of 5 + 7.
    guiDefaultTextSize = 7;
  }
  void TearDown() override {
    // The text size is a global, so a 7 left behind would reach the tests that run next.
    guiDefaultTextSize = 0;
    calls = nullptr;
    PopupFixture::TearDown();
  }
  // A popup with a caption and items of the given texts (an icon on those starting with '*').
  GUIListSelectorPopup* makePopup(std::initializer_list<const char*> texts) {
    // The caller owns the one reference the popup is created with.
    auto* p = new GUIListSelectorPopup;
    p->caption.setText("Pick one", true);
    for (const char* t : texts) {
      GUIListview::ListItem item;
      // The marker is cut off the text: "*abc" becomes an item "abc" with an image, "abc" the same
      // item without one.
      item.text = t[0] == '*' ? t + 1 : t;
      if (t[0] == '*') item.imageName = "icon";
      p->list.items.push_back(item);
    }
    // The items were pushed straight into the vector, so the list is told about them once, after
    // the last one.
    p->list.reload();
    p->closeCallback = GUIFunctionCallback::make(note);
    return p;
  }
  std::vector<GUICallbackArg> heard;
};

TEST_F(ListSelector, RowsTakeTheTemplatesAndTheHighlightedRowTheSelectedColours) {
  GUIListview list;
  list.items = {{"one", "", 0}, {"two", "pic", 0}};
  list.reload();
  EXPECT_EQ(list.normalStyle.marginLeft, 5) << "half the box font's line height";
  list.setSelectedRow(1);
  // Asked for a cell with null in place of one to reuse, the list makes a new one, which belongs
  // to the test until the decref at the end.
  GUIControl* plain = list.cell(nullptr, 0, &list);
  GUIControl* icon = list.cell(nullptr, 1, &list);
  auto* c0 = static_cast<GUIListview::Cell*>(plain);
  auto* c1 = static_cast<GUIListview::Cell*>(icon);
  EXPECT_EQ(c0->label.getText(), "one");
  EXPECT_EQ(c0->label.color2, 0xff000000u);
  EXPECT_EQ(c0->color, 0u);
  EXPECT_EQ(c1->label.color2, 0xffffffffu) << "highlighted row";
  EXPECT_EQ(c1->color, 0xff000000u);
  EXPECT_FALSE(c0->icon.visible);
  EXPECT_TRUE(c1->icon.visible);
  for (GUIListview::Cell* c : {c0, c1}) {
    c->setRect(0, 0, 200, 40);
    c->layoutIfNeeded();
    EXPECT_EQ(c->label.getRect().x, 40) << "texts line up one row height from the left";
    EXPECT_EQ(c->label.marginLeft, 5);
  }
  // Highlighting restyles an existing cell in both directions, without asking the list for it
  // again.
  list.highlight(1, c1, false);
  EXPECT_EQ(c1->color, 0u);
  list.highlight(0, c0, true);
  EXPECT_EQ(c0->label.color2, 0xffffffffu);
  // The row with an icon is reused for one without.
  EXPECT_EQ(list.cell(c1, 0, &list), c1);
  // The cell last showed row 1 with its picture; hiding the icon and dropping the texture keeps
  // that picture off row 0.
  EXPECT_FALSE(c1->icon.visible);
  EXPECT_EQ(c1->icon.texture.texture, nullptr);
  plain->decref();
  icon->decref();
}

TEST_F(ListSelector, AChosenRowIsReportedOnceAtTheNextRedrawWithItsIndex) {
  GUIListview list;
  list.items = {{"a", "", 0}, {"b", "", 0}, {"c", "", 0}};
  list.callback = GUIFunctionCallback::make(note);
  // Choosing a row only queues the report, so nothing is heard before guiRunCalls.
  list.selected(2, nullptr, false);
  EXPECT_TRUE(heard.empty());
  guiRunCalls();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].id, 2);
  EXPECT_EQ(heard[0].object, nullptr);
  EXPECT_EQ(heard[0].value1, 0);
  // A second run with nothing new chosen shows that the queued call was used up by the first.
  guiRunCalls();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ListSelector, PreferredSizeCoversTheHeaderTheWidestItemAndTheRows) {
  struct Case {
    // The braces initialise this member directly, which keeps the arrays behind it alive as long
    // as the table.
    std::initializer_list<const char*> items;
    float width, height;
    const char* note;
  };
  // m = 5 (half the box line height), T = 7, row height 40, caption one line of 10 + margins 4.
  const Case cases[] = {
      {{}, 120, 3 * 5 + 14, "empty: the header only; width 12 line heights"},
      {{"abc", "de"}, 120, 3 * 5 + 14 + 2 * 40, "short items"},
      {{"abcdefghijklmno"}, 5 + 5 + 10 + 150, 3 * 5 + 14 + 40, "a long item widens it"},
      {{"*abcdefghijklmno"}, 5 + 5 + 10 + 150 + 40, 3 * 5 + 14 + 40, "an icon adds a row height"},
  };
  // Each character is 10 wide. "abc" would need 5 + 5 + 10 + 30 = 50, so the minimum of 120 holds,
  // while fifteen characters need 170, or 210 with an icon.
  for (const Case& c : cases) {
    GUIListSelectorPopup* p = makePopup(c.items);
    const Vec2f size = p->getPreferredSize();
    EXPECT_EQ(size.x, c.width) << c.note;
    EXPECT_EQ(size.y, c.height) << c.note;
    p->decref();
  }
}

TEST_F(ListSelector, LayoutGivesTheHeaderTheRestOrShrinksBothToAFifthAtLeast) {
  GUIListSelectorPopup* p = makePopup({"a", "b", "c"});
  p->setRect(0, 0, 200, 300);
  p->layoutIfNeeded();
  // Inner 190 × 290 from (5, 5); the list needs 120.
  EXPECT_EQ(p->list.getRect().height, 120);
  // The header asks for only 14 but gets all that the list and the gap of 5 leave: 165.
  EXPECT_EQ(p->header->getRect().height, 290 - 120 - 5);
  EXPECT_EQ(p->header->getRect().x, 5 + 7) << "indented by the text size";
  EXPECT_EQ(p->list.getRect().y, 5 + 165 + 5);
  p->setRect(0, 0, 200, 60);
  p->layoutIfNeeded();
  // Inner 50: header 14 and list 120 scaled to 45 → header 4.7, raised to a fifth (10); list 50 − 10 − 5.
  EXPECT_EQ(p->header->getRect().height, 10);
  EXPECT_EQ(p->list.getRect().height, 35);
  p->decref();
}

TEST_F(ListSelector, ChoosingARowClosesThePopupAndTheCloseCallbackFollows) {
  GUIListSelectorPopup* p = makePopup({"a", "b", "c"});
  // The anchor spans x 10 to 60, hence the anchor point at 35.
  GUIControl* anchor = add(root, "anchor", 10, 10, 50, 20);
  ASSERT_TRUE(p->show(anchor));
  EXPECT_EQ(p->popupManager, manager);
  EXPECT_EQ(manager->getCurrent().baseDuration, 0.4f);
  EXPECT_EQ(manager->getCurrent().anchorPoint.x, 35);
  EXPECT_TRUE(p->list.ignoreRowTouches) << "zooming in";
  // Rows ignore touches while the popup zooms in, so the tap has to wait for the end of the
  // animation.
  settle();
  EXPECT_FALSE(p->list.ignoreRowTouches);
  GUIControl* row = p->list.getCell(1, true);
  ASSERT_NE(row, nullptr);
  guitest::heardSounds().clear();
  tapCentreOf(row);
  // Long enough to deliver the tap, too short to finish closing, which makes the state in between
  // visible.
  frame(0.01);
  EXPECT_EQ(p->list.getHighlightedRow(), 1);
  EXPECT_TRUE(manager->busy);
  EXPECT_EQ(guitest::heardSounds(), (std::vector<int>{9}));
  EXPECT_TRUE(p->list.ignoreRowTouches) << "closing";
  EXPECT_TRUE(heard.empty());
  settle();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].object, p);
  EXPECT_EQ(heard[0].kind, GUICallbackArg::kPlain);
  EXPECT_TRUE(manager->getStack().empty());
  // The test kept its own reference, so p was still valid for the comparison after the manager's
  // stack had emptied.
  p->decref();
}

TEST_F(ListSelector, ShowWithoutAManagerReleasesTheCallersReference) {
  guitest::fixtureManager() = nullptr;
  bool destroyed = false;
  // Reports its destruction through a flag outside the object, as the popup itself cannot be asked
  // once it is gone.
  struct Watched : GUIListSelectorPopup {
    explicit Watched(bool& flag) : flag(flag) {}
    ~Watched() override { flag = true; }
    bool& flag;
  };
  auto* p = new Watched(destroyed);
  // The failed show consumes the only reference, so p dangles from here on and must not be
  // released again.
  EXPECT_FALSE(p->show(nullptr));
  EXPECT_TRUE(destroyed);
}

}  // namespace
