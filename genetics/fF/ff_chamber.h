// genetics/fF/ff_chamber.h - fF_Chamber, one chamber of a foraminifera (fF) shell, with its surface points.
#pragma once

#include "foundation/math/pt3d.h"
#include <vector>

struct fF_Point {
  Pt3D position;
  bool marked = false;  // inside an earlier chamber
};

struct fF_Chamber {
  Pt3D centre;
  Pt3D radii;
  Pt3D aperture;
  Pt3D translation;  // from the previous aperture to the centre
  double theta = 0;  // horizontal growth angle
  double phi = 0;    // vertical growth angle
  std::vector<fF_Point> points;
};
