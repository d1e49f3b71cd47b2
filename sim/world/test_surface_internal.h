// sim/world/test_surface_internal.h - TestSurface, a diagnostic ground that runs the three ground kinds side by side.
//
// Every kind is built level at height 0, so they should agree everywhere; the
// flat surface's answers are returned and every disagreement is printed to
// standard output. The world settings never build one.
#pragma once

#include "sim/world/block_surface.h"
#include "sim/world/ff_surface.h"
#include "sim/world/map_surface.h"

class TestSurface : public ZyloSurface {
 public:
  // Ignores the text: the flat surface gets "0", the others a level 10 × 10 map.
  bool setMap(const SString& text, double worldSize) override;
  bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) override;
  double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) override;
  double getHeight(double, double) override { return 0; }

 private:
  FFSurface flat;
  BlockSurface blocks;
  MapSurface field;
};
