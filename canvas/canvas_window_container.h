// canvas/canvas_window_container.h - CanvasWindowContainer, a canvas window that draws child windows and routes the mouse to them.
//
// The container never owns its children: whoever made a child removes it
// (a child's destruction does that itself). When the container goes first,
// each child still attached is detached, so none forwards to a freed parent.
// Later children lie over earlier ones: they are drawn later and asked first.
// A press renews the press stamps; releases and moves go to the children
// that took the latest press, until the next one, each while it is still a
// child (a handler may take windows away, itself among them).
#pragma once

#include "canvas/canvas_window.h"
#include "canvas/window_under_point.h"
#include "foundation/containers/callback_list.h"
#include <cstdint>
#include <vector>

class CanvasWindowContainer : public CanvasWindow, public WindowUnderPoint {
 public:
  CanvasWindowContainer() = default;
  // Fires goneCallbacks, then detaches the children still attached.
  ~CanvasWindowContainer() override;

  void draw() override;
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;
  // Stores the size without counting a change, then lets every child fit itself in.
  bool setSize(int32_t w, int32_t h) override;
  // The first non-empty hint of the children under the point, topmost first.
  SString hint(int x, int y) override;
  bool hasWindowAt(int x, int y) override { return findChildAt(x, y) != nullptr; }

  void add(CanvasWindow* child);
  // Clears the child's parent and tells it, whether or not it was held here.
  void remove(CanvasWindow* child);
  // The topmost child whose rectangle (edges included) holds the point; null when none.
  CanvasWindow* findChildAt(int x, int y) const;
  // Moves w beside or below the children it overlaps; true when it found a
  // free place, false when it had to put w at random.
  bool placeWindow(CanvasWindow* w);
  static bool overlaps(const CanvasWindow* a, const CanvasWindow* b);

  int childCount() const { return int(children.size()); }
  CanvasWindow* getChild(int i) const { return children[size_t(i)]; }
  int childCapacity() const { return int(children.capacity()); }

  int32_t pressCounter = 0;
  bool refreshRequested = false;  // set by adding or removing a child and by subclasses; cleared by draw
  int32_t currentChild = 0;
  bool fillBackground = false, takeAllButtons = false, clipChildren = true;
  uint8_t background[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  // Called with a pointer to the CanvasPoint of every press.
  CallbackList mouseCallbacks;
  // Called with the container as its destruction begins, so that whoever keeps a pointer to it can drop it.
  CallbackList goneCallbacks;

 private:
  void refreshIfRequested();
  // The children that took the latest press, in list order.
  std::vector<CanvasWindow*> pressedChildren() const;
  bool holds(const CanvasWindow* child) const;

  std::vector<CanvasWindow*> children;  // not owned
};
