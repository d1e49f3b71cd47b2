// desktop/gui/controls/gui_switch.cpp - the sprite-strip switch's images and texture window.
#include "desktop/gui/controls/gui_switch.h"

GUISwitch::GUISwitch() {
  laysOutChildren = true;
  strip.anchored = true;
  overlay.anchored = true;
  addChild(&strip);
  addChild(&overlay);
}

// The embedded images go before the base would release them.
GUISwitch::~GUISwitch() { removeAllChildren(); }

void GUISwitch::setKnobPosition(float p) {
  const auto mix = [p](float off, float on) { return off * (1 - p) + on * p; };
  strip.texOffset = {mix(offTransform.offset.x, onTransform.offset.x), mix(offTransform.offset.y, onTransform.offset.y)};
  strip.texScale = {mix(offTransform.scale.x, onTransform.scale.x), mix(offTransform.scale.y, onTransform.scale.y)};
}
