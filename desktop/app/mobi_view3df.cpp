// desktop/app/mobi_view3df.cpp - the world view's margins.
#include "desktop/app/mobi_view3df.h"

// Stores new margins and requests a layout, which then places the overlays inside them.
void MobiView3DF::setMargins(const GUIMargins& m) {
  margins = m;
  setNeedsLayout();
}

void MobiView3DF::layoutChildren() {
  View3DF::layoutChildren();
  overlays.place(*this, margins);
}
