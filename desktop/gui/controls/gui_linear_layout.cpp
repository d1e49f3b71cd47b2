// desktop/gui/controls/gui_linear_layout.cpp - scaling a row of children into a rectangle.
#include "desktop/gui/controls/gui_linear_layout.h"

#include <algorithm>

std::vector<Vec2f> GUILinearLayout::childSizes() {
  std::vector<Vec2f> sizes;
  sizes.reserve(children.size());
  float tallest = 0;
  for (GUIControl* child : children) {
    sizes.push_back(child->getPreferredSize());
    tallest = std::max(tallest, sizes.back().y);
  }
  // A child without height has no aspect to keep: it takes no width.
  for (Vec2f& s : sizes) s = {s.y > 0 ? s.x * tallest / s.y : 0, tallest};
  return sizes;
}

Vec2f GUILinearLayout::getPreferredSize() {
  Vec2f total;
  for (const Vec2f& s : childSizes()) total = {total.x + s.x, s.y};
  return total;
}

void GUILinearLayout::layoutChildren() { layOutIn({0, 0, getWidth(), getHeight()}); }

void GUILinearLayout::placeChild(int index, const Rectf& rect) { children[static_cast<size_t>(index)]->setRect(rect); }

void GUILinearLayout::layOutIn(const Rectf& area) {
  const std::vector<Vec2f> sizes = childSizes();
  if (sizes.empty()) return;
  const float H = sizes[0].y;
  float S = 0;
  for (const Vec2f& s : sizes) S += s.x;
  if (H <= 0 || S <= 0) return;  // nothing has a size to scale
  const float k = std::min(area.height / H, area.width / S);
  float x = (area.width - S * k) / 2 + area.x;
  const float y = (area.height - H * k) / 2 + area.y;
  for (size_t i = 0; i < sizes.size(); i++) {
    placeChild(static_cast<int>(i), {x, y, sizes[i].x * k, H * k});
    x += sizes[i].x * k;
  }
}
