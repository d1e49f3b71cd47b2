// desktop/scriptgui/vn_gui_blocker.h - VNGUIBlocker, the blocker of scripts: catches every touch over the GUI area and the screen margins around it.
#pragma once

#include "desktop/gui/controls/gui_blocker.h"
#include "desktop/gui/core/gui_control.h"
#include <array>

class VNGUIBlocker : public GUIControl {
 public:
  // margins: left, top, right, bottom outside the GUI area (not owned; read at every layout).
  explicit VNGUIBlocker(const std::array<float, 4>* margins);
  ~VNGUIBlocker() override;

  // The catcher over the area and the margins, the inner control over the area.
  void layoutChildren() override;
  // Wherever the catcher is: over the margins too.
  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;

  // Null once the GUI that owns them went (a queued call may still hold the blocker): no margins.
  const std::array<float, 4>* margins;
  GUIBlocker catcher;  // its callback hears the touches
  GUIControl inner;
};
