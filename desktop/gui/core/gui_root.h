// desktop/gui/core/gui_root.h - GUIRoot, the top of a control tree: pointer dispatch, touches, hover, keyboard focus.
//
// The platform feeds the root arrays of pointer events. Each pointer id
// becomes a GUITouch that lives from begin to end or cancel. A pressed
// pointer is offered to the tree, topmost control first, until one
// captures it; a hovering one (pressure ≤ 0) goes to the hover registry.
// Every change between pressed and hovering ends the receivers and offers
// the touch anew.
//
// The root holds at most one focused control. Keys go to it; arrows it
// leaves unused move the focus through the coordinators above it (the root
// is one). focusChange tells the focus display what happened since the
// last frame.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_touch_focus_handling.h"
#include <map>
#include <vector>

class GUIFocusDisplay;

class GUIRoot : public GUIControl, public GUIFocusCoordinator, public GUITouchFocusHandling {
 public:
  GUIRoot(float width, float height, int navigationMode = 0);
  // Takes the children down first (their touches, hover and focus go with
  // them), then the remaining touches and registrations.
  ~GUIRoot() override;

  // Pointer entry points; each first takes the GUI time from the application clock.
  void pointerBegin(int n, const GUIPointerEvent* events);
  void pointerMoved(int n, const GUIPointerEvent* events);
  void pointerEnded(int n, const GUIPointerEvent* events);
  void pointerCancelled(int n, const GUIPointerEvent* events);
  // The active touch of a pointer id, or null.
  GUITouch* findTouch(uint64_t id) const;
  int touchCount() const { return int(touchMap.size()); }

  // Offers a hovering touch to the hover registry, the last registered first.
  void hover(GUITouch* touch) override;
  void registerHover(GUIControl* control, int mode);
  void unregisterHover(GUIControl* control);
  const std::vector<GUIControl*>& hoverControls() const { return hoverRegistry; }

  // GUI time, clip reset, layout, drawing, then the focus request and the focus display.
  void draw() override;
  // The base anchored layout; also scales the focus display's swipe offset to the screen.
  void layoutChildren() override;
  // To the focused control; without one, an arrow focuses the control nearest the screen origin.
  bool key(int key, int modifiers) override;

  // Focus.
  void setFocus(GUIControl* control);
  GUIControl* getFocused() const { return focused; }
  // Resolved at the end of the next draw that finds the control laid out.
  void requestFocus(GUIControl* control) { focusRequest = control; }
  GUIControl* getFocusRequest() const { return focusRequest; }
  bool hasFocusWithin(const GUIControl* control) const;
  // Drops the focus and the focus request when they are control or below it (hiding, removal).
  void dropFocusWithin(const GUIControl* control);
  void dropFocusRequestWithin(const GUIControl* control);
  // Not owned.
  void setFocusDisplay(GUIFocusDisplay* display) { focusDisplay = display; }
  int getFocusChange() const { return focusChange; }

  void focusSwipeBegan(const Vec2f& p) override;
  void focusSwipeMoved(const Vec2f& p) override;
  void focusSwipeEnded() override;

  // One log line per event: time, type, id, position and pressure.
  static void dumpPointerEvents(const char* object, const char* method, int level, int n,
                                const GUIPointerEvent* events);

  int32_t navigationMode;
  Vec2f swipeOffset, swipeStart, swipeLast;
  float ringOffsetFactor = 0;
  float swipeThreshold = 0.3f;
  float swipeScale = 1.0f;

 private:
  void beginOne(const GUIPointerEvent& e);
  void moveOne(const GUIPointerEvent& e);
  void endOne(const GUIPointerEvent& e);
  void destroyTouch(GUITouch* touch);
  bool isRegistered(const GUIControl* control) const;
  void offerHover(GUIControl* control, GUITouch* touch);
  void resolveFocusRequest();
  void updateFocusDisplay();

  std::map<uint64_t, GUITouch*> touchMap;
  std::vector<GUIControl*> hoverRegistry;  // registration order
  GUIControl* focused = nullptr;
  int32_t focusChange = 0;  // 0 nothing, 1 gained, 2 lost, 3 moved
  GUIControl* focusRequest = nullptr;
  GUIFocusDisplay* focusDisplay = nullptr;
};
