// desktop/app/mobi_app_root.cpp - the application control's layout.
#include "desktop/app/mobi_app_root.h"

#include "desktop/app/gui_side_panels.h"
#include "desktop/app/usable_screen_area.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/popup/tooltip_manager.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include <algorithm>

// Anchors the application's control to its parent and, at each layout, passes screen-dependent
// sizes to the helpers that are set. Zero offsets with factors 0 and 1 tie the control's edges to
// the parent's, so it follows a resize.
void fillParent(GUIControl* control) {
  control->anchored = true;
  std::fill(control->anchorOffset, control->anchorOffset + 4, 0.0f);
  control->anchorFactor[0] = control->anchorFactor[1] = 0;
  control->anchorFactor[2] = control->anchorFactor[3] = 1;
}

MobiAppRoot::MobiAppRoot() {
  laysOutChildren = true;
  fillParent(this);
}

void MobiAppRoot::layoutChildren() {
  const GUIScreen& screen = guiCurrentScreen();
  // The margins go in before the base layout below, so the panels are laid out with the current
  // insets.
  if (panels) panels->setMargins(screenInsets(screen));
  if (background) {
    const float side = BACKGROUND_TILE_LINES * float(scriptGUIFontHeight(SCRIPT_GUI_OUTLINE));
    // A font height of 20 gives tiles of 140; a height of zero keeps the previous tile size.
    if (side > 0) background->sliceFraction = background->sliceSize = side;
  }
  GUIControl::layoutChildren();
  if (tooltips) tooltips->setRect(convertRect(usableScreenArea(screen), nullptr));
  if (focusRing) {
    const float thickness = guiLineHeight(nullptr) / FOCUS_RING_LINE_FRACTION;
    // An unchanged thickness is not set again.
    if (thickness != focusRing->thickness) focusRing->setThickness(thickness);
  }
}
