// desktop/gui/controls/gui_switch_with_labels.cpp - the labelled switches' children, preferred size and knob placement.
#include "desktop/gui/controls/gui_switch_with_labels.h"

#include <algorithm>
#include <cmath>

// Builds the switch from children and derives all geometry from its height. setLabels swaps the
// labels in the child list and keeps plain pointers to them, getPreferredSize measures them, and
// layoutChildren sets the corner sizes. placeKnob, meant for derived switches, turns a knob
// position into a rectangle.
GUISwitchWithLabels::GUISwitchWithLabels(GUIControl* off, GUIControl* on) {
  setLabels(off, on);
  addChild(&knob);
  addChild(&outline);
  outline.anchored = true;
  laysOutChildren = true;
}

// The embedded images go before the base would release them.
GUISwitchWithLabels::~GUISwitchWithLabels() { removeAllChildren(); }

void GUISwitchWithLabels::setLabels(GUIControl* off, GUIControl* on) {
  // Held across the removal, in case a new label is an old one.
  if (off) off->incref();
  if (on) on->incref();
  if (offLabel) removeChild(offLabel);
  if (onLabel) removeChild(onLabel);
  for (GUIControl* label : {off, on})
    if (label) addChild(label, int(children.size()) - 2);
  // By now the child list holds its own references, so the temporary ones can go.
  if (off) off->decref();
  if (on) on->decref();
  offLabel = off;
  onLabel = on;
  setNeedsLayout();
}

Vec2f GUISwitchWithLabels::getPreferredSize() {
  if (!offLabel && !onLabel) return {60, 30};
  const Vec2f a = offLabel ? offLabel->getPreferredSize() : Vec2f{0, 0};
  const Vec2f b = onLabel ? onLabel->getPreferredSize() : Vec2f{0, 0};
  const float h = std::max(a.y, b.y);
  // Labels 30 and 40 wide and 20 high give 40 + 20 = 60, or 50 when compact; the minimum here is
  // 40.
  const float k = compact ? std::trunc(0.5f * h) : h;
  return {std::max(std::max(a.x, b.x) + k, 2 * h), h};
}

void GUISwitchWithLabels::layoutChildren() {
  GUISwitchBase::layoutChildren();
  const float h = getHeight();
  knob.sliceSize = std::trunc(knobRoundness * h);
  outline.sliceSize = std::trunc(outlineRoundness * h);
}

GUISwitchWithLabels::KnobPlace GUISwitchWithLabels::placeKnob(float p) {
  const float W = getWidth(), H = getHeight();
  const float inset = std::trunc(knobInset * H);
  const float side = H - 2 * inset;
  // With W 80, H 40 and an inset of 5, side is 30 and travel 40, so p = 0.5 puts the knob at x =
  // 25, centred.
  const float travel = W - side - 2 * inset;
  knob.setRect(travel * p + inset, inset, side, side);
  return {inset, side, travel};
}
