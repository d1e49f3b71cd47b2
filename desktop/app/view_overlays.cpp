// desktop/app/view_overlays.cpp - the overlays inside the view's margins.
#include "desktop/app/view_overlays.h"

#include "desktop/gui/core/gui_control.h"
#include "desktop/scriptgui/script_gui.h"

// Gives the view's area less the margins to the overlays that are set. A view 800 wide with left
// 200 and right 100 leaves 500.
void ViewOverlays::place(const GUIControl& view, const GUIMargins& m) const {
  const Rectf r{m.left, m.top, view.getWidth() - m.left - m.right, view.getHeight() - m.top - m.bottom};
  for (GUIControl* c : {scriptGroup, inner})
    if (c) c->setRect(r);
  if (scriptGUI) scriptGUI->margins = {m.left, m.top, m.right, m.bottom};
}
