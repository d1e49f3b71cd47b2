// desktop/store/shopping_ui_grid.h - ShoppingUI::Grid, the store screen's sections of products, and ShoppingUI::GridSection, a section's header.
//
// Each section is one row: its header (markup in a document view, as high
// as its laid-out text) across the grid, then its products as cells of
// 5 × 8 size units, as many to a line as the width takes.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/store/shopping_listener.h"
#include "desktop/store/shopping_ui_agent.h"
#include <vector>

namespace ShoppingUI {

class GridCell;

class GridSection : public GUIDocView {
 public:
  // As high as its text, so drags go to the store screen's scroll.
  explicit GridSection(const std::string& text) : markup(text) {
    touchScrolling = false;
    setText(markup);
  }
  const std::string markup;
};

class Grid : public GUIControl, public ShoppingListener {
 public:
  static constexpr int CELL_UNITS = 5, ROW_UNITS = 8, SECTION_UNITS = 12;
  // Below each header when the store is a test store.
  static constexpr const char* TEST_STORE_NOTE = "<center>(test store: no money is paid)</center>";

  Grid(Agent& agent, const std::vector<Section>& sections);
  ~Grid() override;
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // 5u × c wide (c the most products of a section, clamped to 2..5; 10u
  // without sections), 12u × min(sections, 3) high.
  Vec2f getPreferredSize() override;
  void layoutChildren() override;
  // The height the sections take at width.
  float contentHeight(float width);

  void productsUpdated() override;
  void purchaseFinished(Shopping::Product&) override {}
  // The bought product's cell shows it again.
  void productOwned(Shopping::Product& product) override;

  struct Row {
    GridSection* header;
    std::vector<GridCell*> cells;
  };
  const std::vector<Row>& getRows() const { return rows; }

 private:
  float placeRows(float width, bool place);

  std::vector<Row> rows;  // children, held by the control tree
};

}  // namespace ShoppingUI
