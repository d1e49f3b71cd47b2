// desktop/app/button_wheel.cpp - placing the wheel's buttons and turning it.
#include "desktop/app/button_wheel.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_time.h"
#include <cmath>
#include <numbers>

// Spreads child buttons round a turning circle and animates the turn from one index to another. A
// click reaches buttonClicked with the button's list position, press chooses the new index and
// target angle, and startTurn notes the start angle and time. From then on draw moves currentAngle
// and re-places the buttons on each frame until the turn is over. showIndex uses the same turn but
// does not run the action.
ButtonWheel::~ButtonWheel() { guiCancelCalls(this); }

GUIButton* ButtonWheel::addButton(const std::string& image) {
  auto* b = new GUIButton();
  b->setImage(image);
  b->tag = int64_t(buttons.size());
  // Taken before push_back, so the number passed on is this button's own position: 0 for the first
  // one.
  b->callback = GUIMethodCallback<ButtonWheel>::make(this, &ButtonWheel::buttonClicked, intptr_t(buttons.size()));
  addChild(b);
  b->decref();
  buttons.push_back(b);
  // One more button changes n, and with it the angle of the others too.
  setNeedsLayout();
  return b;
}

void ButtonWheel::buttonClicked(const GUICallbackArg&, intptr_t data) { press(int(data)); }

Rectf ButtonWheel::buttonRect(int i, int n, float angle, float w, float h) {
  constexpr float pi = std::numbers::pi_v<float>;
  // With h = 200, b is 20 and g is 60. At the front s is 80, so the button is 160 high and spans
  // 40 to 200; at the back s is 20 and it spans 0 to 40.
  const float b = float(int(0.1f * h));
  const float g = float(int(0.4f * h)) - b;
  const float theta = angle * pi + float(i) * 2 * pi / float(n);
  float e = std::remainder(theta, 2 * pi);  // into [-π, π]
  if (e <= -pi) e += 2 * pi;
  const float s = std::fabs(e) / pi * g + b;
  const float height = 2 * s, width = h > 0 ? 2 * s * w / h : 0;
  return {std::sin(theta) * s + w / 2 - width / 2, 0.2f * h - s * std::cos(theta) - height / 2, width, height};
}

void ButtonWheel::placeButtons() {
  const int n = int(buttons.size());
  for (int i = 0; i < n; i++) buttons[size_t(i)]->setRect(buttonRect(i, n, currentAngle, getWidth(), getHeight()));
}

bool ButtonWheel::hitTest(const Vec2f& point, Vec2f* local) {
  if (!visible) return false;
  if (local) *local = getInverseScreenTransform().apply(point);
  // The gaps between buttons do not count as a hit, though local is filled in either way.
  for (GUIButton* b : buttons)
    if (b->hitTest(point)) return true;
  return false;
}

void ButtonWheel::layoutChildren() {
  GUIControl::layoutChildren();
  placeButtons();
}

void ButtonWheel::startTurn(float fromAngle) {
  startAngle = fromAngle;
  turnStart = guiTime();
  turning = true;
  invalidate();
}

void ButtonWheel::showIndex(int newIndex) {
  const int n = int(buttons.size());
  if (n == 0) return;
  // The second modulo brings negative values into range: with n = 5, -1 becomes 4.
  index = ((newIndex % n) + n) % n;
  targetAngle = float(index);
  startTurn(float(n) + currentAngle);
}

void ButtonWheel::press(int i) {
  const int n = int(buttons.size());
  if (n == 0 || i < 0 || i >= n) return;
  // The step past the last button wraps below: with three buttons, a press on the current button 2
  // gives 3 % 3 = 0.
  const int l = i == index ? i + 1 : i;
  index = l % n;
  targetAngle = float(index);
  startTurn(currentAngle);
  guiCallOrSchedule(action, GUICallbackArg(this, index), true);
}

void ButtonWheel::draw() {
  if (turning) {
    const float t = guiTime() - turnStart;
    float progress = 1;
    // Progress stays 1 here. The formula also reaches 1 at 0.5 s, so the end does not jump; at
    // 0.25 s it gives 2 × 0.0625 × 2.5 = 0.3125.
    if (t >= TURN_SECONDS) turning = false;
    else progress = 2 * t * t * (3 - 2 * t);  // smoothstep over the half second
    currentAngle = (targetAngle - startAngle) * progress + startAngle;
    placeButtons();
  }
  GUIControl::draw();
  // After the base draw, which clears the mark.
  if (turning) invalidate();
}
