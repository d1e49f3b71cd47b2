// model/similarity/simil_measure_mds_based.cpp - MDS alignment and the eight trial orientations.
#include "model/similarity/simil_measure_mds_based.h"

#include "foundation/log/log.h"
#include "model/joint.h"
#include "model/part.h"
#include "model/similarity/matrix_math.h"
#include <cfloat>
#include <cmath>

// Runs the comparison shared by the graph measures and leaves the pairing to the subclass hooks.
// getDistance calls PrepareData first, then either pairs once or fills coordinates through
// computeAlignedCoordinates and tries the orientations, each as resetForAlignment, flip,
// distanceAligned; releaseData ends both paths. settings, coordinates and smallerIndex are the
// state that the hooks share with it.
int SimilMeasureMDSBased::setParams(const std::vector<double>& params) {
  if (params.size() < 5) {
    logPrintf("SimilMeasureMDSBased", "setParams", LOG_ERROR, "5 values expected, %d given", (int)params.size());
    return -1;
  }
  settings.partsWeight = params[0];
  settings.degreeWeight = params[1];
  settings.neuronWeight = params[2];
  settings.geometryWeight = params[3];
  settings.fixedZaxis = (int32_t)params[4];
  return 0;
}

std::vector<int> SimilMeasureMDSBased::partDegrees(const Model& model) {
  std::vector<int> degrees(model.getPartCount(), 0);
  for (int j = 0; j < model.getJointCount(); j++) {
    const Joint* joint = model.getJoint(j);
    // Each Joint adds one to both its ends: three Parts in a chain get 1, 2, 1.
    for (const Part* end : {joint->part1, joint->part2}) {
      int p = model.findPart(end);
      if (p >= 0) degrees[p]++;
    }
  }
  return degrees;
}

void SimilMeasureMDSBased::computeAlignedCoordinates() {
  for (int k = 0; k < 2; k++) {
    const Model& model = *models[k];
    int n = model.getPartCount();
    std::vector<double> distances((size_t)n * n);
    auto position = [&](int i) {
      Pt3D p = model.getPart(i)->p;
      // Flattening keeps height out of the distances; the true z is put back after the MDS.
      if (settings.fixedZaxis == 1) p.z = 0;
      return p;
    };
    for (int i = 0; i < n; i++)
      for (int j = 0; j < n; j++) distances[(size_t)i * n + j] = position(i).distanceTo(position(j));
    std::vector<double> weights(n, 1.0);
    // A lone Part without Joints has degree 0 and would weigh nothing, so it keeps weight 1.
    if (settings.weightedMDS == 1 && n >= 2) {
      std::vector<int> degrees = partDegrees(model);
      for (int i = 0; i < n; i++) weights[i] = degrees[i];
    }
    coordinates[k].assign(n, Pt3D(0, 0, 0));
    std::vector<double> singularValues;
    MatrixMath::weightedMDS(n, distances, weights, coordinates[k].data(), singularValues);
    if (settings.fixedZaxis == 1)
      for (int i = 0; i < n; i++) coordinates[k][i].z = model.getPart(i)->p.z;
  }
}

double SimilMeasureMDSBased::getDistance() {
  smallerIndex = models[0]->getPartCount() > models[1]->getPartCount() ? 1 : 0;
  PrepareData();
  // PrepareData may just have cleared this flag, so the test cannot come earlier.
  if (!useGeometry) {
    double d = distanceUnaligned();
    releaseData();
    return d;
  }
  computeAlignedCoordinates();
  // Each orientation is reached from the one before by flipping these axes:
  // (+,+,+) (-,+,+) (+,-,+) (+,+,-) (-,-,+) (-,+,-) (+,-,-) (-,-,-).
  static const int flips[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1},
                                  {1, 1, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}};
  double best = DBL_MAX;
  std::vector<Pt3D>& turned = coordinates[smallerIndex];
  for (const auto& flip : flips) {
    resetForAlignment();
    // The flips are applied in place and add up: the second negates x, the third turns x back and
    // negates y, giving (+,-,+).
    for (Pt3D& p : turned) {
      if (flip[0]) p.x = -p.x;
      if (flip[1]) p.y = -p.y;
      if (flip[2]) p.z = -p.z;
    }
    double d = distanceAligned();
    // The strict test keeps the earliest orientation on a tie.
    if (d < best) {
      best = d;
      if (keepsMatching) keepMatching();
    }
  }
  coordinates[0].clear();
  coordinates[1].clear();
  releaseData();
  return best;
}
