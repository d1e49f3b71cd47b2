// model/part.h - Part, one rigid body piece of a Model.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "model/model_element.h"

class Part : public ModelElement {
 public:
  enum Shape { SHAPE_BALL_AND_STICK = 0, SHAPE_ELLIPSOID = 1, SHAPE_CUBOID = 2, SHAPE_CYLINDER = 3 };

  explicit Part(int shape = SHAPE_BALL_AND_STICK);
  Part(const Part& other) : Part() { *this = other; }
  // Copies the geometry and the physical properties, refno, flags and
  // vis_style; owner, mapping, info, userdata and volume stay.
  Part& operator=(const Part& other);

  // rotation := angles; orientation := identity rotated by them.
  void setRot(const Pt3D& angles);
  // orientation := o; rotation := its angles.
  void setOrient(const Orient& o);
  // Placed halfway between a and b with its x axis pointing from a to b.
  void setPositionAndRotationFromAxis(const Pt3D& a, const Pt3D& b);

  static const char* getDefaultStyle() { return "part"; }
  // "ball[-and-stick]", "ellipsoid", "cuboid", "cylinder", or "unknown shape".
  static const char* getShapeName(int shape);

  Pt3D p;         // position
  Orient o;       // orientation, derived from rot
  int32_t refno = 0;
  Pt3D rot;       // rotation angles about x, y, z (radians)
  int32_t shape;
  double mass = 1.0;
  double size = 1.0;
  double density = 1.0;
  double friction = 0.4;
  double ingest = 0.25;
  double assim = 0.25;
  double hollow = 0;
  Pt3D scale{1, 1, 1};
  Pt3D vcolor{0.5, 0.5, 0.5};
  double volume = 4.18879;  // meaningful in the reference Parts only
};
