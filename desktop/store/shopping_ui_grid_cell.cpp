// desktop/store/shopping_ui_grid_cell.cpp - a product cell's look and its purchase on tap.
#include "desktop/store/shopping_ui_grid_cell.h"

#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/store/shopping_ui_agent.h"
#include <algorithm>

namespace ShoppingUI {

namespace {
constexpr float BORDER = 0.25f;  // texture fraction of the background's border
}

GridCell::GridCell(Agent& a, const std::string& productId) : agent(a), agentLife(a.lifetime()), id(productId) {
  for (GUIButtonState& s : states) {
    s.texture.load("whitesquareshadow");
    s.backgroundColour = 0xffffffff;
  }
  states[PRESSED].backgroundColour = 0xffcccccc;
  background.mode = GUIImage::NINE_PART;
  background.sliceFraction = BORDER;
  icon.setImage("shopid_" + id);
  label.hAlign = price.hAlign = 0;
  price.vAlign = 0;
  addChild(&price);
  callback = GUIMethodCallback<GridCell>::make(this, &GridCell::tapped);
  refresh();
}

GridCell::~GridCell() { removeChild(&price); }

void GridCell::refresh() {
  const Shopping::Product* p = agentLife.expired() ? nullptr : agent.shop().findProduct(id);
  label.setText(p ? p->title : id, true);
  price.setText(p ? p->priceText : std::string());
  updateAppearance();
  setNeedsLayout();
}

void GridCell::layoutChildren() {
  const int u = int(guiDefaultTextSize);
  const float margin = float(u / 2);
  background.sliceSize = margin;
  background.setRect(0, 0, getWidth(), getHeight());
  const float inner = std::max(0.0f, getWidth() - 2 * margin);
  const float side = std::max(0.0f, std::min(float(5 * u - 2 * (u / 2)), inner));
  icon.setRect(margin + (inner - side) / 2, margin, side, side);
  const float titleHeight = std::min(label.getPreferredHeight(inner), std::max(0.0f, getHeight() - 2 * margin - side));
  const float titleTop = getHeight() - margin - titleHeight;
  label.setRect(margin, titleTop, inner, titleHeight);
  const float priceTop = margin + side;
  price.setRect(margin, priceTop, inner, std::max(0.0f, titleTop - priceTop));
}

void GridCell::tapped(const GUICallbackArg&, intptr_t) {
  if (!agentLife.expired()) agent.purchaseProduct("?", id);
}

}  // namespace ShoppingUI
