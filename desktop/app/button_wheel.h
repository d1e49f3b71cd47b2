// desktop/app/button_wheel.h - ButtonWheel, buttons on a turning wheel: pressing one turns the wheel and runs the action.
//
// The buttons stand on a circle seen from above the control's top: the one
// at the front (angle π) is the largest and lowest, the one at the back
// the smallest. The wheel's angle is in half turns; button i sits at
// angle × π + i × 2π / n. A press on the current button advances to the
// next one, a press on another selects it; the wheel turns there in 0.5 s.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <string>
#include <vector>

class ButtonWheel : public GUIControl {
 public:
  static constexpr float TURN_SECONDS = 0.5f;

  ButtonWheel() = default;
  ~ButtonWheel() override;

  // A button with that image, style as the toolkit's buttons; the wheel holds it.
  GUIButton* addButton(const std::string& image);
  const std::vector<GUIButton*>& getButtons() const { return buttons; }
  int getIndex() const { return index; }
  float getAngle() const { return currentAngle; }
  bool isTurning() const { return turning; }

  // Makes index current and turns there from one full round away.
  void showIndex(int newIndex);
  // What a press on button i does.
  void press(int i);
  // Places every button for the current angle.
  void placeButtons();
  // The rectangle of button i of n at the given angle in a w × h control.
  static Rectf buttonRect(int i, int n, float angle, float w, float h);

  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;
  void layoutChildren() override;
  void draw() override;

  GUICallbackRef action;  // after every press, the wheel as sender, value1 the new index

 private:
  void buttonClicked(const GUICallbackArg& arg, intptr_t data);
  void startTurn(float fromAngle);

  std::vector<GUIButton*> buttons;  // children
  float startAngle = 0, targetAngle = 0, currentAngle = 0;
  float turnStart = 0;
  bool turning = false;
  int index = 0;
};
