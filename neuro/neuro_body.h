// neuro/neuro_body.h - NeuroBody, what a neural network may ask of the simulated body it drives.
//
// The physics layer owns the body records of Parts and Joints; it implements
// this interface for one creature and hands it to that creature's network.
// A network without a body (tests, brains simulated alone) sees no positions.
#pragma once

#include "foundation/math/pt3d.h"

class Part;

class NeuroBody {
 public:
  virtual ~NeuroBody() = default;
  // The current world position of the Part's body record; false when the Part has none.
  virtual bool getPartPosition(const Part& part, Pt3D& position) = 0;
};
