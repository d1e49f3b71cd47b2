// desktop/gui/doc/gui_doc_line_list.cpp - the sorted lines of a laid-out document and the controls among them.
#include "desktop/gui/doc/gui_doc_line_list.h"

#include "desktop/gui/core/gui_control.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>

// Stores laid-out text by baseline and holds the controls placed among it. Lookups and insertions
// go through lowerBound, which relies on lines being sorted by y; lineAt preserves that order.
// merge moves another list's content in, while clear and the destructor give up the control
// references. Without a font a run measures 0 by 0.
int GUIDocRun::width() const { return font ? font->textWidth(text, length) : 0; }

Rectf GUIDocRun::rect(int lineY) const {
  const float top = static_cast<float>(lineY - (font ? font->baseline : 0));
  return {static_cast<float>(x), top, static_cast<float>(width()), static_cast<float>(font ? font->cellHeight : 0)};
}

GUIDocLineList::~GUIDocLineList() { clear(); }

int GUIDocLineList::lowerBound(int y) const {
  auto it = std::lower_bound(lines.begin(), lines.end(), y,
                             [](const std::unique_ptr<GUIDocLine>& l, int v) { return l->y < v; });
  return static_cast<int>(it - lines.begin());
}

GUIDocLine& GUIDocLineList::lineAt(int y) {
  // Lines are mostly added at the end.
  if (!lines.empty() && lines.back()->y == y) return *lines.back();
  const int i = lowerBound(y);
  if (i < static_cast<int>(lines.size()) && lines[static_cast<size_t>(i)]->y == y) return *lines[static_cast<size_t>(i)];
  auto line = std::make_unique<GUIDocLine>();
  line->y = y;
  // Inserting at the lower bound keeps the order. Only the owning pointers move, so references to
  // other lines stay valid.
  return **lines.insert(lines.begin() + i, std::move(line));
}

void GUIDocLineList::shift(int dy) {
  for (auto& l : lines) l->y += dy;
  for (GUIControl* c : controls) {
    const Vec2f p = c->getPosition();
    c->setPosition(p.x, p.y + static_cast<float>(dy));
  }
}

void GUIDocLineList::merge(GUIDocLineList& other, int dx, int dy) {
  for (auto& l : other.lines) {
    // A line landing on an occupied baseline joins it: y 30 moved by 20 adds its runs to an
    // existing line at 50.
    GUIDocLine& into = lineAt(l->y + dy);
    into.maxFontHeight = std::max(into.maxFontHeight, l->maxFontHeight);
    for (GUIDocRun& r : l->runs) {
      r.x += dx;
      into.runs.push_back(std::move(r));
    }
  }
  other.lines.clear();
  for (GUIControl* c : other.controls) {
    const Vec2f p = c->getPosition();
    c->setPosition(p.x + static_cast<float>(dx), p.y + static_cast<float>(dy));
    controls.push_back(c);  // the reference moves along
  }
  // The references now belong to this list; leaving the pointers in other would release them
  // twice.
  other.controls.clear();
}

void GUIDocLineList::addControl(GUIControl* control) {
  control->incref();
  controls.push_back(control);
}

void GUIDocLineList::clear() {
  lines.clear();
  std::vector<GUIControl*> old;
  // The list is emptied before any decref, so code run by a release does not find controls already
  // given up.
  old.swap(controls);
  for (GUIControl* c : old) c->decref();
}
