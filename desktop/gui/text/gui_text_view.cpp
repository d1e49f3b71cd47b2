// desktop/gui/text/gui_text_view.cpp - wrapping, measuring and the row labels of a text view.
#include "desktop/gui/text/gui_text_view.h"

#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <string>

GUITextView::GUITextView() { setCellHandler(this); }

GUITextView::~GUITextView() {
  layout.clear();
  // The handler part goes before the table's, which still cancels touches.
  handler = nullptr;
}

SGFont* GUITextView::currentFont() const { return font ? font : defaultGuiFont; }

void GUITextView::setText(const char* text) {
  layout.setText(text, currentFont(), static_cast<int>(getWidth()));
  reload();
  scrollTo(false, nullptr, Vec2f{0, 0}, 0);
  barsShownUntil = guiTime() + 3 * guiFadeTime;
}

void GUITextView::layoutChildren() {
  SGFont* f = currentFont();
  const int available = static_cast<int>(getWidth() - 2 * margin);
  const int lh = f ? f->cellHeight : 0;
  if ((available != layout.width || lh != laidOutLineHeight) && layout.text) {
    laidOutLineHeight = lh;
    layout.layout(f, available);
    reload();
  }
  GUITable::layoutChildren();
}

float GUITextView::getPreferredHeight(float w) {
  if (!layout.text) return 0;
  const int wrapAt = w < 1 ? std::max(1, static_cast<int>(getWidth() - 2 * margin)) : static_cast<int>(w);
  GUITextLayout copy;
  copy.setText(layout.text, currentFont(), wrapAt);
  return static_cast<float>(copy.lines.size()) * static_cast<float>(defaultRowHeight);
}

float GUITextView::getPreferredWidth() {
  if (!layout.text) return 2 * margin + 1;
  SGFont* f = currentFont();
  GUITextLayout copy;
  copy.setText(layout.text, f, GUILabel::UNLIMITED_WIDTH);
  if (copy.lines.empty()) return 2 * margin + 1;
  return 2 * margin + static_cast<float>(copy.widestLine(f) + 1);
}

bool GUITextView::canFocus() { return focusable && guiKeyboardNavigation(getNavigationMode()); }

int GUITextView::count() { return static_cast<int>(layout.lines.size()); }

GUIControl* GUITextView::cell(GUIControl* reusable, int index, GUICellBased*) {
  // Every cell handed back is one of the labels made here.
  GUILabel* label = static_cast<GUILabel*>(reusable);
  if (!label) {
    label = new GUILabel;
    label->font = font;
    label->color2 = color2;
    label->marginLeft = label->marginTop = label->marginRight = label->marginBottom = margin;
    label->hAlign = -1;
    label->vAlign = 0;
  }
  std::string line;
  if (index >= 0 && index < count()) {
    const GUITextLayout::Line& l = layout.lines[static_cast<size_t>(index)];
    line.assign(l.start, static_cast<size_t>(l.length));
  }
  label->setText(line, false);
  return label;
}
