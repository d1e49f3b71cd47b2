// sim/world/map_surface.h - MapSurface, a ground of triangles over a grid of vertex heights.
//
// A map of sx × sy user values is stored as (sx + 2) × (sy + 2) vertices over
// the world square [0, S]² (S = max(1, size)): vertex (i, j) lies at
// (i × cx, j × cy), the user's values fill vertices 1..sx × 1..sy and the
// border stays at 0, so the field meets the flat surroundings smoothly. Each
// cell splits along its diagonal from (i, j) to (i + 1, j + 1). Outside the
// open square the ground is the plane z = 0. Heights are row-major (x + y × xsize).
#pragma once

#include "sim/world/zylo_surface.h"
#include <cstdint>
#include <memory>

class MapSurface : public ZyloSurface {
 public:
  bool setMap(const SString& text, double worldSize) override;
  bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) override;
  // The field is met by one plane only: the triangle under the far end of the
  // ray (d need not be unit; the answer is a length).
  double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) override;
  void* getMapCell(int x, int y) override;
  Param* getMapCellClass() override;
  int getMapXSize() override { return xsize; }
  int getMapYSize() override { return ysize; }
  double getHeight(double x, double y) override;

  // The height (heightMode: contact.z, and whether p is at or under the
  // ground) or the contact point of p; the slope (dz/dx, dz/dy) of the
  // triangle under p goes to gradient when it is not null.
  bool mapOrTest(const Pt3D& p, Pt3D& contact, bool heightMode, double* gradient = nullptr);
  // A random landscape over the current array (border left at 0), drawn from simpleRandom.
  void generateRandom();

 private:
  // 0 outside the array.
  double vertex(int i, int j) const;
  void clear();

  std::unique_ptr<double[]> heights;
  int32_t xsize = 0, ysize = 0;
  double size = 1;
  double cx = 1, cy = 1;
};
