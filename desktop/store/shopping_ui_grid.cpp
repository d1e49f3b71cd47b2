// desktop/store/shopping_ui_grid.cpp - the store screen's rows of section headers and product cells.
#include "desktop/store/shopping_ui_grid.h"

#include "desktop/gui/core/gui_settings.h"
#include "desktop/store/shopping_ui_grid_cell.h"
#include <algorithm>
#include <cmath>

namespace ShoppingUI {

namespace {
float unit() { return std::max(1.0f, std::floor(guiDefaultTextSize)); }
}  // namespace

Grid::Grid(Agent& agent, const std::vector<Section>& sections) {
  // Nothing bought from a simulated store is paid for; its screen says so.
  const std::string note = agent.shop().isTestStore() ? TEST_STORE_NOTE : "";
  for (const Section& s : sections) {
    Row row{new GridSection(s.header + note), {}};
    addChild(row.header);
    row.header->decref();
    for (const Shopping::Product* p : s.products) {
      if (!p) continue;
      auto* cell = new GridCell(agent, p->id);
      addChild(cell);
      cell->decref();
      row.cells.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
}

Grid::~Grid() = default;

Vec2f Grid::getPreferredSize() {
  const float u = unit();
  size_t most = 0;
  for (const Row& r : rows) most = std::max(most, r.cells.size());
  const float columns = rows.empty() ? 2.0f : float(std::clamp<size_t>(most, 2, 5));
  return {CELL_UNITS * u * columns, SECTION_UNITS * u * float(std::min<size_t>(rows.size(), 3))};
}

float Grid::placeRows(float width, bool place) {
  const float u = unit(), cellWidth = CELL_UNITS * u, rowHeight = ROW_UNITS * u;
  const int columns = std::max(1, int(width / cellWidth));
  float y = 0;
  for (const Row& r : rows) {
    const float h = r.header->getPreferredHeight(width);
    if (place) r.header->setRect(0, y, width, h);
    y += h;
    const float left = (width - float(std::min<size_t>(r.cells.size(), size_t(columns))) * cellWidth) / 2;
    for (size_t i = 0; i < r.cells.size(); i++) {
      const size_t line = i / size_t(columns), column = i % size_t(columns);
      if (place)
        r.cells[i]->setRect(std::max(0.0f, left) + float(column) * cellWidth, y + float(line) * rowHeight, cellWidth,
                            rowHeight);
    }
    y += float((r.cells.size() + size_t(columns) - 1) / size_t(columns)) * rowHeight;
  }
  return y;
}

float Grid::contentHeight(float width) { return placeRows(width, false); }

void Grid::layoutChildren() {
  GUIControl::layoutChildren();
  placeRows(getWidth(), true);
}

void Grid::productsUpdated() {
  for (const Row& r : rows)
    for (GridCell* c : r.cells) c->refresh();
}

void Grid::productOwned(Shopping::Product& product) {
  for (const Row& r : rows)
    for (GridCell* c : r.cells)
      if (c->productId() == product.id) c->refresh();
}

}  // namespace ShoppingUI
