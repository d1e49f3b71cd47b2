// desktop/gui/text/gui_label.cpp - wrapping, measuring and drawing a label's text.
#include "desktop/gui/text/gui_label.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t ALPHA_MASK = 0xff000000u;

// Preferred-size queries wrap into these instead of allocating a layout each time.
GUITextLayout& widthScratch() {
  // The layout stays alive between calls and is shared by all labels, so the lines it holds last
  // just until the next label asks for its width.
  static GUITextLayout layout;
  return layout;
}
GUITextLayout& heightScratch() {
  static GUITextLayout layout;
  return layout;
}

}  // namespace

GUILabel::~GUILabel() { delete layout; }

SGFont* GUILabel::currentFont() const { return font ? font : defaultGuiFont; }

// The lower bound of 1 keeps the wrap width positive while the label is narrower than its margins
// or has no size yet. A label 100 wide with margins of 2 wraps at 96.
int GUILabel::wrapWidth() const {
  if (shrinkToFit) return UNLIMITED_WIDTH;
  return std::max(1, static_cast<int>(innerWidth()));
}

// The layout pointer doubles as the mode flag that the other methods test, so exactly one of the
// two stores holds the text afterwards. Wrapping uses the present width; layoutChildren corrects
// it if the label is resized later.
void GUILabel::setText(const std::string& t, bool multiLine) {
  if (multiLine) {
    if (!layout) layout = new GUITextLayout;
    layout->setText(t.c_str(), currentFont(), wrapWidth());
    text.clear();
  } else {
    delete layout;
    layout = nullptr;
    text = t;
  }
  invalidate();
}

std::string GUILabel::getText() const {
  if (!layout) return text;
  // The null test matters because a std::string must not be built from a null pointer.
  return layout->text ? std::string(layout->text) : std::string();
}

void GUILabel::layoutChildren() {
  GUIControl::layoutChildren();
  if (!layout) return;
  SGFont* f = currentFont();
  const int w = wrapWidth();
  const int lh = f ? f->cellHeight : 0;
  if (w != layout->width || lh != layout->lineHeight) layout->layout(f, w);
}

// Multi-line text is measured as if it broke at line feeds only, in a scratch layout, so the lines
// used for drawing stay as they are. With a widest line of 80 and margins of 2 the result is 85;
// drawText takes the margins and the extra 1 off again to get back to 80.
float GUILabel::getPreferredWidth() {
  const float margins = marginLeft + marginRight;
  SGFont* f = currentFont();
  if (!layout) return (f ? static_cast<float>(f->textWidth(text.c_str())) : 0) + margins;
  if (!layout->text) return margins + 2;
  GUITextLayout& scratch = widthScratch();
  scratch.setText(layout->text, f, UNLIMITED_WIDTH);
  if (scratch.lines.empty()) return margins + 2;
  return margins + static_cast<float>(std::max(1, scratch.widestLine(f)) + 1);
}

float GUILabel::getPreferredHeight(float w) {
  SGFont* f = currentFont();
  const float lh = f ? static_cast<float>(f->cellHeight) : 0;
  const float margins = marginTop + marginBottom;
  if (!layout) return lh + margins;
  // Without a positive width to wrap for, the current lines are counted. Three lines of 16 with
  // margins of 2 give 52.
  size_t n = layout->lines.size();
  if (w > 0) {
    GUITextLayout& scratch = heightScratch();
    scratch.setText(layout->text, f, std::max(1, static_cast<int>(w - marginLeft - marginRight)));
    n = scratch.lines.size();
  }
  return static_cast<float>(n) * lh + margins;
}

void GUILabel::draw() {
  SGFont* f = currentFont();
  if (!f) {
    dirty = false;
    return;
  }
  const int n = layout ? static_cast<int>(layout->lines.size()) : 1;
  const int lh = f->cellHeight;
  // Centring takes half of the line height in whole pixels: two lines of 16 in a label 40 high
  // with equal margins start at 20 - 16 = 4. Text taller than the label gives a negative top, and
  // the clip cuts off what sticks out.
  float top;
  if (vAlign == 0)
    top = (getHeight() + marginTop - marginBottom) / 2 - static_cast<float>(n * (lh / 2));
  else if (vAlign > 0)
    top = getHeight() - marginBottom - static_cast<float>(n * lh);
  else
    top = marginTop;

  GUIControl::draw();
  if ((color2 & ALPHA_MASK) == 0) return;
  // The text never leaves the label, however many lines it wraps to.
  const Rectf cut = clipIntersect(localToScreenRect({0, 0, getWidth(), getHeight()}));
  // Leaving before the push keeps clipPush and clipPop paired.
  if (cut.width <= 0 || cut.height <= 0) return;
  clipPush(cut);
  drawText(f, n, top);
  clipPop();
}

void GUILabel::drawText(SGFont* f, int n, float top) {
  const int lh = f->cellHeight;
  // hAlign + 1 picks 0, half or all of the inner width: in a label 100 wide with margins of 2 the
  // anchor is at 2, 50 or 98.
  const float anchorX = innerWidth() * 0.5f * static_cast<float>(hAlign + 1) + marginLeft;
  const int x = static_cast<int>(anchorX);
  GLCTarget& gl = GLCTarget::instance();
  gl.color4ub(GLubyte(color2 >> 16), GLubyte(color2 >> 8), GLubyte(color2), GLubyte(color2 >> 24));
  gl.enable(GL_BLEND);

  if (!layout) {
    int limit = 0;
    if (shrinkToFit) {
      // A width below 1 would truncate to 0, the limit passed for text that is not to be shrunk,
      // so nothing is drawn instead.
      if (innerWidth() < 1) return;
      limit = static_cast<int>(innerWidth());
    }
    f->drawText(text.c_str(), static_cast<int>(text.size()), x, static_cast<int>(top) + f->baseline, hAlign, limit);
    return;
  }

  bool scaled = false;
  if (shrinkToFit && n > 0 && lh > 0) {
    const float all = static_cast<float>(lh * n);
    // At least 1: the preferred width holds at least one pixel of text.
    const float widest = std::max(1.0f, std::trunc(getPreferredWidth() - 1 - marginLeft - marginRight));
    // The tighter direction decides: 60 pixels of lines in 30 give 0.5, a widest line of 100 in 80
    // gives 0.8, so the text is scaled by 0.5. Text that already fits is not enlarged.
    const float s = std::min(std::max(innerHeight(), 1.0f) / all, std::max(innerWidth(), 1.0f) / widest);
    if (s < 1) {
      // The point that stays put while scaling is the top, middle or bottom of the text block, by
      // vAlign. With top 10 and 60 pixels of lines it is 10, 40 or 70, so the shrunken text keeps
      // its alignment.
      const float py = all * static_cast<float>(vAlign + 1) / 2 + top;
      gl.pushMatrix();
      gl.translatef(anchorX, py, 0);
      gl.scalef(s, s, 1);
      gl.translatef(-anchorX, -py, 0);
      scaled = true;
    }
  }
  int y = static_cast<int>(top) + f->baseline;
  for (const GUITextLayout::Line& line : layout->lines) {
    f->drawText(line.start, static_cast<int>(line.length), x, y, hAlign);
    y += lh;
  }
  if (scaled) gl.popMatrix();
}
