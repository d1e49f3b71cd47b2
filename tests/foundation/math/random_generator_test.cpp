// tests/foundation/math/random_generator_test.cpp - tests of RandomGenerator, the one process-wide MT19937 source of randomness.
#include "foundation/math/random_generator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

// The process-wide generator is shared by every test: each test seeds it first.
TEST(RandomGenerator, MatchesReferenceMT19937) {
  RandomGenerator fresh;  // as the shared one starts: seeded with 0
  EXPECT_EQ(fresh.nextWord(), 2357136044u);
  fresh.setSeed(5489);
  EXPECT_EQ(fresh.nextWord(), 3499211612u);
  // Several regenerations of the state, for a few seeds.
  for (uint32_t seed : {0u, 5489u, 0xffffffffu}) {
    fresh.setSeed(seed);
    std::mt19937 reference(seed);
    for (int k = 0; k < 2000; k++) ASSERT_EQ(fresh.nextWord(), reference()) << seed << " word " << k;
  }
}

TEST(RandomGenerator, UniformStaysInItsRange) {
  RandomGenerator& random = getRandomGenerator();
  random.setSeed(7);
  for (int k = 0; k < 10000; k++) {
    double u = random.randomUniform(0, 1);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ASSERT_EQ(random.randomUniform(2, 2), 2.0);
  }
}

TEST(RandomGenerator, IntervalsAreEquallyLikelyWhateverTheirWidth) {
  RandomGenerator& random = getRandomGenerator();
  random.setSeed(11);
  const double table[] = {3, -10, -1, -1, 1, 1, 10};
  int hits[3] = {0, 0, 0};
  const int draws = 30000;
  for (int k = 0; k < draws; k++) {
    double x = random.randomFromIntervals(table, 7);
    ASSERT_GE(x, -10.0);
    ASSERT_LT(x, 10.0);
    hits[x < -1 ? 0 : x < 1 ? 1 : 2]++;
  }
  for (int h : hits) EXPECT_NEAR(h, draws / 3, draws / 30);
}

TEST(RandomGenerator, IntervalCountNeverReadsPastTheTable) {
  RandomGenerator& random = getRandomGenerator();
  // Counts larger than the table holds (or absurd) use only the complete pairs.
  const double one[] = {5, 4, 5, 99};
  for (int k = 0; k < 100; k++) {
    double x = random.randomFromIntervals(one, 3);
    ASSERT_GE(x, 4.0);
    ASSERT_LT(x, 5.0);
  }
  const double huge[] = {1e300, 4, 5};
  EXPECT_GE(random.randomFromIntervals(huge, 3), 4.0);
  const double none[] = {0, 1, 2};
  EXPECT_EQ(random.randomFromIntervals(none, 3), 0.0);
  const double nan[] = {std::numeric_limits<double>::quiet_NaN(), 1, 2};
  EXPECT_EQ(random.randomFromIntervals(nan, 3), 0.0);
  EXPECT_EQ(random.randomFromIntervals(one, 1), 0.0);
}

TEST(RandomGenerator, RandomizeReseedsWithWhatItReturns) {
  RandomGenerator& random = getRandomGenerator();
  uint32_t seed = random.randomize();
  uint32_t word = random.nextWord();
  random.setSeed(seed);
  EXPECT_EQ(random.nextWord(), word);
}

TEST(RandomGenerator, ThreadsShareOneSequence) {
  // Every word of the seeded sequence is handed out exactly once, whichever
  // thread takes it: compare the multiset with a single-threaded run.
  RandomGenerator reference;
  reference.setSeed(3);
  std::vector<uint32_t> expected;
  const int perThread = 5000, threads = 4;
  for (int k = 0; k < perThread * threads; k++) expected.push_back(reference.nextWord());
  RandomGenerator shared(true);
  shared.setSeed(3);
  std::vector<std::vector<uint32_t>> drawn(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; t++)
    workers.emplace_back([&, t] {
      for (int k = 0; k < perThread; k++) drawn[t].push_back(shared.nextWord());
    });
  for (auto& w : workers) w.join();
  std::vector<uint32_t> all;
  for (auto& d : drawn) all.insert(all.end(), d.begin(), d.end());
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}

// A thread with a generator of its own draws from it alone; one without uses
// the process-wide generator, whatever other threads set for themselves.
TEST(RandomGenerator, EachThreadDrawsFromItsOwnGenerator) {
  RandomGenerator reference;
  reference.setSeed(11);
  std::vector<uint32_t> expected;
  for (int k = 0; k < 1000; k++) expected.push_back(reference.nextWord());
  RandomGenerator& processWide = getRandomGenerator();
  std::vector<std::vector<uint32_t>> drawn(4);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; t++)
    workers.emplace_back([&, t] {
      RandomGenerator own;
      EXPECT_EQ(setThreadRandomGenerator(&own), nullptr);
      own.setSeed(11);
      for (int k = 0; k < 1000; k++) drawn[t].push_back(getRandomGenerator().nextWord());
      EXPECT_EQ(setThreadRandomGenerator(nullptr), &own);
      EXPECT_EQ(&getRandomGenerator(), &processWide);
    });
  for (auto& w : workers) w.join();
  for (int t = 0; t < 4; t++) EXPECT_EQ(drawn[t], expected) << "thread " << t;
  EXPECT_EQ(&getRandomGenerator(), &processWide);
}

}  // namespace
