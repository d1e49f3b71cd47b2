// canvas/part_grabber.h - PartGrabber, what the world input needs of the tool that holds a creature's part and pulls it.
//
// The application's manipulator implements it one layer up; the world input
// owns it, tells it which part to hold and where to pull it, and lets go.
#pragma once

#include "foundation/math/pt3d.h"

class Simulator;
struct MechPart;

class PartGrabber {
 public:
  // Implementations let go of a part still held.
  virtual ~PartGrabber() = default;
  // Once, before the first grab: the simulator whose world the parts are in.
  virtual void init(Simulator& context) = 0;
  // Holds the part (letting go of any other); the target point starts at its position.
  virtual void grab(MechPart* part) = 0;
  virtual bool isHolding() = 0;
  // The point the held part is pulled towards.
  virtual Pt3D getTarget() = 0;
  virtual void setTarget(const Pt3D& target) = 0;
  // Nothing when no part is held.
  virtual void release() = 0;
};
