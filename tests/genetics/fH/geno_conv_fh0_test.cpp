// tests/genetics/fH/geno_conv_fh0_test.cpp - fH bodies and brains, the geometry helpers, and conversion to f0.
#include "genetics/fH/geno_conv_fh0.h"

#include "foundation/log/log.h"
#include "genetics/fH/fh_builder.h"
#include "genetics/fH/fh_geometry.h"
#include "model/model.h"
#include "tests/test_support.h"
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Model> build(const char* text, bool checkpoints = false) {
  fH_Builder builder;
  EXPECT_EQ(builder.parseGenotype(text), 0) << text;
  return std::unique_ptr<Model>(builder.buildModel(checkpoints));
}

void expectNear(const Pt3D& a, const Pt3D& b, const char* note) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << note;
  EXPECT_NEAR(a.y, b.y, 1e-9) << note;
  EXPECT_NEAR(a.z, b.z, 1e-9) << note;
}

TEST(FHGeometry, RotationTurnsTheFirstDirectionOntoTheSecond) {
  struct Case {
    Pt3D a, b;
  };
  const Case cases[] = {
      {Pt3D(1, 0, 0), Pt3D(0, 1, 0)},   {Pt3D(0, 0, 2), Pt3D(0, 0, 5)},  {Pt3D(1, 2, 3), Pt3D(-2, 0.5, 1)},
      {Pt3D(0, 0, 1), Pt3D(0, 0, -1)},  {Pt3D(1, 0, 0), Pt3D(-3, 0, 0)}, {Pt3D(1, 1, 1), Pt3D(-1, -1, -1)},
      {Pt3D(0, 1, 0), Pt3D(0, -1, 0)},
  };
  for (const Case& c : cases) {
    Orient r = rotationBetween(c.a, c.b);
    Pt3D a = c.a, b = c.b;
    a.normalize();
    b.normalize();
    expectNear(r.transform(a), b, "a onto b");
    // A rotation: orthonormal axes, right-handed.
    EXPECT_NEAR(r.x * r.x, 1, 1e-9);
    EXPECT_NEAR(r.y * r.y, 1, 1e-9);
    EXPECT_NEAR(r.x * r.y, 0, 1e-9);
    EXPECT_NEAR(r.x * r.z, 0, 1e-9);
    Pt3D z;
    z.vectorProduct(r.x, r.y);
    expectNear(z, r.z, "right-handed");
  }
}

TEST(FHGeometry, SpherePointsAreSpreadUnitVectors) {
  for (int n : {2, 3, 4, 7}) {
    for (int k = 0; k < n; k++) {
      Pt3D p = fibonacciSpherePoint(n, k);
      EXPECT_NEAR(p.length(), 1, 1e-12);
      EXPECT_NEAR(p.z, 1 - 2.0 / n * (k + 0.5), 1e-12);
      for (int j = 0; j < k; j++) EXPECT_GT(p.distanceTo(fibonacciSpherePoint(n, j)), 0.1) << n << " " << k;
    }
  }
  expectNear(fibonacciSpherePoint(2, 0), Pt3D(std::sqrt(0.75), 0, 0.5), "first of two");
}

TEST(FHBody, OneDefaultStickIsOneJointWithF0Defaults) {
  auto m = build("3\nj:");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->getPartCount(), 2);
  ASSERT_EQ(m->getJointCount(), 1);
  expectNear(m->getPart(0)->p, Pt3D(0, 0, 0), "first");
  expectNear(m->getPart(1)->p, Pt3D(1, 0, 0), "second");
  for (int i = 0; i < 2; i++) {
    const Part* p = m->getPart(i);
    EXPECT_DOUBLE_EQ(p->density, 1);
    EXPECT_DOUBLE_EQ(p->friction, 0.4);
    EXPECT_DOUBLE_EQ(p->ingest, 0.25);
    EXPECT_DOUBLE_EQ(p->assim, 0.25);
  }
  const Joint* j = m->getJoint(0);
  EXPECT_DOUBLE_EQ(j->stif, 1);
  EXPECT_DOUBLE_EQ(j->rotstif, 1);
  EXPECT_DOUBLE_EQ(j->stamina, 0.25);
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_BALL_AND_STICK);
}

// Stick 1's y lies on stick 0's x: stick 1 is the root and stick 0 continues it.
TEST(FHBody, TheNearestPairStartsTheChain) {
  fH_Builder builder;
  ASSERT_EQ(builder.parseGenotype("1\nj:0.5, -1, l=0.3, dn=2\nj:-0.2, 0.5, l=0.7, dn=4"), 0);
  std::unique_ptr<Model> m(builder.buildModel(false));
  ASSERT_TRUE(m);
  EXPECT_EQ(builder.stickOrder, (std::vector<int>{1, 0}));
  ASSERT_EQ(m->getPartCount(), 3);
  expectNear(m->getPart(0)->p, Pt3D(0, 0, 0), "root");
  expectNear(m->getPart(1)->p, Pt3D(0.7, 0, 0), "l1");
  expectNear(m->getPart(2)->p, Pt3D(1.0, 0, 0), "l1 + l0");
  // The root's first Part is its own; the shared Part averages the stick and its child.
  EXPECT_DOUBLE_EQ(m->getPart(0)->density, 4);
  EXPECT_DOUBLE_EQ(m->getPart(1)->density, 3);
  EXPECT_DOUBLE_EQ(m->getPart(2)->density, 2);
}

// Every unplaced stick joins its nearest placed one, the earliest placed on a tie.
TEST(FHBody, SticksJoinTheirNearestPlacedStick) {
  fH_Builder builder;
  // Sticks 1 and 2 start where stick 0 ends; stick 3 starts where stick 2 ends.
  ASSERT_EQ(builder.parseGenotype("1\nj:-1, 0\nj:0, 0.9\nj:0, 0.5\nj:0.5, 1\nj:0.9, -0.9"), 0);
  builder.buildStickTree();
  EXPECT_EQ(builder.stickOrder, (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<std::pair<int, int>> expected = {{-1, 0}, {0, 1}, {0, 2}, {2, 3}, {1, 4}};
  EXPECT_EQ(builder.stickConnections, expected);
}

// The tree equals that of the plain search over every unplaced and placed
// pair in each round, ties included (coordinates on a coarse grid tie often).
TEST(FHBody, StickTreeMatchesTheExhaustiveSearch) {
  for (int seed = 1; seed <= 20; seed++) {
    std::string text = "2\n";
    unsigned state = (unsigned)seed;
    auto coordinate = [&]() {
      state = state * 1103515245u + 12345u;
      return std::to_string((int)((state >> 16) % 5) * 0.5 - 1);
    };
    int n = 3 + seed % 10;
    for (int i = 0; i < n; i++) {
      text += "j:" + coordinate();
      for (int k = 1; k < 4; k++) text += ", " + coordinate();
      text += "\n";
    }
    fH_Builder builder;
    ASSERT_EQ(builder.parseGenotype(text.c_str()), 0);
    builder.buildStickTree();

    auto dist = [&](int a, int b) { return builder.sticks[(size_t)a]->distance(*builder.sticks[(size_t)b]); };
    int p = 0, c = 1;
    double best = dist(0, 1);
    for (int i = 0; i < n - 1; i++)
      for (int j = i + 1; j < n; j++) {
        if (dist(i, j) < best) best = dist(i, j), p = i, c = j;
        if (dist(j, i) < best) best = dist(j, i), p = j, c = i;
      }
    std::vector<std::pair<int, int>> expected = {{-1, p}, {p, c}};
    std::vector<int> order = {p, c};
    std::vector<bool> placed((size_t)n, false);
    placed[(size_t)p] = placed[(size_t)c] = true;
    for (int round = 0; round < n - 2; round++) {
      double nearest = DBL_MAX;
      int parent = -1, child = -1;
      for (int k = 0; k < n; k++) {
        if (placed[(size_t)k]) continue;
        for (int a : order)
          if (dist(a, k) < nearest) nearest = dist(a, k), parent = a, child = k;
      }
      expected.emplace_back(parent, child);
      order.push_back(child);
      placed[(size_t)child] = true;
    }
    EXPECT_EQ(builder.stickConnections, expected) << text;
    EXPECT_EQ(builder.stickOrder, order) << text;
  }
}

TEST(FHBody, ThreeChildrenSpreadAroundTheirParentsEnd) {
  auto m = build("1\nj:-1, 0\nj:0, 1\nj:0, 1\nj:0, 1");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->getPartCount(), 5);
  Pt3D joint(1, 0, 0), back(-1, 0, 0);
  Pt3D parentPoint = fibonacciSpherePoint(4, 0);
  for (int g = 0; g < 3; g++) {
    Pt3D d = m->getPart(2 + g)->p - joint;
    EXPECT_NEAR(d.length(), 1, 1e-9);
    EXPECT_NEAR(d * back, fibonacciSpherePoint(4, g + 1) * parentPoint, 1e-9) << g;
    for (int h = 0; h < g; h++) EXPECT_GT(m->getPart(2 + g)->p.distanceTo(m->getPart(2 + h)->p), 0.5);
  }
}

TEST(FHBody, NeuronsSitOnTheirNearestElementAndConnectionsRespectInputLimits) {
  // "|" takes one input and sits on a Joint; "*" gives an output and takes none.
  auto m = build(
      "1\nj:-1, 0\nj:0, 1\n"
      "n:0.9, 0.9, d=|\nn:-1, -1, d=*\nn:0, 0\n"
      "c:-1, 0.9, w=2\nc:-1, 0.9, w=3\nc:-1, 0, w=4");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->getNeuroCount(), 3);
  Neuro* muscle = m->getNeuro(0);
  Neuro* constant = m->getNeuro(1);
  Neuro* plain = m->getNeuro(2);
  EXPECT_EQ(muscle->joint, m->getJoint(1));  // stick 1's centre is nearer
  EXPECT_EQ(muscle->part, nullptr);
  EXPECT_EQ(constant->part, nullptr);
  EXPECT_EQ(constant->joint, nullptr);
  // The first connection that finds the muscle nearest takes its only input.
  ASSERT_EQ(muscle->getInputCount(), 1);
  double weight = 0;
  EXPECT_EQ(muscle->getInput(0, weight), constant);
  EXPECT_DOUBLE_EQ(weight, 2);
  // The second one goes to the next acceptable target, the third to the nearest.
  ASSERT_EQ(plain->getInputCount(), 2);
  EXPECT_EQ(plain->getInput(0, weight), constant);
  EXPECT_DOUBLE_EQ(weight, 3);
  EXPECT_EQ(constant->getInputCount(), 0);
}

TEST(FHBody, NeuronsOnPartsTakeTheNearestPoint) {
  // "T" (touch) sits on a Part; the one near stick 0's start takes the root's first Part.
  auto m = build("1\nj:-1, 0\nj:0, 1\nn:-0.9, -1, d=T\nn:0.9, 1, d=T\nn:0, 0, d=T");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->getNeuroCount(), 3);
  EXPECT_EQ(m->getNeuro(0)->part, m->getPart(0));
  EXPECT_EQ(m->getNeuro(1)->part, m->getPart(2));
  EXPECT_EQ(m->getNeuro(2)->part, m->getPart(1));
}

TEST(FHConverter, ConvertsToF0WithMapsAndFailures) {
  GenoConv_fH0 converter;
  EXPECT_STREQ(converter.name, "Similarity encoding");
  EXPECT_EQ(std::string(converter.inFormat.c_str()), "H");
  EXPECT_EQ(converter.mapSupport, 1);
  {
    LogCapture log;
    EXPECT_EQ(converter.convert("1\nj:\nn:d=Nope", nullptr, false).len(), 0);
    EXPECT_TRUE(log.has("fH_Builder", "developBrain", LOG_ERROR, "NeuroClass given in details \"Nope\" does not exist"))
        << log.text();
    EXPECT_EQ(converter.convert("1\nn:", nullptr, false).len(), 0);
  }
  {
    // The stick before the bad line is still built.
    LogCapture log;
    SString f0 = converter.convert("2\nj:\n#c\n", nullptr, false);
    EXPECT_NE(f0.len(), 0);
    Model m(Geno(f0.c_str(), "0", "", ""), Model::SHAPETYPE_UNKNOWN);
    EXPECT_EQ(m.getPartCount(), 2);
  }
  MultiMap map;
  const char* text = "1\nj:-1, 0\nj:0, 1\nn:";
  SString f0 = converter.convert(text, &map, false);
  ASSERT_NE(f0.len(), 0);
  // The f0 line of the root's first Part maps back to the first "j:" line only.
  int partLine = f0.indexOf("p:", 0);
  ASSERT_GE(partLine, 0);
  MultiMap reversed;
  reversed.addReversed(map);
  const MultiRange& genotype = reversed.getMapping(partLine);
  EXPECT_TRUE(genotype.contains(2)) << f0.c_str();
  EXPECT_FALSE(genotype.contains(11)) << f0.c_str();
}

TEST(FHConverter, CheckpointsFollowTheBuild) {
  auto m = build("1\nj:-1, 0\nj:0, 1\nn:\nn:\nc:", true);
  ASSERT_TRUE(m);
  // root Part, two sticks, two neurons, one connection
  EXPECT_EQ(m->getCheckpointCount(), 6);
}

}  // namespace
