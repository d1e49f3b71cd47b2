// model/similarity/simil_measure_distribution.h - SimilMeasureDistribution ("Descriptor distribution"): shape alone.
//
// Points are sampled on the surface of each body's solid form; random pairs
// of them give a histogram of distances (the D2 shape distribution), and the
// dissimilarity is the earth mover's distance between the two histograms.
// The pairs come from a Mersenne Twister reseeded with 55 for every body, so
// a comparison repeats exactly.
//
// Degenerate samples are defined: when every collected distance is the same
// (or none was collected, counted as the single distance 0) the whole weight
// lies in the first bin, at that distance.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "model/similarity/simil_measure_base.h"
#include <cstdint>
#include <random>
#include <vector>

class SimilMeasureDistribution : public SimilMeasureBase {
 public:
  SimilMeasureDistribution();

  static const ParamEntry* getParamTable();

  // Density, number of bins, number of samples (the counts truncated). -1
  // (logged, nothing stored) for fewer than three values, a value not above
  // 0, or a count outside the range of its property.
  int setParams(const std::vector<double>& params) override;

  struct Bin {
    double centre = 0;
    float weight = 0;
  };

  // The points of the body's outer surface, in sampling order.
  static std::vector<Pt3D> sampleModelSurface(const Model& solid, double density);
  // The normalised histogram of the D2 descriptor of the points (simil_bin_num bins).
  std::vector<Bin> computeHistogram(const std::vector<Pt3D>& points);
  // The earth mover's distance of two histograms of simil_bin_num bins; -1 when it fails.
  static double compareHistograms(const std::vector<Bin>& first, const std::vector<Bin>& second);

  double simil_density = 10;
  int32_t simil_bin_num = 128;
  int32_t simil_samples_num = 10000;

  Param param;

 protected:
  double getDistance() override;

 private:
  // draws times: the distance of two random points, kept when it is not 0.
  void descriptorD2(int draws, const std::vector<Pt3D>& points, std::vector<double>& values);
  // Uniform in 0..n-1 without the bias of a plain remainder.
  uint32_t uniformIndex(uint32_t n);

  std::mt19937 generator;
};
