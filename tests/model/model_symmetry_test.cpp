// tests/model/model_symmetry_test.cpp - ModelSymmetry and its search on small stick bodies.
#include "model/model_symmetry.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "model/model.h"
#include "model/model_object.h"
#include "model/symmetry/ls_pab.h"
#include "model/symmetry/standard_plane_symmetry_method.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks how ModelSymmetry scores the mirror symmetry of a stick body, first for a given plane and
// then for the best plane its search can find. Bodies are built here from f0 lines, with the
// format line put in front, and are either passed natively to the static functions or wrapped by
// scriptModel for the script procedures. Planes are four numbers A, B, C, D, and scores run from 0
// to 1. The script procedures also leave the plane they found in the symResult fields of the
// object, which results() reads by index.
std::unique_ptr<Model> model(const char* f0) {
  return std::make_unique<Model>(Geno(SString((std::string("//0\n") + f0).c_str())), Model::SHAPETYPE_UNKNOWN);
}

// Two sticks mirrored across the plane x = 2, joined at a Part on the plane.
const char kMirroredAtTwo[] = "p:2,0,0\np:1,0.5,0.3\np:3,0.5,0.3\nj:0,1\nj:0,2\n";
// Symmetric in two ways: across x = 0.5, which swaps its ends, and across any plane that contains
// it.
const char kOneStickAlongX[] = "p:\np:1\nj:0,1\n";
// The sticks have lengths 1, 0.7 and 0.5 (from steps of 0.3 and 0.4) and leave any common plane,
// so no stick can mirror another and no plane holds them all.
const char kAsymmetric[] = "p:\np:1\np:1,0.7\np:1.3,0.7,0.4\nj:0,1\nj:1,2\nj:2,3\n";

// release() gives the Model up to the script object, whose references then decide its lifetime;
// without it the unique_ptr would delete a Model still in use.
ExtValue scriptModel(const char* f0) { return ExtValue(ModelObject::makeObject(model(f0).release())); }

// Gives the four result fields an index, so that loops can compare them with an array; k must be
// from 0 to 3.
double results(const ModelSymmetry& s, int k) {
  const double r[4] = {s.symResultA, s.symResultB, s.symResultC, s.symResultD};
  return r[k];
}

}  // namespace

TEST(ModelSymmetry, Table) {
  ModelSymmetry s;
  EXPECT_STREQ(s.param.getName(), "ModelSymmetry");
  EXPECT_STREQ(s.param.getGroupName(0), "Creature: Symmetry");
  ASSERT_EQ(s.param.getPropCount(), 10);
  EXPECT_EQ(s.param.getFlags(s.param.findId("symResultD")), PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED);
  // Moved off its default first, so the 10 read below must come from setDefaults().
  s.symPosSteps = 3;
  s.param.setDefaults();
  EXPECT_EQ(s.symPosSteps, 10);
  EXPECT_EQ(s.symAlphaSteps, 20);
  EXPECT_EQ(s.symBetaSteps, 20);
}

TEST(ModelSymmetry, SymmetryForAPlane) {
  struct Case {
    const char* f0;
    // The plane holds the points with a*x + b*y + c*z + d = 0. So 1, 0, 0, -2 is x = 2, and 1, 0,
    // 0, -0.5 is x = 0.5, which swaps the ends of the stick from 0 to 1.
    double a, b, c, d;
    double expected;  // -1: strictly between 0 and 1
    const char* note;
  };
  const Case cases[] = {
      {kMirroredAtTwo, 1, 0, 0, -2, 1, "the mirror plane x = 2"},
      {kMirroredAtTwo, 2, 0, 0, -2, 1, "the normal is normalised and D is not scaled: still x = 2"},
      {kMirroredAtTwo, 1, 0, 0, 0, -1, "x = 0 mirrors the sticks far away"},
      {kOneStickAlongX, 1, 0, 0, -0.5, 1, "the perpendicular bisector"},
      {kOneStickAlongX, 0, 1, 0, 0, 1, "a plane containing the stick"},
      {"p:\n", 1, 0, 0, 5, 1, "no Joint: nothing to mirror"},
      {kAsymmetric, 0, 1, 0, 0, -1, "an asymmetric body"},
  };
  for (const Case& c : cases) {
    auto m = model(c.f0);
    ASSERT_TRUE(m->isValid()) << c.note;
    double s = ModelSymmetry::symmetryForPlane(*m, c.a, c.b, c.c, c.d);
    if (c.expected >= 0) {
      EXPECT_NEAR(s, c.expected, 1e-12) << c.note;
    } else {
      EXPECT_GT(s, 0) << c.note;
      EXPECT_LT(s, 1) << c.note;
    }
  }
  // A normal too short to normalise becomes (1, 0, 0), with the usual warning.
  auto stick = model(kOneStickAlongX);
  LogCapture log;
  // With the normal replaced by (1, 0, 0) and D kept, the plane is x = 0.5, the bisector of this
  // stick, hence exactly 1.
  EXPECT_EQ(ModelSymmetry::symmetryForPlane(*stick, 0, 0, 0, -0.5), 1);
}

TEST(ModelSymmetry, TheSearchFindsTheMirrorPlane) {
  struct Case {
    const char* f0;
    // The search tries a limited set of sample planes, so a symmetric body is asked for 0.999 and
    // not for 1.
    double minimum;
    const char* note;
  };
  const Case cases[] = {
      {kMirroredAtTwo, 0.999, "mirror images across x = 2"},
      {kOneStickAlongX, 0.999, "a stick along x meets a plane containing it among the samples"},
      {kAsymmetric, 0.0, "an asymmetric body"},
  };
  for (const Case& c : cases) {
    auto m = model(c.f0);
    double p[4];
    double s = ModelSymmetry::findSymmetry(*m, &p[0], &p[1], &p[2], &p[3], 0, 0, 0);
    EXPECT_GE(s, c.minimum) << c.note;
    EXPECT_LE(s, 1) << c.note;
    // The length matters to whoever uses the plane again: symmetryForPlane normalises the normal
    // but leaves D alone, so a normal of another length would name a different plane when passed
    // back.
    EXPECT_NEAR(Pt3D(p[0], p[1], p[2]).length(), 1, 1e-9) << "a unit normal: " << c.note;
    // The plane written out gives the same value when judged alone.
    EXPECT_NEAR(ModelSymmetry::symmetryForPlane(*m, p[0], p[1], p[2], p[3]), s, 1e-9) << c.note;
  }
  auto asymmetric = model(kAsymmetric);
  // The four outputs may be null when just the value is wanted.
  EXPECT_LT(ModelSymmetry::findSymmetry(*asymmetric, nullptr, nullptr, nullptr, nullptr, 0, 0, 0), 1);
}

TEST(ModelSymmetry, WithoutJointsTheSearchGivesOneAndThePlaneXZero) {
  auto m = model("p:\n");
  // Filled with 9 so that an output left unwritten cannot pass for the expected 1, 0, 0, 0.
  double p[4] = {9, 9, 9, 9};
  EXPECT_EQ(ModelSymmetry::findSymmetry(*m, &p[0], &p[1], &p[2], &p[3], 10, 20, 20), 1.0);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[3], 0);
}

TEST(ModelSymmetry, ScriptProcedures) {
  ModelSymmetry s;
  ExtValue asymmetric = scriptModel(kAsymmetric);
  double byDefault = call(s.param, "calculateSymmetry", {asymmetric}).getDouble();
  double plane[4];
  // Saved now, because the cases below overwrite the result fields of the same object.
  for (int k = 0; k < 4; k++) plane[k] = results(s, k);
  struct Case {
    int pos, alpha, beta;
    bool logs;
    const char* note;
  };
  const Case cases[] = {
      {0, 0, 0, false, "0 means the default"},
      {10, 20, 20, false, "the defaults written out"},
      {-3, 0, -1, true, "negative counts are logged and use the default"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // 7 cannot be a component of a unit normal, so a call that fails to store its plane shows up
    // in the comparison.
    s.symResultA = s.symResultB = s.symResultC = s.symResultD = 7;
    ExtValue r =
        call(s.param, "calculateSymmetry2", {asymmetric, ExtValue(c.pos), ExtValue(c.alpha), ExtValue(c.beta)});
    // Compared exactly: equal step counts must visit the same planes and reach the same number.
    EXPECT_EQ(r.getDouble(), byDefault) << c.note;
    for (int k = 0; k < 4; k++) EXPECT_EQ(results(s, k), plane[k]) << c.note;
    EXPECT_EQ(log.has("ModelSymmetry", "calculateSymmetry2", LOG_ERROR, "negative"), c.logs) << c.note;
  }
  // Differs from the default 10, so that calculateSymmetry has to read the field to agree with an
  // explicit 4 below. The other two fields still hold 20.
  s.symPosSteps = 4;
  EXPECT_NE(call(s.param, "calculateSymmetry2", {asymmetric, ExtValue(4), ExtValue(0), ExtValue(0)}).getDouble(), -1);
  EXPECT_EQ(call(s.param, "calculateSymmetry", {asymmetric}).getDouble(),
            call(s.param, "calculateSymmetry2", {asymmetric, ExtValue(4), ExtValue(20), ExtValue(20)}).getDouble())
      << "calculateSymmetry uses the object's step counts";

  ExtValue mirrored = scriptModel(kMirroredAtTwo);
  EXPECT_DOUBLE_EQ(call(s.param, "calculateSymmetryForPlane",
                        {mirrored, ExtValue(2.0), ExtValue(0.0), ExtValue(0.0), ExtValue(-2.0)})
                       .getDouble(),
                   1.0);
}

TEST(ModelSymmetry, ANonModelGivesMinusOneAndKeepsTheResults) {
  ModelSymmetry s;
  // Four different values, k + 1 at index k, so that both an overwritten and a swapped field would
  // be noticed at the end.
  s.symResultA = 1;
  s.symResultB = 2;
  s.symResultC = 3;
  s.symResultD = 4;
  LogCapture log;
  // The last value is valid f0 text: it is refused as well, because the procedures want a Model
  // and do not build one from a string.
  const ExtValue notModels[] = {ExtValue(5), ExtValue(), ExtValue("//0\np:\n")};
  for (const ExtValue& v : notModels) {
    EXPECT_EQ(call(s.param, "calculateSymmetry", {v}).getDouble(), -1);
    EXPECT_EQ(call(s.param, "calculateSymmetry2", {v, ExtValue(1), ExtValue(1), ExtValue(1)}).getDouble(), -1);
    EXPECT_EQ(
        call(s.param, "calculateSymmetryForPlane", {v, ExtValue(1.0), ExtValue(0.0), ExtValue(0.0), ExtValue(0.0)})
            .getDouble(),
        -1);
  }
  for (int k = 0; k < 4; k++) EXPECT_EQ(results(s, k), k + 1);
}

TEST(StandardPlaneSymmetryMethod, StickDistanceIgnoresDirection) {
  sym::StandardPlaneSymmetryMethod m;
  sym::Stick a{Pt3D(0, 0, 0), Pt3D(1, 0, 0)}, reversed{Pt3D(1, 0, 0), Pt3D(0, 0, 0)},
      moved{Pt3D(0, 1, 0), Pt3D(1, 1, 0)};
  EXPECT_EQ(m.stickDistance(a, reversed), 0);
  // Both ends are 1 away from their counterparts and the distance is 1, so the ends are not summed
  // to 2.
  EXPECT_EQ(m.stickDistance(a, moved), 1);
  EXPECT_EQ(m.similarity(0, 0.173, 1), 1);
  EXPECT_EQ(m.similarity(1, 0, 0), 0) << "no spread: only distance 0 is similar";
  // Sticks of no length count as symmetric, like no sticks.
  sym::Sticks points = {{Pt3D(1, 2, 3), Pt3D(1, 2, 3)}};
  EXPECT_EQ(m.calculateSymmetry(points, sym::Plane()), 1);
}
