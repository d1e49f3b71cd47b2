// sim/world/ff_surface.h - FFSurface, the flat ground of the world: a plane at one height.
#pragma once

#include "sim/world/zylo_surface.h"

class FFSurface : public ZyloSurface {
 public:
  // The height is the text read as a number (C library; anything else gives 0); never rejects.
  bool setMap(const SString& text, double worldSize) override;
  bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) override;
  double ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) override;
  double getHeight(double, double) override { return height; }
  void setHeight(double h) { height = h; }

 private:
  double height = 0;
};
