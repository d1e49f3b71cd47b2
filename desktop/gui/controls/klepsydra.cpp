// desktop/gui/controls/klepsydra.cpp - the hourglass's cycle, its turning glass and the sand polygon.
#include "desktop/gui/controls/klepsydra.h"

#include "desktop/gui/core/gui_time.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Each draw turns elapsed GUI time into progress, which setProgress splits into sandLevel and
// flip. The requested layout then rotates the glass and rebuilds the sand strip from those two,
// and draw invalidates again to keep the cycle going.
Klepsydra::Klepsydra() {
  glass.texture.load("klepsydra");
  sand.texture.load("klepsydra");
  sand.primitive = GL_TRIANGLE_STRIP;
  addChild(&glass);
  glass.addChild(&sand);
  setNeedsLayout();
}

// The glass and the sand are members: they leave the tree before they go.
Klepsydra::~Klepsydra() {
  glass.removeAllChildren();
  removeAllChildren();
}

void Klepsydra::setProgress(float x) {
  progress = x;
  if (flipPart > 0) {
    // With flipPart 0.3, x = 0.15 gives sandLevel 0 and flip 0.5, and x = 0.65 gives sandLevel 0.5
    // and flip 0.
    sandLevel = std::max((x - flipPart) / (1 - flipPart), 0.0f);
    flip = std::max(1 - x / flipPart, 0.0f);
  } else {
    sandLevel = x;
    flip = 0;
  }
  setNeedsLayout();
}

void Klepsydra::draw() {
  if (speed > 0) {
    const float t = guiTime();
    // lastStepTime starts at 0, so without the upper limit the first draw could jump far into the
    // cycle.
    const float dt = std::clamp(t - lastStepTime, 0.0f, MAX_STEP);
    lastStepTime = t;
    // Wraps at the end of the cycle: 0.98 plus a step of 0.05 becomes 0.03.
    const float p = float(std::fmod(double(speed) * dt + progress, 1.0));
    if (p != progress) setProgress(p);
  }
  GUIControl::draw();
  // The next frame: the layout request above asks for none while this control is still marked dirty.
  if (speed > 0) invalidate();
}

void Klepsydra::layoutChildren() {
  GUIControl::layoutChildren();
  const float w = getWidth(), h = getHeight();
  glass.texOffset = {glassTexRect[0], glassTexRect[1]};
  glass.texScale = {glassTexRect[2], glassTexRect[3]};
  sand.texOffset = {sandTexRect[0], sandTexRect[1]};
  sand.texScale = {sandTexRect[2], sandTexRect[3]};
  glass.setRect(0, 0, w, h);
  sand.setRect(0, 0, w, h);
  if (flipPart > 0 && flip > 0) {
    const float f = flip;
    Transform2D t = glass.transform;
    t.translate(w / 2, h / 2);
    // Eases the turn at both ends: flip 1 gives half a turn, 0.5 a quarter, 0 none. The
    // translations around it make the centre the pivot.
    t.rotate(-(3 * f * f - 2 * f * f * f) * std::numbers::pi_v<float>);
    t.translate(-w / 2, -h / 2);
    glass.setGeometry(t);
  }
  const float xL = left * w, xR = right * w, cx = (xL + xR) / 2;
  const float yT = top * h, yB = bottom * h, mid = (yT + yB) / 2;
  const float E = (yB - yT) * heightScale / 2, s = sandLevel;
  // The stream has no width at s = 0 and reaches its full width at s = 0.02.
  const float sw = streamWidth * w * std::min(50 * s, 1.0f);
  // The pile heights s * E and (1 - s) * E always add up to E, so the lower gains what the upper
  // loses.
  const float yP = yB - s * E, yU = mid - (1 - s) * E;
  // Neighbouring rectangles meet in points of equal y, so the strip's joining triangles are flat
  // and draw nothing.
  const Vec2f points[SAND_VERTICES] = {{xL, yB}, {xR, yB}, {xL, yP}, {xR, yP}, {cx - sw / 2, yP}, {cx + sw / 2, yP},
                                       {cx - sw / 2, mid}, {cx + sw / 2, mid}, {xL, mid}, {xR, mid}, {xL, yU}, {xR, yU}};
  sand.vertices.assign(points, points + SAND_VERTICES);
  sand.texCoords.resize(SAND_VERTICES);
  for (int i = 0; i < SAND_VERTICES; i++)
    sand.texCoords[size_t(i)] = {w > 0 ? points[i].x / w : 0, h > 0 ? points[i].y / h : 0};
}
