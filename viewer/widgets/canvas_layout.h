// viewer/widgets/canvas_layout.h - CanvasLayout, a container that sizes and places its children, itself sized like a widget.
//
// Layout is lazy: adding or removing a child and resizing the layout only
// mark it; the work is done at the next draw or size question. Changing a
// child's text does not mark it, so cells keep their sizes until then.
// Every child must be a LayoutBox. The children are not owned.
#pragma once

#include "canvas/canvas_window_container.h"
#include "viewer/widgets/layout_box.h"

class CanvasLayout : public LayoutBox, public virtual CanvasWindowContainer {
 public:
  LayoutSize getMinSize() override;
  LayoutSize getMaxSize() override;
  void draw() override;
  // Computes the sizes and places the children; nothing here.
  virtual void layout() {}
  bool setSize(int32_t w, int32_t h) override;
  ~CanvasLayout() override = default;

  // A child that is not a LayoutBox is refused with an error.
  void add(CanvasWindow* child);
  void remove(CanvasWindow* child);

  bool needsLayout = true;
  int minWidth = 0, minHeight = 0;
  int maxWidth = 0, maxHeight = 0;

 private:
  void layoutIfNeeded();
};
