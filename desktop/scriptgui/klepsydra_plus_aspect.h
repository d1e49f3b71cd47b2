// desktop/scriptgui/klepsydra_plus_aspect.h - KlepsydraPlusAspect, the spinner of scripts: an hourglass kept at the glass's width / height.
#pragma once

#include "desktop/gui/controls/gui_keep_aspect.h"
#include "desktop/gui/controls/klepsydra.h"

class KlepsydraPlusAspect : public GUIKeepAspect {
 public:
  static constexpr float ASPECT = 0.5818f;

  KlepsydraPlusAspect() : GUIKeepAspect(ASPECT) {
    auto* glass = new Klepsydra();
    addChild(glass);
    glass->decref();
  }
};
