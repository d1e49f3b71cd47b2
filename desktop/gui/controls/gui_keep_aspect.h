// desktop/gui/controls/gui_keep_aspect.h - GUIKeepAspect, a container that keeps its first child at a fixed width / height, centred.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIKeepAspect : public GUIControl {
 public:
  explicit GUIKeepAspect(float aspect = 1) : aspect(aspect) {}
  void layoutChildren() override;

  float aspect;  // width / height of the child
};
