// tests/model/similarity/simil_measures_test.cpp - the optimal and greedy graph measures on small bodies.
#include "model/similarity/simil_measure_greedy.h"
#include "model/similarity/simil_measure_hungarian.h"

#include "model/geno.h"
#include "model/geno_object.h"
#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A plain aggregate, so that bodies can be written as brace lists of coordinates.
struct Point {
  double x, y, z;
};

// An f0 body of Parts at the points, joined in the pairs given.
Geno body(const std::vector<Point>& points, const std::vector<std::pair<int, int>>& joints,
          const std::string& extra = "") {
  std::string text = "//0\n";
  char line[128];
  for (const Point& p : points) {
    // 17 significant digits carry a double through text unchanged, so rotated bodies do not pick
    // up rounding from the format. Three such numbers take at most 24 characters each, which fits
    // the 128 of the buffer.
    snprintf(line, sizeof line, "p:%.17g,%.17g,%.17g\n", p.x, p.y, p.z);
    text += line;
  }
  // Joints name Parts by their position in the list of points, so the p: lines come first and in
  // order. The extra text follows both.
  for (auto [a, b] : joints) text += "j:" + std::to_string(a) + "," + std::to_string(b) + "\n";
  return Geno(SString((text + extra).c_str()));
}

// Parts lie 1 apart on the x axis, each joined to the one before. With n = 1 there is a single
// Part and no Joint.
Geno chain(int n) {
  std::vector<Point> points;
  std::vector<std::pair<int, int>> joints;
  for (int i = 0; i < n; i++) {
    points.push_back({(double)i, 0, 0});
    if (i > 0) joints.push_back({i - 1, i});
  }
  return body(points, joints);
}

// The centre has four Joints and each end has one, while in chain(5) no Part has more than two.
Geno star() {
  return body({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
}

// An irregular 3D body, moved by f.
template <typename F>
Geno irregular(F f) {
  std::vector<Point> points = {{0, 0, 0}, {1, 0, 0}, {1.2, 0.9, 0}, {0.3, 1.1, 0.7}, {-0.6, 0.2, 1.3}};
  // The function changes coordinates only and the joints stay the same, so two irregular bodies
  // differ in geometry alone.
  for (Point& p : points) p = f(p);
  return body(points, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 3}});
}

// Leaves z as it is, so this turn is invisible to a measure with a fixed vertical axis. The turn
// about x below changes the heights.
Point rotateAboutZ(Point p, double a) {
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}
Point rotateAboutX(Point p, double a) {
  return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}

// Each TYPED_TEST on this fixture runs once for either measure. The base class depends on the type
// parameter, so the tests must reach its members through this->.
template <typename Measure>
class GraphMeasure : public ::testing::Test {
 protected:
  double distance(const Geno& a, const Geno& b) { return measure.evaluateDistance(&a, &b); }
  void set(const char* id, double value) {
    int i = measure.param.findId(id);
    // A failed ASSERT leaves this helper but not the calling test. It keeps param.set from running
    // with a negative index.
    ASSERT_GE(i, 0) << id;
    measure.param.set(i, ExtValue(value));
  }
  Measure measure;
};

using Measures = ::testing::Types<SimilMeasureHungarian, SimilMeasureGreedy>;
TYPED_TEST_SUITE(GraphMeasure, Measures);

// The ids of the four weights and the z switch, in table order.
const char* id(const ParamEntry* table, int field) { return table[1 + field].id; }

TYPED_TEST(GraphMeasure, ABodyAgainstItselfIsZero) {
  for (const Geno& g : {chain(1), chain(4), star(), irregular([](Point p) { return p; })})
    EXPECT_EQ(this->distance(g, g), 0) << g.getRawGenotype().c_str();
}

TYPED_TEST(GraphMeasure, EachUnpairedPartCountsWithThePartsWeight) {
  // The parts weight is 0 by default, so this baseline holds what the other weights contribute.
  double without = this->distance(chain(3), chain(5));
  this->set(id(TypeParam::getParamTable(), 0), 1);
  // Five Parts against three leave two without a partner, which adds 2 x 1. The reverse order must
  // add the same.
  EXPECT_DOUBLE_EQ(this->distance(chain(3), chain(5)), without + 2);
  EXPECT_DOUBLE_EQ(this->distance(chain(5), chain(3)), without + 2);
}

TYPED_TEST(GraphMeasure, AlignmentIgnoresRotationMovesAndMirrors) {
  const ParamEntry* table = TypeParam::getParamTable();
  Geno original = irregular([](Point p) { return p; });
  Geno turned = irregular([](Point p) {
    Point q = rotateAboutX(rotateAboutZ(p, 0.7), 0.4);
    return Point{q.x + 3, -q.y - 1, q.z + 0.5};  // mirrored in y and moved
  });
  // Same joints as the original, with the last Part moved from (-0.6, 0.2, 1.3) to (0.9, -0.4,
  // 1.0). No rotation or mirroring can undo that, because its distances to the other Parts change.
  Geno bent = body({{0, 0, 0}, {1, 0, 0}, {1.2, 0.9, 0}, {0.3, 1.1, 0.7}, {0.9, -0.4, 1.0}},
                   {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 3}});
  EXPECT_EQ(this->distance(original, bent), 0) << "positions do not count without a geometric weight";
  // Field 3 is the geometry weight. It is 0 by default, which is why the bent body counted as
  // equal just before.
  this->set(id(table, 3), 1);
  EXPECT_NEAR(this->distance(original, turned), 0, 1e-9);
  EXPECT_GT(this->distance(original, bent), 0.01);
}

TYPED_TEST(GraphMeasure, FixedVerticalAxisSeesTiltsButNotTurns) {
  const ParamEntry* table = TypeParam::getParamTable();
  this->set(id(table, 3), 1);
  // Field 4 holds the vertical axis fixed, so the alignment may turn bodies about z only. It
  // matters only together with the geometry weight set above.
  this->set(id(table, 4), 1);
  Geno original = irregular([](Point p) { return p; });
  Geno turned = irregular([](Point p) { return rotateAboutZ(p, 1.1); });
  // A tilt of 30 degrees changes the heights of the Parts. With the axis free, as in the test
  // before, a rotation like this would be aligned away.
  Geno tilted = irregular([](Point p) { return rotateAboutX(p, M_PI / 6); });
  EXPECT_NEAR(this->distance(original, turned), 0, 1e-9);
  EXPECT_GT(this->distance(original, tilted), 0.01);
}

TYPED_TEST(GraphMeasure, InvalidGenotypeGivesMinusOneWithBothMessages) {
  // The Joint refers to Part 5 while the body has only Part 0, so the text cannot become a model.
  Geno invalid(SString("//0\np:\nj:0,5\n"));
  invalid.setName(SString("Broken"));
  LogCapture log;
  // The failure is logged at two levels: newModel names the genotype and evaluateDistance reports
  // that it has no model to compare.
  EXPECT_EQ(this->distance(chain(2), invalid), -1);
  EXPECT_TRUE(log.has("SimilarityMeasure", "newModel", LOG_ERROR, "Invalid model for the genotype of 'Broken'"));
  EXPECT_TRUE(log.has("SimilMeasureBase", "evaluateDistance", LOG_ERROR, "Unable to create a Model from genotype"));
}

TYPED_TEST(GraphMeasure, TooFewParamsStoreNothing) {
  LogCapture log;
  // Five values are needed. The count is checked before anything is stored, so the weights keep
  // their defaults 0 and 1 and do not become 5.
  EXPECT_EQ(this->measure.setParams({5, 5, 5, 5}), -1);
  EXPECT_EQ(this->measure.settings.partsWeight, 0);
  EXPECT_EQ(this->measure.settings.degreeWeight, 1);
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(this->measure.setParams({2, 3, 4, 5, 1.9}), 0);
  EXPECT_EQ(this->measure.settings.geometryWeight, 5);
  // The switch is a whole number, so 1.9 is stored as 1.
  EXPECT_EQ(this->measure.settings.fixedZaxis, 1);
}

TYPED_TEST(GraphMeasure, ABodyWithoutPartsIsNoModel) {
  Geno empty(SString("//0\n"));
  LogCapture log;
  EXPECT_EQ(this->distance(empty, chain(3)), -1);
  // Two empty bodies do not count as equal: the missing model is found before any comparison, so
  // the result is -1 and not 0.
  EXPECT_EQ(this->distance(empty, empty), -1);
}

TYPED_TEST(GraphMeasure, ScriptProcedureTakesTwoGenos) {
  Geno a = chain(2), b = chain(3);
  int index = this->measure.param.findId("evaluateDistance");
  ASSERT_GE(index, 0);
  // The second body stands at index 0 and the first at index 1, matching the direct call
  // distance(a, b) below.
  ExtValue arguments[2] = {ExtValue(GenoObject::wrapGeno(&b)), ExtValue(GenoObject::wrapGeno(&a))};
  ExtValue result;
  this->measure.param.call(index, arguments, &result);
  EXPECT_DOUBLE_EQ(result.getDouble(), this->distance(a, b));
  LogCapture log;
  arguments[0] = ExtValue(5);
  this->measure.param.call(index, arguments, &result);
  // The result still holds the number from the first call, so null shows that the failed call
  // overwrote it.
  EXPECT_TRUE(result.isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Geno object expected")) << log.text();
}

// With the default weights only the degrees count: 4, 1, 1, 1, 1 in the star and 2, 2, 2, 1, 1 in
// the chain. Paired in falling order they differ by 2 + 1 + 1 + 0 + 0 = 4.
TEST(SimilMeasureGreedy, StarAgainstChainPairsGroupByGroup) {
  SimilMeasureGreedy measure;
  measure.settings.neuronWeight = 0;
  Geno s = star(), c = chain(5);
  EXPECT_EQ(measure.evaluateDistance(&s, &c), 4);
  EXPECT_EQ(measure.evaluateDistance(&c, &s), 4);
}

TEST(SimilMeasureGreedy, NeuronsCountPerPartAndPerBody) {
  SimilMeasureGreedy measure;
  Geno plain = chain(2);
  // The Parts and the Joint are those of chain(2), so degrees contribute nothing and the whole
  // distance comes from the neurons.
  Geno withNeurons(SString("//0\np:\np:1\nj:0,1\nn:p=0\nn:j=0\nn:\n"));
  // one Neuro on a Part, one on a Joint, one free: 3 x 0.1
  EXPECT_NEAR(measure.evaluateDistance(&plain, &withNeurons), 0.3, 1e-12);
  SimilMeasureHungarian optimal;
  EXPECT_NEAR(optimal.evaluateDistance(&plain, &withNeurons), 0.3, 1e-12);
}

TEST(SimilMeasureHungarian, DefaultsComeFromTheTable) {
  // Nothing is set before the checks, so the constructor itself must load the defaults from the
  // parameter table.
  SimilMeasureHungarian measure;
  EXPECT_EQ(measure.settings.partsWeight, 0);
  EXPECT_EQ(measure.settings.degreeWeight, 1);
  EXPECT_DOUBLE_EQ(measure.settings.neuronWeight, 0.1);
  EXPECT_EQ(measure.settings.geometryWeight, 0);
  EXPECT_STREQ(measure.param.getName(), "SimilMeasureHungarian");
  EXPECT_STREQ(measure.param.getGroupName(0), "Creature: Similarity: Graph optimal");
}

}  // namespace
