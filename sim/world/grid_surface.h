// sim/world/grid_surface.h - GridSurface, what the block and height-field grounds share: an array of cells over the world square.
//
// Ground is the deriving class (BlockSurface, MapSurface); it provides
// mapOrTest(p, contact, heightMode), which the contact test and the height
// call. Cells are row-major (index x + y × xsize); without cells both grounds
// are the plane z = 0 everywhere, and so they are outside the world square.
#pragma once

#include "foundation/value/script_handle.h"
#include "sim/world/zylo_surface.h"
#include <cstddef>
#include <cstdint>
#include <memory>

template <class Ground, class Cell>
class GridSurface : public ZyloSurface {
 public:
  bool test(const Pt3D& p, const Pt3D&, Pt3D& contact) override { return ground().mapOrTest(p, contact, false); }
  double getHeight(double x, double y) override {
    Pt3D contact;
    ground().mapOrTest(Pt3D(x, y, 0), contact, true);
    return contact.z;
  }
  void* getMapCell(int x, int y) override {
    if (!cells) return nullptr;
    return &cells[clampedIndex(x, y)];
  }
  ExtObject getMapCellObject(int x, int y) override {
    if (!cells) return ExtObject();
    if (!cellAnchors) cellAnchors.reset(new ScriptAnchor[static_cast<size_t>(xsize) * ysize]);
    size_t i = clampedIndex(x, y);
    return cellAnchors[i].get(&cells[i], *getMapCellClass());
  }
  int getMapXSize() override { return xsize; }
  int getMapYSize() override { return ysize; }

 protected:
  // width × height value-initialized cells.
  void allocate(int32_t width, int32_t height) {
    cellAnchors.reset();
    cells.reset(new Cell[static_cast<size_t>(width) * height]());
    xsize = width;
    ysize = height;
  }
  void clear() {
    cellAnchors.reset();
    cells.reset();
    xsize = ysize = 0;
  }
  Cell& cell(int x, int y) { return cells[x + static_cast<size_t>(y) * xsize]; }
  const Cell& cell(int x, int y) const { return cells[x + static_cast<size_t>(y) * xsize]; }

  // mapOrTest off the cells: the plane z = 0.
  static bool flatGround(const Pt3D& p, Pt3D& contact, bool heightMode) {
    if (heightMode) {
      contact.z = 0;
      return p.z < 0;
    }
    if (p.z < 0) {
      contact.z = 0;
      return true;
    }
    return false;
  }

  std::unique_ptr<Cell[]> cells;
  int32_t xsize = 0, ysize = 0;
  double size = 0;        // side of the world square the cells cover
  double cx = 1, cy = 1;  // cell width and depth

 private:
  Ground& ground() { return static_cast<Ground&>(*this); }
  // The array index of (x, y), an axis outside the array taken as 0.
  size_t clampedIndex(int x, int y) const {
    if (x < 0 || x >= xsize) x = 0;
    if (y < 0 || y >= ysize) y = 0;
    return x + static_cast<size_t>(y) * xsize;
  }

  // The script values of the cells, made on first use; rebuilding the cells expires them.
  std::unique_ptr<ScriptAnchor[]> cellAnchors;
};
