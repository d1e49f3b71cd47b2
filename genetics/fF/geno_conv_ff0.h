// genetics/fF/geno_conv_ff0.h - GenoConv_fF0, the converter of the foraminifera encoding fF into solid shapes (f0s).
//
// A shell grows chamber by chamber. Each chamber is an ellipsoid whose radii
// grow by the scale factors; it is placed a short step from the opening
// (aperture) of the previous chamber, turned by the two angles. Its own
// aperture is then the point of its surface nearest to the previous aperture
// that lies outside every earlier chamber. Each chamber becomes an ellipsoid
// Part, fixed by a Joint to the one before.
//
// Every chamber surface is a fixed grid of kPointCount points; the sines and
// cosines of the grid angles are computed once per converter.
#pragma once

#include "genetics/fF/ff_chamber.h"
#include "model/geno_converter.h"
#include <vector>

class GenoConv_fF0 : public GenoConverter {
 public:
  static constexpr int kAngleSteps = 136;                  // steps of the full circle
  static constexpr int kRows = kAngleSteps / 2 + 1;        // pole to pole
  static constexpr int kPointCount = kRows * kAngleSteps;  // surface points per chamber

  GenoConv_fF0();

  // The f0s text of the shell, empty unless the genes give exactly the ten
  // values on one line. The map is not filled; with checkpoints, the Model
  // records one checkpoint per chamber.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // Makes chamber i (chambers 0 to i - 1 exist; later ones are dropped) with
  // its surface points, their marks and its aperture. Logs an error and does
  // nothing when chambers are missing.
  void createSphere(int i, std::vector<fF_Chamber>& chambers, double rad0x, double rad0y, double rad0z, double tr,
                    double a1, double a2, double sx, double sy, double sz);
  // Index of chamber i's aperture for the target point: the unmarked surface
  // point nearest to it that lies in none of the earlier chambers (the first
  // unmarked point when none is nearer); -1 when every point is marked or
  // there is no chamber i.
  static int find_hole(int i, const std::vector<fF_Chamber>& chambers, const Pt3D& target);

 private:
  void makeSurface(fF_Chamber& chamber) const;

  double cosines[kAngleSteps];
  double sines[kAngleSteps];
};
