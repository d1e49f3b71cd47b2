// desktop/gui/controls/gui_scroll.h - GUIScroll, an area that shows part of a larger content control and moves it by touch, wheel and keys.
//
// The content is the scroll's child; its position is its offset inside the
// scroll: 0 at the start, negative towards the end. A drag moves it with the
// finger (at half speed past a bound), a release coasts on with the measured
// velocity and springs back at the ends (GUIScrollSpring); with a page size
// the motion settles on whole pages. The physics runs from draw, one step per frame, so a
// moving scroll keeps asking for frames and an idle one asks for none.
//
// Bars fade in shortly after creation and whenever the content moves, stay
// for guiHoldTime and fade out over guiFadeTime. The scroll is also the
// focus coordinator of what lies inside it: a newly focused descendant is
// scrolled into view.
//
// Scroll events go through scrollCallback with the scroll as the sender,
// value1 = the content position (x in the low 32 bits, y in the high 32
// bits, each a float's bits) and value2 = one of the kScrollEvent codes.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_scroll_spring.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include "desktop/gui/core/gui_velocity_tracker.h"
#include <cstdint>

class GUIImage;
class GUIPolygon;

class GUIScroll : public GUIControl, public GUIFocusCoordinator {
 public:
  static constexpr int64_t kScrollEventDragBegan = 1;
  static constexpr int64_t kScrollEventDragMoved = 2;
  static constexpr int64_t kScrollEventTouchEnded = 3;  // ended or cancelled
  static constexpr int64_t kScrollEventWheel = 4;
  static constexpr int64_t kScrollEventKey = 5;

  // Page index along each axis; -1 on an axis without paging.
  struct Page {
    int x = -1, y = -1;
  };

  // A null content makes a GUIInnerScroll.
  explicit GUIScroll(GUIControl* content = nullptr);
  ~GUIScroll() override;

  // The old content leaves the tree; the new one becomes the child.
  void setContent(GUIControl* control);
  GUIControl* getContent() const { return content; }
  // The inner scroll's stretched background (nothing for another content kind).
  void setContentBackground(GUIControl* control);
  Vec2f getContentPosition() const;
  Vec2f getContentSize() const;
  // Sets the content's size and puts the content back inside the bounds at once.
  void setContentSize(const Vec2f& s);
  // The position is clamped first; the velocity becomes 0 either way.
  void scrollTo(bool animated, GUIEasing easing, const Vec2f& target, float duration);
  // rect in content coordinates. Only one axis: the horizontal one when
  // horizontal is set, else the vertical one. approach first jumps next to
  // a rectangle that lies wholly outside, so the animation is short.
  void scrollToRect(const Rectf& rect, bool animated, bool approach);
  // Clamps p into the allowed positions; answers kClamped* flags.
  int clampPosition(Vec2f& p) const;
  // Whether the key's direction has content left to show.
  bool canScroll(int key);

  virtual void collectFocusCandidates(GUIFocusSearch* search);
  virtual void scrollToControl(GUIControl* control);
  virtual bool handleFocusKey(GUIControl* control, int key, int modifiers);
  virtual void snapToPage();
  virtual bool isPaged();
  virtual Page pageOf(const Vec2f& position);
  // position is kept on an axis without paging.
  virtual Vec2f positionOfPage(const Vec2f& position, const Page& page);

  // The coordinator's entries.
  bool handleKey(GUIControl* control, int key, int modifiers) override {
    return handleFocusKey(control, key, modifiers);
  }
  void focusEntered(GUIControl* control) override { scrollToControl(control); }
  void collectCandidates(GUIFocusSearch& search) override { collectFocusCandidates(&search); }

  void draw() override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  bool key(int key, int modifiers) override;
  bool canFocus() override;

  static constexpr int kClampedLowY = 1;
  static constexpr int kClampedHighY = 2;
  static constexpr int kClampedLowX = 4;
  static constexpr int kClampedHighX = 8;
  static constexpr int kForcedY = 16;
  static constexpr int kForcedX = 32;

  GUIImage* vertBar = nullptr;
  GUIImage* horizBar = nullptr;
  GUIPolygon* topShadow = nullptr;
  GUIPolygon* bottomShadow = nullptr;
  Vec2f grabPoint{0, 0};          // content coordinates at the drag's start
  Vec2f touchStart{0, 0};         // scroll coordinates at the drag's start
  Vec2f dragStartPosition{0, 0};
  Vec2f maxPosition{0, 0};        // the largest content position
  Vec2f endInset{0, 0};           // added to the scroll size for the smallest position
  bool tapCandidate = false;      // not moved beyond guiDragThreshold yet
  bool coasting = false;
  bool flicked = false;           // the last touch ended in a flick
  GUIVelocityTracker tracker;
  Vec2f velocity{0, 0};           // pixels per second
  Vec2f previousVelocity{0, 0};   // when the current touch began
  Vec2f pageSize{0, 0};           // a positive component pages that axis
  bool flickAssist = true;        // a flick turns pages, or speeds up a motion in its direction
  float lastStepTime = 0;
  float touchBeginTime = 0;
  Vec2f position{0, 0};           // exact; the content sits on whole pixels while coasting
  bool dragging = false;
  bool horizontal = false, vertical = true;
  bool touchScrolling = true;
  bool showHorizBar = true, showVertBar = true;
  uint32_t shadowColour = 0;      // ARGB, 0: no edge shadows
  const GUIImage* shadowTexture = nullptr;  // not owned; its overlay is copied into new shadows
  bool horizBarAtTop = false, vertBarAtLeft = false, brightBars = false;
  float barsShownUntil = 0;       // GUI time up to which the bars are fully shown
  Vec2f animTarget{0, 0}, animFrom{0, 0};
  GUIEasing animEasing = nullptr;
  float animStartTime = 0;        // 0: no animation
  float animDuration = 0.5f;
  GUICallbackRef scrollCallback;
  bool canTakeFocus = true;       // cleared while the scroll routes a key itself

 protected:
  void sendScrollEvent(int64_t code);
  void keepBarsVisible();
  // Places the content and remembers the exact position.
  void placeContent(const Vec2f& p, bool wholePixels);
  GUIControl* content = nullptr;

 private:
  void followTouch(GUITouch* touch);
  void wheelStep(GUITouch* touch);
  bool keyStep(int key, int modifiers);
  void physicsStep(float dt, float now);
  // The allowed content positions along x (alongX) or y.
  GUIScrollSpring::Axis axisBounds(bool alongX) const;
  void updateShadows();
  void updateBars(float now);
  GUIImage* makeBar(bool verticalBar);
  void placeBar(GUIImage* bar, bool wanted, bool verticalBar, uint32_t colour);
  GUIPolygon* makeShadow();
  void placeShadow(GUIPolygon* shadow, float top, float bottom, float right, bool opaqueAtTop, float hidden);
};

// The two floats of a scroll event's value1.
Vec2f guiScrollEventPosition(const GUICallbackArg& arg);
