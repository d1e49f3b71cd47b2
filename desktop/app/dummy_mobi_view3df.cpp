// desktop/app/dummy_mobi_view3df.cpp - margins and size reports of the placeholder view.
#include "desktop/app/dummy_mobi_view3df.h"

// Keeps the overlays inside the margins and reports size changes; setMargins only stores and asks
// for a layout, which does the rest.
void DummyMobiView3DF::setMargins(const GUIMargins& m) {
  margins = m;
  setNeedsLayout();
}

void DummyMobiView3DF::layoutChildren() {
  GUIControl::layoutChildren();
  overlays.place(*this, margins);
  const int w = int(getWidth()), h = int(getHeight());
  // The remembered size starts at -1, so the first layout is reported.
  if (w == reportedWidth && h == reportedHeight) return;
  reportedWidth = w;
  reportedHeight = h;
  const int size[2] = {w, h};
  resizeListeners.notify(size);
}
