// desktop/gui/controls/gui_border.cpp - placing the content inside the border.
#include "desktop/gui/controls/gui_border.h"

#include <algorithm>

// Fits the first child, at its preferred aspect, into the space left by a margin on all four
// sides; other children keep their rectangles.
GUIBorder::GUIBorder(GUIControl* content) {
  if (content) addChild(content);
}

void GUIBorder::layoutChildren() {
  if (getChildren().empty()) return;
  GUIControl* child = getChildren().front();
  const float w = getWidth(), h = getHeight();
  // Only the fractional part is cut to whole units: 200 by 100 with borderFraction 0.25 and
  // borderWidth 10 gives m = 35.
  const float m = static_cast<float>(static_cast<int>(std::min(w, h) * borderFraction)) + borderWidth;
  const float iw = w - 2 * m, ih = h - 2 * m;
  if (iw < 1 || ih < 1) return;
  const Vec2f preferred = child->getPreferredSize();
  const float pw = preferred.x, ph = preferred.y;
  if (pw <= 0 || ph <= 0) {
    child->setRect(m, m, iw, ih);
  } else if (iw * ph > pw * ih) {
    const float cw = pw * ih / ph;
    child->setRect(m + (iw - cw) / 2, m, cw, ih);
  } else {
    const float ch = iw * ph / pw;
    child->setRect(m, m + (ih - ch) / 2, iw, ch);
  }
}
