// desktop/gui/core/gui_control.h - GUIControl, the base of every control of the GL-drawn widget toolkit.
//
// Controls form a tree under a GUIRoot. Each has a transform into its
// parent, a size, an optional background, flags for visibility and layout,
// a tooltip and at most one running animation. Children are drawn first to
// last, so the last child is on top; pointers are offered the other way.
//
// Ownership: controls are counted (RefCount). A parent holds one reference
// on each child and removeChild releases it; whoever makes a control and
// adds it usually releases its own reference then, so the tree owns it.
//
// Drawing survives changes made by the drawing itself: drawIndex is the
// child being drawn; insertions at or below it and removals below it shift it, so
// removing an earlier sibling does not skip the next one, and a child that
// removes itself leaves the sibling moving into its place undrawn that frame.
//
// Screen transforms are cached per control and recomputed on demand; every
// change of a transform invalidates the subtree's caches. GUI thread only.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/transform2d.h"
#include "desktop/gui/core/gui_animation.h"
#include "desktop/gui/core/gui_control_geometry.h"
#include "desktop/gui/core/gui_key_handling.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <string>
#include <vector>

class GUIFocusCoordinator;
class GUIKeyboardInterface;
class GUIRoot;
class GUITouch;
struct GUITooltipInfo;

class GUIControl : public RefCount, public GUIControlGeometry, public GUIKeyHandling {
 public:
  GUIControl();
  GUIControl(const GUIControl&) = delete;
  GUIControl& operator=(const GUIControl&) = delete;
  // Cancels its touches, leaves the hover registry, drops its animations,
  // removes its children (last first) and detaches from its parent.
  ~GUIControl() override;

  // Hiding drops the root's focus and focus request at or below this control; touches stay.
  virtual void setVisible(bool visible);
  // Marks this control and every ancestor dirty.
  virtual void invalidate();
  virtual float getPreferredHeight(float width);
  virtual float getPreferredWidth();
  virtual Vec2f getPreferredSize();
  // point in screen coordinates; local (when given) receives it in this
  // control's coordinates. Left and top edges hit, right and bottom miss; a
  // hidden control never hits; a passThrough control only where a child hits.
  virtual bool hitTest(const Vec2f& point, Vec2f* local = nullptr);
  // Clears dirty, draws the background (color ≠ 0), then the visible children.
  virtual void draw();
  // With laysOutChildren: places every anchored child from its anchors.
  virtual void layoutChildren();
  // Offers the touch to the children under it, topmost first, until one captures or consumes it.
  virtual void touchBegan(GUITouch* touch);
  virtual void touchMoved(GUITouch* touch);
  virtual void touchEnded(GUITouch* touch);
  virtual void touchCancelled(GUITouch* touch);
  // A pointer without pressure is over the control.
  virtual void hover(GUITouch* touch);
  virtual void focusLost();
  virtual void focusGained();
  // Offers the key to the focus coordinators above (arrow keys move the focus).
  bool key(int key, int modifiers) override;
  virtual bool canFocus();
  // Text controls answer the interface of their on-screen keyboard.
  virtual GUIKeyboardInterface* getKeyboardInterface();
  // The tooltip of the topmost visible child hit by the touch, else this
  // control's own (a new record the caller owns), else null.
  virtual GUITooltipInfo* findTooltip(GUITouch* touch);

  // Tree.
  // Takes a reference, detaches the child from its old parent and inserts
  // it at index (appends for a negative index or one past the end).
  GUIControl* addChild(GUIControl* child, int index = -1);
  // At the index of other or one past it; append when other is not a child.
  GUIControl* insertChildBefore(GUIControl* child, GUIControl* other);
  GUIControl* insertChildAfter(GUIControl* child, GUIControl* other);
  // Nothing when not a child. Clears its focus, cancels its touches, takes
  // it out of the hover registry, then releases the parent's reference.
  void removeChild(GUIControl* child);
  // Drops focus and focus requests at or below this control first.
  void removeFromParent();
  void removeAllChildren();
  int indexOfChild(const GUIControl* control) const;
  GUIControl* getParent() const { return parent; }
  const std::vector<GUIControl*>& getChildren() const { return children; }
  // The first GUIRoot among this control and its ancestors.
  GUIRoot* getRoot();
  // Strict ancestor.
  bool hasAncestor(const GUIControl* control) const;
  bool hasAncestorOrSelf(const GUIControl* control) const;

  // Geometry (parent coordinates unless named otherwise).
  Rectf getRect() const { return {transform.m[6], transform.m[7], size.x, size.y}; }
  Vec2f getPosition() const { return {transform.m[6], transform.m[7]}; }
  float getWidth() const { return size.x; }
  float getHeight() const { return size.y; }
  // Moves the control without marking it dirty: callers that move it on screen invalidate it.
  void setPosition(float x, float y);
  // Nothing when both are unchanged within 1e-20; otherwise asks for layout.
  void setSize(float w, float h);
  // Drops any rotation or scale of the transform.
  void setRect(float x, float y, float w, float h);
  void setRect(const Rectf& r) { setRect(r.x, r.y, r.width, r.height); }
  void setGeometry(const Transform2D& t);
  // Moves the control to r's corner and scales it to r's size; its own size stays.
  void fitToRect(const Rectf& r);
  // The parent's area in this control's coordinates; (0, 0, 0, 0) without a parent.
  Rectf getParentBounds() const;
  const Transform2D& getScreenTransform();
  const Transform2D& getInverseScreenTransform();
  // rect (null: the whole control) in screen coordinates.
  Rectf getScreenRect(const Rectf* rect = nullptr);
  Vec2f localToScreen(const Vec2f& p);
  Rectf localToScreenRect(const Rectf& r);
  // Maps this control's coordinates into other's (into the screen for null).
  Transform2D transformTo(GUIControl* other);
  // from null: p is in screen coordinates.
  Vec2f convertPoint(const Vec2f& p, GUIControl* from);
  Rectf convertRect(const Rectf& r, GUIControl* from);
  // Clears the screen-transform caches of this control and its subtree.
  void invalidateScreenTransforms();

  // Layout and drawing.
  void setNeedsLayout();
  // Ancestors first; then this control's layoutChildren when it needs layout.
  void layoutIfNeeded();
  // Lays out when the parent is laid out already; false when it had to wait.
  bool layoutIfParentDone();
  void drawBackground();
  // At the top of a tree drawing starts at the last child that hides it all (hidesParent).
  void drawChildren();
  // Shown, not animating, placed without a turn over all of its parent, and opaque there: by its own
  // background or through a child that hides it in turn. Nothing its parent drew before it shows then.
  bool hidesParent() const;
  // Steps the child's animation, lays it out when needed, draws it under its transform.
  void drawChild(GUIControl* child);
  // No hidden or clipping ancestor hides it and it meets the root's screen.
  bool isOnScreen();
  bool isVisibleOnScreen() { return visible && isOnScreen(); }

  // Touches (the root keeps the touches; a capture is recorded on both sides).
  // Lets go of the touch; touchCancelled when it was held.
  void releaseTouch(GUITouch* touch);
  void cancelTouches(bool recursive);
  bool holdsTouch(const GUITouch* touch) const;
  // 0 none, 1 hovering pointers while inside, 2 every hovering pointer.
  void setHoverMode(int mode);

  // Focus.
  // Asks this control's root to focus target.
  void setFocus(GUIControl* target);
  void takeFocus() { setFocus(this); }
  void resignFocus();
  GUIControl* focusedControl();
  // The nearest coordinator among the ancestors, parent first.
  GUIFocusCoordinator* findFocusCoordinator();
  // The root's navigation mode, 0 without a root.
  int getNavigationMode();
  // When focused: shows or updates the on-screen keyboard for getKeyboardInterface (null hides it).
  void updateKeyboard();

  // Animation: animSaveStart, change the control, animSaveEnd, animStart.
  void animSaveStart();
  void animSaveEnd();
  // A running animation is stopped first (its completion is queued with value 0).
  void animStart(GUIEasing easing, float duration);
  // finish applies the target values. The completion is queued with value1 0.
  void stopAnimation(bool finish);
  // The running animation's completion slot; without one a warning and a dummy slot.
  GUICallbackRef& animCallback();
  bool isAnimating() const { return animation != nullptr; }
  // One frame of the running animation.
  void animationStep();

  uint32_t color = 0;            // background ARGB, 0: none
  uint32_t color2 = 0xffffffff;  // foreground or tint, read by derived controls
  float alpha = 1;
  GUIRoot* focusRoot = nullptr;  // the root while this control holds the focus
  int32_t drawIndex = -1;        // the child being drawn, -1 outside drawing
  std::vector<GUITouch*> touches;
  bool visible = true;
  bool laysOutChildren = false;
  bool anchored = false;
  bool dirty = false;
  bool needsLayout = false;
  bool inLayout = false;
  bool focusOccluder = false;    // in a focus search, hides earlier candidates it covers by more than half
  bool noFocusDescend = false;   // a focus search skips the children
  bool clipsChildren = false;    // descendants count as cut at this control's bounds
  bool focusable = true;
  bool passThrough = false;
  float anchorOffset[4] = {0, 0, 0, 0};  // ox, oy, ow, oh
  float anchorFactor[4] = {0, 0, 1, 1};  // fx, fy, fw, fh: fills the parent
  bool immediateCallbacks = false;       // callbacks at once instead of at the next redraw
  int32_t hoverMode = 0;
  GUIRoot* hoverRoot = nullptr;
  std::string tooltip;

 protected:
  GUIControl* parent = nullptr;
  std::vector<GUIControl*> children;  // one reference each
  GUIAnimation* animation = nullptr;
  GUIAnimation* pendingAnimation = nullptr;

 private:
  void applyAnimationState(const GUIAnimation& a, float e);
  void finishAnimationRecord(int64_t finished);
  void leaveHoverRegistry();

  Transform2D screenTransform, inverseScreenTransform;
  bool screenTransformValid = false;
  bool inverseValid = false;
};

// Whether the two rectangles share area (touching ones do not).
bool guiRectsIntersect(const Rectf& a, const Rectf& b);
