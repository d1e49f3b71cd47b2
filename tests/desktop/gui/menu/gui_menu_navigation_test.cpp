// tests/desktop/gui/menu/gui_menu_navigation_test.cpp - a menu in the page navigator under the navigation bar: a value page opened, chosen from and closed.
#include "desktop/gui/menu/gui_menu_table.h"

#include "desktop/gui/menu/gui_menu_value_selector.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_navigation_bar.h"
#include "desktop/gui/navigation/gui_navigation_bar_style.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/menu/gui_menu_fixture.h"

namespace {

using namespace guitest;

// The menu of every kind as the root page of a real navigator.
class MenuInNavigator : public MenuFixture {
 protected:
  // The base fixture builds its stacking navigator first, and this replaces it. The tree held the
  // last reference to it, so nav is set to null after the removal; the base TearDown tests nav for
  // null before it removes it.
  void SetUp() override {
    MenuFixture::SetUp();
    nav->removeFromParent();
    nav = nullptr;
    GUINavigationBarStyle barStyle;
    barStyle.smallFont = barStyle.largeFont = font;
    bar = new GUINavigationBar(barStyle);
    navigator = new GUIPageNavigator(bar);
    navigator->setRect(0, 0, 400, 800);
    root->addChild(navigator);
    // The root holds the navigator from here on. The pointer stays usable only while the navigator
    // is in the tree, which is why TearDown removes it last of all uses.
    navigator->decref();
    menu = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), model, nullptr, "Options:advanced",
                            "options");
    navigator->push(menu, true, false, 0);
    menu->decref();
    frame();
  }
  // The navigator has to leave before the base tear-down, which deletes the font that the bar's
  // style was given.
  void TearDown() override {
    navigator->removeFromParent();
    CTexture::clearCache();
    MenuFixture::TearDown();
  }
  // Frames until every slide has ended.
  void settle() {
    // Each pass advances the time by 0.3 and then by the 0.016 of frame(), about 1.58 seconds over
    // the five. Several frames are drawn instead of one long step because frame() also runs the
    // queued calls, and what these start needs a later frame to finish.
    for (int i = 0; i < 5; i++) {
      now += 0.3;
      frame();
    }
  }
  // A failed ASSERT_NE returns from this helper only; the calling test goes on without the tap.
  void tapMenuRow(GUIMenuTable* t, int row) {
    auto* cell = dynamic_cast<GUIMenuItem*>(t->getCell(row, false));
    ASSERT_NE(cell, nullptr);
    tapControl(&cell->titleLabel);
  }

  GUINavigationBar* bar = nullptr;
  GUIPageNavigator* navigator = nullptr;
  GUIMenuTable* menu = nullptr;
};

TEST_F(MenuInNavigator, AValuePageOpensUnderItsTitleAndClosesWithTheChoice) {
  EXPECT_EQ(menu->navigator, navigator);
  EXPECT_EQ(bar->titleLabel.getText(), "Options") << "the part after the colon is not shown";
  const float top = menu->getCell(0, false)->getScreenRect().y;
  EXPECT_NEAR(top, bar->getHeight(), 1) << "the first row starts below the bar";
  tapMenuRow(menu, kEnum8);
  settle();
  // The page is looked up only after settle(), when the slide is over and the bar shows the new
  // page's title.
  auto* page = dynamic_cast<GUIMenuValueSelector*>(navigator->getCurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(bar->titleLabel.getText(), "Colour");
  EXPECT_EQ(bar->backButton.label.getText(), "Options");
  EXPECT_EQ(heardSounds().front(), 8);
  auto* first = dynamic_cast<GUIMenuItem*>(page->getCell(0, false));
  ASSERT_NE(first, nullptr);
  tapControl(&first->titleLabel);
  settle();
  // The item records each value written to it, so a list of exactly one 0 shows that the first
  // choice was stored, and stored once.
  EXPECT_EQ(item(kEnum8)->values, std::vector<float>{0});
  EXPECT_EQ(navigator->getCurrentPage(), menu);
  EXPECT_EQ(navigator->getFlip()->pages.size(), 1u) << "the page is gone once the slide ended";
  EXPECT_EQ(bar->titleLabel.getText(), "Options");
  // The cell is fetched again after the return, and its label must show the new choice without the
  // test reloading the menu.
  EXPECT_EQ(dynamic_cast<GUIMenuItem*>(menu->getCell(kEnum8, false))->valueLabel.getText(), "red");
}

}  // namespace
