// desktop/gui/controls/gui_scroll.cpp - the scroll area: dragging, flicks, the spring physics, paging, wheel, keys, bars and shadows.
//
// Sections: content and position; paging; touches; physics and drawing;
// keys and focus.
#include "desktop/gui/controls/gui_scroll.h"

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_inner_scroll.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kWheelFraction = 0.1f;      // of the scroll's size per wheel step
constexpr float kFlickMinSpeed = 10;        // cm/s
// The limit falls as the touch lasts: 126.025 - 451.566 * 0.1 leaves about 80.9 cm/s after 0.1 s,
// and after about 0.257 s it drops below kFlickMinSpeed, so no later release counts as a flick.
constexpr float kFlickSpeedLimit = 126.025f;  // cm/s for a touch of no duration ...
constexpr float kFlickSpeedPerSecond = 451.566f;  // ... less this per second held
constexpr float kMaxFlickSpeed = 10000;     // cm/s
constexpr float kAnimationTime = 0.5f;
constexpr float kKeyStepTime = 0.1f;
constexpr int kKeyStepLines = 4;
constexpr float kBarMargin = 4, kBarThickness = 8, kBarMinLength = 16;
constexpr float kBarEndFraction = 0.25f, kBarEndSize = 4;
constexpr uint32_t kWhite = 0x00ffffffu;
constexpr int kShadowUnits = 3;

uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float bitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

float length(const Vec2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// ARGB into the byte order of a GL_UNSIGNED_BYTE colour array (R, G, B, A in memory).
uint32_t vertexColour(uint32_t argb, uint32_t alpha) {
  // The alpha byte of argb is ignored; the alpha argument takes its place, so one colour can serve
  // both ends of a fade.
  const uint8_t bytes[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(alpha)};
  uint32_t out;
  std::memcpy(&out, bytes, sizeof out);
  return out;
}

}  // namespace

Vec2f guiScrollEventPosition(const GUICallbackArg& arg) {
  const auto v = uint64_t(arg.value1);
  return {bitsFloat(uint32_t(v)), bitsFloat(uint32_t(v >> 32))};
}

// --- content and position ---

GUIScroll::GUIScroll(GUIControl* c) : GUIFocusCoordinator(this) {
  clipsChildren = true;
  lastStepTime = guiTime();
  // updateBars starts the fade-in one guiFadeTime before this moment, so the bars stay invisible
  // for two fade times after creation.
  barsShownUntil = lastStepTime + 3 * guiFadeTime;
  if (c) {
    setContent(c);
  } else {
    auto* inner = new GUIInnerScroll;
    setContent(inner);
    // The tree keeps the control alive from here on; this drops the creator's own reference.
    // makeBar and makeShadow do the same.
    inner->decref();
  }
}

GUIScroll::~GUIScroll() { scrollCallback = GUICallbackRef(); }

void GUIScroll::setContent(GUIControl* control) {
  if (control == content) return;
  if (content) removeChild(content);
  content = control;
  if (control) addChild(control);
}

void GUIScroll::setContentBackground(GUIControl* control) {
  auto* inner = dynamic_cast<GUIInnerScroll*>(content);
  if (!inner) {
    logPrintf("GUIScroll", "setContentBackground", LOG_WARN, "the content is not an inner scroll");
    return;
  }
  inner->setBackground(control);
}

Vec2f GUIScroll::getContentPosition() const { return content ? content->getPosition() : Vec2f{0, 0}; }

Vec2f GUIScroll::getContentSize() const { return content ? content->size : Vec2f{0, 0}; }

void GUIScroll::setContentSize(const Vec2f& s) {
  if (!content) return;
  content->setSize(s.x, s.y);
  Vec2f p = getContentPosition();
  clampPosition(p);
  placeContent(p, false);
}

// With a scroll 300 high, content 1000 high and no inset, low is -700. Content shorter than the
// scroll gives low 0, so with maxPosition 0 it has a single allowed position.
GUIScrollSpring::Axis GUIScroll::axisBounds(bool alongX) const {
  const Vec2f cs = getContentSize();
  if (alongX) return {horizontal, std::min(0.0f, size.x + endInset.x - cs.x), maxPosition.x};
  return {vertical, std::min(0.0f, size.y + endInset.y - cs.y), maxPosition.y};
}

// An axis that does not scroll is forced to 0 and reported with its own flag. In a vertical scroll
// with maxPosition 0, {5, 20} becomes {0, 0} and the answer is kClampedHighY | kForcedX, 34.
int GUIScroll::clampPosition(Vec2f& p) const {
  int flags = 0;
  if (vertical) {
    const GUIScrollSpring::Axis b = axisBounds(false);
    const int side = b.side(p.y);
    if (side < 0) {
      p.y = b.low;
      flags |= kClampedLowY;
    } else if (side > 0) {
      p.y = b.high;
      flags |= kClampedHighY;
    }
  } else if (p.y != 0) {
    p.y = 0;
    flags |= kForcedY;
  }
  if (horizontal) {
    const GUIScrollSpring::Axis b = axisBounds(true);
    const int side = b.side(p.x);
    if (side < 0) {
      p.x = b.low;
      flags |= kClampedLowX;
    } else if (side > 0) {
      p.x = b.high;
      flags |= kClampedHighX;
    }
  } else if (p.x != 0) {
    p.x = 0;
    flags |= kForcedX;
  }
  return flags;
}

void GUIScroll::placeContent(const Vec2f& p, bool wholePixels) {
  // The exact value is kept apart from the rounded one, because a slow coast may move less than a
  // pixel per frame; read back from the truncated content position, such steps would be lost.
  position = p;
  if (!content) return;
  if (wholePixels) content->setPosition(std::trunc(p.x), std::trunc(p.y));
  else content->setPosition(p.x, p.y);
  invalidate();
}

// Full at once, even while the fade-in after creation is still ahead.
void GUIScroll::keepBarsVisible() { barsShownUntil = guiTime(); }

void GUIScroll::sendScrollEvent(int64_t code) {
  if (!scrollCallback) return;
  const Vec2f p = getContentPosition();
  GUICallbackArg arg(this, int64_t(uint64_t(floatBits(p.x)) | uint64_t(floatBits(p.y)) << 32), code);
  guiCallOrSchedule(scrollCallback, arg, immediateCallbacks);
}

void GUIScroll::scrollTo(bool animated, GUIEasing easing, const Vec2f& target, float duration) {
  Vec2f p = target;
  clampPosition(p);
  if (animated) {
    // This has to precede the animation fields: touchCancelled can start an animation of its own
    // back to dragStartPosition, and the assignments below then replace it.
    cancelTouches(false);
    animEasing = easing;
    animTarget = p;
    animFrom = position;
    animDuration = duration;
    animStartTime = guiTime();
    invalidate();
  } else {
    placeContent(p, false);
    // Taking the larger time leaves a fade-in that is still ahead untouched, unlike
    // keepBarsVisible, which moves the time to now.
    barsShownUntil = std::max(barsShownUntil, guiTime());
    // Without this a running animation would pull the content back onto its path in the next
    // physicsStep.
    animStartTime = 0;
  }
  // physicsStep ignores the velocity during an animation but uses it again afterwards, so a
  // leftover value would set the content moving once the target is reached.
  velocity = {0, 0};
}

void GUIScroll::scrollToRect(const Rectf& rect, bool animated, bool approach) {
  const Vec2f current = getContentPosition();
  const bool alongX = horizontal;
  const float p = alongX ? current.x : current.y;
  const float s = alongX ? size.x : size.y;
  const float r0 = alongX ? rect.x : rect.y;
  const float r1 = r0 + (alongX ? rect.width : rect.height);
  float target;
  // The end edge is tested first. With s 300, p 0 and a rectangle from 500 to 540, the target is
  // 300 - 540 = -240. A rectangle already in view needs no move and returns below.
  if (r1 + p > s) target = s - r1;
  else if (r0 + p < 0) target = -r0;
  else return;
  if (approach) {
    float jump = p;
    // The jump leaves one pixel of the rectangle in view: for the rectangle at 500 it is 300 - 500
    // - 1 = -201, and the animation covers just the 39 pixels on to -240.
    if (r0 + p >= s) jump = s - r0 - 1;
    else if (r1 + p <= 0) jump = 1 - r1;
    if (jump != p) placeContent(alongX ? Vec2f{jump, current.y} : Vec2f{current.x, jump}, false);
  }
  scrollTo(animated, guiEaseSmooth, alongX ? Vec2f{target, current.y} : Vec2f{current.x, target}, kAnimationTime);
}

void GUIScroll::scrollToControl(GUIControl* control) {
  // The content itself is not its own ancestor, so focusing it moves nothing; neither does a
  // control outside the content.
  if (!control || !content || !control->hasAncestor(content)) return;
  scrollToRect(content->convertRect({0, 0, control->getWidth(), control->getHeight()}, control), true, true);
}

// --- paging ---

bool GUIScroll::isPaged() { return pageSize.x > 0 || pageSize.y > 0; }

GUIScroll::Page GUIScroll::pageOf(const Vec2f& p) {
  Page page;
  // Rounds to the nearest page: with pages of 200, -290 gives int(1.95) = 1 and -310 gives
  // int(2.05) = 2.
  if (pageSize.x > 0) page.x = int(-p.x / pageSize.x + 0.5f);
  if (pageSize.y > 0) page.y = int(-p.y / pageSize.y + 0.5f);
  return page;
}

Vec2f GUIScroll::positionOfPage(const Vec2f& p, const Page& page) {
  // Page 2 of 200 pixels lies at -400. The bounds are not applied here; scrollTo clamps the
  // result, so a last page that is not full settles at the end of the content.
  return {pageSize.x > 0 ? float(page.x) * -pageSize.x : p.x, pageSize.y > 0 ? float(page.y) * -pageSize.y : p.y};
}

void GUIScroll::snapToPage() {
  if (!isPaged()) return;
  scrollTo(true, guiEaseOut, positionOfPage(position, pageOf(getContentPosition())), kAnimationTime);
}

// --- touches ---

void GUIScroll::touchBegan(GUITouch* touch) {
  // A drag belongs to one touch; further touches and wheel steps are ignored until it ends.
  if (dragging) return;
  const bool wheel = touch->event.type == GUIPointerEvent::MouseWheel;
  const float now = guiTime();
  if (touchScrolling && !wheel) {
    touch->addReceiver(this);
    // Stops a running animation, so the finger catches the content where it is at this moment.
    animStartTime = 0;
    dragStartPosition = getContentPosition();
    dragging = true;
    touchStart = convertPoint(touch->position(), nullptr);
    // The content point under the finger. followTouch keeps this point beneath the finger, while
    // touchStart stays fixed to the scroll and measures how far the finger has gone.
    grabPoint = content ? content->convertPoint(touch->position(), nullptr) : touchStart;
    position = dragStartPosition;
    sendScrollEvent(kScrollEventDragBegan);
  }
  flicked = false;
  // Saved before followTouch overwrites velocity; touchEnded needs it to speed up a repeated
  // flick. When nothing was coasting, velocity may be left over from earlier and counts as 0.
  previousVelocity = coasting ? velocity : Vec2f{0, 0};
  tapCandidate = true;
  touchBeginTime = now;
  tracker.reset();
  GUIControl::touchBegan(touch);
  if (!touchScrolling) return;
  if (!wheel) {
    // The children saw the touch in the call above and one may have taken it, so it is followed
    // only while this scroll still holds it.
    if (dragging && holdsTouch(touch)) touchMoved(touch);
    invalidate();
  } else if (!touch->consumed) {
    // The children come first: if an inner scroll used the wheel step, consumed is set and this
    // one stays still.
    wheelStep(touch);
  }
}

void GUIScroll::wheelStep(GUITouch* touch) {
  const Vec2f before = getContentPosition();
  Vec2f p = before;
  // Button 3 moves towards the start, another button towards the end. A scroll 400 high moves 40
  // pixels per step, and the vertical axis wins when both scroll.
  const float sign = touch->event.button == 3 ? 1.0f : -1.0f;
  if (vertical) p.y += sign * kWheelFraction * size.y;
  else if (horizontal) p.x += sign * kWheelFraction * size.x;
  clampPosition(p);
  // At a bound nothing moves and the step stays unconsumed, which leaves it to a scroll further
  // out.
  if (p.x == before.x && p.y == before.y) return;
  scrollTo(false, nullptr, p, 0);
  sendScrollEvent(kScrollEventWheel);
  touch->consumed = true;
}

void GUIScroll::followTouch(GUITouch* touch) {
  const Vec2f local = convertPoint(touch->position(), nullptr);
  // With the content grabbed at y 500 and the finger at 120 in the scroll, the content belongs at
  // -380. An axis that does not scroll stays at 0.
  Vec2f raw{horizontal ? local.x - grabPoint.x : 0, vertical ? local.y - grabPoint.y : 0};
  Vec2f clamped = raw;
  clampPosition(clamped);
  // Past a bound the content follows at half the finger's speed.
  const Vec2f p{(raw.x + clamped.x) / 2, (raw.y + clamped.y) / 2};
  placeContent(p, false);
  keepBarsVisible();
  const float now = guiTime();
  // The samples are content positions, not finger positions, so the speed measured past a bound is
  // halved as well.
  tracker.addSample(now, p);
  velocity = tracker.velocity();
  lastStepTime = now;
}

void GUIScroll::touchMoved(GUITouch* touch) {
  followTouch(touch);
  if (tapCandidate) {
    const Vec2f local = convertPoint(touch->position(), nullptr);
    const float dx = local.x - touchStart.x, dy = local.y - touchStart.y;
    if (std::sqrt(dx * dx + dy * dy) > guiDragThreshold) {
      tapCandidate = false;
      bool giveUp = false;
      // A one-axis scroll keeps the touch only if the move along its axis is at least twice the
      // move across it: dx 10 with dy 15 is given up, with dy 25 it is kept. A scroll of both axes
      // keeps it either way.
      if (vertical && !horizontal) giveUp = std::fabs(dy) < 2 * std::fabs(dx);
      else if (horizontal && !vertical) giveUp = 2 * std::fabs(dy) > std::fabs(dx);
      if (giveUp) {
        // An outer scroll of the other axis takes the touch over.
        releaseTouch(touch);
        return;
      }
      // The touch is now a drag, so the other receivers lose it and the release cannot also count
      // as a press for them.
      touch->cancelReceivers(this);
    }
  }
  invalidate();
  sendScrollEvent(kScrollEventDragMoved);
}

void GUIScroll::touchEnded(GUITouch* touch) {
  followTouch(touch);
  const float now = guiTime();
  const float speed = guiPixelsToCmPhysical(length(velocity));
  const bool flick = speed > kFlickMinSpeed && speed < kFlickSpeedLimit - kFlickSpeedPerSecond * (now - touchBeginTime);
  flicked = flick;
  dragging = false;
  if (flick && flickAssist) {
    if (isPaged()) {
      // Counting from the page where the drag began limits a flick to one page, however far the
      // finger went. With pages of 200, a drag begun at -200 and flicked with velocity -900 goes
      // to page 2, at -400.
      Page page = pageOf(dragStartPosition);
      if (pageSize.x > 0) page.x += velocity.x > 0 ? -1 : 1;
      if (pageSize.y > 0) page.y += velocity.y > 0 ? -1 : 1;
      scrollTo(true, guiEaseOut, positionOfPage(position, page), kAnimationTime);
      sendScrollEvent(kScrollEventTouchEnded);
      return;
    }
    // Flicking again in the direction of a running motion speeds it up.
    const float cap = guiCmToPixelsPhysical(kMaxFlickSpeed);
    auto boost = [cap](float v, float previous) {
      // After a coast at 800, a flick of 1000 the same way becomes 1600, while one of 2000 stays
      // as it is. A flick the other way has a negative product and keeps its own speed.
      if (v * previous > 0 && std::fabs(2 * previous) > std::fabs(v)) v = 2 * previous;
      return std::clamp(v, -cap, cap);
    };
    velocity = {boost(velocity.x, previousVelocity.x), boost(velocity.y, previousVelocity.y)};
  }
  // Set for a slow release too: physicsStep then notices the coast ending, and that is what
  // settles a paged scroll on a page.
  coasting = true;
  lastStepTime = now;
  invalidate();
  sendScrollEvent(kScrollEventTouchEnded);
}

void GUIScroll::touchCancelled(GUITouch*) {
  dragging = false;
  if (isPaged()) {
    // A coast at speed 0 ends at the next step inside the bounds, which snaps to the nearest page;
    // past a bound the spring brings the content back first.
    velocity = {0, 0};
    coasting = true;
    lastStepTime = guiTime();
    invalidate();
  } else {
    scrollTo(true, guiEaseSmooth, dragStartPosition, kAnimationTime);
  }
  sendScrollEvent(kScrollEventTouchEnded);
}

// --- physics and drawing ---

void GUIScroll::physicsStep(float dt, float now) {
  // Remembered because the snap belongs to the moment a coast ends. This runs on each draw without
  // a drag, and testing coasting alone would miss that moment.
  const bool wasCoasting = coasting;
  coasting = false;
  if (animStartTime != 0) {
    float t = animDuration > 0 ? (now - animStartTime) / animDuration : 1;
    const bool done = t > 1;
    if (done) t = 1;
    const float e = animEasing ? animEasing(t) : t;
    placeContent({animFrom.x * (1 - e) + animTarget.x * e, animFrom.y * (1 - e) + animTarget.y * e}, false);
    keepBarsVisible();
    if (done) animStartTime = 0;
    return;
  }
  GUIScrollSpring spring;
  spring.x = axisBounds(true);
  spring.y = axisBounds(false);
  // A paged scroll gives up coasting at 10 cm/s instead of 1, so the page animation takes over
  // while the content still moves visibly.
  spring.stopSpeed = guiCmToPixelsPhysical(isPaged() ? 10 : 1);
  Vec2f p = position;
  coasting = spring.step(dt, p, velocity);
  if (!coasting) {
    if (wasCoasting) snapToPage();
    return;
  }
  placeContent(p, true);
  keepBarsVisible();
}

void GUIScroll::draw() {
  const float now = guiTime();
  // An idle scroll draws no frames, so the first step after a pause could be very long; it counts
  // as one second at most.
  const float dt = std::clamp(now - lastStepTime, 0.01f, 1.0f);
  lastStepTime = now;
  updateShadows();
  updateBars(now);
  const Rectf clip = clipIntersect(getScreenRect());
  if (clip.width > 0 && clip.height > 0) {
    clipPush(clip);
    GUIControl::draw();
    clipPop();
  } else {
    // GUIControl::draw is skipped when nothing is visible, so the flag is cleared by hand.
    dirty = false;
  }
  // The finger places the content during a drag; a physics step would pull it back towards the
  // bounds.
  if (dragging) return;
  physicsStep(dt, now);
  if (coasting || animStartTime != 0) invalidate();
}

GUIImage* GUIScroll::makeBar(bool verticalBar) {
  auto* bar = new GUIImage;
  // brightBars is read when the bar is created, so changing it later leaves an existing bar as it
  // is.
  const char* name = verticalBar ? (brightBars ? "vertscroll-bright" : "vertscroll")
                                 : (brightBars ? "horizscroll-bright" : "horizscroll");
  bar->setImage(name);
  bar->mode = verticalBar ? GUIImage::THREE_PART_VERTICAL : GUIImage::THREE_PART_HORIZONTAL;
  bar->sliceFraction = kBarEndFraction;
  bar->sliceSize = kBarEndSize;
  bar->focusable = false;
  addChild(bar);
  bar->decref();
  return bar;
}

void GUIScroll::updateBars(float now) {
  const float T = barsShownUntil, g = guiFadeTime, h = guiHoldTime;
  const bool shown = now < T + g + h;
  float c = 0;
  // With a fade of 0.5, a hold of 1 and T at 10, c is 127.5 at 9.75, above 255 through the hold,
  // and 127.5 again at 11.25. Half of c becomes the alpha, so a bar is at most half opaque.
  if (shown && g > 0) c = now < T ? (now - T + g) * 255 / g : (T + h + g - now) / g * 255;
  uint32_t colour = 0;
  if (shown && c > 0) colour = c > 255 ? 0x7f000000u | kWhite : uint32_t(int(c / 2)) << 24 | kWhite;
  const Vec2f cs = getContentSize();
  const bool wantVert = shown && vertical && showVertBar && cs.y > 1 && cs.y > size.y;
  const bool wantHoriz = shown && horizontal && showHorizBar && cs.x > 1 && cs.x > size.x;
  if (wantVert && !vertBar) vertBar = makeBar(true);
  if (wantHoriz && !horizBar) horizBar = makeBar(false);
  if (vertBar) placeBar(vertBar, wantVert, true, colour);
  if (horizBar) placeBar(horizBar, wantHoriz, false, colour);
  // Fading needs the next frames.
  if (shown) invalidate();
}

void GUIScroll::placeBar(GUIImage* bar, bool wanted, bool verticalBar, uint32_t colour) {
  bar->setVisible(wanted);
  bar->color2 = colour;
  if (!wanted) return;  // the content may be empty: nothing to divide by
  const float span = verticalBar ? size.y : size.x, across = verticalBar ? size.x : size.y;
  const float contentLength = verticalBar ? getContentSize().y : getContentSize().x;
  const float p = verticalBar ? getContentPosition().y : getContentPosition().x;
  const float v = span / contentLength;  // the visible fraction, below 1
  // Clamping keeps the bar on its track while the content is past a bound. For a span of 208 and
  // content of 832 at -416, v is 0.25 and w 0.5: the bar starts at 104 and is 50 long.
  const float w = std::clamp(-p / contentLength, 0.0f, 1 - v);
  const bool atStart = verticalBar ? vertBarAtLeft : horizBarAtTop;
  const float side = atStart ? kBarMargin : across - kBarMargin - kBarThickness;
  const float along = kBarMargin + (span - 2 * kBarMargin) * w;
  const float extent = std::max(kBarMinLength, v * (span - 2 * kBarMargin));
  if (verticalBar) bar->setRect(side, along, kBarThickness, extent);
  else bar->setRect(along, side, extent, kBarThickness);
}

GUIPolygon* GUIScroll::makeShadow() {
  auto* shadow = new GUIPolygon;
  shadow->primitive = GL_TRIANGLE_FAN;
  shadow->focusable = false;
  if (shadowTexture) {
    shadow->overlay = shadowTexture->overlay;
    shadow->overlayOffset = shadowTexture->overlayOffset;
    shadow->overlayScale = shadowTexture->overlayScale;
  }
  if (content) insertChildBefore(shadow, content);
  else addChild(shadow);
  shadow->decref();
  return shadow;
}

void GUIScroll::placeShadow(GUIPolygon* s, float top, float bottom, float right, bool opaqueAtTop, float hidden) {
  const float u = guiDefaultTextSize;
  // The shadow grows with the hidden length: for a text size of 16 and a colour alpha of 128, 4
  // hidden pixels give 32 and 16 give 128. Past a bound hidden is negative and the shadow
  // vanishes.
  const uint32_t edge = uint32_t(std::min(255.0f, float(shadowColour >> 24) * std::max(0.0f, hidden) / u));
  const uint32_t topAlpha = opaqueAtTop ? edge : 0, bottomAlpha = opaqueAtTop ? 0 : edge;
  s->vertices = {{0, top}, {right, top}, {right, bottom}, {0, bottom}};
  s->colours = {vertexColour(shadowColour, topAlpha), vertexColour(shadowColour, topAlpha),
                vertexColour(shadowColour, bottomAlpha), vertexColour(shadowColour, bottomAlpha)};
  s->setRect(0, 0, size.x + 1, size.y + 1);
  s->setVisible(true);
}

void GUIScroll::updateShadows() {
  const Vec2f cs = getContentSize();
  const float u = guiDefaultTextSize;
  // placeShadow divides by the text size, hence the test that u is positive.
  const bool wanted = shadowColour != 0 && vertical && !horizontal && cs.y > size.y && u > 0;
  if (!wanted) {
    if (topShadow) topShadow->setVisible(false);
    if (bottomShadow) bottomShadow->setVisible(false);
    return;
  }
  if (!topShadow) topShadow = makeShadow();
  if (!bottomShadow) bottomShadow = makeShadow();
  // Half the height at most, so the two shadows do not overlap in a low scroll.
  const float m = std::min(kShadowUnits * u, size.y / 2);
  const float y = getContentPosition().y;
  placeShadow(topShadow, 0, m, size.x, true, -y);
  placeShadow(bottomShadow, size.y + 1 - m, size.y + 1, size.x + 1, false, cs.y - size.y + y);
}

// --- keys and focus ---

bool GUIScroll::canScroll(int key) {
  const Vec2f p = getContentPosition(), cs = getContentSize();
  switch (key) {
    case kGuiKeyLeft: return horizontal && p.x < 0;
    case kGuiKeyRight: return horizontal && p.x > size.x - cs.x;
    case kGuiKeyUp: return vertical && p.y < 0;
    case kGuiKeyDown: return vertical && p.y > size.y - cs.y;
    default: return false;
  }
}

bool GUIScroll::keyStep(int key, int modifiers) {
  if (modifiers != 0 || !canScroll(key)) return false;
  if (key != kGuiKeyUp && key != kGuiKeyDown) return false;
  float step = std::trunc(size.y / 2);
  // A scroll 300 high with a cell height of 20 moves 80 pixels, not 150, so some lines stay in
  // view across a step. scrollTo clamps the target.
  if (defaultGuiFont) step = std::min(step, float(kKeyStepLines * defaultGuiFont->cellHeight));
  Vec2f target = getContentPosition();
  target.y += key == kGuiKeyUp ? step : -step;
  scrollTo(true, guiEaseOut, target, kKeyStepTime);
  sendScrollEvent(kScrollEventKey);
  return true;
}

bool GUIScroll::key(int key, int modifiers) {
  // For a one-axis scroll this is the key pointing towards the content's end; it looks for a
  // control inside even when nothing is left to scroll.
  const bool forwardKey = (!vertical || key == kGuiKeyDown) && (!horizontal || key == kGuiKeyRight);
  if (!canScroll(key) && !forwardKey) return GUIControl::key(key, modifiers);
  // While this is false canFocus answers false, so the search enters the scroll's children instead
  // of offering the scroll itself. It must be set again before returning, or the scroll could no
  // longer take the focus.
  canTakeFocus = false;
  GUIControl* next = findNext(nullptr, key, nullptr, this);
  canTakeFocus = true;
  if (next) {
    setFocus(next);
    return true;
  }
  return keyStep(key, modifiers);
}

bool GUIScroll::handleFocusKey(GUIControl* control, int key, int modifiers) {
  canTakeFocus = false;
  const bool moved = GUIFocusCoordinator::handleKey(control, key, modifiers);
  canTakeFocus = true;
  // The coordinators further up get the key from the control's own key loop.
  return moved || keyStep(key, modifiers);
}

bool GUIScroll::canFocus() {
  return canTakeFocus && getContentSize().y > size.y && guiKeyboardNavigation(getNavigationMode());
}

void GUIScroll::collectFocusCandidates(GUIFocusSearch* search) {
  if (!visible || !guiRectsIntersect(getScreenRect(), search->rect)) return;
  GUIControl* focused = focusedControl();
  const bool focusInside = focused && focused->hasAncestorOrSelf(this);
  // A scroll that cannot take the focus itself lets the search reach what it holds.
  if (!focusInside && canFocus()) {
    // The scroll stands in for everything inside it; its children become candidates once it holds
    // the focus or cannot take it.
    if (this != search->from && this != search->exclude) search->candidates.push_back(this);
    return;
  }
  GUIControl* scope = search->scope;
  const Rectf saved = search->rect;
  const Rectf own = getScreenRect();
  // The search is narrowed to the visible part of this scroll. Scope and rectangle are put back at
  // the end, because the caller goes on using the same search object.
  const float x0 = std::max(saved.x, own.x), y0 = std::max(saved.y, own.y);
  search->rect = {x0, y0, std::min(saved.x + saved.width, own.x + own.width) - x0,
                  std::min(saved.y + saved.height, own.y + own.height) - y0};
  search->scope = this;
  // Iterates over a copy, so a change to the child list during collectFrom does not invalidate the
  // loop.
  for (GUIControl* child : std::vector<GUIControl*>(children))
    if (child != vertBar && child != horizBar && child != topShadow && child != bottomShadow)
      collectFrom(child, *search);
  search->scope = scope;
  search->rect = saved;
}
