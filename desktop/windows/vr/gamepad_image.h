// desktop/windows/vr/gamepad_image.h - GamePadImage, the controller's picture with animated dots and labels on the inputs of a help topic.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/windows/vr/gamepad_layout.h"
#include "desktop/windows/vr/vr_help_topic.h"
#include <vector>

class GamePadImage : public GUIControl {
 public:
  // layout may be null (no picture); it must outlive the control.
  GamePadImage(const GamePadLayout* layout, const VRHelpTopic& topic);

  // Has the layout's preferred aspect, 1 without a layout.
  float getPreferredHeight(float width) override;
  void layoutChildren() override;
  void draw() override;

  // Places the dots and labels for GUI time t (seconds).
  void animate(float t);

  const GamePadLayout* layout() const { return padLayout; }
  GUIImage* picture() const { return image; }  // null without a layout

  // One topic entry that has a hot spot on the picture.
  struct Marker {
    VRHelpEntry entry;
    const GamePadHotSpot* spot;
    GUIImage* whiteDot;
    GUIImage* blackDot;
    GUILabel* label;  // null for an empty label
    GUIImage* blackFrame;
    GUIImage* whiteFrame;
  };
  const std::vector<Marker>& markers() const { return marks; }

 private:
  // The picture's rectangle in this control: fitted keeping its aspect, placed by the anchors.
  Rectf pictureRect() const;
  // The dot's centre as a fraction of the picture for the stick animation at time t.
  Vec2f stickPosition(const Marker& m, float t) const;
  void placeDot(const Marker& m, const Rectf& pic, Vec2f centre, float diameter);

  const GamePadLayout* padLayout;
  GUIControl* container = nullptr;  // holds the picture and the markers
  GUIImage* image = nullptr;
  std::vector<Marker> marks;
};
