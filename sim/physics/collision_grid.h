// sim/physics/collision_grid.h - CollisionGrid, the coarse uniform grid that finds bodies that may touch and the surfaces.
//
// At most MAX_X × MAX_Y × MAX_Z cells over a box of the world. A bounded
// object is listed in every cell its bounding box overlaps, and also in the
// outside cell when the box sticks out of the grid; a static object (a surface)
// goes to the cells' static lists and, above all, to getStaticObjects(), which
// the surface test walks. getOccupiedCells() lists the cells whose body list is
// not empty (the outside cell included), so a collision pass visits only those.
//
// Changing bounds or dimensions only marks the layout stale: refresh() lays the
// cells out again and re-places every object. A moving body is re-listed
// incrementally by update(). The cell array is fixed; only the lists grow.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "sim/physics/qm_object.h"
#include <cstdint>

class CollisionGrid {
 public:
  static constexpr int MAX_X = 8, MAX_Y = 8, MAX_Z = 4;

  enum Flags : uint8_t {
    LAID_OUT = 1,  // the cells match the bounds and dimensions
    PLACED = 2,    // every registered object is listed
  };

  struct Cell {
    int32_t ix = -1, iy = -1, iz = -1;
    PtrListTempl<QMObject*> bodies;   // bounded objects overlapping the cell
    PtrListTempl<QMObject*> statics;  // static objects overlapping the cell
    Pt3D low, high;
  };

  CollisionGrid();
  CollisionGrid(const CollisionGrid&) = delete;
  CollisionGrid& operator=(const CollisionGrid&) = delete;
  // Objects still registered are let go (their grid pointer cleared).
  ~CollisionGrid();

  // Either corner differing from the current one marks the layout stale.
  void setBounds(const Pt3D& low, const Pt3D& high);
  // Clamped to MAX_X, MAX_Y, MAX_Z and raised to at least 1 (a zero or negative
  // count would divide the box by zero); a change marks the layout stale.
  void setDimensions(int nx, int ny, int nz);

  // Registers the object; it is listed at the next refresh().
  void add(QMObject* object);
  // Unlists and unregisters the object.
  void remove(QMObject* object);
  // Lays the cells out when stale, then lists every object not yet listed.
  void refresh();
  // Lists the object by its bounding box unless its placement is current.
  void place(QMObject* object);
  // Re-lists an object whose bounding box changed, touching only the cells that differ.
  void update(QMObject* object);
  // Cell indices of a point, truncated toward zero; NaN and values beyond the
  // int range are clamped, so the answer may lie outside the grid.
  void cellOf(const Pt3D& point, int& x, int& y, int& z) const;
  // Debugging: the number of bodies per cell, as a table on standard output.
  void print() const;

  int getNX() const { return nx; }
  int getNY() const { return ny; }
  int getNZ() const { return nz; }
  const Pt3D& getLow() const { return low; }
  const Pt3D& getHigh() const { return high; }
  const Pt3D& getCellSize() const { return cellSize; }
  uint8_t getFlags() const { return flags; }
  Cell& getCell(int x, int y, int z) { return cells[x][y][z]; }
  Cell& getOutsideCell() { return outside; }
  const PtrListTempl<QMObject*>& getBoundedObjects() const { return bounded; }
  const PtrListTempl<QMObject*>& getStaticObjects() const { return statics; }
  const PtrListTempl<Cell*>& getOccupiedCells() const { return occupied; }

 private:
  struct Range {
    int x0, y0, z0, x1, y1, z1;
    bool operator==(const Range& r) const {
      return x0 == r.x0 && y0 == r.y0 && z0 == r.z0 && x1 == r.x1 && y1 == r.y1 && z1 == r.z1;
    }
    bool contains(int x, int y, int z) const {
      return x >= x0 && x <= x1 && y >= y0 && y <= y1 && z >= z0 && z <= z1;
    }
  };

  void layOut();
  // The object's cells before clamping to the grid.
  Range unclampedRange(const QMObject* object) const;
  bool missesGrid(const Range& r) const;
  // Clamps r to the grid; true when anything was cut off (the box sticks out).
  bool clamp(Range& r) const;
  void list(Cell& cell, QMObject* object);
  void unlist(Cell& cell, QMObject* object);
  void listRange(const Range& r, QMObject* object);
  void unlistRange(const Range& r, QMObject* object);
  static Range storedRange(const QMObject* object);
  static void storeRange(QMObject* object, const Range& r);

  int nx = MAX_X, ny = MAX_Y, nz = MAX_Z;
  int laidX = 0, laidY = 0, laidZ = 0;  // dimensions of the last layout
  Pt3D low{-5, -5, -0.5}, high{5, 5, 2};
  Pt3D size, cellSize;
  Cell cells[MAX_X][MAX_Y][MAX_Z];
  Cell outside;
  PtrListTempl<QMObject*> bounded;
  PtrListTempl<QMObject*> statics;
  PtrListTempl<Cell*> occupied;
  uint8_t flags = 0;
};
