// viewer/widgets/layout_box.h - LayoutBox, the size hints through which a layout sizes and places a widget.
//
// A grid layout never makes a widget larger than its maximum, nor smaller
// than its minimum unless a smaller maximum in its column or row forbids it.
#pragma once

struct LayoutSize {
  int width = 0, height = 0;
};

class LayoutBox {
 public:
  virtual ~LayoutBox() = default;
  virtual LayoutSize getMinSize();  // 10 × 10 here
  virtual LayoutSize getMaxSize();  // 300 × 20 here
};
