// desktop/store/shopping_ui_grid_cell.h - ShoppingUI::GridCell, one product of the store screen: its picture, title and price; a tap buys it.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/store/shopping.h"
#include <memory>
#include <string>

namespace ShoppingUI {

class Agent;

class GridCell : public GUIButton {
 public:
  // The cell keeps the product's id, not the product, and reads the
  // product through the agent's store, so a replaced product is never read.
  GridCell(Agent& agent, const std::string& productId);
  ~GridCell() override;

  // Reads the title and price text again.
  void refresh();
  const std::string& productId() const { return id; }

  // Inside a margin of half the size unit u: the picture a square of side
  // 5u - 2 (u / 2) centred at the top, the title wrapped at the bottom, the
  // price between them.
  void layoutChildren() override;

  GUILabel price;  // fourth child

 private:
  void tapped(const GUICallbackArg& arg, intptr_t data);

  Agent& agent;
  std::weak_ptr<const void> agentLife;
  std::string id;
};

}  // namespace ShoppingUI
