// sim/world/map_surface.h - MapSurface, a ground of triangles over a grid of vertex heights.
//
// A map of sx × sy user values is stored as (sx + 2) × (sy + 2) vertices over
// the world square [0, S]² (S = max(1, size)): vertex (i, j) lies at
// (i × cx, j × cy), the user's values fill vertices 1..sx × 1..sy and the
// border stays at 0, so the field meets the flat surroundings smoothly. Each
// cell splits along its diagonal from (i, j) to (i + 1, j + 1). Outside the
// open square the ground is the plane z = 0.
#pragma once

#include "sim/world/grid_surface.h"

class MapSurface : public GridSurface<MapSurface, double> {
 public:
  bool setMap(const SString& text, double worldSize) override;
  // The field is met by one plane only: the triangle under the far end of the
  // ray (d need not be unit; the answer is a length).
  double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) override;
  Param* getMapCellClass() override;

  // The height (heightMode: contact.z, and whether p is at or under the
  // ground) or the contact point of p; the slope (dz/dx, dz/dy) of the
  // triangle under p goes to gradient when it is not null.
  bool mapOrTest(const Pt3D& p, Pt3D& contact, bool heightMode, double* gradient = nullptr);
  // A random landscape over the current array (border left at 0), drawn from simpleRandom.
  void generateRandom();

 private:
  // 0 outside the array.
  double vertex(int i, int j) const;
};
