// desktop/app/mobi_view3df.h - MobiView3DF, the world view of the application screen: a 3D view whose overlays keep inside its margins.
#pragma once

#include "desktop/app/view_overlays.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/scene/view3df.h"

class MobiView3DF : public View3DF, public GUIMarginHandling {
 public:
  void setMargins(const GUIMargins& m) override;
  const GUIMargins& getMargins() const { return margins; }
  // The anchored children, then the overlays inside the margins.
  void layoutChildren() override;

  ViewOverlays overlays;

 private:
  GUIMargins margins;
};
