// model/similarity/simil_measure_distribution.cpp - surface samples, D2 histograms and their earth mover's distance.
#include "model/similarity/simil_measure_distribution.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "model/mesh_sampling/model_points.h"
#include "model/similarity/emd.h"
#include "model/solid_model_holder.h"
#include <algorithm>
#include <cmath>

namespace {

// Reduces each body to a histogram of distances between random surface points and compares the two
// histograms. getDistance drives the path: solid form, sampleModelSurface, computeHistogram, then
// compareHistograms. computeHistogram draws its pairs through descriptorD2 and uniformIndex, which
// advance the shared generator, so the generator is reseeded at the start of each histogram. The
// settings come from the property table or from setParams.
constexpr uint32_t kSeed = 55;
constexpr int32_t kMaxBins = 1000;
constexpr int32_t kMaxSamples = 1048576;

void p_evaluateDistance(void* object, ExtValue* arguments, ExtValue* result) {
  static_cast<SimilMeasureDistribution*>(object)->callEvaluateDistance(arguments, result);
}

constexpr ParamEntry distributionTable[] = {
    {"Creature: Similarity: Descriptor distribution", 1, 4, "SimilMeasureDistribution",
     "Evaluates morphological dissimilarity using the distribution measure.", 0, nullptr, nullptr, nullptr},
    {"simil_density", 0, 0, "Density of surface sampling", "f 1 100 10",
     MEMBER_OFFSET(SimilMeasureDistribution, simil_density), nullptr, nullptr, nullptr},
    {"simil_bin_num", 0, 0, "Number of bins", "d 1 1000 128", MEMBER_OFFSET(SimilMeasureDistribution, simil_bin_num),
     nullptr, nullptr, nullptr},
    {"simil_samples_num", 0, 0, "Number of samples", "d 1 1048576 10000",
     MEMBER_OFFSET(SimilMeasureDistribution, simil_samples_num), nullptr, nullptr, nullptr},
    {"evaluateDistance", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Evaluate model dissimilarity", "p f(oGeno,oGeno)", 0,
     p_evaluateDistance, nullptr, "Calculates dissimilarity between two models created from Geno objects."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(distributionTable));

float binDistance(double first, double second) { return (float)std::fabs(first - second); }

}  // namespace

const ParamEntry* SimilMeasureDistribution::getParamTable() { return distributionTable; }

SimilMeasureDistribution::SimilMeasureDistribution() : param(distributionTable, this) { param.setDefaults(); }

int SimilMeasureDistribution::setParams(const std::vector<double>& params) {
  if (params.size() < 3) {
    logPrintf("SimilDistributionMeasure", "setParams", LOG_ERROR, "3 values expected, %d given", (int)params.size());
    return -1;
  }
  // Written as a negated test so that NaN is refused as well; values beyond the third are checked
  // too.
  for (double value : params)
    if (!(value > 0)) {
      logPrintf("SimilDistributionMeasure", "setParams", LOG_ERROR, "Param values should be larger than 0.");
      return -1;
    }
  // The upper limits allow for the truncation below: 1000.9 bins is accepted and stored as 1000,
  // while 1001 is refused. The lower test stops 0.5, which would truncate to 0.
  if (params[1] >= kMaxBins + 1.0 || params[2] >= kMaxSamples + 1.0 || params[1] < 1 || params[2] < 1) {
    logPrintf("SimilDistributionMeasure", "setParams", LOG_ERROR,
              "Bins (%g) and samples (%g) should be within 1..%d and 1..%d", params[1], params[2], kMaxBins,
              kMaxSamples);
    return -1;
  }
  simil_density = params[0];
  simil_bin_num = (int32_t)params[1];
  simil_samples_num = (int32_t)params[2];
  return 0;
}

std::vector<Pt3D> SimilMeasureDistribution::sampleModelSurface(const Model& solid, double density) {
  MeshBuilder::ModelSurface surface(density);
  surface.initialize(solid);
  std::vector<Pt3D> points;
  Pt3D point;
  while (surface.tryGetNext(point)) points.push_back(point);
  return points;
}

// Splits the 32-bit range into n equal blocks and redraws what falls beyond them. For n = 10
// scaling is 429496729 and limit 4294967290, so a draw of 4294967290 or more is repeated, and a
// draw of 429496729 yields 1. n must not be 0, which descriptorD2 ensures by returning early when
// there are no points.
uint32_t SimilMeasureDistribution::uniformIndex(uint32_t n) {
  uint32_t scaling = 4294967295u / n;
  uint64_t limit = (uint64_t)n * scaling;
  uint32_t drawn;
  do drawn = (uint32_t)generator();
  while (drawn >= limit);
  return drawn / scaling;
}

void SimilMeasureDistribution::descriptorD2(int draws, const std::vector<Pt3D>& points, std::vector<double>& values) {
  if (points.empty()) return;
  uint32_t n = (uint32_t)points.size();
  for (int k = 0; k < draws; k++) {
    uint32_t a = uniformIndex(n);
    uint32_t b = uniformIndex(n);
    double d = points[a].distanceTo(points[b]);
    // Both indexes may name the same point; such a pair is dropped, not redrawn, so values can end
    // up shorter than draws.
    if (d > 0) values.push_back(d);
  }
}

std::vector<SimilMeasureDistribution::Bin> SimilMeasureDistribution::computeHistogram(const std::vector<Pt3D>& points) {
  const int bins = std::max(1, (int)simil_bin_num);
  generator.seed(kSeed);
  std::vector<double> values;
  descriptorD2(simil_samples_num, points, values);
  double min = 0, max = 0;
  if (!values.empty()) {
    auto [low, high] = std::minmax_element(values.begin(), values.end());
    min = *low;
    max = *high;
  }
  const double width = max - min;
  std::vector<int> counts((size_t)bins, 0);
  for (double value : values) {
    // The largest value lands one past the end and is clamped back. With min 2, max 10 and 4 bins,
    // 5 gives floor(1.5) = 1 and 10 gives 4, clamped to 3. A zero width cannot be divided by,
    // hence bin 0.
    int i = width > 0 ? (int)std::floor((value - min) / width * bins) : 0;
    counts[(size_t)std::clamp(i, 0, bins - 1)]++;
  }
  // Gives the empty case a weight, so that the sum used as divisor below is not 0.
  if (values.empty()) counts[0] = 1;
  std::vector<Bin> histogram((size_t)bins);
  float sum = 0;
  for (int i = 0; i < bins; i++) {
    // The middle of the bin: for 2 to 10 in 4 bins the centres are 3, 5, 7 and 9.
    histogram[(size_t)i].centre = width / bins * (i + 0.5) + min;
    histogram[(size_t)i].weight = (float)counts[(size_t)i];
    sum += histogram[(size_t)i].weight;
  }
  for (Bin& bin : histogram) bin.weight /= sum;
  return histogram;
}

double SimilMeasureDistribution::compareHistograms(const std::vector<Bin>& first, const std::vector<Bin>& second) {
  std::vector<double> features[2];
  std::vector<float> weights[2];
  for (int k = 0; k < 2; k++)
    for (const Bin& bin : k == 0 ? first : second) {
      features[k].push_back(bin.centre);
      weights[k].push_back(bin.weight);
    }
  // The signatures point into the local vectors, which must stay unchanged until emd returns.
  EmdSignature a{(int)first.size(), features[0].data(), weights[0].data()};
  EmdSignature b{(int)second.size(), features[1].data(), weights[1].data()};
  return emd(a, b, binDistance);
}

double SimilMeasureDistribution::getDistance() {
  std::vector<Bin> histograms[2];
  for (int k = 0; k < 2; k++) {
    // The holder lives until the sampling is done, because the solid form it hands out can be a
    // copy that it owns.
    SolidModelHolder solid(*models[k]);
    histograms[k] = computeHistogram(sampleModelSurface(solid.get(), simil_density));
  }
  return compareHistograms(histograms[0], histograms[1]);
}
