// desktop/gui/controls/gui_button.cpp - the push button's looks, content, text and layout.
#include "desktop/gui/controls/gui_button.h"

#include "desktop/gui/core/gui_pixel_rect.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>
#include <cmath>

namespace {

// Sizes below this count as none, so that no ratio divides by zero.
constexpr float MIN_EXTENT = 1e-6f;

float atLeastTiny(float v) { return std::max(v, MIN_EXTENT); }

void place(GUIControl& c, float x, float y, float w, float h) { c.setRect(guiPixelRect(x, y, w, h)); }

bool roundedBackground(const GUIImage& image) {
  return image.mode == GUIImage::NINE_PART || image.mode == GUIImage::NINE_PART_HOLLOW;
}

}  // namespace

GUIButton::GUIButton() {
  soundKind = CLICK_SOUND;
  noFocusDescend = true;
  // Both stay hidden until setImage or setText has something to show, so an empty button lays out
  // only its background.
  icon.setVisible(false);
  label.setVisible(false);
  label.hAlign = 0;
  label.vAlign = 0;
  addChild(&background);
  addChild(&icon);
  addChild(&label);
  updateAppearance();
}

// The embedded children go before the base would release them.
GUIButton::~GUIButton() { removeAllChildren(); }

bool GUIButton::setPressed(bool p) {
  // The base reports false for an unchanged state, so the record is applied once per real change.
  if (!GUIButtonBase::setPressed(p)) return false;
  updateAppearance();
  return true;
}

// Copies the record's values, so an edit to states shows only after the next call here or the next
// change of pressed.
void GUIButton::updateAppearance() {
  const GUIButtonState& s = states[pressed ? PRESSED : NORMAL];
  background.texture = s.texture;
  background.color2 = s.backgroundColour;
  label.color2 = s.labelColour;
  invalidate();
}

void GUIButton::setText(const std::string& text, bool multiLine) {
  // Kept as a copy because the old text is still needed after label.setText.
  const std::string old = label.getText();
  if (text == old) return;
  label.setText(text, multiLine);
  label.setVisible(!text.empty());
  // Replacing one non-empty single-line text by another keeps the rectangles; a text that appears
  // or vanishes, or a multi-line label, needs a new layout.
  if (old.empty() != text.empty() || label.isMultiLine()) {
    setNeedsLayout();
    label.setNeedsLayout();
  }
}

void GUIButton::setImage(const std::string& name) {
  icon.setImage(name);
  const bool wasVisible = icon.visible;
  // Loaded now: a queued icon would stay hidden, as nothing shows it later.
  icon.setVisible(isTextureReady(icon.texture, true));
  // True after setContent gave another control or null; the icon has left the child list then and
  // must be added again.
  if (content != &icon) {
    if (content) content->removeFromParent();
    content = &icon;
    addChild(&icon);
    setNeedsLayout();
  }
  if (wasVisible != icon.visible) setNeedsLayout();
}

void GUIButton::setContent(GUIControl* control) {
  if (content) content->removeFromParent();
  content = control;
  if (content) addChild(content);
  setNeedsLayout();
}

float GUIButton::lineHeight() const {
  SGFont* f = label.currentFont();
  return f ? static_cast<float>(f->cellHeight) : 0;
}

void GUIButton::layoutChildren() {
  GUIControl::layoutChildren();
  const float lh = lineHeight();
  if (marginUnits > 0) {
    // The corner size and both side margins share one whole number: marginUnits 0.5 with a line
    // height of 21 gives 10.
    const float r = std::trunc(marginUnits * lh);
    background.sliceSize = r;
    label.marginLeft = label.marginRight = r;
  }
  const float W = getWidth(), H = getHeight();
  background.setRect(0, 0, W, H);
  // A hidden content takes no room, and the label gets the whole button. Sizes are raised to a
  // tiny minimum because the placing divides by them.
  if (content && content->visible) {
    const Vec2f cs = content->getPreferredSize();
    layOutContentAndText({atLeastTiny(cs.x), atLeastTiny(cs.y)});
  } else if (label.visible) {
    label.setRect(0, 0, W, H);
  }
}

void GUIButton::layOutContentAndText(const Vec2f& c) {
  const float W = getWidth(), H = getHeight(), lh = lineHeight();
  const float mL = label.marginLeft, mT = label.marginTop, mR = label.marginRight, mB = label.marginBottom;
  const float cw = c.x, ch = c.y;
  if (label.visible && contentAboveText) {
    // t is the height left above one line of text and v the width between the margins, each at
    // least 1.
    float t = std::max(1.0f, H - (mT + mB) - lh), v = std::max(1.0f, W - (mL + mR));
    if (!stretchContent) {
      // Compares aspects without dividing: a 2 by 1 content with v = 100 and t = 80 has 160 > 100,
      // so the width limits it and t becomes 50.
      if (cw * t > v * ch) t = std::trunc(v * ch / cw);
      else v = std::trunc(cw * t / ch);
    }
    place(*content, (W - v) / 2, (H - t - lh) / 2, v, t);
    // Read back after the pixel rounding, so the line of text starts exactly where the content
    // ends.
    const Rectf r = content->getRect();
    place(label, 0, r.y + r.height, W, lh);
  } else if (label.visible) {
    const float g = label.getPreferredWidth();
    float o = H - (mT + mB);
    // The width the content would take at its aspect when it fills the free height o.
    const float t = cw * o / ch;
    float u = W - (mL + mR);
    // When text and content together are too wide, the content gets its proportional share: u =
    // 100, g = 150 and t = 50 give 25.
    if (g + t > u) u = u * t / atLeastTiny(g + t);
    else u = t;
    // Below 1, u counts as 1 here, matching the minimum width of v.
    const float limit = u >= 1 ? ch * u : ch;
    float v;
    // True when the width was cut, so the height must follow: a square content with o = 50 and u =
    // 25 becomes 25 by 25.
    if (cw * o > limit) {
      v = std::max(1.0f, u);
      o = std::trunc(limit / cw);
    } else {
      v = std::trunc(t);
    }
    place(*content, mL, (H - o) / 2, v, o);
    place(label, v + mL, 0, W - mR - (v + mL), H);
  } else {
    // The label is hidden, but its margins still reduce the space, together with the insets.
    float o = std::max(1.0f, H - (mT + mB) - (insets.top + insets.bottom));
    float u = std::max(1.0f, W - (mL + mR) - (insets.left + insets.right));
    if (!stretchContent) {
      if (cw * o > ch * u) o = ch * u / cw;
      else u = cw * o / ch;
    }
    place(*content, (W - u + insets.left) / 2, (H - o + insets.top) / 2, u, o);
  }
}

Vec2f GUIButton::getPreferredSize() {
  const float lh = lineHeight();
  float b = std::trunc(label.marginLeft + label.marginRight), c = 0;
  if (roundedBackground(background)) {
    // Computed afresh with the formula of layoutChildren, as the label's margins take this value
    // only during a layout.
    if (marginUnits > 0) b = c = 2 * std::trunc(marginUnits * lh);
    else c = std::trunc(2 * background.sliceSize);
  }
  float w = 1, h = 1;
  const std::string text = label.getText();
  if (!text.empty()) {
    SGFont* f = label.currentFont();
    w = (f ? static_cast<float>(f->textWidth(text.c_str())) : 0) + 1 + b;
    h = lh + 1;
  }
  // The icon counts only once its texture is ready; any other content counts at once.
  const bool contentCounts = content && (content != &icon || isTextureReady(icon.texture));
  if (contentCounts) {
    const Vec2f cs = content->getPreferredSize();
    // With a text, the content is scaled to the text's height: 32 by 16 beside h = 20 adds 40 to
    // the width. Otherwise the content's own size replaces the 1 by 1 start value.
    if (h > 1) {
      w += cs.x / atLeastTiny(cs.y) * h;
    } else {
      w = cs.x;
      h = cs.y;
    }
    w += insets.left + insets.right;
    h += insets.top + insets.bottom;
  }
  return {std::max(b, c) + w, std::max(c, h)};
}

float GUIButton::getPreferredWidth() { return getPreferredSize().x; }

float GUIButton::getPreferredHeight(float) { return getPreferredSize().y; }
