// desktop/store/shopping_ui_grid_popup.cpp - the store screen's popup and its listening while shown.
#include "desktop/store/shopping_ui_grid_popup.h"

#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/store/shopping_ui_grid.h"
#include <algorithm>

namespace ShoppingUI {

namespace {
constexpr Vec2f CENTRE{0.5f, 0.5f};
constexpr float SHOW_DURATION = 0.4f;
constexpr uint32_t BACKGROUND = 0xffffffff;
}  // namespace

GridPopup::GridPopup(Agent& a, const Request& request) : agent(a), agentLife(a.lifetime()) {
  color = BACKGROUND;
  grid = new Grid(agent, request.sections);
  scroll = new GUIScroll(grid);
  grid->decref();
  addChild(scroll);
  scroll->decref();
}

// A popup dropped without closing must not stay among the agent's listeners.
GridPopup::~GridPopup() { stopListening(); }

bool GridPopup::show(Agent& agent, const Request& request, GUIPopupMgrInterface& popups) {
  auto* popup = new GridPopup(agent, request);
  const bool shown = popups.show(popup, nullptr, CENTRE, SHOW_DURATION);
  popup->decref();
  return shown;
}

Vec2f GridPopup::getPreferredSize() {
  const Vec2f size = grid->getPreferredSize();
  return {size.x, std::max(size.y, grid->contentHeight(size.x))};
}

void GridPopup::layoutChildren() {
  GUIControl::layoutChildren();
  scroll->setRect(0, 0, getWidth(), getHeight());
  scroll->setContentSize({getWidth(), std::max(getHeight(), grid->contentHeight(getWidth()))});
}

void GridPopup::popupWillShow(const PopupRecord&) {
  if (agentLife.expired()) return;
  if (!listening) agent.listeners.add(grid);
  listening = true;
  if (!agent.productsKnown()) agent.requestProducts();
}

void GridPopup::popupWillClose(const PopupRecord&) { stopListening(); }
void GridPopup::popupDidClose(const PopupRecord&) { stopListening(); }

void GridPopup::stopListening() {
  if (listening && !agentLife.expired()) agent.listeners.remove(grid);
  listening = false;
}

}  // namespace ShoppingUI
