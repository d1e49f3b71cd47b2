// tests/model/similarity/simil_measure_test.cpp - SimilMeasure, the selection of the measure that answers.
#include "model/similarity/simil_measure.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "model/geno_object.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

Geno geno(const char* text) { return Geno(SString(text)); }

// The chain has three Parts in a line. The star has four, with Part 0 joined to the other three,
// so the bodies differ in Part count, joints and shape.
const char kChain[] = "//0\np:\np:1\np:2\nj:0,1\nj:1,2\n";
const char kStar[] = "//0\np:\np:1\np:-1\np:0,1\nj:0,1\nj:0,2\nj:0,3\n";

}  // namespace

TEST(SimilMeasure, TableAndDefaultType) {
  SimilMeasure s;
  EXPECT_STREQ(s.param.getName(), "SimilMeasure");
  EXPECT_STREQ(s.param.getGroupName(0), "Creature: Similarity");
  ASSERT_EQ(s.param.getPropCount(), 2);
  EXPECT_EQ(s.simil_type, 1);
  // The pointer leads to the measure held inside s, so it is valid only as long as s lives.
  EXPECT_EQ(s.currentMeasure(), &s.optimal);
}

TEST(SimilMeasure, EachTypeGivesZeroForTheSameBodyAndItsOwnAnswerOtherwise) {
  SimilMeasure s;
  // The setting is made on the member measure itself, and type 2 must then answer with it.
  s.distribution.simil_samples_num = 1000;
  Geno chain = geno(kChain), star = geno(kStar);
  double distances[3];
  // 0 selects the greedy measure, 1 the optimal and 2 the distribution, as the comparisons after
  // the loop show. The type also serves as the index into distances.
  for (int type : {0, 1, 2}) {
    s.simil_type = type;
    EXPECT_EQ(s.evaluateDistance(&chain, &chain), 0) << type;
    distances[type] = s.evaluateDistance(&chain, &star);
    EXPECT_GT(distances[type], 0) << type;
  }
  EXPECT_EQ(distances[0], s.greedy.evaluateDistance(&chain, &star));
  EXPECT_EQ(distances[1], s.optimal.evaluateDistance(&chain, &star));
  // Exact equality shows that the selector passes on the answer unchanged. It holds for the
  // sampled measure too, because that one gives the same result for the same pair again.
  EXPECT_EQ(distances[2], s.distribution.evaluateDistance(&chain, &star));
}

TEST(SimilMeasure, AnUnknownTypeGivesMinusOne) {
  SimilMeasure s;
  s.simil_type = 5;
  Geno chain = geno(kChain);
  LogCapture log;
  EXPECT_EQ(s.currentMeasure(), nullptr);
  // Even a body against itself gives -1 here and not 0: without a measure nothing is compared. No
  // distance is negative, so callers can tell -1 from an answer.
  EXPECT_EQ(s.evaluateDistance(&chain, &chain), -1);
  EXPECT_TRUE(log.has("SimilarityMeasure", "currentMeasure", LOG_ERROR, "Measure type '5' not supported"));
}

TEST(SimilMeasure, TheScriptProcedureWantsTwoGenos) {
  SimilMeasure s;
  // The procedure takes script objects, so the Genos are wrapped in GenoObject first. A bare
  // number or an empty value is refused below.
  ExtValue chain(GenoObject::makeObject(new Geno(geno(kChain))));
  ExtValue star(GenoObject::makeObject(new Geno(geno(kStar))));
  EXPECT_EQ(call(s.param, "evaluateDistance", {chain, chain}).getDouble(), 0);
  EXPECT_EQ(call(s.param, "evaluateDistance", {chain, star}).getType(), TypeFloat);
  LogCapture log;
  // A wrong argument in either position gives null, not -1: the failure is in the call and not in
  // a comparison.
  EXPECT_EQ(call(s.param, "evaluateDistance", {chain, ExtValue(1)}).getType(), TypeNull);
  EXPECT_EQ(call(s.param, "evaluateDistance", {ExtValue(), star}).getType(), TypeNull);
}
