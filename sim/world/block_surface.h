// sim/world/block_surface.h - BlockSurface, a ground of rectangular blocks, each flat or sloping between its neighbours.
//
// A map of sx × sy user blocks is stored as an (sx + 4) × (sy + 4) array: the
// world square [0, size]² is covered by (sx + 2) × (sy + 2) world blocks of
// cx × cy, world block (u, v) being array cell (u + 1, v + 1); the user's
// blocks are array cells 2..sx+1 × 2..sy+1, framed by a ring of level blocks
// inside the world and a margin outside it. Outside the square the ground is
// the plane z = 0.
#pragma once

#include "sim/world/grid_surface.h"
#include <cstdint>

struct MapBlock {
  enum Type : int32_t { HORIZONTAL = 0, WEST_EAST_SLOPE = 1, NORTH_SOUTH_SLOPE = 2 };
  double z;      // height of the block top
  int32_t type;
};

class BlockSurface : public GridSurface<BlockSurface, MapBlock> {
 public:
  bool setMap(const SString& text, double worldSize) override;
  // Every block is a box at its own height (slopes are not looked at).
  double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) override;
  Param* getMapCellClass() override;

  // The height (heightMode: contact.z, and whether the ground is above p) or
  // the contact point of p. A NaN coordinate logs "inconsistent data" and
  // answers false.
  bool mapOrTest(const Pt3D& p, Pt3D& contact, bool heightMode);

 private:
  // Slope cells take the mean of their two neighbours, in array order.
  void settleSlopes();
};
