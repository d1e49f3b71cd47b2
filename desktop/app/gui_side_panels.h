// desktop/app/gui_side_panels.h - GUISidePanels, a main control with an optional panel that slides in from one edge.
//
// In landscape (width > height) the panel stands beside the main control and
// takes `fraction` of the width; in portrait it stands above or below and
// takes that fraction of the height. Showing a panel while another is shown
// covers the earlier one, which is remembered with its own fraction and
// comes back when the later one is hidden. Panels slide in and out and the
// main control follows, over one second. The container's margins (the
// screen's insets) are handed to each child for the part of the band it
// covers.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include <utility>
#include <vector>

class GUISidePanels : public GUIControl, public GUIMarginHandling {
 public:
  static constexpr float DEFAULT_FRACTION = 0.33f;
  static constexpr float SLIDE_SECONDS = 1.0f;

  GUISidePanels();
  ~GUISidePanels() override;

  // The old main control leaves; the new one becomes child 0.
  void setMain(GUIControl* control);
  GUIControl* getMain() const { return main; }
  // Shows control (null: the last covered panel, if any) as the panel.
  void showPanel(GUIControl* control, float fraction);
  // Hides the shown panel, or forgets a covered one.
  void hidePanel(GUIControl* control);
  GUIControl* getPanel() const { return panel; }
  float getFraction() const { return fraction; }
  // The panels covered by later ones, oldest first.
  const std::vector<std::pair<GUIControl*, float>>& getCoveredPanels() const { return covered; }

  void setMargins(const GUIMargins& m) override;
  void setMargins(float left, float top, float right, float bottom) { setMargins(GUIMargins{left, top, right, bottom}); }
  void layoutChildren() override;

  // Where panel and main control go for the present size (no panel: main gets everything).
  Rectf panelRect() const;
  Rectf mainRect() const;

  int layout = 1;  // 1 beside (landscape), 0 above or below
  bool panelOnRight = false;
  bool panelAtBottom = false;

 private:
  // The part of the margin band that a child at r covers.
  GUIMargins marginsFor(const Rectf& r) const;
  void placeMargins(GUIControl* child, const Rectf& r) const;
  // r just outside the container on the panel's side.
  Rectf offSide(const Rectf& r) const;
  void slideTo(GUIControl* control, const Rectf& r);
  void slideOutDone(const GUICallbackArg& arg, intptr_t data);

  GUIControl* main = nullptr;   // a child while set
  GUIControl* panel = nullptr;  // a child while set
  float fraction = DEFAULT_FRACTION;
  bool skipNextLayout = false;  // a panel just added must not have its slide cut short
  GUIMargins margins;
  std::vector<std::pair<GUIControl*, float>> covered;  // each holds one reference
};
