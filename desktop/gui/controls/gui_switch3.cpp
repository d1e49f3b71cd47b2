// desktop/gui/controls/gui_switch3.cpp - the state backgrounds and fixed labels of GUISwitch3, and the split drawing while the knob moves.
#include "desktop/gui/controls/gui_switch3.h"

#include "desktop/gui/core/gui_clip_stack.h"

GUISwitch3::GUISwitch3(GUIControl* off, GUIControl* on) : GUISwitchWithLabels(off, on) {
  offImage.anchored = true;
  onImage.anchored = true;
  addChild(&offImage, 0);
  addChild(&onImage, 0);
}

// The embedded images go before the base would release them.
GUISwitch3::~GUISwitch3() { removeAllChildren(); }

void GUISwitch3::setStateColors(uint32_t offColor, uint32_t onColor) {
  offImage.color2 = offColor;
  onImage.color2 = onColor;
  invalidate();
}

void GUISwitch3::setKnobPosition(float p) {
  placeKnob(p);
  const float W = getWidth(), H = getHeight();
  if (onLabel) {
    onLabel->setRect(0, 0, W - H, H);
    onLabel->setVisible(p > 0);
  }
  if (offLabel) {
    offLabel->setRect(H, 0, W - H, H);
    offLabel->setVisible(p < 1);
  }
  onImage.setVisible(p > 0);
  offImage.setVisible(p < 1);
  // Only on a change: asking every frame would keep an idle switch redrawing.
  if (p != lastPosition) setNeedsLayout();
  lastPosition = p;
}

void GUISwitch3::layoutChildren() {
  GUISwitchWithLabels::layoutChildren();
  offImage.sliceSize = outline.sliceSize;
  onImage.sliceSize = outline.sliceSize;
}

void GUISwitch3::draw() {
  setKnobPosition(knobPosition());
  if (!offImage.visible || !onImage.visible) {
    GUIControl::draw();
    return;
  }
  const float W = getWidth(), H = getHeight();
  const Rectf knobRect = knob.getRect();
  const float c = knobRect.x + 0.5f * knobRect.width;
  const auto drawSide = [this](const Rectf& local, GUIImage& image, GUIControl* label) {
    const Rectf clip = clipIntersect(localToScreenRect(local));
    if (clip.width < 0 || clip.height < 0) return;
    clipPush(clip);
    drawChild(&image);
    if (label) drawChild(label);
    clipPop();
  };
  drawSide({0, 0, c, H}, onImage, onLabel);
  drawSide({c, 0, W - c, H}, offImage, offLabel);
  GUIControl* hidden[] = {offLabel, onLabel, &offImage, &onImage};
  for (GUIControl* h : hidden)
    if (h) h->visible = false;
  GUIControl::draw();
  for (GUIControl* h : hidden)
    if (h) h->visible = true;
}
