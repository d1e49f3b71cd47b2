// desktop/gui/core/gui_control_geometry.h - GUIControlGeometry, where a control sits in its parent: transform and size.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/transform2d.h"

struct GUIControlGeometry {
  Transform2D transform;  // local to parent coordinates; its translation is the position
  Vec2f size;             // width, height
};
