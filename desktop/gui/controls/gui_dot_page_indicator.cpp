// desktop/gui/controls/gui_dot_page_indicator.cpp - making, highlighting and placing the dots of a page indicator.
#include "desktop/gui/controls/gui_dot_page_indicator.h"

#include "desktop/gui/controls/gui_image.h"
#include <algorithm>

namespace {
constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr int kAlphaShift = 24;

// Replaces the top byte and keeps the colour: 0xFF336699 with alpha 0x66 gives 0x66336699.
uint32_t withAlpha(uint32_t argb, uint32_t alpha) { return (argb & kRgbMask) | alpha << kAlphaShift; }
}  // namespace

GUIControl* GUIDotPageIndicator::DefaultDots::cell(GUIControl*, int, GUICellBased*) {
  // The new dot's first reference belongs to the caller; setPageCount drops it after addChild.
  auto* dot = new GUIImage("dot");
  dot->color2 = withAlpha(indicator.color2, kOffAlpha);
  return dot;
}

void GUIDotPageIndicator::DefaultDots::highlight(int, GUIControl* cell, bool on) {
  cell->color2 = withAlpha(cell->color2, on ? kOnAlpha : kOffAlpha);
  cell->invalidate();
}

GUIDotPageIndicator::GUIDotPageIndicator(GUICellHandler* dots) : dots(dots ? dots : &defaultDots) {}

void GUIDotPageIndicator::highlightDot(int index, bool on) {
  // The range test also covers -1, the state without a current dot.
  if (index >= 0 && index < int(children.size())) dots->highlight(index, children[size_t(index)], on);
}

void GUIDotPageIndicator::setPageCount(int n) {
  n = std::max(0, n);
  if (n == pageCount) return;
  const int page = current;
  // Takes the highlight off while the old dot still exists. The page is set again below, limited
  // to the new count: page 4 of 5 becomes page 2 when 3 remain.
  setCurrentPage(-1);
  while (int(children.size()) > n) removeChild(children.back());
  for (int i = int(children.size()); i < n; i++) {
    GUIControl* dot = dots->cell(nullptr, i, nullptr);
    if (!dot) continue;
    addChild(dot);
    dot->decref();  // our child list holds it
  }
  // Must come before setCurrentPage, which limits the index by pageCount.
  pageCount = n;
  setCurrentPage(page);
  setNeedsLayout();
}

void GUIDotPageIndicator::setCurrentPage(int i) {
  // Without pages the upper limit is -1 too, so no dot becomes current.
  i = std::max(-1, std::min(i, pageCount - 1));
  if (i == current) return;
  highlightDot(current, false);
  current = i;
  highlightDot(current, true);
}

void GUIDotPageIndicator::layoutChildren() {
  const int n = int(children.size());
  if (n > 0) {
    // Gaps are as wide as dots: 5 dots need 9 units, so a 90 by 20 indicator allows a dot size of
    // 10.
    const float d = float(2 * n - 1);  // dots and the gaps between them
    const float fit = std::min(getHeight(), getWidth() / d);
    const float s = dotSize > 0 && dotSize < fit ? dotSize : fit;
    const float x0 = (getWidth() - d * s) / 2, y = (getHeight() - s) / 2;
    for (int i = 0; i < n; i++) children[size_t(i)]->setRect(x0 + 2 * s * float(i), y, s, s);
  }
  GUIControl::layoutChildren();
}
