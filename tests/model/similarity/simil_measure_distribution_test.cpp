// tests/model/similarity/simil_measure_distribution_test.cpp - histograms, repeatability and settings.
#include "model/similarity/simil_measure_distribution.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

Geno geno(const char* text) { return Geno(SString(text)); }

// The chain and the bent body have the same joints and differ in the last Part: its distance to
// the first is 2 in the chain and sqrt(2) in the bent body.
const char kChain[] = "//0\np:\np:1\np:2\nj:0,1\nj:1,2\n";
const char kBent[] = "//0\np:\np:1\np:1,1\nj:0,1\nj:1,2\n";
const char kCuboid[] = "//0s\np:sh=2\n";
const char kLongCuboid[] = "//0s\np:sh=2,sx=3\n";

// Bin weights are fractions of the counted values, so a complete histogram sums to 1 whatever the
// number of samples.
float totalWeight(const std::vector<SimilMeasureDistribution::Bin>& bins) {
  float sum = 0;
  for (const auto& bin : bins) sum += bin.weight;
  return sum;
}

// A snapshot of the three fields that setParams writes, taken before and after a call to show
// whether it stored anything.
struct Settings {
  double density;
  int32_t bins, samples;
};
Settings settingsOf(const SimilMeasureDistribution& m) {
  return {m.simil_density, m.simil_bin_num, m.simil_samples_num};
}

}  // namespace

TEST(SimilMeasureDistribution, TableAndDefaults) {
  SimilMeasureDistribution m;
  EXPECT_STREQ(m.param.getName(), "SimilMeasureDistribution");
  EXPECT_STREQ(m.param.getGroupName(0), "Creature: Similarity: Descriptor distribution");
  ASSERT_EQ(m.param.getPropCount(), 4);
  EXPECT_EQ(m.simil_density, 10);
  EXPECT_EQ(m.simil_bin_num, 128);
  EXPECT_EQ(m.simil_samples_num, 10000);
  // Found by id and not by position, so reordering the table does not break this check.
  EXPECT_EQ(m.param.getFlags(m.param.findId("evaluateDistance")), PARAM_NOTSAVED | PARAM_UNLISTED);
}

TEST(SimilMeasureDistribution, ABodyAgainstItselfIsZeroAndComparisonsRepeat) {
  SimilMeasureDistribution m;
  m.simil_samples_num = 2000;
  m.simil_density = 5;
  for (const char* text : {kChain, kBent, kCuboid}) {
    Geno g = geno(text);
    // Exact zero requires both evaluations of the body to draw the same sample, since two
    // different random samples would give slightly different histograms.
    EXPECT_EQ(m.evaluateDistance(&g, &g), 0) << text;
  }
  Geno a = geno(kChain), b = geno(kBent), c = geno(kCuboid), d = geno(kLongCuboid);
  double first = m.evaluateDistance(&a, &b);
  EXPECT_GT(first, 0);
  EXPECT_EQ(m.evaluateDistance(&a, &b), first) << "reseeded for every body";
  // Swapping the bodies may change the order of the floating-point operations, so this comparison
  // has a tolerance while the repeated one is exact.
  EXPECT_NEAR(m.evaluateDistance(&b, &a), first, 1e-6);
  EXPECT_GT(m.evaluateDistance(&c, &d), 0.5) << "a cuboid three times longer has longer pair distances";
}

TEST(SimilMeasureDistribution, HistogramsHoldAllTheWeight) {
  struct Case {
    std::vector<Pt3D> points;
    int samples, bins;
    int heavyBin;   // -1: spread
    double centre;  // of the heavy bin
    const char* note;
  };
  // The heavy-bin cases have values without spread, where a bin width derived from the range would
  // be 0. All the weight then goes to bin 0, whose centre is the value itself: 2 for two points 2
  // apart, 0 when there are no pairs.
  const Case cases[] = {
      {{Pt3D(0, 0, 0), Pt3D(1, 0, 0)}, 1, 8, -1, 0, "one draw: at most one value"},
      {{Pt3D(0, 0, 0), Pt3D(2, 0, 0)}, 500, 8, 0, 2, "every value equal: one bin, at that value"},
      {{Pt3D(3, 3, 3)}, 500, 8, 0, 0, "one point: no value, counted as 0"},
      {{}, 500, 8, 0, 0, "no point at all"},
      {{Pt3D(0, 0, 0), Pt3D(1, 0, 0), Pt3D(3, 0, 0)}, 500, 4, -1, 0, "spread over the bins"},
  };
  for (const Case& c : cases) {
    SimilMeasureDistribution m;
    m.simil_samples_num = c.samples;
    m.simil_bin_num = c.bins;
    auto bins = m.computeHistogram(c.points);
    // The number of bins follows the setting even if there is no value to count. It is an ASSERT
    // because the heavy bin is indexed below.
    ASSERT_EQ((int)bins.size(), c.bins) << c.note;
    EXPECT_FLOAT_EQ(totalWeight(bins), 1) << c.note;
    if (c.heavyBin >= 0) {
      EXPECT_FLOAT_EQ(bins[c.heavyBin].weight, 1) << c.note;
      EXPECT_DOUBLE_EQ(bins[c.heavyBin].centre, c.centre) << c.note;
    }
  }
}

TEST(SimilMeasureDistribution, TheLargestValueFallsIntoTheLastBin) {
  // Distances 1, 2 and 3 over two bins of width 1: 3 lies on the upper edge.
  SimilMeasureDistribution m;
  // The range runs from the smallest to the largest distance, not from 0: (3 - 1) / 2 gives width
  // 1 and centres 1.5 and 2.5. The value 3 computes to (3 - 1) / 1 = 2, one past the last index,
  // so it must be held in bin 1.
  m.simil_bin_num = 2;
  m.simil_samples_num = 2000;
  auto bins = m.computeHistogram({Pt3D(0, 0, 0), Pt3D(1, 0, 0), Pt3D(3, 0, 0)});
  EXPECT_DOUBLE_EQ(bins[0].centre, 1.5);
  EXPECT_DOUBLE_EQ(bins[1].centre, 2.5);
  // Pairs at distance 1 go low; distances 2 and 3 go to the last bin.
  EXPECT_NEAR(bins[0].weight, 1.0 / 3, 0.05);
  // The three pairs are equally likely and two of them are at distance 2 or more. The tolerance of
  // 0.05 covers the scatter of 2000 random draws.
  EXPECT_NEAR(bins[1].weight, 2.0 / 3, 0.05);
}

TEST(SimilMeasureDistribution, SetParams) {
  struct Case {
    std::vector<double> values;
    int result;
    const char* message;
  };
  // There are three ways to fail: too few values, a value not above 0, and a value outside the
  // limits of its field. The fourth value of {10, 10, 100, 0} is checked although no field takes
  // it. The 0.5 is positive, so it passes the first check and fails on the limits.
  const Case cases[] = {
      {{5, 64, 1000}, 0, nullptr},
      {{2.5, 3.9, 7.7}, 0, nullptr},
      {{10, 0, 100}, -1, "Param values should be larger than 0."},
      {{-1, 10, 100}, -1, "Param values should be larger than 0."},
      {{10, 10, 100, 0}, -1, "Param values should be larger than 0."},
      {{}, -1, "3 values expected, 0 given"},
      {{1, 2}, -1, "3 values expected, 2 given"},
      {{10, 0.5, 100}, -1, "should be within"},
      {{10, 1e12, 100}, -1, "should be within"},
      {{10, 10, 1e300}, -1, "should be within"},
  };
  for (const Case& c : cases) {
    SimilMeasureDistribution m;
    // A rejected call must leave all three fields as they were, including those whose own value
    // was acceptable.
    Settings before = settingsOf(m);
    LogCapture log;
    ASSERT_EQ(m.setParams(c.values), c.result) << c.values.size();
    Settings after = settingsOf(m);
    if (c.result == 0) {
      EXPECT_EQ(after.density, c.values[0]);
      // Whole-number fields drop the fraction: 3.9 is stored as 3 and 7.7 as 7. The density keeps
      // its 2.5.
      EXPECT_EQ(after.bins, (int)c.values[1]);
      EXPECT_EQ(after.samples, (int)c.values[2]);
    } else {
      EXPECT_EQ(after.density, before.density);
      EXPECT_EQ(after.bins, before.bins);
      EXPECT_EQ(after.samples, before.samples);
      // The message is null for the accepted cases, so it is used only in this branch. The log
      // origin reads SimilDistributionMeasure, unlike the table name SimilMeasureDistribution.
      EXPECT_TRUE(log.has("SimilDistributionMeasure", "setParams", LOG_ERROR, c.message)) << log.text();
    }
  }
}
