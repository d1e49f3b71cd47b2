// model/model_symmetry.h - ModelSymmetry, the script object that measures a Model's bilateral (mirror) symmetry.
//
// A body is seen as its sticks, one per Joint between the positions of its
// two Parts; Parts without Joints play no role. The simulator owns one
// object: its step counts are simulator settings, and the search procedures
// leave the plane they found in symResultA..D (A, B, C the unit normal, D the
// offset: A x + B y + C z + D = 0).
#pragma once

#include "foundation/param/param.h"
#include "model/symmetry/sym_geometry.h"
#include <cstdint>

class Model;

class ModelSymmetry {
 public:
  ModelSymmetry();
  ModelSymmetry(const ModelSymmetry&) = delete;
  ModelSymmetry& operator=(const ModelSymmetry&) = delete;

  static const ParamEntry* getParamTable();

  static sym::Sticks sticksOfModel(const Model& model);
  // The best plane found (written to the coefficients given) and its symmetry,
  // 0.0 to 1.0. A step count of 0 or less means its default: 10 positions, 20 angles.
  static double findSymmetry(const Model& model, double* a, double* b, double* c, double* d, int positionSteps,
                             int alphaSteps, int betaSteps);
  // The symmetry for the plane n . x + d = 0, n being (a, b, c) normalised (d is not scaled).
  static double symmetryForPlane(const Model& model, double a, double b, double c, double d);

  Param param;
  int32_t symPosSteps = 10;
  int32_t symAlphaSteps = 20;
  int32_t symBetaSteps = 20;
  double symResultA = 0, symResultB = 0, symResultC = 0, symResultD = 0;
};
