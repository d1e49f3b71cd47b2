// model/similarity/simil_measure_mds_based.h - SimilMeasureMDSBased, graph measures over bodies aligned in 3D.
//
// The comparison: the concrete measure prepares its tables (PrepareData);
// without geometry it pairs the Parts once (distanceUnaligned). With geometry
// both bodies are placed in their own principal axes by weighted MDS of the
// distances between their Parts, and the smaller body is tried in the eight
// sign combinations of its axes; the least distance wins.
#pragma once

#include "foundation/math/pt3d.h"
#include "model/similarity/simil_measure_base.h"
#include <cstdint>
#include <vector>

// The property values every graph measure has, in the order of its table.
struct GraphMeasureSettings {
  double partsWeight = 0;
  double degreeWeight = 1;
  double neuronWeight = 0.1;
  double geometryWeight = 0;
  int32_t fixedZaxis = 0;   // 1: the vertical axis stays out of the alignment
  int32_t weightedMDS = 0;  // 1: the alignment is weighted by Part degrees
  SimilMeasureBase* measure = nullptr;  // whose table this is, for its procedure
};

class SimilMeasureMDSBased : public SimilMeasureBase {
 public:
  GraphMeasureSettings settings;

  // Values 0 to 3 are the parts, degree, neuron and geometric weights, value 4
  // (truncated) is fixedZaxis; weightedMDS is kept.
  int setParams(const std::vector<double>& params) override;

 protected:
  SimilMeasureMDSBased() { settings.measure = this; }

  double getDistance() override;

  virtual int PrepareData() = 0;
  virtual void resetForAlignment() = 0;
  virtual double distanceAligned() = 0;
  virtual double distanceUnaligned() = 0;
  virtual void keepMatching() = 0;
  virtual void releaseData() = 0;

  // Degree (Joint ends) of every Part of the model, in Part order.
  static std::vector<int> partDegrees(const Model& model);

  bool useGeometry = true;
  bool keepsMatching = false;  // no property sets it
  int smallerIndex = 0;        // the Model with fewer Parts (0 when equal)
  std::vector<Pt3D> coordinates[2];

 private:
  void computeAlignedCoordinates();
};
