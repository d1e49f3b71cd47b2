// sim/physics/collision_grid.cpp - CollisionGrid: layout, placement and incremental re-listing.
#include "sim/physics/collision_grid.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// (int)(offset / cell), truncated toward zero. NaN and quotients beyond the int
// range would make the cast undefined, so they are clamped first (NaN low).
int cellIndex(double offset, double cell) {
  // A grid of zero extent has zero cell size: offsets below the low corner then give -1, which
  // lies outside, and the rest give cell 0.
  double q = cell != 0 ? offset / cell : (offset < 0 ? -1.0 : 0.0);
  // Written as a negated comparison because NaN fails every comparison and so also ends here.
  if (!(q > static_cast<double>(INT_MIN))) return INT_MIN;
  if (q >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(q);
}

}  // namespace

CollisionGrid::CollisionGrid() {
  size = high - low;
  cellSize = Pt3D(size.x / nx, size.y / ny, size.z / nz);
}

// The grid does not own its objects: it only resets their back pointers and deletes none.
CollisionGrid::~CollisionGrid() {
  for (QMObject* object : bounded) object->grid = nullptr;
  for (QMObject* object : statics) object->grid = nullptr;
}

void CollisionGrid::setBounds(const Pt3D& newLow, const Pt3D& newHigh) {
  if (newLow == low && newHigh == high) return;
  low = newLow;
  high = newHigh;
  // Clears LAID_OUT and PLACED together. The cells, their lists and cellSize keep the old layout
  // until the next refresh().
  flags = 0;
}

void CollisionGrid::setDimensions(int x, int y, int z) {
  x = std::clamp(x, 1, MAX_X);
  y = std::clamp(y, 1, MAX_Y);
  z = std::clamp(z, 1, MAX_Z);
  // Compared after clamping, so asking for 20 columns when there are already 8 changes nothing.
  if (x == nx && y == ny && z == nz) return;
  nx = x;
  ny = y;
  nz = z;
  flags = 0;
}

void CollisionGrid::add(QMObject* object) {
  // With this flag clear, place() will list the object; with it set, place() would return at once.
  object->objectFlags &= static_cast<uint8_t>(~QMObject::PLACEMENT_CURRENT);
  object->grid = this;
  (object->isStatic ? statics : bounded).push(object);
  flags &= static_cast<uint8_t>(~PLACED);
}

void CollisionGrid::remove(QMObject* object) {
  // isStatic picks the list here as it did in add(), so it must not change while the object is
  // registered.
  PtrListTempl<QMObject*>& registered = object->isStatic ? statics : bounded;
  int index = registered.find(object);
  if (index >= 0) registered.remove(index);
  // Without this flag the stored range and gridFlags do not describe any listing, for instance
  // after layOut() emptied the cells. They are read here before being reset below.
  if (object->objectFlags & QMObject::PLACEMENT_CURRENT) {
    if (object->gridFlags & QMObject::GRID_IN_CELLS) unlistRange(storedRange(object), object);
    if (object->gridFlags & QMObject::GRID_OUTSIDE) unlist(outside, object);
  }
  // Consistency check: prints nothing while the lists agree with the placement.
  for (Cell* cell : occupied)
    if (cell->bodies.find(object) >= 0)
      printf("invalid entries: (%d,%d,%d) obj=%p\n", cell->ix, cell->iy, cell->iz, static_cast<void*>(object));
  object->objectFlags &= static_cast<uint8_t>(~QMObject::PLACEMENT_CURRENT);
  object->gridFlags = 0;
  object->grid = nullptr;
}

void CollisionGrid::refresh() {
  // layOut() clears PLACED, so a new layout always goes on to list the objects again.
  if (!(flags & LAID_OUT)) layOut();
  if (flags & PLACED) return;
  for (QMObject* object : bounded) {
    // place() reads the box corners, so the box has to be brought up to date first. Objects whose
    // placement is current are passed over by place().
    object->updateBoundingBox();
    place(object);
  }
  // The boxes of static objects are used as they stand, without an update.
  for (QMObject* object : statics) place(object);
  flags |= PLACED;
}

void CollisionGrid::layOut() {
  flags |= LAID_OUT;
  flags &= static_cast<uint8_t>(~PLACED);
  size = high - low;
  cellSize = Pt3D(size.x / nx, size.y / ny, size.z / nz);
  // Empties the cells of the previous layout, which may reach beyond the new one: going from 8
  // columns to 4 would otherwise leave old entries in columns 4 to 7. Before the first layout
  // these counts are 0.
  for (int i = 0; i < laidX; i++)
    for (int j = 0; j < laidY; j++)
      for (int k = 0; k < laidZ; k++) {
        cells[i][j][k].bodies.clear();
        cells[i][j][k].statics.clear();
      }
  for (int i = 0; i < nx; i++)
    for (int j = 0; j < ny; j++)
      for (int k = 0; k < nz; k++) {
        Cell& c = cells[i][j][k];
        c.ix = i;
        c.iy = j;
        c.iz = k;
        // With the default bounds and counts a cell measures 1.25 by 1.25 by 0.625, so the first
        // one spans -5 to -3.75 in x.
        c.low = Pt3D(low.x + i * cellSize.x, low.y + j * cellSize.y, low.z + k * cellSize.z);
        c.high = Pt3D(low.x + (i + 1) * cellSize.x, low.y + (j + 1) * cellSize.y, low.z + (k + 1) * cellSize.z);
        c.bodies.clear();
        c.statics.clear();
      }
  outside.bodies.clear();
  outside.statics.clear();
  // Must be emptied together with the body lists, because list() adds a cell to it whenever that
  // cell has no bodies yet and would enter it twice.
  occupied.clear();
  laidX = nx;
  laidY = ny;
  laidZ = nz;
  // The cells were emptied, so every object must be listed again.
  for (QMObject* object : bounded) object->objectFlags &= static_cast<uint8_t>(~QMObject::PLACEMENT_CURRENT);
  for (QMObject* object : statics) object->objectFlags &= static_cast<uint8_t>(~QMObject::PLACEMENT_CURRENT);
}

// Truncation toward zero makes cell 0 reach one cell size below the low corner. With the default
// grid, x = -5.5 gives -0.5 / 1.25 = -0.4 and so index 0; only from x = -6.25 down is the index
// negative.
void CollisionGrid::cellOf(const Pt3D& point, int& x, int& y, int& z) const {
  x = cellIndex(point.x - low.x, cellSize.x);
  y = cellIndex(point.y - low.y, cellSize.y);
  z = cellIndex(point.z - low.z, cellSize.z);
}

CollisionGrid::Range CollisionGrid::unclampedRange(const QMObject* object) const {
  Range r;
  cellOf(object->boxLow, r.x0, r.y0, r.z0);
  cellOf(object->boxHigh, r.x1, r.y1, r.z1);
  return r;
}

// Needs the unclamped range, since clamping removes the indices tested here. Being wholly beyond
// the grid on one axis is enough.
bool CollisionGrid::missesGrid(const Range& r) const {
  return r.x1 < 0 || r.y1 < 0 || r.z1 < 0 || r.x0 >= nx || r.y0 >= ny || r.z0 >= nz;
}

// Only low ends are raised and only high ends lowered. With 8 columns, -2..3 becomes 0..3, while
// 9..10 becomes 9..7, an empty range. Both report a cut, so a box that misses the grid still goes
// to the outside cell.
bool CollisionGrid::clamp(Range& r) const {
  bool cut = false;
  auto raiseToZero = [&cut](int& v) {
    if (v < 0) {
      v = 0;
      cut = true;
    }
  };
  auto lowerToLast = [&cut](int& v, int n) {
    if (v >= n) {
      v = n - 1;
      cut = true;
    }
  };
  raiseToZero(r.x0);
  raiseToZero(r.y0);
  raiseToZero(r.z0);
  lowerToLast(r.x1, nx);
  lowerToLast(r.y1, ny);
  lowerToLast(r.z1, nz);
  return cut;
}

// Meaningful only while GRID_IN_CELLS is set, as the range is stored only for objects listed in
// cells.
CollisionGrid::Range CollisionGrid::storedRange(const QMObject* object) {
  return Range{object->x0, object->y0, object->z0, object->x1, object->y1, object->z1};
}

void CollisionGrid::storeRange(QMObject* object, const Range& r) {
  object->x0 = r.x0;
  object->y0 = r.y0;
  object->z0 = r.z0;
  object->x1 = r.x1;
  object->y1 = r.y1;
  object->z1 = r.z1;
}

void CollisionGrid::list(Cell& cell, QMObject* object) {
  if (object->isStatic) {
    cell.statics.push(object);
    return;
  }
  // Tested before the push, so a cell enters occupied once, with its first body. Static objects
  // never make a cell occupied.
  if (cell.bodies.size() == 0) occupied.push(&cell);
  cell.bodies.push(object);
}

void CollisionGrid::unlist(Cell& cell, QMObject* object) {
  PtrListTempl<QMObject*>& listed = object->isStatic ? cell.statics : cell.bodies;
  int index = listed.find(object);
  if (index < 0) return;
  listed.remove(index);
  // When the last body leaves, the cell leaves occupied too, which keeps that list equal to the
  // cells with bodies.
  if (!object->isStatic && cell.bodies.size() == 0) {
    int at = occupied.find(&cell);
    if (at >= 0) occupied.remove(at);
  }
}

void CollisionGrid::listRange(const Range& r, QMObject* object) {
  for (int i = r.x0; i <= r.x1; i++)
    for (int j = r.y0; j <= r.y1; j++)
      for (int k = r.z0; k <= r.z1; k++) list(cells[i][j][k], object);
}

void CollisionGrid::unlistRange(const Range& r, QMObject* object) {
  for (int i = r.x0; i <= r.x1; i++)
    for (int j = r.y0; j <= r.y1; j++)
      for (int k = r.z0; k <= r.z1; k++) unlist(cells[i][j][k], object);
}

void CollisionGrid::place(QMObject* object) {
  // A null grid means the object is not registered, so it is not listed.
  if ((object->objectFlags & QMObject::PLACEMENT_CURRENT) || !object->grid) return;
  Range r = unclampedRange(object);
  bool inCells = !missesGrid(r);
  bool isOutside = clamp(r);
  object->gridFlags = static_cast<uint8_t>((inCells ? QMObject::GRID_IN_CELLS : 0) |
                                           (isOutside ? QMObject::GRID_OUTSIDE : 0));
  if (isOutside) list(outside, object);
  if (inCells) {
    listRange(r, object);
    storeRange(object, r);
  }
  object->objectFlags |= QMObject::PLACEMENT_CURRENT;
}

void CollisionGrid::update(QMObject* object) {
  // An object that is not listed yet has no old range to compare with and is placed from scratch.
  if (!(object->objectFlags & QMObject::PLACEMENT_CURRENT)) {
    place(object);
    return;
  }
  // Left unclamped for the comparison below: a box that now sticks out can never equal a stored
  // range, which lies within the grid.
  Range r = unclampedRange(object);
  bool wasInCells = (object->gridFlags & QMObject::GRID_IN_CELLS) != 0;
  bool wasOutside = (object->gridFlags & QMObject::GRID_OUTSIDE) != 0;
  Range old = storedRange(object);
  // The stored range is clamped: an equal range of a box that stuck out before
  // still has to leave the outside cell.
  if (wasInCells && !wasOutside && r == old) return;
  bool inCells = !missesGrid(r);
  bool isOutside = clamp(r);
  if (wasInCells && inCells) {
    // Every cell of either range once: unlist what only the old range has, list what only the new one has.
    Range both{std::min(old.x0, r.x0), std::min(old.y0, r.y0), std::min(old.z0, r.z0),
               std::max(old.x1, r.x1), std::max(old.y1, r.y1), std::max(old.z1, r.z1)};
    // If x goes from 2..3 to 3..4, columns 2 to 4 are visited: 2 is unlisted, 4 is listed and 3 is
    // left alone. Cells in a gap between the two ranges are in neither and stay untouched.
    for (int i = both.x0; i <= both.x1; i++)
      for (int j = both.y0; j <= both.y1; j++)
        for (int k = both.z0; k <= both.z1; k++) {
          bool inOld = old.contains(i, j, k), inNew = r.contains(i, j, k);
          if (inOld && !inNew) unlist(cells[i][j][k], object);
          if (inNew && !inOld) list(cells[i][j][k], object);
        }
  } else if (wasInCells) {
    unlistRange(old, object);
  } else if (inCells) {
    listRange(r, object);
  }
  // For a box that has left the cells the old range stays stored, but with GRID_IN_CELLS cleared
  // below it is no longer used.
  if (inCells) storeRange(object, r);
  if (isOutside != wasOutside) {
    if (isOutside)
      list(outside, object);
    else
      unlist(outside, object);
  }
  object->gridFlags = static_cast<uint8_t>((inCells ? QMObject::GRID_IN_CELLS : 0) |
                                           (isOutside ? QMObject::GRID_OUTSIDE : 0));
}

// Draws the z layers side by side, with x running across and y running down.
void CollisionGrid::print() const {
  auto separator = [this] {
    for (int k = 0; k < nz; k++) {
      for (int i = 0; i < nx; i++) printf("+--");
      printf("+    ");
    }
    printf("\n");
  };
  separator();
  for (int j = 0; j < ny; j++) {
    for (int k = 0; k < nz; k++) {
      for (int i = 0; i < nx; i++) {
        int count = cells[i][j][k].bodies.size();
        if (count > 0)
          printf("|%2d", count);
        else
          printf("| .");
      }
      printf("|    ");
    }
    printf("\n");
    separator();
  }
}
