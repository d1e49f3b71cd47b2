// desktop/gui/table/gui_listview.cpp - the list's rows: building, styling and reporting the activated one.
#include "desktop/gui/table/gui_listview.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include <cmath>

GUIListview::Cell::Cell() {
  label.color2 = 0xffffffff;
  addChild(&icon);
  addChild(&label);
}

// The embedded children go before the base would release them.
GUIListview::Cell::~Cell() { removeAllChildren(); }

void GUIListview::Cell::layoutChildren() {
  const float w = getWidth(), h = getHeight();
  if (icon.visible) icon.setRect(0, 0, h, h);
  label.setRect(h, 0, w - h, h);
}

GUIListview::GUIListview() {
  const float margin = std::trunc(0.5f * guiLineHeight(nullptr));
  normalStyle.marginLeft = normalStyle.marginTop = normalStyle.marginRight = normalStyle.marginBottom = margin;
  normalStyle.color = 0;
  normalStyle.color2 = 0xff000000;
  selectedStyle.color = 0xff000000;
  selectedStyle.color2 = 0xffffffff;
  setCellHandler(this);
}

GUIListview::~GUIListview() {
  // The handler part goes before the table's, which still cancels touches.
  handler = nullptr;
}

int GUIListview::count() { return static_cast<int>(items.size()); }

void GUIListview::applyStyle(Cell& c, const GUILabel& style) {
  c.label.color2 = style.color2;
  c.color = style.color;
}

GUIControl* GUIListview::cell(GUIControl* reusable, int index, GUICellBased*) {
  // Every cell handed back is one made here.
  Cell* c = reusable ? static_cast<Cell*>(reusable) : new Cell;
  if (index < 0 || index >= count()) return c;
  const ListItem& item = items[static_cast<size_t>(index)];
  c->label.marginLeft = normalStyle.marginLeft;
  c->label.marginTop = normalStyle.marginTop;
  c->label.marginRight = normalStyle.marginRight;
  c->label.marginBottom = normalStyle.marginBottom;
  c->label.font = normalStyle.font;
  c->label.setText(item.text, true);
  if (!item.imageName.empty()) {
    c->icon.setImage(item.imageName);
    c->icon.setVisible(true);
  } else {
    c->icon.texture.release();
    c->icon.setVisible(false);
  }
  c->setNeedsLayout();
  applyStyle(*c, index == highlightedRow ? selectedStyle : normalStyle);
  return c;
}

void GUIListview::highlight(int, GUIControl* cell, bool on) {
  if (!cell) return;
  applyStyle(*static_cast<Cell*>(cell), on ? selectedStyle : normalStyle);
  cell->invalidate();
}

void GUIListview::selected(int index, GUIControl*, bool) {
  GUICallbackArg arg;
  arg.id = index;
  guiCallLater(callback, arg, 0);
}
