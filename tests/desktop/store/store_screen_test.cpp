// tests/desktop/store/store_screen_test.cpp - the store screen: its grid's size and cells, buying by tap, listening while shown.
#include "desktop/store/shopping_ui_grid_popup.h"

#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/store/shopping_ui_grid.h"
#include "desktop/store/shopping_ui_grid_cell.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/store/store_test_support.h"
#include "tests/test_support.h"
#include <memory>

namespace {

using ShoppingUI::Agent;
using ShoppingUI::Grid;
using ShoppingUI::GridPopup;
using ShoppingUI::Request;
using ShoppingUI::Section;
using storetest::product;

// Tests the store screen from its grid up to the popup, without a real store or popup manager.
// QuietStore records purchases and answers only when told to, and HeldPopups keeps each popup it
// is asked to show alive for inspection. The fixture links store and agent, so a reported price or
// purchase travels from the store through the agent to a screen that listens. Clicks travel the
// other way, and guiRunCalls has to run before their purchases can be seen. Sizes are multiples of
// U, which the fixture sets as the global text size.
constexpr float U = 20;  // GUI size unit in these tests

// A store that answers only when the test says.
class QuietStore : public Shopping {
 public:
  void requestProducts() override { requests++; }
  void purchase(Product& p) override { purchases.push_back(p.id); }
  // Makes a single product available; that is enough for the agent to take prices as known and
  // show what it has queued.
  void report(const char* id, int price, const char* text) {
    Product* p = findProduct(id);
    p->available = true;
    p->price = price;
    p->priceText = text;
    resolverListener().productsUpdated();
  }
  // Reports a success only; the new price text, if a test wants one, has to be set before this
  // call.
  void finish(const char* id) {
    Product* p = findProduct(id);
    p->purchased = true;
    resolverListener().purchaseFinished(*p);
  }
  int requests = 0;
  std::vector<std::string> purchases;
};

// Keeps what it is asked to show, with a reference.
class HeldPopups : public GUIPopupMgrInterface {
 public:
  ~HeldPopups() override {
    // Balances the reference taken in show(), so each popup goes when the test's HeldPopups does.
    for (GUIControl* c : shown) c->decref();
  }
  bool show(GUIControl* control, GUIControl* anchor, Vec2f p, float duration) override {
    // Without a reference of its own the popup could be gone as soon as the code that showed it
    // releases it.
    control->incref();
    shown.push_back(control);
    anchors.push_back(anchor);
    point = p;
    baseDuration = duration;
    return true;
  }
  bool close(float) override { return false; }
  GUIControl* getControl() override { return nullptr; }
  std::vector<GUIControl*> shown;
  std::vector<GUIControl*> anchors;
  Vec2f point;
  float baseDuration = 0;
};

class StoreScreen : public storetest::StoreClock {
 protected:
  void SetUp() override {
    StoreClock::SetUp();
    previousUnit = guiDefaultTextSize;
    guiDefaultTextSize = U;
    for (const char* id : {"tip1", "tip2", "tip3", "tip4", "tip5", "tip6", "tip7"})
      store.addProduct(product(id, (std::string("Tip ") + id).c_str()));
    agent = std::make_unique<Agent>(store);
    store.setListener(agent.get());
  }
  void TearDown() override {
    // The agent refers to the store, so it goes first. One test has already reset it by then, and
    // a second reset does nothing.
    agent.reset();
    guiDefaultTextSize = previousUnit;
    StoreClock::TearDown();
  }
  // A section of the first n products.
  Section section(int n) {
    Section s{"<b>Tips</b>", {}};
    // Meant for n up to 7, the number of products added in SetUp: beyond that productAt gives
    // null.
    for (int i = 0; i < n; i++) s.products.push_back(store.productAt(i));
    return s;
  }
  Request request(std::vector<Section> sections) {
    Request r;
    r.kind = Request::SHOW_STORE;
    r.title = "Tip Jar";
    r.sections = std::move(sections);
    return r;
  }
  QuietStore store;
  std::unique_ptr<Agent> agent;
  float previousUnit = 0;
};

TEST_F(StoreScreen, TheGridsPreferredSizeFollowsItsSections) {
  struct Case {
    std::vector<int> products;  // per section
    float width, height;        // in size units
  } cases[] = {
      {{}, 10, 0},         {{1}, 10, 12},        {{3}, 15, 12},
      {{5}, 25, 12},       {{7}, 25, 12},        {{2, 4, 1, 3}, 20, 36},
  };
  for (const Case& c : cases) {
    std::vector<Section> sections;
    for (int n : c.products) sections.push_back(section(n));
    Grid* grid = new Grid(*agent, sections);
    // Asked of a grid that has no rectangle yet: the preferred size depends on its sections alone.
    const Vec2f size = grid->getPreferredSize();
    EXPECT_FLOAT_EQ(size.x, c.width * U) << c.products.size() << " sections";
    EXPECT_FLOAT_EQ(size.y, c.height * U) << c.products.size() << " sections";
    grid->decref();
  }
}

TEST_F(StoreScreen, CellsFillLinesAsWideAsTheGridUnderTheirHeader) {
  Section withUnknown = section(3);
  withUnknown.products.insert(withUnknown.products.begin() + 1, nullptr);  // a product the store does not know
  Grid* grid = new Grid(*agent, {withUnknown});
  grid->setRect(0, 0, 12 * U, 400);
  grid->layoutChildren();
  ASSERT_EQ(grid->getRows().size(), 1u);
  const Grid::Row& row = grid->getRows()[0];
  ASSERT_EQ(row.cells.size(), 3u) << "the unknown product gets no cell";
  const float top = row.header->getRect().height;
  EXPECT_GT(top, 0) << "the header is as high as its text";
  const Rectf first = row.cells[0]->getRect(), second = row.cells[1]->getRect(), third = row.cells[2]->getRect();
  EXPECT_EQ(first.width, 5 * U);
  EXPECT_EQ(first.height, 8 * U);
  EXPECT_EQ(first.y, top);
  EXPECT_EQ(second.y, top) << "two cells fit a line 12 units wide";
  EXPECT_EQ(second.x, first.x + 5 * U);
  EXPECT_EQ(third.y, top + 8 * U) << "the third starts the next line";
  EXPECT_EQ(row.cells[0]->productId(), "tip1");
  // The null entry stood between tip1 and tip2, so the second cell shows that it was skipped
  // without leaving a gap.
  EXPECT_EQ(row.cells[1]->productId(), "tip2");
  // The picture is a square of 5u - 2 (u / 2) at the top inside a margin of u / 2.
  row.cells[0]->layoutChildren();
  const Rectf picture = row.cells[0]->icon.getRect();
  // 5 * 20 - 2 * 10 = 80, with a size unit of 20.
  EXPECT_EQ(picture.width, 5 * U - 2 * 10);
  EXPECT_EQ(picture.height, picture.width);
  EXPECT_EQ(picture.y, 10);
  EXPECT_EQ(picture.x, 10);
  grid->decref();
}

TEST_F(StoreScreen, TappingACellBuysItsProductAgainAndAgain) {
  Grid* grid = new Grid(*agent, {section(2)});
  ShoppingUI::GridCell* cell = grid->getRows()[0].cells[1];
  // Neither purchase is ever reported back, so the second click must go through while the first is
  // still open.
  cell->click(nullptr);
  cell->click(nullptr);
  guiRunCalls();
  EXPECT_EQ(store.purchases, (std::vector<std::string>{"tip2", "tip2"}));
  grid->decref();
}

TEST_F(StoreScreen, AShownScreenAsksForPricesAndShowsThemWhileItListens) {
  HeldPopups popups;
  // Without this function the agent would have nothing to open the queued screen with.
  agent->showScreen = [this, &popups](const Request& r) { GridPopup::show(*agent, r, popups); };
  agent->showStore("Tip Jar", {section(2)}, nullptr);
  EXPECT_TRUE(popups.shown.empty()) << "queued until prices are known";
  EXPECT_EQ(store.requests, 1);
  store.report("tip1", 1500, "$1.50");
  ASSERT_EQ(popups.shown.size(), 1u);
  EXPECT_EQ(popups.anchors[0], nullptr);
  // Half the width and half the height, with no anchor control: the middle of the screen.
  EXPECT_FLOAT_EQ(popups.point.x, 0.5f);
  EXPECT_FLOAT_EQ(popups.point.y, 0.5f);
  EXPECT_FLOAT_EQ(popups.baseDuration, 0.4f);
  auto* popup = dynamic_cast<GridPopup*>(popups.shown[0]);
  ASSERT_NE(popup, nullptr);
  // The same cell object is read until the end, so a refresh has to change its texts and not
  // replace the cell.
  ShoppingUI::GridCell* cell = popup->getGrid()->getRows()[0].cells[0];
  EXPECT_EQ(cell->price.getText(), "$1.50");
  EXPECT_EQ(cell->label.getText(), "Tip tip1");

  PopupRecord record;
  // Listening begins when the popup is about to show, not when it is built.
  popup->popupWillShow(record);
  EXPECT_TRUE(popup->isListening());
  EXPECT_EQ(store.requests, 1) << "prices are known: no new request";
  // Changing the product alone does not touch the cell; the purchase event that follows makes it
  // read the new text.
  store.findProduct("tip1")->priceText = "$2.00";
  store.finish("tip1");
  EXPECT_EQ(cell->price.getText(), "$2.00") << "the bought product's cell is refreshed";
  popup->popupWillClose(record);
  popup->popupDidClose(record);
  EXPECT_FALSE(popup->isListening());
  // The same change and event as before, now after closing: the old text must stay.
  store.findProduct("tip1")->priceText = "$3.00";
  store.finish("tip1");
  EXPECT_EQ(cell->price.getText(), "$2.00") << "a closed screen hears nothing";
}

TEST_F(StoreScreen, AScreenShownBeforePricesStartsARequestOnce) {
  HeldPopups popups;
  // Goes past the agent's queue, so no request has been made yet and the popup has to ask when it
  // is about to show.
  GridPopup::show(*agent, request({section(1)}), popups);
  auto* popup = dynamic_cast<GridPopup*>(popups.shown.at(0));
  PopupRecord record;
  popup->popupWillShow(record);
  // A second call finds the first request still unanswered and must not send another.
  popup->popupWillShow(record);
  EXPECT_EQ(store.requests, 1);
}

TEST_F(StoreScreen, OnlyATestStoresScreenSaysNoMoneyIsPaid) {
  struct Simulated : Shopping {
    bool isTestStore() const override { return true; }
  };
  Simulated simulated;
  simulated.addProduct(product("tip1"));
  Agent simulatedAgent(simulated);
  struct Case {
    Agent* agent;
    bool note;
  } cases[] = {{agent.get(), false}, {&simulatedAgent, true}};
  for (const Case& c : cases) {
    Grid* grid = new Grid(*c.agent, {Section{"<b>Tips</b>", {c.agent->shop().productAt(0)}}});
    // The header's markup is complete once the grid is constructed, so no layout is needed before
    // searching it.
    EXPECT_EQ(grid->getRows()[0].header->markup.find("test store") != std::string::npos, c.note);
    grid->decref();
  }
}

// Sections taller than the popup scroll: a drag over a cell moves them and buys nothing, a tap buys.
TEST_F(StoreScreen, AScreenLowerThanItsSectionsScrollsAndADragBuysNothing) {
  HeldPopups popups;
  GridPopup::show(*agent, request({section(2), section(2), section(2)}), popups);
  auto* popup = dynamic_cast<GridPopup*>(popups.shown.at(0));
  auto* root = new GUIRoot(12 * U, 10 * U);
  root->addChild(popup);
  // The popup is 200 high, while three lines of cells alone need 3 * 8 * 20 = 480, so the content
  // has to scroll.
  popup->setRect(0, 0, 12 * U, 10 * U);
  // Layout goes from the outside in: the scroll gets its size from the popup, and the grid from
  // the scroll. Cell positions can be read only after all three.
  popup->layoutIfNeeded();
  GUIScroll* scroll = popup->getScroll();
  scroll->layoutIfNeeded();
  popup->getGrid()->layoutIfNeeded();
  EXPECT_GT(scroll->getContentSize().y, 3 * 8 * U) << "every section's line of cells";
  const Rectf cell = popup->getGrid()->getRows()[0].cells[0]->getScreenRect();
  const float x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
  // Takes the GUIRoot method as a parameter, so that begin, moves and end share the same pointer
  // and x and differ only in y.
  auto send = [&](void (GUIRoot::*entry)(int, const GUIPointerEvent*), float py) {
    const GUIPointerEvent e = guitest::pointer(1, x, py);
    (root->*entry)(1, &e);
  };
  send(&GUIRoot::pointerBegin, y);
  // Ten moves of 6 upwards, 0.02 s apart, bring the pointer 60 away from where it went down.
  for (int i = 1; i <= 10; i++) {
    advance(0.02);
    send(&GUIRoot::pointerMoved, y - 6.0f * float(i));
  }
  send(&GUIRoot::pointerEnded, y - 60);
  guiRunCalls();
  // The bound is half the distance dragged, which leaves room for a part of the movement not
  // passed on to the content.
  EXPECT_LT(scroll->getContentPosition().y, -30) << "the sections moved up with the drag";
  EXPECT_TRUE(store.purchases.empty()) << "a drag is no tap";

  advance(3);  // the scroll comes to rest
  // Measured only after the scroll has come to rest; a cell still gliding could move away from
  // under the tap.
  const Rectf moved = popup->getGrid()->getRows()[0].cells[1]->getScreenRect();
  EXPECT_LT(moved.y, cell.y) << "the cells moved with the sections";
  // The middle of what the screen still shows of the cell.
  const float top = std::max(moved.y, 0.0f), bottom = std::min(moved.y + moved.height, 10 * U);
  const GUIPointerEvent tap = guitest::pointer(2, moved.x + moved.width / 2, (top + bottom) / 2);
  root->pointerBegin(1, &tap);
  root->pointerEnded(1, &tap);
  guiRunCalls();
  EXPECT_EQ(store.purchases, std::vector<std::string>{"tip2"}) << "a tap buys";
  // Drops the test's reference to the root only; the popup has another in HeldPopups, which ends
  // with the test.
  root->decref();
}

// At shutdown the agent goes before the popups that still hold store screens.
TEST_F(StoreScreen, AScreenOutlivingTheAgentTouchesNothingOfIt) {
  HeldPopups popups;
  GridPopup::show(*agent, request({section(2)}), popups);
  auto* popup = dynamic_cast<GridPopup*>(popups.shown.at(0));
  PopupRecord record;
  popup->popupWillShow(record);
  // Destroyed while the popup is still listening, so the click and the closing below have to
  // notice that the agent is gone.
  agent.reset();
  popup->getGrid()->getRows()[0].cells[0]->click(nullptr);
  guiRunCalls();
  // Closing normally ends the listening; here there is no agent left to leave.
  popup->popupWillClose(record);
  EXPECT_TRUE(store.purchases.empty());
}

}  // namespace
