// sim/physics/qm_object.h - QMObject, the base of everything the collision grid can list: bodies and surfaces.
//
// The grid owns the placement fields (which cells list the object); the
// object's owner keeps the bounding box. A bounded object (a body, isStatic 0)
// is listed in the cells' body lists; a static one (a surface, isStatic 1) in
// their static lists and in the grid's list of static objects.
#pragma once

#include "foundation/math/pt3d.h"
#include <cstdint>

class CollisionGrid;

class QMObject {
 public:
  // Bits of gridFlags.
  enum GridFlags : uint8_t {
    GRID_OUTSIDE = 1,   // listed in the grid's outside cell
    GRID_IN_CELLS = 2,  // listed in the cells x0..x1 × y0..y1 × z0..z1
  };
  // Bits of objectFlags.
  enum ObjectFlags : uint8_t {
    PLACEMENT_CURRENT = 1,  // the cell lists match the bounding box
    BOX_VALID = 2,          // the bounding box is up to date
  };

  QMObject() = default;
  QMObject(const QMObject&) = delete;
  QMObject& operator=(const QMObject&) = delete;
  // Leaves the grid it is still registered in, so no cell keeps a dangling pointer.
  virtual ~QMObject();

  // Brings the bounding box up to date; the grid calls it before placing a
  // bounded object. A surface's box is set by its builder, so this does nothing.
  virtual void updateBoundingBox() {}

  CollisionGrid* grid = nullptr;  // null when not registered
  int32_t x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;  // inclusive cell range
  uint8_t gridFlags = 0;
  Pt3D boxLow, boxHigh;
  double boxLowest = 0;  // lowest part-centre height
  uint8_t objectFlags = 0;
  int32_t isStatic = 0;
};
