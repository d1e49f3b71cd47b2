// sim/world/surface.h - Surface, anything a part can touch in the world: the ground and the fence.
//
// Surfaces are the collision grid's static objects. All coordinates are world
// coordinates; x grows to the east, y to the north, z up.
#pragma once

#include "foundation/math/pt3d.h"
#include "sim/physics/qm_object.h"

class MechWorld;

class Surface : public QMObject {
 public:
  Surface() { isStatic = 1; }

  // True when p is under the surface (or outside the fence); the contact point
  // is written to contact. previous is the point's position one step earlier.
  virtual bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) = 0;
  // Distance t >= 0 along d from p to the first intersection within range, with
  // p + t × d written to hit (when not null); -1 when there is none.
  virtual double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) = 0;

  void setBoundingBox(const Pt3D& low, const Pt3D& high) {
    boxLow = low;
    boxHigh = high;
    objectFlags |= BOX_VALID;
  }

  MechWorld* world = nullptr;  // set while registered
};
