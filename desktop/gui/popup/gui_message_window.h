// desktop/gui/popup/gui_message_window.h - GUIMessageWindow, a box with a title line, a body and one row of buttons.
//
// The body is a wrapped text view, or any control the caller supplies.
// The window owns its parts as children, in the order outline, title,
// body, buttons; the pointers hold no references of their own. Button i of
// n labels gets the tag n − 1 − i, so the last label answers 0.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/gui/text/gui_text_view.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GUIMessageWindow : public GUIControl {
 public:
  // count 0: one "OK" button and the labels are ignored. backgroundColour 0
  // draws no background; outlineColour 0 makes no outline; content null
  // shows text in a text view.
  GUIMessageWindow(const std::string& title, const std::string& text, const char* const* buttonLabels, int count,
                   uint32_t textColour, uint32_t backgroundColour, uint32_t outlineColour, GUIControl* content);
  ~GUIMessageWindow() override;

  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  // int(max(0.7 cm, 1.2 × the title font's line height) × 0.8).
  float titleBarHeight() const;

  GUILabel* titleLabel = nullptr;
  GUIImage* outlineImage = nullptr;  // only with an outline colour
  GUITextView* textView = nullptr;   // only without a supplied body
  GUIControl* content = nullptr;
  std::vector<GUIButton*> buttons;  // in label order
  std::function<void(int)> onButton;

 private:
  float titleLineHeight() const;
};
