// desktop/gui/core/gui_control.cpp - the control tree: geometry, layout, drawing, hits, tooltips, animations, touches and focus helpers.
//
// Sections: construction; virtual slots; tree; geometry; layout and
// drawing; touches; focus; animation.
#include "desktop/gui/core/gui_control.h"

#include "desktop/base/counted_ref.h"
#include "desktop/base/matrix4.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_color_lerp.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/viewport_clear.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {

// Keeps the tree of controls and carries layout, drawing, input and animation through it. Geometry
// changes clear cached screen transforms, which are rebuilt through the parents when a hit test or
// conversion asks for them. Size and child changes ask for layout and mark the ancestors dirty;
// drawing then steps a child's animation, lays it out and draws it under its own matrix. Touches
// and tooltips walk the children from last to first. An animation record goes from pending to
// running and is deleted once its completion is queued.
constexpr float kTiny = 1e-20f;
constexpr uint32_t kOpaqueAlpha = 0xff000000u;

// The tolerance lies far below the float step at ordinary pixel sizes, so this is in effect exact
// equality; a NaN is never the same as anything.
bool same(float a, float b) { return std::fabs(a - b) < kTiny; }

}  // namespace

bool guiRectsIntersect(const Rectf& a, const Rectf& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// --- construction ---

GUIControl::GUIControl() = default;

// Virtual calls made from here reach GUIControl's own versions, because the derived part is
// already destroyed: a derived touchCancelled does not run.
GUIControl::~GUIControl() {
  cancelTouches(false);
  leaveHoverRegistry();
  // Deleted directly rather than through stopAnimation, so the completion of a running animation
  // is not queued.
  delete animation;
  animation = nullptr;
  delete pendingAnimation;
  pendingAnimation = nullptr;
  removeAllChildren();
  if (focusRoot) focusRoot->setFocus(nullptr);
  if (parent) removeFromParent();
}

// --- virtual slots ---

void GUIControl::setVisible(bool v) {
  if (visible == v) return;
  visible = v;
  if (!v)
    if (GUIRoot* root = getRoot()) root->dropFocusWithin(this);
}

// Climbs to the top even when already dirty, and through the virtual call, so an ancestor that
// overrides it hears of each request.
void GUIControl::invalidate() {
  dirty = true;
  if (parent) parent->invalidate();
}

float GUIControl::getPreferredHeight(float) { return 1.0f; }

float GUIControl::getPreferredWidth() { return 1.0f; }

Vec2f GUIControl::getPreferredSize() {
  float w = getPreferredWidth();
  return {w, getPreferredHeight(w)};
}

bool GUIControl::hitTest(const Vec2f& point, Vec2f* local) {
  if (!visible) return false;
  Vec2f p = getInverseScreenTransform().apply(point);
  // Written before the bounds test, so local is filled on a miss too, but left untouched for a
  // hidden control.
  if (local) *local = p;
  // Stated as a negated "inside", so a NaN coordinate counts as a miss.
  if (!(p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y)) return false;
  if (!passThrough) return true;
  for (GUIControl* child : children)
    if (child->hitTest(point)) return true;
  return false;
}

void GUIControl::draw() {
  // Cleared before drawing, not after: a child animating during this draw marks its ancestors
  // dirty again, and that mark must last into the next frame.
  dirty = false;
  if (color != 0) drawBackground();
  drawChildren();
}

void GUIControl::layoutChildren() {
  if (!laysOutChildren) return;
  float w = size.x, h = size.y;
  // Indexed: a child's setRect may not change the list, but a layout override calling the base might.
  for (size_t i = 0; i < children.size(); i++) {
    GUIControl* c = children[i];
    if (!c->anchored) continue;
    const float* f = c->anchorFactor;
    const float* o = c->anchorOffset;
    // Truncation keeps children on whole units of the parent. With w = 101, factor 0.5 and offset
    // -20, x is 30.5 and becomes 30; a width factor of 0 with offset 40 gives a fixed width of 40.
    c->setRect(std::trunc(w * f[0] + o[0]), std::trunc(h * f[1] + o[1]), std::trunc(w * f[2] + o[2]),
               std::trunc(h * f[3] + o[3]));
  }
}

void GUIControl::touchBegan(GUITouch* touch) {
  // Handlers may add or remove children, so the walk runs over a copy.
  std::vector<GUIControl*> copy = children;
  // Compared by count, so receivers recorded before this control was reached do not end the walk.
  size_t receiversBefore = touch->receivers.size();
  Vec2f p = touch->position();
  for (size_t i = copy.size(); i-- > 0;) {
    GUIControl* child = copy[i];
    // Looks the pointer up without dereferencing it, since an earlier handler may have removed the
    // child and released its last reference.
    if (indexOfChild(child) < 0) continue;
    if (!child->visible || !child->hitTest(p)) continue;
    child->touchBegan(touch);
    // Only an offered child ends the walk: a touch consumed before it (a help
    // bubble's) still reaches the topmost child under it.
    if (touch->receivers.size() != receiversBefore || touch->consumed) break;
  }
}

void GUIControl::touchMoved(GUITouch*) {}
void GUIControl::touchEnded(GUITouch*) {}
void GUIControl::touchCancelled(GUITouch*) {}
void GUIControl::hover(GUITouch*) {}
void GUIControl::focusLost() {}
void GUIControl::focusGained() {}

bool GUIControl::key(int key, int modifiers) {
  if (!guiKeyboardNavigation(getNavigationMode())) return false;
  for (GUIFocusCoordinator* c = findFocusCoordinator(); c; c = c->nextCoordinator())
    if (c->handleKey(this, key, modifiers)) return true;
  return false;
}

bool GUIControl::canFocus() { return false; }

GUIKeyboardInterface* GUIControl::getKeyboardInterface() { return nullptr; }

// A hit child without a tooltip does not end the search: the siblings below it are asked next,
// then this control's own text is used. The touch is not tested against this control itself; that
// is up to the caller.
GUITooltipInfo* GUIControl::findTooltip(GUITouch* touch) {
  Vec2f p = touch->position();
  for (size_t i = children.size(); i-- > 0;) {
    GUIControl* child = children[i];
    if (!child->visible || !child->hitTest(p)) continue;
    if (GUITooltipInfo* info = child->findTooltip(touch)) return info;
  }
  if (tooltip.empty()) return nullptr;
  auto* info = new GUITooltipInfo;
  info->text = tooltip;
  info->control = this;
  return info;
}

// --- tree ---

GUIControl* GUIControl::addChild(GUIControl* child, int index) {
  // Taken before the detach, because the old parent's reference may be the last one and releasing
  // it would delete the child.
  child->incref();
  child->removeFromParent();
  // The cached transforms of the child's subtree were built on its former place in a tree, so they
  // must go before the new parent is used.
  child->invalidateScreenTransforms();
  child->parent = this;
  // Checked after the detach, which may have shortened this very list: A of [A, B, C] added again
  // at 3 finds two children left and is appended at 2.
  if (index < 0 || index > int(children.size())) index = int(children.size());
  children.insert(children.begin() + index, child);
  // At the drawn index too: the control being drawn moves up and is not drawn twice.
  if (drawIndex >= 0 && index <= drawIndex) drawIndex++;
  setNeedsLayout();
  invalidate();
  return child;
}

GUIControl* GUIControl::insertChildBefore(GUIControl* child, GUIControl* other) {
  return addChild(child, indexOfChild(other));
}

GUIControl* GUIControl::insertChildAfter(GUIControl* child, GUIControl* other) {
  int at = indexOfChild(other);
  return addChild(child, at < 0 ? -1 : at + 1);
}

void GUIControl::removeChild(GUIControl* child) {
  int at = indexOfChild(child);
  if (at < 0) return;
  if (child->focusRoot) child->focusRoot->setFocus(nullptr);
  // A request left behind would outlive the control.
  if (GUIRoot* root = getRoot()) root->dropFocusRequestWithin(child);
  child->cancelTouches(false);
  child->leaveHoverRegistry();
  // Cut before the reference is released: if that destroys the child, its destructor finds no
  // parent and does not come back here.
  child->parent = nullptr;
  children.erase(children.begin() + at);
  invalidate();
  // With child 2 being drawn, removing child 0 makes drawIndex 1; the loop's increment then gives
  // 2, which is the former child 3.
  if (drawIndex >= 0 && at < drawIndex) drawIndex--;
  child->decref();
}

void GUIControl::removeFromParent() {
  // The root is found through the parent links, so focus has to be dropped while they still stand.
  if (GUIRoot* root = getRoot()) root->dropFocusWithin(this);
  if (parent) parent->removeChild(this);
}

void GUIControl::removeAllChildren() {
  while (!children.empty()) removeChild(children.back());
}

int GUIControl::indexOfChild(const GUIControl* control) const {
  auto it = std::find(children.begin(), children.end(), control);
  return it == children.end() ? -1 : int(it - children.begin());
}

GUIRoot* GUIControl::getRoot() {
  for (GUIControl* c = this; c; c = c->parent)
    if (auto* root = dynamic_cast<GUIRoot*>(c)) return root;
  return nullptr;
}

bool GUIControl::hasAncestor(const GUIControl* control) const {
  for (const GUIControl* c = parent; c; c = c->parent)
    if (c == control) return true;
  return false;
}

bool GUIControl::hasAncestorOrSelf(const GUIControl* control) const { return this == control || hasAncestor(control); }

// --- geometry ---

void GUIControl::setPosition(float x, float y) {
  transform.setTranslationPart({x, y});
  invalidateScreenTransforms();
}

void GUIControl::setSize(float w, float h) {
  if (same(w, size.x) && same(h, size.y)) return;
  size = {w, h};
  setNeedsLayout();
}

void GUIControl::setRect(float x, float y, float w, float h) {
  // The translationOnly test matters: a scaled or turned transform with the same offset and size
  // must still be replaced by a plain one.
  if (transform.translationOnly && same(transform.m[6], x) && same(transform.m[7], y) && same(size.x, w) &&
      same(size.y, h))
    return;
  transform.setTranslation({x, y});
  invalidateScreenTransforms();
  setSize(w, h);
}

void GUIControl::setGeometry(const Transform2D& t) {
  transform = t;
  invalidateScreenTransforms();
}

void GUIControl::fitToRect(const Rectf& r) {
  Transform2D t;
  // For a control of 200 by 100 and r = {10, 20, 100, 50} both scales are 0.5, so its far corner
  // lands on (110, 70).
  t.setTranslation({r.x, r.y});
  // A control without a size cannot be scaled to one.
  t.scale(size.x > 0 ? r.width / size.x : 1, size.y > 0 ? r.height / size.y : 1);
  setGeometry(t);
}

// A control placed at (30, 40) without scale in a parent of 200 by 100 gets {-30, -40, 200, 100}.
Rectf GUIControl::getParentBounds() const {
  if (!parent) return {};
  Transform2D inverse = transform.inverse();
  Vec2f origin = inverse.apply({0, 0});
  Vec2f corner = inverse.apply(parent->size);
  return {origin.x, origin.y, corner.x - origin.x, corner.y - origin.y};
}

// Filling this cache fills those of all ancestors first, so a valid cache implies valid ones above
// it. invalidateScreenTransforms relies on that.
const Transform2D& GUIControl::getScreenTransform() {
  if (!screenTransformValid) {
    if (parent) Transform2D::multiply(parent->getScreenTransform(), transform, screenTransform);
    else screenTransform = transform;
    screenTransformValid = true;
  }
  return screenTransform;
}

const Transform2D& GUIControl::getInverseScreenTransform() {
  if (!inverseValid) {
    inverseScreenTransform = getScreenTransform().inverse();
    inverseValid = true;
  }
  return inverseScreenTransform;
}

Rectf GUIControl::getScreenRect(const Rectf* rect) {
  Rectf r = rect ? *rect : Rectf{0, 0, size.x, size.y};
  return getScreenTransform().applyToRect(r);
}

Vec2f GUIControl::localToScreen(const Vec2f& p) { return getScreenTransform().apply(p); }

Rectf GUIControl::localToScreenRect(const Rectf& r) { return getScreenTransform().applyToRect(r); }

Transform2D GUIControl::transformTo(GUIControl* other) {
  if (!other) return getScreenTransform();
  Transform2D result;
  Transform2D::multiply(other->getInverseScreenTransform(), getScreenTransform(), result);
  return result;
}

// Goes by way of the screen, so neither control has to be an ancestor of the other. The early
// return spares a point the rounding of a transform and its inverse.
Vec2f GUIControl::convertPoint(const Vec2f& p, GUIControl* from) {
  if (from == this) return p;
  Vec2f screen = from ? from->localToScreen(p) : p;
  return getInverseScreenTransform().apply(screen);
}

Rectf GUIControl::convertRect(const Rectf& r, GUIControl* from) {
  if (from == this) return r;
  Rectf screen = from ? from->localToScreenRect(r) : r;
  return getInverseScreenTransform().applyToRect(screen);
}

void GUIControl::invalidateScreenTransforms() {
  // With both caches already clear no descendant can hold a valid one, so the walk can stop here.
  if (!screenTransformValid && !inverseValid) return;
  screenTransformValid = false;
  inverseValid = false;
  for (GUIControl* child : children) child->invalidateScreenTransforms();
}

// --- layout and drawing ---

void GUIControl::setNeedsLayout() {
  if (needsLayout) return;
  needsLayout = true;
  if (!dirty) invalidate();
}

void GUIControl::layoutIfNeeded() {
  // A layoutChildren that asks for layout of this control or of a child climbs back to here; the
  // flag ends that recursion.
  if (inLayout) return;
  if (parent) parent->layoutIfNeeded();
  if (!needsLayout) return;
  inLayout = true;
  layoutChildren();
  // Cleared after the call, so requests this control makes of itself while laying out are absorbed
  // instead of causing another pass.
  needsLayout = false;
  inLayout = false;
}

bool GUIControl::layoutIfParentDone() {
  if (!needsLayout) return true;
  // Looks at the direct parent only and starts no layout there. A control without a parent that
  // needs layout also answers false.
  if (!parent || parent->needsLayout) return false;
  layoutChildren();
  needsLayout = false;
  return true;
}

void GUIControl::drawBackground() {
  GLCTarget& gl = GLCTarget::instance();
  // GL reads this client array at drawArrays, so it must live until then.
  const GLfloat corners[8] = {0, 0, size.x, 0, size.x, size.y, 0, size.y};
  gl.vertexPointer(2, GL_FLOAT, 0, corners);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.disable(GL_TEXTURE_2D);
  if ((color & kOpaqueAlpha) == kOpaqueAlpha) gl.disable(GL_BLEND);
  else gl.enable(GL_BLEND);
  // Unpacks ARGB into GL's red, green, blue, alpha order: 0x80ff0000 becomes (255, 0, 0, 128).
  gl.color4ub(GLubyte(color >> 16), GLubyte(color >> 8), GLubyte(color), GLubyte(color >> 24));
  if (!clearViewportIfCovered(gl, size.x, size.y, color)) gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
}

bool GUIControl::hidesParent() const {
  // An animating control is ruled out because its step runs only in drawChild, after this answer
  // was used, and may still move or fade it.
  if (!visible || !parent || animation || alpha < 1 || !transform.isTranslation()) return false;
  const Rectf r = getRect();
  if (r.x > 0 || r.y > 0 || r.x + r.width < parent->size.x || r.y + r.height < parent->size.y) return false;
  if ((color & kOpaqueAlpha) == kOpaqueAlpha) return true;
  for (auto c = children.rbegin(); c != children.rend(); ++c)
    if ((*c)->hidesParent()) return true;
  return false;
}

void GUIControl::drawChildren() {
  // Only the top's area holds all that its children draw (below it an earlier child may reach
  // beyond its parent), so only there does a child that hides the area hide the children before it.
  int first = 0;
  // The search stops above index 0, since a first child that hides the area has no siblings before
  // it to skip.
  if (!parent)
    for (int i = int(children.size()) - 1; i > 0 && first == 0; i--)
      if (children[size_t(i)]->hidesParent()) first = i;
  // The index is a member so that addChild and removeChild can shift it during a child's draw; the
  // size is read again on each round for the same reason.
  for (drawIndex = first; drawIndex < int(children.size()); drawIndex++) {
    GUIControl* child = children[size_t(drawIndex)];
    if (child->visible) drawChild(child);
  }
  // Tells addChild and removeChild that no draw is under way, so they leave the index alone.
  drawIndex = -1;
}

void GUIControl::drawChild(GUIControl* child) {
  // Held for the draw: a child that removes itself while drawn must live to the end of its draw.
  CountedRef<GUIControl> hold = CountedRef<GUIControl>::share(child);
  // The step comes first because it may change the size and so ask for the layout that follows;
  // both must be done before the transform is read and the child drawn.
  if (child->animation) child->animationStep();
  if (child->needsLayout) {
    child->layoutChildren();
    child->needsLayout = false;
  }
  const Transform2D& t = child->transform;
  if (t.identity) {
    child->draw();
    return;
  }
  GLCTarget& gl = GLCTarget::instance();
  // Saved here rather than pushed: a tree deeper than the GL stack must still
  // find its own matrix again after each child.
  const Matrix4 found = gl.currentMatrix();
  if (t.translationOnly) {
    gl.translatef(t.m[6], t.m[7], 0);
  } else {
    Matrix4 m;
    t.toMatrix4(m);
    gl.multMatrixf(m.m);
  }
  child->draw();
  gl.loadMatrix(found);
}

// Does not look at this control's own visible flag, which isVisibleOnScreen adds. Without a root
// only the ancestors can rule it out.
bool GUIControl::isOnScreen() {
  for (GUIControl* a = parent; a; a = a->parent) {
    if (!a->visible) return false;
    if (a->clipsChildren) {
      // Compared in the ancestor's own coordinates, where its bounds are a plain rectangle from
      // (0, 0) even if it is scaled or turned on screen.
      Rectf inAncestor = a->convertRect({0, 0, size.x, size.y}, this);
      if (!guiRectsIntersect(inAncestor, {0, 0, a->size.x, a->size.y})) return false;
    }
  }
  GUIRoot* root = getRoot();
  if (!root) return true;
  return guiRectsIntersect(getScreenRect(), {0, 0, root->size.x, root->size.y});
}

// --- touches ---

void GUIControl::releaseTouch(GUITouch* touch) {
  if (touch->removeReceiver(this)) touchCancelled(touch);
}

void GUIControl::cancelTouches(bool recursive) {
  // Copied because a capture is recorded on both sides, so letting go may shrink touches during
  // the loop.
  std::vector<GUITouch*> copy = touches;
  for (GUITouch* t : copy)
    if (t->removeReceiver(this)) touchCancelled(t);
  if (!recursive) return;
  // A cancelled child may remove its siblings: only those still here are visited.
  for (GUIControl* child : std::vector<GUIControl*>(children))
    if (indexOfChild(child) >= 0) child->cancelTouches(true);
}

bool GUIControl::holdsTouch(const GUITouch* touch) const {
  return std::find(touches.begin(), touches.end(), touch) != touches.end();
}

void GUIControl::setHoverMode(int mode) {
  if (mode == hoverMode) return;
  // Leaves first even when going from mode 1 to 2, and this also resets the mode, so an unknown
  // value such as 3 ends as 0.
  leaveHoverRegistry();
  if (mode != 1 && mode != 2) return;
  // Without a root nothing is registered and the request is not remembered, so call this once the
  // control is in the tree.
  if (GUIRoot* root = getRoot()) root->registerHover(this, mode);
}

void GUIControl::leaveHoverRegistry() {
  if (hoverRoot) hoverRoot->unregisterHover(this);
  hoverRoot = nullptr;
  hoverMode = 0;
}

// --- focus ---

void GUIControl::setFocus(GUIControl* target) {
  if (GUIRoot* root = getRoot()) root->setFocus(target);
}

void GUIControl::resignFocus() {
  if (focusRoot) focusRoot->setFocus(nullptr);
}

GUIControl* GUIControl::focusedControl() {
  GUIRoot* root = getRoot();
  return root ? root->getFocused() : nullptr;
}

GUIFocusCoordinator* GUIControl::findFocusCoordinator() {
  for (GUIControl* c = parent; c; c = c->parent)
    if (auto* coordinator = dynamic_cast<GUIFocusCoordinator*>(c)) return coordinator;
  return nullptr;
}

int GUIControl::getNavigationMode() {
  GUIRoot* root = getRoot();
  return root ? root->navigationMode : 0;
}

void GUIControl::updateKeyboard() {
  GUIRoot* root = getRoot();
  if (root && root->getFocused() == this) guiShowKeyboard(getKeyboardInterface());
}

// --- animation ---

namespace {
void saveState(GUIControl& c, GUIAnimation::State& s) {
  s.transform = c.transform;
  s.width = c.size.x;
  s.height = c.size.y;
  s.color = c.color;
  s.color2 = c.color2;
  s.alpha = c.alpha;
}
}  // namespace

void GUIControl::animSaveStart() {
  // Pending layout is settled first, so the recorded size and place are the ones the control
  // really has, not ones a parent's layout is about to replace.
  layoutIfNeeded();
  if (!pendingAnimation) pendingAnimation = new GUIAnimation;
  saveState(*this, pendingAnimation->start);
}

void GUIControl::animSaveEnd() {
  layoutIfNeeded();
  if (!pendingAnimation) pendingAnimation = new GUIAnimation;
  saveState(*this, pendingAnimation->target);
}

void GUIControl::animStart(GUIEasing easing, float duration) {
  if (!pendingAnimation) return;
  // The old animation halts where it is; the new one still runs from its saved start, not from
  // that halfway state.
  if (animation) stopAnimation(false);
  GUIAnimation* a = pendingAnimation;
  pendingAnimation = nullptr;
  animation = a;
  a->startTime = guiTime();
  // A duration of zero or less ends at the first later frame instead of dividing by zero.
  a->inverseDuration = duration > 0 ? 1 / duration : 1e30f;
  a->easing = easing;
  const GUIAnimation::State &s = a->start, &t = a->target;
  // Only properties that differ are animated, so the others can be set freely while the animation
  // runs.
  a->changesColor = s.color != t.color;
  a->changesColor2 = s.color2 != t.color2;
  a->changesAlpha = !(s.alpha == t.alpha);
  a->changesTransform = !s.transform.equals(t.transform);
  a->changesSize = std::fabs(s.width - t.width) >= kTiny || std::fabs(s.height - t.height) >= kTiny;
  // The control usually holds its target values by now; stepping at once puts it back to the start
  // before it is next drawn.
  animationStep();
  if (parent) parent->invalidate();
}

void GUIControl::applyAnimationState(const GUIAnimation& a, float e) {
  const GUIAnimation::State &s = a.start, &t = a.target;
  // Weighted so that e = 1 gives the target exactly. From 100 to 200, e = 0.25 gives 125, and an
  // overshooting e = 1.1 gives about 210.
  if (a.changesSize) setSize(s.width * (1 - e) + t.width * e, s.height * (1 - e) + t.height * e);
  if (a.changesAlpha) alpha = s.alpha * (1 - e) + t.alpha * e;
  if (a.changesColor) color = guiColorLerp(s.color, t.color, e);
  if (a.changesColor2) color2 = guiColorLerp(s.color2, t.color2, e);
  if (a.changesTransform) setGeometry(Transform2D::interpolate(s.transform, t.transform, e));
}

void GUIControl::animationStep() {
  GUIAnimation* a = animation;
  if (!a) return;
  float t = (guiTime() - a->startTime) * a->inverseDuration;
  // With duration 0.25 the factor is 4: after 0.1 t is 0.4, after 0.3 it is 1.2 and is cut to 1. A
  // frame at exactly 1 does not finish yet.
  bool done = t > 1.0f;
  if (done) t = 1.0f;
  else invalidate();
  applyAnimationState(*a, a->easing ? a->easing(t) : t);
  if (done) finishAnimationRecord(1);
}

void GUIControl::stopAnimation(bool finish) {
  if (!animation) return;
  if (finish) applyAnimationState(*animation, 1.0f);
  finishAnimationRecord(0);
}

void GUIControl::finishAnimationRecord(int64_t finished) {
  GUIAnimation* a = animation;
  // Unhooked before the completion is queued, so the callback finds no running animation and can
  // start the next one.
  animation = nullptr;
  guiCallLater(a->completion, GUICallbackArg(this, finished), 0);
  delete a;
}

// Valid only after animStart, as a pending record is not looked at. The reference dies with the
// record, so set the callback at once and do not keep it.
GUICallbackRef& GUIControl::animCallback() {
  if (animation) return animation->completion;
  logPrintf("GUIControl", "animCallback", LOG_WARN, "no animation");
  static GUICallbackRef dummy;
  // Reset on each call, so a callback stored in the shared dummy earlier does not linger.
  dummy = GUICallbackRef();
  return dummy;
}
