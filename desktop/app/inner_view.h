// desktop/app/inner_view.h - InnerView, the layer over the 3D view that holds the top and bottom button bars and the restricted banner.
#pragma once

#include "desktop/gui/controls/gui_edge_layout.h"
#include "desktop/gui/core/gui_control.h"

class ShowManager;

class InnerView : public GUIControl {
 public:
  // The bars never get thinner than this (pixels at the effective resolution).
  static constexpr float MIN_BAR_CM = 0.8f;

  InnerView();
  ~InnerView() override;

  // b = max(min(0.15 × height, 0.15 × width), the minimum): the top bar at
  // the top, the bottom bar at the bottom, the banner over the top bar.
  void layoutChildren() override;
  float barHeight() const;
  // While the banner shows and the show waits for the user's first action,
  // a touch outside the banner's button ends the wait; then the children as usual.
  void touchBegan(GUITouch* touch) override;

  // A control standing in the top bar's place while set (null: none); the view holds it.
  void setBanner(GUIControl* control, GUIControl* button);
  GUIControl* getBanner() const { return banner; }

  GUIEdgeLayout topBar;     // child
  GUIEdgeLayout bottomBar;  // child
  ShowManager* shows = nullptr;

 private:
  GUIControl* banner = nullptr;
  GUIControl* bannerButton = nullptr;  // part of the banner
};
