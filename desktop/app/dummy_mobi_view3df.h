// desktop/app/dummy_mobi_view3df.h - DummyMobiView3DF, the place the world view stands in while another view draws the world.
//
// It draws nothing; it keeps the overlays inside its margins, shares the
// world view's camera and tells its listeners when its size changes.
#pragma once

#include "desktop/app/view_overlays.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/scene/view3df.h"

class Camera;

class DummyMobiView3DF : public GUIControl, public GUIMarginHandling {
 public:
  void setMargins(const GUIMargins& m) override;
  // The overlays inside the margins; a new size goes to the listeners.
  void layoutChildren() override;

  ViewOverlays overlays;
  Camera* camera = nullptr;  // the world view's, not owned
  tasks::CallbackList<View3DF::ResizeCallback> resizeListeners;

 private:
  GUIMargins margins;
  int reportedWidth = -1, reportedHeight = -1;
};
