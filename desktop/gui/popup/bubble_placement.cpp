// desktop/gui/popup/bubble_placement.cpp - choosing a bubble's side and laying the bubble out there.
#include "desktop/gui/popup/bubble_placement.h"

#include "desktop/base/transform2d.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_pixel_rect.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <cmath>

namespace {

// Fits a bubble to its content and to the side of a target where it gets the largest area.
// placeBubble measures the content and hands its size plus a margin all round to
// guiChooseBubbleSide, which compares the rectangles that candidate makes for the four sides. The
// result stays in the container's coordinates; only its origin is converted for the bubble's
// parent, while content, background, mask and beak are set relative to the bubble's own corner.
constexpr float BEAK_OFFSET = 2.8f;   // margins behind the attachment point
constexpr float BEAK_TURN = 0.3f;     // from the attachment direction towards the bubble centre
constexpr float CLOSE_BUTTON_CM = 0.7f;

// max first, so hi wins when lo > hi.
float clampTo(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

enum Side { ABOVE, BELOW, LEFT, RIGHT };

// One candidate side; false when its space or its cross extent is negative.
bool candidate(Side side, const Rectf& t, const Rectf& a, const Vec2f& wanted, float m, Rectf& out) {
  const float tr = t.x + t.width, tb = t.y + t.height;
  const float tcx = t.x + t.width / 2, tcy = t.y + t.height / 2;
  const bool vertical = side == ABOVE || side == BELOW;
  float space = 0;
  switch (side) {
    case ABOVE: space = t.y - a.y - m; break;
    case BELOW: space = a.y + a.height - tb - m; break;
    case LEFT: space = t.x - a.x - m; break;
    case RIGHT: space = a.x + a.width - tr - m; break;
  }
  const float cross = vertical ? a.width - 2 * m : a.height - 2 * m;
  if (space < 0 || cross < 0) return false;
  float w, h, x, y;
  if (vertical) {
    h = std::min(space, wanted.y);
    w = std::min(cross, wanted.x);
    x = clampTo(tcx - w / 2, a.x + m, a.x + a.width - m - w);
    // The bubble ends flush with the target: the centred position would overlap it, so the clamp
    // stops at t.y - h above or at tb below. The margin m is kept free at the area's far edge.
    y = side == ABOVE ? clampTo(tcy - h / 2, a.y + m, t.y - h) : clampTo(tcy - h / 2, tb, a.y + a.height - m - h);
  } else {
    w = std::min(space, wanted.x);
    h = std::min(cross, wanted.y);
    x = side == LEFT ? clampTo(tcx - w / 2, a.x + m, t.x - w) : clampTo(tcx - w / 2, tr, a.x + a.width - m - w);
    y = clampTo(tcy - h / 2, a.y + m, a.y + a.height - m - h);
  }
  out = {std::max(x, 1.0f), std::max(y, 1.0f), w, h};
  return true;
}

}  // namespace

float guiBubbleMargin() { return defaultGuiFont ? float(defaultGuiFont->cellHeight / 2) : 0.0f; }

// With m 10, an area of 400 × 300 at the origin, a target of 40 × 20 at (180, 100) and 200 × 120
// wanted, above gets 200 × 90, below 200 × 120, left and right 170 × 120 each. Below wins with
// 24000; its rect starts at (100, 120) and attach is (200, 130).
BubbleSide guiChooseBubbleSide(const Rectf& target, const Rectf& area, const Vec2f& wanted, float m) {
  BubbleSide best;
  float bestArea = 0;
  for (Side side : {ABOVE, BELOW, LEFT, RIGHT}) {
    Rectf r;
    if (!candidate(side, target, area, wanted, m, r)) continue;
    const float a = r.width * r.height;
    if (a > bestArea) {
      bestArea = a;
      best.placed = true;
      best.rect = r;
    }
  }
  if (best.placed) {
    const Rectf& r = best.rect;
    const float tcx = target.x + target.width / 2, tcy = target.y + target.height / 2;
    // In a rect narrower than two margins the upper bound wins: at width 15 and m 10 the point
    // lies 5 from the left edge.
    best.attach = {clampTo(tcx, r.x + m, r.x + r.width - m), clampTo(tcy, r.y + m, r.y + r.height - m)};
  }
  return best;
}

void placeBubble(PopupBubble* bubble, const Rectf& target, GUIControl* container, const Rectf* area) {
  const float m = guiBubbleMargin();
  bubble->setMargin(m);
  bubble->beakOffset = BEAK_OFFSET * m;

  const float cw = container->getWidth(), ch = container->getHeight();
  GUIControl* content = bubble->content;
  float w = 0, h = 0;
  if (content) {
    // A negative room (a container narrower than four margins) measures as none.
    w = std::max(0.0f, std::trunc(std::min(cw - 4 * m, content->getPreferredWidth())));
    h = std::trunc(content->getPreferredHeight(w));
    // A wide content becomes half the container wide when twice its height there still fits.
    const float half = std::trunc(0.5f * cw - 2 * m);
    // h * w / half estimates the height after rewrapping to half, and the factor 2 leaves a
    // reserve. With cw 800, m 10 and content of 700 × 50, half is 380 and the estimate doubled is
    // about 184, so ch must exceed about 224.
    if (half > 0 && w > half && ch - 4 * m > 2 * h * w / half) {
      w = half;
      h = std::trunc(content->getPreferredHeight(half));
    }
  }
  const Rectf whole{0, 0, cw, ch};
  const BubbleSide side = guiChooseBubbleSide(target, area ? *area : whole, {w + 2 * m, h + 2 * m}, m);
  if (!side.placed) return;

  const Rectf& r = side.rect;
  GUIControl* parent = bubble->getParent();
  const Vec2f origin = parent ? parent->convertPoint({r.x, r.y}, container) : Vec2f{r.x, r.y};
  bubble->setRect(guiPixelRect(origin.x, origin.y, r.width, r.height));
  if (content) content->setRect(m, m, r.width - 2 * m, r.height - 2 * m);
  bubble->background.setRect(0, 0, r.width, r.height);
  bubble->mask.setRect(0, 0, r.width, r.height);

  const float tcx = target.x + target.width / 2, tcy = target.y + target.height / 2;
  const Vec2f p = side.attach;
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  Transform2D beak;
  beak.translate(p.x - r.x, p.y - r.y);
  // The angle starts as the direction from the target's centre to the attachment point and turns
  // 0.3 of the way towards the bubble's centre, so a bubble pushed sideways by the area's edge
  // gets a slanted beak.
  beak.rotate(interpolateAngle(std::atan2(p.y - tcy, p.x - tcx), std::atan2(cy - tcy, cx - tcx), BEAK_TURN));
  beak.translate(-bubble->beakOffset, -m);
  bubble->beak.setGeometry(beak);

  if (guiNavigationMode(bubble->getNavigationMode()).bubbleFlag) {
    bubble->closeButton.setVisible(false);
  } else {
    const float s = std::trunc(guiCmToPixels(CLOSE_BUTTON_CM));
    bubble->closeButton.setRect(0.5f * m, 0.5f * m, s, s);
    bubble->closeButton.setVisible(true);
  }
}
