// desktop/gui/controls/gui_switch2.cpp - sliding the labels of GUISwitch2 and clipping them to the switch.
#include "desktop/gui/controls/gui_switch2.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include <cmath>

// Moves both labels along with the knob and draws them cut to the switch's rectangle. draw() calls
// setKnobPosition() first, because the clip is needed only if that leaves a label visible. A label
// that is hidden at its end position keeps its old x and just follows size changes.
void GUISwitch2::setKnobPosition(float p) {
  const KnobPlace k = placeKnob(p);
  const float W = getWidth(), H = getHeight();
  const float m = compact ? 0.5f * k.side : k.side;
  const float labelWidth = W - k.inset - m;
  const float knobX = knob.getPosition().x;
  if (onLabel) {
    onLabel->setRect(p > 0 ? std::trunc(knobX - k.travel - k.inset) : onLabel->getPosition().x, 0, labelWidth, H);
    onLabel->setVisible(p > 0);
  }
  if (offLabel) {
    offLabel->setRect(p < 1 ? std::trunc(knobX + m) : offLabel->getPosition().x, 0, labelWidth, H);
    offLabel->setVisible(p < 1);
  }
}

void GUISwitch2::draw() {
  setKnobPosition(knobPosition());
  const bool labelShown = (onLabel && onLabel->visible) || (offLabel && offLabel->visible);
  if (!labelShown) {
    GUIControl::draw();
    return;
  }
  const Rectf clip = clipIntersect(getScreenRect());
  // Nothing of the switch lies inside the outer clip, so it counts as drawn without drawing.
  if (clip.width < 0 || clip.height < 0) {
    dirty = false;
    return;
  }
  clipPush(clip);
  GUIControl::draw();
  clipPop();
}
