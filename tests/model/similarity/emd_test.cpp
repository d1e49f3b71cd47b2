// tests/model/similarity/emd_test.cpp - emd against the closed form of one-dimensional transport, and its failures.
#include "model/similarity/emd.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Checks emd on weighted points on a line, where the least transport cost can be worked out
// independently. Random histograms are compared with that closed form, and the reported flows must
// add up to the weights on both sides. Separate tests cover unequal totals and input that has no
// answer, where the result is -1 with a logged error.
float absolute(double a, double b) { return (float)std::fabs(a - b); }
float notANumber(double, double) { return std::numeric_limits<float>::quiet_NaN(); }

struct Histogram {
  std::vector<double> features;
  std::vector<float> weights;
  // Holds pointers into the two vectors, so the histogram must outlive the signature and must not
  // grow while it is in use.
  EmdSignature signature() const { return {(int)features.size(), features.data(), weights.data()}; }
};

// On a line with ground distance |a - b| and equal totals, the least cost is
// the integral of the difference of the two cumulative weights.
double lineTransport(const Histogram& a, const Histogram& b) {
  // With weight 1 at 0 in a and weight 1 at 3 in b, the events are (0, +1) and (3, -1). The
  // cumulative weight is 1 over a gap of 3, so the cost is 3.
  std::vector<std::pair<double, double>> events;  // position, weight change of a - b
  for (size_t i = 0; i < a.features.size(); i++) events.push_back({a.features[i], a.weights[i]});
  for (size_t i = 0; i < b.features.size(); i++) events.push_back({b.features[i], -b.weights[i]});
  std::sort(events.begin(), events.end());
  double cost = 0, cumulative = 0;
  // Written as k + 1 < size because size() - 1 would wrap around for an empty list. The last event
  // has no gap after it and adds nothing.
  for (size_t k = 0; k + 1 < events.size(); k++) {
    cumulative += events[k].second;
    cost += std::fabs(cumulative) * (events[k + 1].first - events[k].first);
  }
  return cost;
}

// n bins of random weights summing to 1 at random (sorted or not) positions.
Histogram randomHistogram(std::mt19937& random, int n, bool binCentres) {
  Histogram h;
  std::uniform_real_distribution<double> uniform(0, 1);
  float sum = 0;
  for (int i = 0; i < n; i++) {
    // For 4 bins the centres are 0.125, 0.375, 0.625 and 0.875. The other branch gives unsorted
    // positions from 0 to 10.
    h.features.push_back(binCentres ? (i + 0.5) / n : 10 * uniform(random));
    // Roughly three bins in ten get weight zero, so empty bins are part of the test.
    float w = uniform(random) < 0.3 ? 0.0f : (float)uniform(random);
    h.weights.push_back(w);
    sum += w;
  }
  // If all the weights came out as zero, the division below would give NaN.
  if (sum == 0) {
    h.weights[0] = 1;
    sum = 1;
  }
  for (float& w : h.weights) w /= sum;
  return h;
}

}  // namespace

TEST(Emd, ShiftedCopiesAreTheirShiftApart) {
  for (int n : {1, 2, 5, 40})
    for (double shift : {0.0, 0.25, 3.0}) {
      std::mt19937 random(n);
      Histogram a = randomHistogram(random, n, false), b = a;
      // All points move the same way by the same distance and the weights sum to 1, so the cost is
      // the shift itself.
      for (double& f : b.features) f += shift;
      EXPECT_NEAR(emd(a.signature(), b.signature(), absolute), shift, 1e-5) << n << " bins shifted by " << shift;
    }
}

TEST(Emd, MatchesTheLineTransportCost) {
  LogCapture log;
  std::mt19937 random(7);
  for (int trial = 0; trial < 60; trial++) {
    // The sizes vary independently within 1..17 and 1..23. Trial 10, for example, gives 11 and 2.
    int n1 = 1 + trial % 17, n2 = 1 + (trial * 7) % 23;
    bool binCentres = trial % 2 == 0;
    if (trial >= 50) n1 = n2 = 128;  // the measure's default bins
    Histogram a = randomHistogram(random, n1, binCentres), b = randomHistogram(random, n2, binCentres);
    // The largest case can need 128 + 128 - 1 = 255 flows, which fits into 300.
    EmdFlow flows[300];
    int flowCount = -1;
    float d = emd(a.signature(), b.signature(), absolute, flows, &flowCount);
    EXPECT_NEAR(d, lineTransport(a, b), 2e-5 * (1 + lineTransport(a, b))) << "trial " << trial;
    ASSERT_GE(flowCount, 1);
    // An optimal basic solution of a transport problem uses at most n1 + n2 - 1 routes.
    EXPECT_LE(flowCount, n1 + n2 - 1);
    // The flows move every weight of a onto b.
    std::vector<double> out(n1, 0), in(n2, 0);
    for (int k = 0; k < flowCount; k++) {
      EXPECT_GT(flows[k].amount, 0);
      out[flows[k].from] += flows[k].amount;
      in[flows[k].to] += flows[k].amount;
    }
    for (int i = 0; i < n1; i++) EXPECT_NEAR(out[i], a.weights[i], 1e-5);
    for (int j = 0; j < n2; j++) EXPECT_NEAR(in[j], b.weights[j], 1e-5);
  }
  EXPECT_FALSE(log.has("EMD", "emd", LOG_WARN)) << log.text();
}

TEST(Emd, UnequalTotalsMoveTheSmallerOne) {
  struct Case {
    Histogram a, b;
    double expected;
    const char* note;
  };
  // In the first case 0.5 travels 5, which costs 2.5, and dividing by the moved weight 0.5 gives
  // 5. In the third, half the weight stays and half travels 1: 0.5 over a total of 1.
  const Case cases[] = {
      {{{0}, {1}}, {{5}, {0.5f}}, 5, "half of the supply moves 5, divided by the demand 0.5"},
      {{{5}, {0.5f}}, {{0, 10}, {0.5f, 0.5f}}, 5, "a dummy supply fills the larger demand"},
      {{{0, 1}, {0.5f, 0.5f}}, {{0}, {1}}, 0.5, "equal totals, one demand"},
  };
  for (const Case& c : cases) EXPECT_NEAR(emd(c.a.signature(), c.b.signature(), absolute), c.expected, 1e-6) << c.note;
}

TEST(Emd, ProblemsWithoutAnAnswerGiveMinusOne) {
  // The weights of negative sum to 1, so a check of the total would accept them; each weight has
  // to be looked at.
  Histogram one{{0}, {1}}, weightless{{0, 1}, {0, 0}}, negative{{0, 1}, {1.5f, -0.5f}}, empty;
  struct Case {
    const Histogram *a, *b;
    EmdGroundDistance distance;
    const char* part;
  };
  const Case cases[] = {
      {&empty, &one, absolute, "Empty signature"},
      {&one, &weightless, absolute, "without weight"},
      {&negative, &one, absolute, "not a non-negative number"},
      {&one, &one, notANumber, "not finite"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the message of an earlier one from satisfying the check.
    LogCapture log;
    // Starts at 7 so that the 0 expected below proves the count is written on failure as well.
    int flowCount = 7;
    EXPECT_EQ(emd(c.a->signature(), c.b->signature(), c.distance, nullptr, &flowCount), -1) << c.part;
    EXPECT_EQ(flowCount, 0);
    EXPECT_TRUE(log.has("EMD", "emd", LOG_ERROR, c.part)) << log.text();
  }
}
