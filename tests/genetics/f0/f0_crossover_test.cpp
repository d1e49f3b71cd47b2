// tests/genetics/f0/f0_crossover_test.cpp - tests of f0_Crossover, the crossover of two f0-family genotypes into one
// child.
#include "genetics/f0/f0_crossover.h"

#include "foundation/math/random_generator.h"
#include "genetics/f0/geno_f0.h"
#include "tests/genetics/operator_texts.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class F0CrossoverTest : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(2024); }

  using Result = CrossoverResult;
  Result cross(const char* a, const char* b) { return crossedBy(ops, a, b); }

  Geno_f0 ops;
};

const char* const kBody = "p:\np:1\nj:0,1";

}  // namespace

TEST_F(F0CrossoverTest, EqualBodiesExchangeNeuronsOnly) {
  // Both G are matched by Part; of the free |, N pair of the second, | (most connected) is copied,
  // attached to the Joint of the same index, its input from child Neuro 1.
  Result r = cross("p:\np:1\nj:0,1\nn:p=0,d=G\nn:p=1,d=G",
                   "p:\np:1\nj:0,1\nn:p=0,d=G\nn:p=1,d=G\nn:j=0,d=|\nn:d=N\nc:2,1");
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(r.chg1, 0.5f);
  EXPECT_EQ(r.chg2, -7);  // not written
  EXPECT_EQ(r.second, "");
  auto child = modelFromF0(r.child);
  ASSERT_TRUE(child->isValid()) << r.child;
  EXPECT_EQ(child->getPartCount(), 2);
  EXPECT_EQ(child->getJointCount(), 1);
  ASSERT_EQ(child->getNeuroCount(), 3);
  Neuro* copy = child->getNeuro(2);
  EXPECT_EQ(copy->getClassName(), "|");
  EXPECT_EQ(copy->joint, child->getJoint(0));
  ASSERT_EQ(copy->getInputCount(), 1);
  EXPECT_EQ(copy->getInput(0), child->getNeuro(1));
}

TEST_F(F0CrossoverTest, CopiedInputFromMissingIndexFailsTheCrossover) {
  // The copied N takes inputs from second-parent Neuros 0 and 1; the child ends with one Neuro.
  const char* first = kBody;
  const char* second = "p:\np:1\nj:0,1\nn:d=N\nn:d=N\nn:d=N\nc:2,0\nc:2,1";
  Result r = cross(first, second);
  EXPECT_EQ(r.code, GENOPER_OPFAIL);
  EXPECT_EQ(r.child, first);
  EXPECT_EQ(r.second, second);
}

TEST_F(F0CrossoverTest, SelectMostConnectedHalf) {
  auto m = modelFromF0("p:\nn:d=N\nn:d=N\nn:d=N\nn:d=N\nn:d=N\nc:0,1\nc:0,2\nc:0,3\nc:3,4\nc:1,2");
  m->open();
  std::vector<int> score;
  f0_Crossover::selectMostConnectedNeurons(*m, score, std::vector<char>(5, 0));
  // Connections: 0 has 3, 1 has 2, 2 has 2, 3 has 2, 4 has 1; ties go to the lower index.
  EXPECT_EQ(score, (std::vector<int>{-1, -1, 2, 2, 1}));
  f0_Crossover::selectMostConnectedNeurons(*m, score, std::vector<char>{1, 1, 1, 1, 0});
  EXPECT_EQ(score, (std::vector<int>{0, 0, 0, 0, 1}));  // a single free Neuro is kept
}

TEST_F(F0CrossoverTest, DeleteTaggedNeuronsStay) {
  const char* first = "p:\np:1\nj:0,1\nn:d=N,i=\"mi=d\"\nn:d=N,i=\"mi=d\"";
  const char* second = "p:\np:1\nj:0,1\nn:d=N,i=\"mi=d\"\nn:d=N,i=\"mi=d\"";
  // A copy carries the definition, not the info text, so tagged Neuros of the child are the first's.
  auto taggedNeuros = [](const std::string& text) {
    auto m = modelFromF0(text);
    int count = 0;
    for (int i = 0; i < m->getNeuroCount(); i++) count += m->getNeuro(i)->getInfo("mi") == "d";
    return std::make_pair(m->getNeuroCount(), count);
  };
  Result r = cross(first, second);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(taggedNeuros(r.child), std::make_pair(2, 2));  // nothing removed, nothing copied
  ops.f0_nodel_tag = 0;
  r = cross(first, second);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(taggedNeuros(r.child), std::make_pair(2, 1));  // one removed, one copied
}

TEST_F(F0CrossoverTest, PlaneCutWithSinglePartFirstParent) {
  int successes = 0;
  for (int i = 0; i < 30; i++) {
    Result r = cross("p:-5", "p:\np:1\np:2\nj:0,1\nj:1,2");
    if (r.code != GENOPER_OK) continue;
    successes++;
    EXPECT_EQ(r.chg1, 0.0f);  // the lone Part lies on its own plane and goes
    EXPECT_EQ(r.second, "");
    EXPECT_EQ(r.child.find("-5"), std::string::npos) << r.child;
  }
  EXPECT_GT(successes, 0);
}

TEST_F(F0CrossoverTest, PlaneCutChildWithoutPartsFailsQuietly) {
  // The first parent's only Part is always cut away and the second has none: no 0/0 change.
  Result r = cross("p:", "");
  EXPECT_EQ(r.code, GENOPER_OPFAIL);
  EXPECT_EQ(r.child, "p:");
}

TEST_F(F0CrossoverTest, PlaneCutChildrenAreValidAndNeverDoubleParts) {
  int successes = 0;
  for (int i = 0; i < 100; i++) {
    Result r = cross("p:\np:1\np:2\nj:0,1\nj:1,2\nn:p=0,d=G\nn:d=N\nc:1,0",
                     "p:\np:1\nj:0,1\nn:d=N\nn:j=0,d=|\nc:1,0");
    if (r.code != GENOPER_OK) continue;
    successes++;
    EXPECT_GE(r.chg1, 0);
    EXPECT_LE(r.chg1, 1);
    auto child = modelFromF0(r.child);
    ASSERT_TRUE(child->isValid()) << r.child;
    for (int a = 0; a < child->getPartCount(); a++)
      for (int b = a + 1; b < child->getPartCount(); b++)
        ASSERT_NE(child->getPart(a)->p, child->getPart(b)->p) << r.child;
  }
  EXPECT_GT(successes, 20);
}

TEST_F(F0CrossoverTest, StitchMovesJointToNearestTargetUnlessTaken) {
  Model m(Model::SHAPETYPE_BALL_AND_STICK);
  m.open();
  Part* removed = m.addPart(new Part());
  Part* kept = m.addPart(new Part());
  kept->p = Pt3D(1, 0, 0);
  Part* far = m.addPart(new Part());
  far->p = Pt3D(5, 0, 0);
  Part* near = m.addPart(new Part());
  near->p = Pt3D(0.5, 0, 0);
  Joint* j = m.addJoint(new Joint());
  j->attachToParts(removed, kept);
  f0_Crossover::stitchJoints(m, {removed}, {far, near}, {kept});
  EXPECT_EQ(j->part1, near);
  EXPECT_EQ(j->part2, kept);
  EXPECT_EQ(j->p1_refno, 3);

  // A second Joint between the same pair would duplicate it: it stays with the removed Part.
  Joint* other = m.addJoint(new Joint());
  other->attachToParts(kept, removed);
  f0_Crossover::stitchJoints(m, {removed}, {near}, {kept});
  EXPECT_EQ(other->part2, removed);
}
