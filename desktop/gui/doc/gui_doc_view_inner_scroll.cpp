// desktop/gui/doc/gui_doc_view_inner_scroll.cpp - drawing a document's visible lines and pressing its links.
#include "desktop/gui/doc/gui_doc_view_inner_scroll.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/doc/gui_doc_layout.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/glc_target.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float ALPHA_THRESHOLD = 0.1f;
constexpr int32_t LINK_CLICK_SOUND = 3;

// 0 inside the rectangle.
float distanceTo(const Vec2f& p, const Rectf& r) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The highlight is not a child, so its reference has to be released here.
GUIDocViewInnerScroll::~GUIDocViewInnerScroll() {
  if (highlight) highlight->decref();
}

// Hides the highlight but keeps it for the next press. It does not ask for a redraw; the touch
// handlers call invalidate themselves.
void GUIDocViewInnerScroll::clearPress() {
  pressedRun = nullptr;
  pressedLine = nullptr;
  if (highlight) highlight->visible = false;
}

void GUIDocViewInnerScroll::showHighlight(const Rectf& r) {
  if (!highlight) highlight = new GUIControl;
  highlight->color = layout.activeLink;
  highlight->setRect(r);
  highlight->visible = true;
}

void GUIDocViewInnerScroll::draw() {
  if (highlight && highlight->visible) drawChild(highlight);
  GUIInnerScroll::draw();
  const auto& lines = layout.ownLines.lines;
  const Rectf shown = getParentBounds();
  const int top = static_cast<int>(shown.y), bottom = static_cast<int>(shown.y + shown.height);
  size_t i = static_cast<size_t>(layout.ownLines.lowerBound(top));
  if (i >= lines.size()) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_BLEND);
  gl.enable(GL_ALPHA_TEST);
  gl.setAlphaThreshold(ALPHA_THRESHOLD);
  for (; i < lines.size(); i++) {
    const GUIDocLine& line = *lines[i];
    // Lines must be ordered from top to bottom, since the first one that starts below the visible
    // part ends the loop. With bottom at 500, a line at y 530 and font height 20 starts at 510 and
    // stops it.
    if (line.y - line.maxFontHeight > bottom) break;
    for (const GUIDocRun& r : line.runs) {
      // Takes red, green and blue from the ARGB value and ignores its alpha: 0xff336699 is drawn
      // as 0x33, 0x66, 0x99, fully opaque.
      gl.color4ub(GLubyte(r.color >> 16), GLubyte(r.color >> 8), GLubyte(r.color), 255);
      r.font->drawText(r.text, r.length, r.x, line.y, -1, 0, r.decoration == 2);
    }
  }
  gl.disable(GL_ALPHA_TEST);
}

void GUIDocViewInnerScroll::touchBegan(GUITouch* touch) {
  GUIInnerScroll::touchBegan(touch);
  if (touch->event.type == GUIPointerEvent::MouseWheel) return;
  const Vec2f p = convertPoint(touch->position(), nullptr);
  const auto& lines = layout.ownLines.lines;
  const int i = layout.ownLines.lowerBound(static_cast<int>(p.y));
  // Starting from the reach means that a link exactly at that distance or further away is not
  // taken.
  float best = guiCmToPixels(LINK_REACH_CM);
  const GUIDocRun* run = nullptr;
  const GUIDocLine* line = nullptr;
  // The neighbouring lines are searched too, because the reach can extend past the touched line.
  // The index check covers the first line and a touch below the last.
  for (int k = i - 1; k <= i + 1; k++) {
    if (k < 0 || k >= static_cast<int>(lines.size())) continue;
    const GUIDocLine& l = *lines[static_cast<size_t>(k)];
    // Runs are tried from last to first and only a smaller distance replaces the best, so of two
    // equally near runs in a line the later one wins.
    for (auto r = l.runs.rbegin(); r != l.runs.rend(); ++r) {
      if (!r->link) continue;
      const float d = distanceTo(p, r->rect(l.y));
      if (d < best) {
        best = d;
        run = &*r;
        line = &l;
      }
    }
  }
  if (!run) return;
  pressedRun = run;
  pressedLine = line;
  touchStart = p;
  touch->addReceiver(this);
  showHighlight(run->rect(line->y));
  invalidate();
}

void GUIDocViewInnerScroll::touchMoved(GUITouch* touch) {
  // The straight distance from the start counts, not the path: a move of 6 by 8 pixels is exactly
  // 10 and still a press.
  if (distance(convertPoint(touch->position(), nullptr), touchStart) > MOVE_TOLERANCE) releaseTouch(touch);
}

void GUIDocViewInnerScroll::touchEnded(GUITouch* touch) {
  guiPlaySound(LINK_CLICK_SOUND);
  // Copied before clearPress drops the run, and by value because the link's handler may replace
  // the document that holds the string.
  const std::string target = pressedRun && pressedRun->link ? *pressedRun->link : std::string();
  clearPress();
  touch->cancelReceivers(this);
  invalidate();
  if (!target.empty() && onLink) onLink(target);
}

void GUIDocViewInnerScroll::touchCancelled(GUITouch*) {
  clearPress();
  invalidate();
}
