// tests/genetics/f9/geno_conv_f90_test.cpp - tests of GenoConv_f90, the converter of the turtle encoding f9 into f0.
#include "genetics/f9/geno_conv_f90.h"

#include "model/model.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// The Model of an f9 genotype, built through the standard converters, with element mappings.
struct F9Model {
  explicit F9Model(const char* genes) : model(Geno(genes, "9", "", ""), Model::SHAPETYPE_UNKNOWN, true) {}
  // Must stay ahead of model: members are constructed in declaration order, and the converters
  // have to be in place when model is built from the genes.
  StandardGenetics genetics;
  Model model;
};

// The genotype positions that the Model's map sends to the element code.
std::vector<int> positionsOf(Model& model, int elementCode, int length) {
  // Asks the map about one position at a time, so the result is in ascending order and shows gaps
  // where a position maps elsewhere or to nothing.
  std::vector<int> out;
  for (int p = 0; p < length; p++)
    if (model.getMap().mapRange(p, p).contains(elementCode)) out.push_back(p);
  return out;
}

void expectColour(const Pt3D& actual, const Pt3D& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

TEST(GenoConvF90, OneStepGivesTwoJitteredPartsAndARedJoint) {
  F9Model m("R");
  ASSERT_TRUE(m.model.isValid());
  ASSERT_EQ(m.model.getPartCount(), 2);
  ASSERT_EQ(m.model.getJointCount(), 1);
  // Part i moves by ((i+1)%10-4.5, (3i+5)%10-4.5, (7i+2)%10-4.5) thousandths.
  const Pt3D expected[2] = {Pt3D(-0.0035, 0.0005, -0.0025), Pt3D(1 - 0.0025, 0.0035, 0.0045)};
  // For part 1 the formula gives (2, 8, 9) less 4.5, that is (-2.5, 3.5, 4.5) thousandths, on top
  // of the one unit along x that R moved.
  for (int i = 0; i < 2; i++) {
    const Part* part = m.model.getPart(i);
    EXPECT_EQ(part->shape, Part::SHAPE_BALL_AND_STICK);
    EXPECT_NEAR(part->p.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(part->p.y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(part->p.z, expected[i].z, 1e-9) << i;
  }
  EXPECT_EQ(m.model.getJoint(0)->shape, Joint::SHAPE_STICK);
  expectColour(m.model.getJoint(0)->vcolor, Pt3D(1, 0, 0), "joint");
  expectColour(m.model.getPart(0)->vcolor, Pt3D(1, 0, 0), "first part");
  expectColour(m.model.getPart(1)->vcolor, Pt3D(1, 1, 1), "stopping part");
}

TEST(GenoConvF90, RevisitedPointsAndEdgesAreReused) {
  struct Case {
    const char* genes;
    // stop is the index of the part where the turtle ends, recognised by its white colour.
    int parts, joints, stop;
    std::vector<int> firstJointMapping;
  };
  // In "UUDD" the way back runs over both joints again, so 4 steps give 3 parts and 2 joints, and
  // joint 0 comes from positions 0 and 3. "RFLB" closes a square: its fourth step adds a joint but
  // no part, and ends on part 0.
  const Case cases[] = {
      {"RL", 2, 1, 0, {0, 1}},    {"RLR", 2, 1, 1, {0, 1, 2}},
      {"R x L", 2, 1, 0, {0, 4}},  // other characters do not move but count as positions
      {"RFLB", 4, 4, 0, {0}},     {"UUDD", 3, 2, 0, {0, 3}},
  };
  for (const Case& c : cases) {
    F9Model m(c.genes);
    ASSERT_TRUE(m.model.isValid()) << c.genes;
    EXPECT_EQ(m.model.getPartCount(), c.parts) << c.genes;
    EXPECT_EQ(m.model.getJointCount(), c.joints) << c.genes;
    expectColour(m.model.getPart(c.stop)->vcolor, Pt3D(1, 1, 1), c.genes);
    EXPECT_EQ(positionsOf(m.model, Model::jointToMap(0), (int)strlen(c.genes)), c.firstJointMapping) << c.genes;
  }
  // With the way there and back over one joint, each end part also maps from both steps.
  F9Model revisit("RL");
  EXPECT_EQ(positionsOf(revisit.model, Model::partToMap(0), 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(positionsOf(revisit.model, Model::partToMap(1), 2), (std::vector<int>{0, 1}));
}

TEST(GenoConvF90, JointsFollowTheRainbowAndPartsTakeTheirMean) {
  F9Model m("RRR");
  ASSERT_EQ(m.model.getJointCount(), 3);
  // The three joints are spread evenly over t from 0 to 5.
  const Pt3D joints[3] = {Pt3D(1, 0, 0), Pt3D(0, 1, 0.5), Pt3D(1, 0, 1)};  // t = 0, 2.5, 5
  for (int j = 0; j < 3; j++) expectColour(m.model.getJoint(j)->vcolor, joints[j], "joint");
  // An inner part averages its two joints: (1, 0, 0) and (0, 1, 0.5) make (0.5, 0.5, 0.25). The
  // last part would be (1, 0, 1) by that rule, but the stopping part is white.
  const Pt3D parts[4] = {Pt3D(1, 0, 0), Pt3D(0.5, 0.5, 0.25), Pt3D(0.5, 0.5, 0.75), Pt3D(1, 1, 1)};
  for (int p = 0; p < 4; p++) expectColour(m.model.getPart(p)->vcolor, parts[p], "part");
}

TEST(GenoConvF90, NoStepGivesNoModel) {
  GenoConv_f90 converter;
  // Characters that are not steps count as nothing, so they give the same empty result as an empty
  // text. Passing no map is allowed.
  for (const char* genes : {"", "x", "  \n"}) EXPECT_EQ(converter.convert(genes, nullptr, false), "") << genes;
  EXPECT_STREQ(converter.name, "Turtle3D-ortho encoding");
  EXPECT_EQ(converter.inFormat, "9");
  EXPECT_EQ(converter.outFormat, "0");
  EXPECT_EQ(converter.mapSupport, 1);
}

TEST(GenoConvF90, MapAndCheckpoints) {
  GenoConv_f90 converter;
  MultiMap map;
  SString f0 = converter.convert("RxL", &map, false);
  ASSERT_NE(f0, "");
  EXPECT_GT(map.entryCount(), 0);
  // Position 1 moved nothing, so it maps to nothing.
  EXPECT_TRUE(map.mapRange(1, 1).isEmpty());
  EXPECT_FALSE(map.mapRange(0, 0).isEmpty());
  EXPECT_FALSE(map.mapRange(2, 2).isEmpty());

  StandardGenetics genetics;
  // Here the mapping flag is off and the checkpoint flag on. Of the four characters "x" does not
  // move, which leaves three steps.
  Model withCheckpoints(Geno("RxRU", "9", "", ""), Model::SHAPETYPE_UNKNOWN, false, true);
  EXPECT_EQ(withCheckpoints.getCheckpointCount(), 3);  // one per step
}

}  // namespace
