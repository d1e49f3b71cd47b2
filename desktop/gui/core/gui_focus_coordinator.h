// desktop/gui/core/gui_focus_coordinator.h - GUIFocusCoordinator, a control that moves the focus among its descendants.
//
// Coordinators (the root, scroll areas, tables) take part in arrow-key
// navigation: a key the focused control leaves unused goes to the nearest
// coordinator above it, then to the next one up. The default search looks
// in the arrow's direction for the focusable control with the smallest gap
// from the focused one; a focusOccluder hides earlier candidates it covers
// by more than half.
#pragma once

#include "desktop/base/float_vectors.h"
#include <vector>

class GUIControl;

// One directional search.
struct GUIFocusSearch {
  GUIControl* scope = nullptr;  // the control whose subtree is searched now
  GUIControl* from = nullptr;
  GUIControl* exclude = nullptr;
  Rectf rect;  // screen coordinates
  int key = 0;
  std::vector<GUIControl*> candidates;
};

class GUIFocusCoordinator {
 public:
  explicit GUIFocusCoordinator(GUIControl* owner) : owner(owner) {}
  virtual ~GUIFocusCoordinator() = default;

  // Arrow keys without modifiers from the focused control (or an ancestor
  // of it) move the focus; answers whether it moved.
  virtual bool handleKey(GUIControl* control, int key, int modifiers);
  // The best candidate in the key's direction from from (key 0: anywhere in
  // scope; without from: nearest to the screen origin); scope null is the owner.
  virtual GUIControl* findNext(GUIControl* from, int key, GUIControl* scope, GUIControl* exclude);
  virtual void focusEntered(GUIControl* control) { (void)control; }
  virtual void focusLeft(GUIControl* control) { (void)control; }
  // The nearest coordinator above the owner.
  virtual GUIFocusCoordinator* nextCoordinator();
  // Appends the focusable controls of search.scope's subtree that meet search.rect.
  virtual void collectCandidates(GUIFocusSearch& search);

  GUIControl* owner;

 protected:
  void collectFrom(GUIControl* control, GUIFocusSearch& search);
};
