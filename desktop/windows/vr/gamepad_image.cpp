// desktop/windows/vr/gamepad_image.cpp - fitting the picture, and the dots that pulse or circle on their inputs.
#include "desktop/windows/vr/gamepad_image.h"

#include "desktop/gui/core/gui_time.h"
#include <algorithm>
#include <cmath>

namespace {

// Shows a controller's picture with a dot, and a framed text where there is a label, on each topic
// entry that has a hot spot. The constructor creates the children once; layoutChildren and draw
// then both go through animate, which works out each dot's centre and size from the GUI time and
// hands them to placeDot. Positions are fractions of the fitted picture, so they follow any
// resize.
constexpr float kFrameRadius = 6;  // pixels
constexpr float kPi = 3.14159265f;

GUIImage* addImage(GUIControl* parent, const char* texture, uint32_t tint) {
  auto* image = new GUIImage(texture);
  image->color2 = tint;
  parent->addChild(image);
  // Drops the creator's reference; the parent's keeps the image alive, so the returned pointer is
  // borrowed.
  image->decref();
  return image;
}

GUIImage* addFrame(GUIControl* parent, uint32_t tint) {
  GUIImage* frame = addImage(parent, "circle", tint);
  frame->mode = GUIImage::NINE_PART;
  frame->sliceFraction = 0.5f;
  frame->sliceSize = kFrameRadius;
  return frame;
}

// Eases 0..1 onto 0..1 with zero slope at both ends: 0.25 gives 0.15625, 0.5 stays 0.5.
float smoothstep(float e) { return 3 * e * e - 2 * e * e * e; }

// The key spots a keyboard stick lights: left, right, up, down.
bool stickKeys(int stick, int keys[4]) {
  static const int kKeys[3][4] = {{5, 6, 7, 8}, {10, 11, 12, 13}, {15, 16, 17, 18}};
  if (stick < 0 || stick > 2) return false;
  std::copy(kKeys[stick], kKeys[stick] + 4, keys);
  return true;
}

}  // namespace

GamePadImage::GamePadImage(const GamePadLayout* layout, const VRHelpTopic& topic) : padLayout(layout) {
  container = new GUIControl;
  addChild(container);
  container->decref();
  if (!layout) return;
  image = addImage(container, layout->image.c_str(), 0xffffffff);
  for (const VRHelpEntry& e : topic.entries) {
    const GamePadHotSpot* spot = layout->spot(e.input);
    // Skipping inputs the picture lacks keeps Marker::spot non-null, which animate and placeDot
    // rely on.
    if (!spot) continue;
    Marker m{e, spot, nullptr, nullptr, nullptr, nullptr, nullptr};
    m.blackDot = addImage(container, "circle", 0xff000000);
    m.whiteDot = addImage(container, "circle", 0xffffffff);
    if (!e.label.empty()) {
      m.blackFrame = addFrame(container, 0xff000000);
      m.whiteFrame = addFrame(container, 0xffffffff);
      m.label = new GUILabel;
      m.label->setText(e.label);
      m.label->color2 = 0xff000000;
      container->addChild(m.label);
      m.label->decref();
    }
    marks.push_back(m);
  }
  laysOutChildren = true;
}

float GamePadImage::getPreferredHeight(float width) {
  const float aspect = padLayout && padLayout->preferredAspect > 0 ? padLayout->preferredAspect : 1;
  return width / aspect;
}

Rectf GamePadImage::pictureRect() const {
  const float w = getWidth(), h = getHeight();
  if (!padLayout || w <= 0 || h <= 0 || padLayout->imageAspect <= 0) return {0, 0, 0, 0};
  // Fits by width first, then by height if that is too tall: in 200 by 100 with aspect 1.6 and
  // scale 1, 200 by 125 becomes 160 by 100, and anchor 0.5 puts it at x 20.
  float pw = w * padLayout->scale, ph = pw / padLayout->imageAspect;
  if (ph > h * padLayout->scale) {
    ph = h * padLayout->scale;
    pw = ph * padLayout->imageAspect;
  }
  return {(w - pw) * padLayout->anchorX, (h - ph) * padLayout->anchorY, pw, ph};
}

void GamePadImage::layoutChildren() {
  container->setRect(0, 0, getWidth(), getHeight());
  if (image) image->setRect(pictureRect());
  animate(guiTime());
  needsLayout = false;
}

void GamePadImage::draw() {
  animate(guiTime());
  GUIControl::draw();
}

Vec2f GamePadImage::stickPosition(const Marker& m, float t) const {
  const float angle = t + 7 * kPi / 4;
  const float swing = 0.7f * std::sin(2 * t);
  // Runs between 0 and 0.49, so a stick with travel 0.12 moves out by at most 0.0588 of the width.
  const float e = swing * swing;
  const Vec2f centre{m.spot->x, m.spot->y};
  int keys[4];
  if (m.spot->travel >= 0 || !stickKeys(m.entry.input, keys)) {
    const float r = std::max(0.f, m.spot->travel) * e;
    // The travel is a fraction of the width; y fractions are of the height.
    const float aspect = padLayout->imageAspect;
    return {centre.x + r * std::cos(angle), centre.y + r * aspect * std::sin(angle)};
  }
  const float cx = std::cos(angle), cy = std::sin(angle);
  // The nearer axis picks the key. Starting at 7 pi / 4 puts the diagonals at multiples of t = pi
  // / 2, where sin(2t) is 0, so the dot is at the centre whenever the key changes.
  const int key = std::fabs(cx) >= std::fabs(cy) ? (cx < 0 ? keys[0] : keys[1]) : (cy < 0 ? keys[2] : keys[3]);
  const GamePadHotSpot* target = padLayout->spot(key);
  if (!target) return centre;
  // Dividing by the peak 0.49 lets k reach 1, so the dot arrives exactly on the key.
  const float k = smoothstep(std::min(1.f, e / 0.49f));
  return {centre.x + (target->x - centre.x) * k, centre.y + (target->y - centre.y) * k};
}

void GamePadImage::placeDot(const Marker& m, const Rectf& pic, Vec2f centre, float diameter) {
  const float x = pic.x + centre.x * pic.width, y = pic.y + centre.y * pic.height;
  m.blackDot->setRect(x - diameter / 2, y - diameter / 2, diameter, diameter);
  const float inner = diameter * 0.7f;
  m.whiteDot->setRect(x - inner / 2, y - inner / 2, inner, inner);
  // The label and both frames are created together, so a null label means null frames.
  if (!m.label) return;
  const float lw = m.label->getPreferredWidth(), lh = m.label->getPreferredHeight(lw);
  // Beside the dot, on the side towards the middle of the picture.
  const float gap = diameter / 2 + kFrameRadius;
  // The gap includes kFrameRadius, so the white frame, widened by that much, begins at the dot's
  // edge and not over it.
  const float lx = m.spot->x <= 0.5f ? x + gap : x - gap - lw;
  const Rectf box{lx, y - lh / 2, lw, lh};
  m.label->setRect(box);
  m.whiteFrame->setRect(box.x - kFrameRadius, box.y, box.width + 2 * kFrameRadius, box.height);
  m.blackFrame->setRect(box.x - kFrameRadius - 1, box.y - 1, box.width + 2 * kFrameRadius + 2, box.height + 2);
}

void GamePadImage::animate(float t) {
  const Rectf pic = pictureRect();
  for (const Marker& m : marks) {
    Vec2f centre{m.spot->x, m.spot->y};
    float factor = 1;
    switch (m.entry.style) {
      case VRHelpEntry::Button: factor = 1 + 0.5f * std::sin(4 * t); break;
      case VRHelpEntry::Beat: {
        const float s = 0.7f * std::sin(t);
        // Multiplying by the absolute value squares s but keeps its sign: the factor swings
        // between 0.51 and 1.49 and lingers near 1.
        factor = 1 + std::fabs(s) * s;
        break;
      }
      case VRHelpEntry::Stick: centre = stickPosition(m, t); break;
      default: break;
    }
    placeDot(m, pic, centre, m.spot->size * pic.width * factor);
  }
}
