// desktop/gui/controls/gui_scroll_spring.h - GUIScrollSpring, the motion of a released scroll's content: coasting, springing back past a bound, coming to rest.
//
// Pixels and seconds, stepped once per frame; no GL and no controls, so the
// numbers can be checked alone. Inside its bounds an axis only coasts, its
// speed decaying by e^(-1.5 t). Past a bound, a spring of 400 per second²
// pulls the axis back, damped so that it does not swing past, and a step that
// would carry an axis back over its bound ends exactly on it at rest. The
// motion ends once the content lies inside its bounds no faster than the stop
// speed. While one axis is past a bound, an axis that a step would carry out
// of its own bounds stays where it is, at rest.
#pragma once

#include "desktop/base/float_vectors.h"

class GUIScrollSpring {
 public:
  // The allowed positions of one axis; an axis that does not scroll has none.
  struct Axis {
    bool scrolls = false;
    float low = 0, high = 0;
    // -1 below low, 1 above high, 0 inside (always for an axis that does not scroll).
    int side(float p) const {
      if (!scrolls) return 0;
      return p < low ? -1 : p > high ? 1 : 0;
    }
  };

  // One frame of dt seconds. Answers false, changing nothing, once the
  // content is at rest inside its bounds.
  bool step(float dt, Vec2f& position, Vec2f& velocity) const;

  Axis x, y;
  float stopSpeed = 0;  // pixels per second
};
