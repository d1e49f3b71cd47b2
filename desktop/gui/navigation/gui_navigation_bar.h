// desktop/gui/navigation/gui_navigation_bar.h - GUINavigationBar, the strip above the page navigator's pages: title, back button and the page's side controls.
//
// The title sits centred in a title row over a textured background. Where
// the back button, the left or the right control stands, the bar grows a
// wing (TrapezoidBar) of full height whose inner edge curves back up to the
// title row, so the page shows between the wings. All parts but the side
// controls are embedded children; the side controls are counted children
// that stay until the next setItem replaces them.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/navigation/gui_navigation_bar_interface.h"
#include "desktop/gui/navigation/gui_navigation_bar_style.h"
#include "desktop/gui/navigation/trapezoid_bar.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>
#include <string>

class GUINavigationBar : public GUIControl, public GUINavigationBarInterface {
 public:
  static constexpr int32_t BACK_SOUND = 9;
  static constexpr float TITLE_ANIMATION_TIME = 0.5f;  // seconds

  // The back button: its margins and end size grow with its font and height.
  class Button : public GUIButton {
   public:
    Vec2f getPreferredSize() override;
    void layoutChildren() override;
  };

  explicit GUINavigationBar(const GUINavigationBarStyle& style);
  // The embedded children and the side controls leave with the child list.
  ~GUINavigationBar() override;

  float barOverlap() override;
  GUIButton* getBackButton() override { return &backButton; }
  void setItem(int direction, const std::string& title, const std::string& backTitle, GUIControl* rightControl,
               GUIControl* leftControl) override;
  // The item's control for a square of 0.8 × the bar's height; null without an item.
  GUIControl* makeRightControl(GUINavigationItem* item) override;
  GUIControl* makeLeftControl(GUINavigationItem* item) override;

  // (3h, h), h the larger of the large font's line height and the default text size.
  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  // The part of text before its first ':', the whole text without one.
  static std::string textBeforeColon(const std::string& text);
  // The height of the title row for the current fonts and screen.
  float computeRowHeight() const;

  std::string backImageName;
  uint32_t backColor, backPressedColor;
  uint32_t titleColor;  // the colour the title fades in to
  SGFont* smallFont;    // null: the GUI's default font
  SGFont* largeFont;
  GUILabel titleLabel;
  GUILabel shadowLabel;    // the title in black, below it and offset down and right
  GUILabel outgoingLabel;  // the previous title during an animated change
  Button backButton;
  GUIImage background;  // behind the title row
  float rowHeight = 0;
  TrapezoidBar leftWing;  // mirrored
  TrapezoidBar rightWing;
  GUIControl* rightControl = nullptr;  // children of the bar, held by the child list
  GUIControl* leftControl = nullptr;

 private:
  // The old control leaves the bar, the new one (may be null) becomes its last child.
  void replaceSideControl(GUIControl*& slot, GUIControl* control);
  void slideOutgoingTitle(int direction);
  void fadeInTitle();
  // Background of the back button: the picture and colours with a text, none for an icon or nothing.
  void setBackButtonBackground(bool withText);
};
