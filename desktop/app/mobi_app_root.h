// desktop/app/mobi_app_root.h - MobiAppRoot, the application's control under the GUI root: side panels, tooltips, popups and the job display.
//
// Its children fill it (anchored), so a resize reaches the popup manager
// too; its own layout gives the side panels the screen's insets, sizes the
// menu's background tiles by the text size, keeps the tooltips inside
// the usable area and gives the focus ring a third of a text line.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIFocusRing;
class GUIImage;
class GUISidePanels;
class TooltipManager;

class MobiAppRoot : public GUIControl {
 public:
  static constexpr float BACKGROUND_TILE_LINES = 7;  // lines of font 4 per tile side
  static constexpr float FOCUS_RING_LINE_FRACTION = 3;  // ring thickness: default line height / 3

  MobiAppRoot();
  void layoutChildren() override;

  // Not owned; null: skipped.
  GUISidePanels* panels = nullptr;
  GUIImage* background = nullptr;
  TooltipManager* tooltips = nullptr;
  GUIFocusRing* focusRing = nullptr;  // the root's focus display, when it has one
};

// Anchors a control to fill its parent.
void fillParent(GUIControl* control);
