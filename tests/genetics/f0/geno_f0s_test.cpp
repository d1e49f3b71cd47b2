// tests/genetics/f0/geno_f0s_test.cpp - tests of Geno_f0s, the genetic operators of f0 genotypes with solid
// Parts.
#include "genetics/f0/geno_f0s.h"

#include "model/geometry_utils.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/f0/f0_operator_test_fixture.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Checks the solid-shape genetic operators at two levels. Text tests pass a genotype through the
// fixture's mutate or validated helpers and read the resulting text back as a closed Model. Model
// tests open a Model and call mutateModel or fixPartDistances on it directly, so they see
// positions, scales and angles without a trip through text. A test first restricts the draw with
// only(kind) when it targets one method, and reseeds or repeats where the outcome is random.
// Geometry is judged by touchError, because joined Parts must end up touching after a repair.
class GenoF0sTest : public F0OperatorTest<Geno_f0s, 31> {
 protected:
  // An open solid-shape Model read from f0s text.
  static std::unique_ptr<Model> openModel(const std::string& text) {
    // The format name and the shape type go together: the text is read as "0s" and the Model is
    // built for solids.
    auto m = std::make_unique<Model>(Geno(text.c_str(), "0s", nullptr, nullptr), Model::SHAPETYPE_SOLIDS);
    // Left open so that mutateModel and fixPartDistances can edit it in place.
    m->open();
    return m;
  }
  // Used to inspect results: the Model stays closed, so isValid() and the element getters describe
  // the genotype as written.
  static std::unique_ptr<Model> closedModel(const std::string& text) {
    return std::make_unique<Model>(Geno(text.c_str(), "0s", nullptr, nullptr), Model::SHAPETYPE_SOLIDS);
  }

  // How far a pair is from just touching.
  static double touchError(const Part& a, const Part& b) {
    // Absolute value, so a gap and an overlap count alike: unit balls 3 apart touch at about 2 and
    // give an error near 1.
    return std::fabs(a.p.distanceTo(b.p) - Geno_f0s::getTouchingDistance(a, b));
  }
};

}  // namespace

TEST_F(GenoF0sTest, SettingsAndSimplest) {
  EXPECT_EQ(ops.supported_format, "0s");
  EXPECT_STREQ(ops.getSimplest(), "p:sh=1");
  EXPECT_EQ(ops.checkValidity(ops.getSimplest(), ""), GENOPER_OK);
  ASSERT_EQ(ops.mutation_method_names.size(), 21u);
  EXPECT_EQ(ops.mutation_method_names[methodOf(F0_PART_SCALE)], "changed Part scale");
  EXPECT_EQ(ops.mutation_method_names[20], "changed neural connection weight");
  // Six switches come first, then one weight for each of the 21 methods: 6 + 21 = 27.
  EXPECT_EQ(ops.par.getPropCount(), 27);
  EXPECT_EQ(ops.par.getGroupCount(), 5);
  EXPECT_STREQ(ops.par.getGroupName(0), "Genetics: f0s");
  EXPECT_STREQ(ops.par.getGroupName(4), "Genetics: f0s: Connections");
  EXPECT_EQ(ops.par.getIntById("f0s_circle_section"), 1);
  EXPECT_EQ(ops.par.getDoubleById("f0s_p_rot"), 10);
  EXPECT_EQ(ops.par.getDoubleById("f0s_p_asm"), 0);
  // Writing through the table and reading the member shows that the entry is bound to the variable
  // the operators use, not to a copy.
  ops.par.setIntById("f0s_use_cyl", 0);
  EXPECT_EQ(ops.f0s_use_cyl, 0);
  ops.par.setDoubleById("f0s_c_wei", 42);
  EXPECT_EQ(ops.probs[methodOf(F0_CONNECTION_WEIGHT)], 42);
}

TEST_F(GenoF0sTest, SettingsTableFieldByField) {
  const char* const asm_help =
      "The interpretation and influence of this property must be implemented by the experiment definition";
  // Rows stand in the order of the table's property indices, since the loop below compares row i
  // with property i. Inserting a setting means inserting its row at the same place.
  const struct {
    const char* id;
    int group;
    const char* type;
    const char* name;
    const char* help;  // nullptr: no help
  } fields[] = {
      {"f0s_nodel_tag", 0, "d 0 1 1", "Respect the 'delete inhibit' tag",
       "Elements can be tagged in their 'i' field with i=\"mi=d\".\nMutations will not delete such elements.\n"
       "The combination i=\"mi=dm\" is allowed."},
      {"f0s_nomod_tag", 0, "d 0 1 1", "Respect the 'modify inhibit' tag",
       "Elements can be tagged in their 'i' field with i=\"mi=m\".\nMutations will not modify properties of such "
       "elements.\nThe combination i=\"mi=md\" is allowed."},
      {"f0s_circle_section", 1, "d 0 1 1", "Ensure circle section",
       "Ensure that ellipsoids and cylinders have circle cross-section"},
      {"f0s_use_elli", 1, "d 0 1 1", "Use ellipsoids in mutations", "Use ellipsoids in mutations"},
      {"f0s_use_cub", 1, "d 0 1 1", "Use cuboids in mutations", "Use cuboids in mutations"},
      {"f0s_use_cyl", 1, "d 0 1 1", "Use cylinders in mutations", "Use cylinders in mutations"},
      {"f0s_p_new", 1, "f 0 100 5", "New part", nullptr},
      {"f0s_p_del", 1, "f 0 100 5", "Delete part", nullptr},
      {"f0s_p_swp", 1, "f 0 100 10", "Swap parts", nullptr},
      {"f0s_p_pos", 1, "f 0 100 10", "Position", nullptr},
      {"f0s_p_rot", 1, "f 0 100 10", "Rotation", nullptr},
      {"f0s_p_scale", 1, "f 0 100 10", "Size (precisely, \"scale\")", nullptr},
      {"f0s_p_frc", 1, "f 0 100 10", "Friction", nullptr},
      {"f0s_p_ing", 1, "f 0 100 10", "Ingestion", nullptr},
      {"f0s_p_asm", 1, "f 0 100 0", "Assimilation", asm_help},
      {"f0s_j_new", 2, "f 0 100 5", "New joint", nullptr},
      {"f0s_j_del", 2, "f 0 100 5", "Delete joint", nullptr},
      {"f0s_j_stm", 2, "f 0 100 0", "Stamina", asm_help},
      {"f0s_j_vred", 2, "f 0 100 0", "Visual: red", nullptr},
      {"f0s_j_vgrn", 2, "f 0 100 0", "Visual: green", nullptr},
      {"f0s_j_vblu", 2, "f 0 100 0", "Visual: blue", nullptr},
      {"f0s_n_new", 3, "f 0 100 5", "New neuron", nullptr},
      {"f0s_n_del", 3, "f 0 100 5", "Delete neuron", nullptr},
      {"f0s_n_prp", 3, "f 0 100 10", "Change properties", nullptr},
      {"f0s_c_new", 4, "f 0 100 5", "New connection", nullptr},
      {"f0s_c_del", 4, "f 0 100 5", "Delete connection", nullptr},
      {"f0s_c_wei", 4, "f 0 100 10", "Change weight", nullptr},
  };
  // Must stop the test on a mismatch: the loop runs to getPropCount() and would read past the end
  // of fields if the table had more entries.
  ASSERT_EQ(ops.par.getPropCount(), (int)(sizeof(fields) / sizeof(fields[0])));
  const char* const groups[] = {"Genetics: f0s", "Genetics: f0s: Parts", "Genetics: f0s: Joints",
                                "Genetics: f0s: Neurons", "Genetics: f0s: Connections"};
  for (int g = 0; g < 5; g++) EXPECT_STREQ(ops.par.getGroupName(g), groups[g]);
  for (int i = 0; i < ops.par.getPropCount(); i++) {
    const auto& f = fields[i];
    SCOPED_TRACE(f.id);
    EXPECT_STREQ(ops.par.getId(i), f.id);
    EXPECT_EQ(ops.par.getGroup(i), f.group);
    EXPECT_STREQ(ops.par.getType(i), f.type);
    EXPECT_STREQ(ops.par.getFieldName(i), f.name);
    EXPECT_EQ(ops.par.getFlags(i), 0);
    const char* help = ops.par.getHelp(i);
    // A null help and an empty one are treated as equal; the check for null is needed because a
    // std::string cannot be built from a null pointer.
    EXPECT_EQ(std::string(help ? help : ""), std::string(f.help ? f.help : ""));
    // The default is the last number of the type.
    double def = std::stod(std::string(f.type).substr(std::string(f.type).rfind(' ') + 1));
    // Compares the live value with the declared default, for example 5 from "f 0 100 5". It has to
    // run before the loop below overwrites the weights.
    EXPECT_EQ(ops.par.get(i).getDouble(), def);
  }
  // Method i is weighted by field 6 + i: the weights follow the method order.
  for (int method = 0; method < Geno_f0s::kMethodCount; method++) {
    // Distinct values within 0 to 100 expose swapped entries: method 0 is set through field 6
    // (f0s_p_new) to 50, method 20 through field 26 (f0s_c_wei) to 70.
    ops.par.setDouble(6 + method, 50 + method);
    EXPECT_EQ(ops.probs[method], 50 + method) << method;
  }
}

TEST_F(GenoF0sTest, CheckValidityAndValidate) {
  // The Joint names Part 5 while the body has one Part; a positive result is the position of the
  // error.
  EXPECT_GT(ops.checkValidity("p:sh=1\nj:0,5", ""), 0);
  LogCapture log;
  // Text that cannot be repaired becomes empty, and the capture declared above must see no message
  // from the attempt.
  EXPECT_EQ(validated("j:0,9\nzz"), "");
  EXPECT_TRUE(log.entries().empty()) << log.text();

  // Joined spheres 3 apart are pulled together until they touch.
  std::string repaired = validated("p:sh=1\np:3,sh=1\nj:0,1,sh=1");
  auto m = closedModel(repaired);
  ASSERT_TRUE(m->isValid()) << repaired;
  EXPECT_LT(touchError(*m->getPart(0), *m->getPart(1)), 0.06);
  // The pair is 1 too far apart, so each Part moves 0.5: from 0 and 3 to about 0.5 and 2.5.
  EXPECT_NEAR(m->getPart(0)->p.x, 0.5, 0.05);  // both moved half way
}

TEST_F(GenoF0sTest, MethodsThatNeedMoreThanOnePartFailOnTheSimplest) {
  // With one Part there is no pair to swap or join, no Joint to delete, and the last Part may not
  // be removed. The drawn method is still reported on failure.
  for (f0_MutationKind kind : {F0_DEL_PART, F0_SWAP_PARTS, F0_ADD_JOINT, F0_DEL_JOINT}) {
    only(kind);
    Result r = mutate("p:sh=1");
    EXPECT_EQ(r.code, GENOPER_OPFAIL) << kind;
    EXPECT_EQ(r.method, methodOf(kind));
  }
}

TEST_F(GenoF0sTest, NewPartIsJoinedAndTouchesItsPartner) {
  only(F0_ADD_PART);
  for (uint32_t seed = 1; seed <= 12; seed++) {
    // Reseeding makes each round repeatable on its own, so the seed printed on failure is enough
    // to reproduce it.
    getRandomGenerator().setSeed(seed);
    Result r = mutate("p:sh=1");
    ASSERT_EQ(r.code, GENOPER_OK) << seed;
    // The new Part counts 5 and its Joint 4, measured against the parent's size of 5.
    EXPECT_FLOAT_EQ(r.chg, 9.0f / 5);
    auto m = closedModel(r.text);
    ASSERT_TRUE(m->isValid()) << r.text;
    ASSERT_EQ(m->getPartCount(), 2);
    ASSERT_EQ(m->getJointCount(), 1);
    const Joint* j = m->getJoint(0);
    EXPECT_TRUE(j->shape >= Joint::SHAPE_FIXED && j->shape <= Joint::SHAPE_HINGE_XY) << j->shape;
    // The new Part is appended, hence index 1, and becomes the Joint's first end; the existing
    // partner is the second.
    EXPECT_EQ(j->part1, m->getPart(1));
    EXPECT_EQ(j->part2, m->getPart(0));
    EXPECT_GE(m->getPart(1)->shape, Part::SHAPE_ELLIPSOID);
    EXPECT_LE(touchError(*m->getPart(0), *m->getPart(1)), 0.06) << r.text;
  }
}

TEST_F(GenoF0sTest, NewPartBeforeRepairLiesInTheDrawnRange) {
  // The repair moves both Parts by the same amount in opposite directions, so
  // their midpoint tells where the new Part was placed: |p0 + p1| from a partner at the origin.
  only(F0_ADD_PART);
  double nearest = 9, farthest = 0;
  for (uint32_t seed = 1; seed <= 40; seed++) {
    getRandomGenerator().setSeed(seed);
    auto m = openModel("p:sh=1");
    float chg;
    int method;
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    // The opposite moves cancel in the sum. A Part placed at x = 1 ends near 1.5 with its partner
    // near -0.5, and the sum is still 1.
    double placed = (m->getPart(0)->p + m->getPart(1)->p).length();
    nearest = std::min(nearest, placed);
    farthest = std::max(farthest, placed);
  }
  // The margin of 0.001 at both ends of the range absorbs small numeric differences.
  EXPECT_GE(nearest, 0.10001 - 0.001);
  EXPECT_LT(farthest, 1.9998 + 0.001);
  EXPECT_GT(farthest - nearest, 0.8);  // spread over the range, not pinned
}

TEST_F(GenoF0sTest, WithNoShapeSwitchNewPartsAreCuboids) {
  only(F0_ADD_PART);
  // With all three switches off there is no shape to draw from, and the operator falls back to the
  // cuboid.
  ops.f0s_use_elli = ops.f0s_use_cub = ops.f0s_use_cyl = 0;
  for (int k = 0; k < 5; k++) {
    Result r = mutate("p:sh=1");
    ASSERT_EQ(r.code, GENOPER_OK);
    auto m = closedModel(r.text);
    EXPECT_EQ(m->getPart(1)->shape, Part::SHAPE_CUBOID) << r.text;
  }
  // One permitted shape leaves nothing to chance, so a single mutation is enough here.
  ops.f0s_use_cyl = 1;
  Result r = mutate("p:sh=1");
  EXPECT_EQ(closedModel(r.text)->getPart(1)->shape, Part::SHAPE_CYLINDER);
}

TEST_F(GenoF0sTest, ScaleKeepsCircleSectionAndCapsTheVolume) {
  only(F0_PART_SCALE);
  const double maxVolume = Model::getMaximalPart().volume;
  bool capped = false;
  for (int k = 0; k < 20; k++) {
    // The ball starts at a volume of about 18.8, just under the limit of about 20.94. Growing the
    // scale from 1.65 past about 1.71 would exceed it, so the cap is likely to be reached within
    // the 20 rounds.
    auto m = openModel("p:sh=1,sx=1.65,sy=1.65,sz=1.65");
    float chg;
    int method;
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    EXPECT_FLOAT_EQ(chg, 3.0f / 5);
    const Part& p = *m->getPart(0);
    EXPECT_DOUBLE_EQ(p.scale.x, p.scale.y);
    EXPECT_DOUBLE_EQ(p.scale.y, p.scale.z);
    double v = GeometryUtils::calculateSolidVolume(p);
    // The relative slack allows for rounding when the scale is reduced to meet the limit exactly.
    EXPECT_LE(v, maxVolume * (1 + 1e-12));
    // A volume lying on the limit shows that a mutation was cut back; a result merely below it
    // would not prove that the cap acts.
    if (std::fabs(v - maxVolume) < 1e-9) capped = true;
  }
  EXPECT_TRUE(capped);
  EXPECT_NEAR(maxVolume, 20.94395, 1e-9);

  // Without the switch an ellipsoid's components change independently; cuboids never are evened.
  ops.f0s_circle_section = 0;
  auto m = openModel("p:sh=2,sx=1,sy=1,sz=1");
  float chg;
  int method;
  ASSERT_TRUE(ops.mutateModel(*m, chg, method));
  EXPECT_NE(m->getPart(0)->scale.x, m->getPart(0)->scale.y);
}

TEST_F(GenoF0sTest, CylinderCircleSectionAndLowerVolumeLimit) {
  only(F0_PART_SCALE);
  const double minVolume = Model::getMinimalPart().volume;
  for (int k = 0; k < 10; k++) {
    // The cross-section starts uneven, 0.7 against 0.65, so equal values afterwards come from the
    // operator and not from the input. The length, sx, is free to differ.
    auto m = openModel("p:sh=3,sx=0.3,sy=0.7,sz=0.65");  // volume 0.858, just above the minimum
    float chg;
    int method;
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    const Part& p = *m->getPart(0);
    EXPECT_DOUBLE_EQ(p.scale.y, p.scale.z);
    EXPECT_GE(GeometryUtils::calculateSolidVolume(p), minVolume * (1 - 1e-12));
  }
}

TEST_F(GenoF0sTest, RotationIsNeitherWrappedNorLimited) {
  only(F0_PART_ROTATION);
  bool outside = false;
  // One Model is kept for all 30 mutations so that the changes add up and can carry an angle past
  // either end of 0 to 2 pi; a fresh Model each round would restart from zero.
  auto m = openModel("p:sh=2,sx=0.5,sy=1,sz=2");
  for (int k = 0; k < 30; k++) {
    float chg;
    int method;
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    const Part& p = *m->getPart(0);
    // The orientation must be recomputed whenever the angles change, or the two would describe
    // different poses.
    EXPECT_EQ(p.o, Orient(p.rot));
    for (double a : {p.rot.x, p.rot.y, p.rot.z})
      if (a < 0 || a > 6.283185307179586) outside = true;
  }
  EXPECT_TRUE(outside);
}

TEST_F(GenoF0sTest, FieldMethodsChangeTheirOwnFieldOnly) {
  // Every field a field method may touch, read from a Part or a Joint.
  struct Field {
    const char* name;
    double (*read)(const Model& m);
  };
  // Part fields are summed over both Parts because the method may pick either one; a change in one
  // of them shows in the sum. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const Field fields[] = {
      {"fr", [](const Model& m) { return m.getPart(0)->friction + m.getPart(1)->friction; }},
      {"ing", [](const Model& m) { return m.getPart(0)->ingest + m.getPart(1)->ingest; }},
      {"as", [](const Model& m) { return m.getPart(0)->assim + m.getPart(1)->assim; }},
      {"stam", [](const Model& m) { return m.getJoint(0)->stamina; }},
      {"vr", [](const Model& m) { return m.getJoint(0)->vcolor.x; }},
      {"vg", [](const Model& m) { return m.getJoint(0)->vcolor.y; }},
      {"vb", [](const Model& m) { return m.getJoint(0)->vcolor.z; }},
  };
  const struct {
    f0_MutationKind kind;
    const char* field;
  } cases[] = {
      {F0_PART_FRICTION, "fr"}, {F0_PART_INGESTION, "ing"}, {F0_PART_ASSIMILATION, "as"},
      {F0_JOINT_STAMINA, "stam"}, {F0_JOINT_RED, "vr"},    {F0_JOINT_GREEN, "vg"},
      {F0_JOINT_BLUE, "vb"},
  };
  const char* const text = "p:sh=1\np:2,sh=1\nj:0,1,sh=1";
  // The baseline is read from the same text as the mutated Models, so untouched fields compare
  // exactly equal.
  auto original = openModel(text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    only(c.kind);
    // Collected over five tries, so a draw that leaves the value as it was does not fail the test,
    // while the other fields are checked after every try.
    bool changed = false;
    for (int k = 0; k < 5; k++) {
      auto m = openModel(text);
      float chg;
      int method;
      ASSERT_TRUE(ops.mutateModel(*m, chg, method));
      EXPECT_EQ(method, methodOf(c.kind));
      // One field counts 1 against a body size of 5 + 5 + 4 = 14.
      EXPECT_FLOAT_EQ(chg, 1.0f / 14);  // two Parts and a Joint
      for (const Field& f : fields) {
        bool differs = f.read(*m) != f.read(*original);
        // Compared as strings, since comparing two char pointers would compare addresses.
        if (f.name == std::string(c.field))
          changed = changed || differs;
        else
          EXPECT_FALSE(differs) << f.name;
      }
      EXPECT_EQ(m->getPart(1)->p, original->getPart(1)->p);  // no repair after a field change
    }
    EXPECT_TRUE(changed);
  }
}

TEST_F(GenoF0sTest, NeuronMethodsUseSolidClassesAndNeedNeurons) {
  only(F0_ADD_CONNECTION);
  auto bare = openModel("p:sh=1\np:2,sh=1\nj:0,1,sh=1");
  float chg;
  int method;
  EXPECT_FALSE(ops.mutateModel(*bare, chg, method));
  EXPECT_EQ(method, methodOf(F0_ADD_CONNECTION));

  only(F0_ADD_NEURO);
  int added = 0;
  for (int k = 0; k < 20; k++) {
    auto m = openModel("p:sh=1\np:2,sh=1\nj:0,1,sh=1");
    // Adding a neuron may fail on a given draw; such rounds are skipped, and the count at the end
    // demands success in more than half of them.
    if (!ops.mutateModel(*m, chg, method)) continue;
    added++;
    ASSERT_EQ(m->getNeuroCount(), 1);
    const NeuroClass* cls = m->getNeuro(0)->getClass();
    ASSERT_NE(cls, nullptr);
    // The supported shape types form a bit mask indexed by shape type, hence the shift before the
    // test.
    EXPECT_TRUE(cls->getSupportedShapeTypes() & (1 << Model::SHAPETYPE_SOLIDS)) << cls->getName().c_str();
  }
  EXPECT_GT(added, 10);
}

TEST_F(GenoF0sTest, NewJointHasASolidShape) {
  only(F0_ADD_JOINT);
  Result r;
  // A draw may fail, so it is repeated until one succeeds. The loop can end because Parts 0 and 2
  // are still free to be joined.
  do r = mutate("p:sh=1\np:2,sh=1\np:4,sh=1\nj:0,1,sh=1\nj:1,2,sh=1");
  while (r.code != GENOPER_OK);
  auto m = closedModel(r.text);
  ASSERT_EQ(m->getJointCount(), 3) << r.text;
  EXPECT_GE(m->getJoint(2)->shape, Joint::SHAPE_FIXED);
  // Only Parts 0 and 2 were not joined yet.
  EXPECT_NE(m->getJoint(2)->part1, m->getPart(1));
  EXPECT_NE(m->getJoint(2)->part2, m->getPart(1));
}

TEST_F(GenoF0sTest, UnjoinedPartsMoveOnlyWhenTheyOverlapTooMuch) {
  struct Case {
    double x;
    bool joined;
    double expectedX;
    const char* note;
  };
  // Unit balls touch at about 2. The rows cover a slight overlap of 0.03, a deep one, and the same
  // gap with and without a Joint, which shows that the Joint alone decides whether distant Parts
  // are pulled together.
  const Case cases[] = {
      {1.97, false, 1.97, "overlap within the tolerance"},
      {1.0, false, 2.0, "overlap pushed apart"},
      {3.0, false, 3.0, "apart and unjoined: left"},
      {3.0, true, 2.0, "apart and joined: pulled together"},
  };
  for (const Case& c : cases) {
    std::string text = "p:sh=1\np:" + std::to_string(c.x) + ",sh=1";
    if (c.joined) text += "\nj:0,1,sh=1";
    auto m = openModel(text);
    Geno_f0s::fixPartDistances(*m);
    EXPECT_NEAR(m->getPart(1)->p.x - m->getPart(0)->p.x, c.expectedX, 0.05) << c.note;
    // Equal and opposite moves keep the sum of the positions: Parts at 0 and 1 end near -0.5 and
    // 1.5, which still add up to 1.
    EXPECT_NEAR(m->getPart(0)->p.x + m->getPart(1)->p.x, c.x, 1e-9) << c.note << ": both move half way";
  }
}

TEST_F(GenoF0sTest, RepairMakesTwoPassesOverPairsMovedInTurn) {
  // A chain of unit balls along x: every pair touches at the same estimated distance c.
  auto m = openModel("p:sh=1\np:3,sh=1\np:6,sh=1\nj:0,1,sh=1\nj:1,2,sh=1");
  // Taken before the repair; the balls are alike and stay on the x axis, so one distance serves
  // both pairs.
  const double c = Geno_f0s::getTouchingDistance(*m->getPart(0), *m->getPart(1));
  double x[3] = {0, 3, 6};
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < 2; i++) {  // the joined pairs (0, 1) then (1, 2); the pair (0, 2) stays apart
      // Negative when the pair is too far apart, which moves the left Part right and the right
      // Part left. With c = 2, the first pass gives 0.5, 3.25, 5.25 and the second 0.875, 3.0625,
      // 5.0625. Order matters: fixing pair (1, 2) pulls Part 1 away from Part 0 again, leaving
      // that gap near 2.19.
      double e = c - (x[i + 1] - x[i]);
      x[i] -= e / 2;
      x[i + 1] += e / 2;
    }
  Geno_f0s::fixPartDistances(*m);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(m->getPart(i)->p.x, x[i], 1e-9) << i;
  // Two passes only: the first pair is still off by more than the tolerance.
  EXPECT_GT(std::fabs(m->getPart(1)->p.x - m->getPart(0)->p.x - c), 0.05);
}

TEST_F(GenoF0sTest, RepairSurvivesTheCheckOfDeltaJoints) {
  // Part 1 is placed by the Joint's delta, overlapping Part 0.
  auto m = openModel("p:sh=1\np:sh=1\nj:0,1,sh=1,dx=0.5");
  // Confirms the starting point: the position comes from dx, since the Part's own text gives none.
  ASSERT_NEAR(m->getPart(1)->p.x, 0.5, 1e-9);
  Geno_f0s::fixPartDistances(*m);
  // Closing must accept the moved Parts and keep them where the repair put them; a Joint still
  // holding dx = 0.5 would contradict the new positions.
  ASSERT_TRUE(m->close());
  EXPECT_LT(touchError(*m->getPart(0), *m->getPart(1)), 0.06);
}

TEST_F(GenoF0sTest, TouchingDistanceLeavesThePartsAlone) {
  Part a(Part::SHAPE_ELLIPSOID), b(Part::SHAPE_ELLIPSOID);
  a.p = Pt3D(5, 0, 0);
  // The result depends on the shapes and the direction between the Parts, not on how far apart
  // they are now: 5 here, yet the answer is about 2.
  EXPECT_NEAR(Geno_f0s::getTouchingDistance(a, b), 2, 0.05);
  EXPECT_EQ(a.p, Pt3D(5, 0, 0));
}

TEST_F(GenoF0sTest, CrossOverUsesTheSolidFormatAndRepairsDistances) {
  CrossoverResult r = crossedBy(ops, "p:sh=1\np:2,sh=1\nj:0,1,sh=1", "p:sh=2\np:2,sh=2\nj:0,1,sh=2", -1, -1);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(r.chg1, 0.5f);  // same body sizes: the neural crossover
  // There is a single child, so the second text is empty and chg2 comes back as the -1 passed in.
  EXPECT_EQ(r.chg2, -1);
  EXPECT_EQ(r.second, "");
  EXPECT_EQ(ops.checkValidity(r.child.c_str(), ""), GENOPER_OK) << r.child;

  int ok = 0;
  // Bodies of three and two Parts do not qualify for the neural crossover above. An attempt may
  // fail, so up to 30 seeds are tried until three succeed.
  for (uint32_t seed = 1; seed <= 30 && ok < 3; seed++) {
    getRandomGenerator().setSeed(seed);
    r = crossedBy(ops, "p:sh=1\np:2,sh=1\np:4,sh=1\nj:0,1,sh=1\nj:1,2,sh=1", "p:1,1,sh=2\np:1,3,sh=2\nj:0,1,sh=1",
                  r.chg1, r.chg2);
    if (r.code == GENOPER_OK) {
      ok++;
      auto m = closedModel(r.child);
      ASSERT_TRUE(m->isValid()) << r.child;
      // Distances are checked along Joints, because unjoined Parts may lie apart.
      for (int i = 0; i < m->getJointCount(); i++)
        EXPECT_LT(touchError(*m->getJoint(i)->part1, *m->getJoint(i)->part2), 0.06) << r.child;
    }
  }
  EXPECT_GT(ok, 0);
}

TEST_F(GenoF0sTest, ManyMutationsStayValidSolids) {
  std::string g = ops.getSimplest();
  int done = 0;
  for (int k = 0; k < 150; k++) {
    Result r = mutate(g);
    if (r.code != GENOPER_OK) continue;
    done++;
    // The child becomes the next parent, so a defect that builds up over generations would
    // surface; a failed mutation leaves the parent in place.
    g = r.text;
    ASSERT_EQ(ops.checkValidity(g.c_str(), ""), GENOPER_OK) << g;
  }
  EXPECT_GT(done, 50);
  auto m = closedModel(g);
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_SOLIDS);
  EXPECT_GT(m->getPartCount(), 1);
}

TEST_F(GenoF0sTest, InhibitTagsFollowTheF0sSwitches) {
  const std::string body = "p:sh=1,i=\"mi=d\"\np:2,sh=1\np:4,sh=1,i=\"mi=m\"\nj:0,1,sh=1\nj:1,2,sh=1";
  only(F0_DEL_PART);
  for (int k = 0; k < 20; k++) {
    auto m = openModel(body);
    float chg;
    int method;
    if (!ops.mutateModel(*m, chg, method)) continue;
    // If Part 0 were deleted, an untagged or differently tagged Part would take index 0 and the
    // tag read here would no longer be "d".
    EXPECT_EQ(m->getPart(0)->getInfo("mi"), "d") << "the tagged Part was deleted";
  }
  only(F0_PART_SCALE);
  for (int k = 0; k < 20; k++) {
    auto m = openModel(body);
    float chg;
    int method;
    // Has to succeed on every round: the "d" tag on Part 0 does not bar modification and Part 1
    // has no tag, so there is always a Part to scale.
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    EXPECT_EQ(m->getPart(2)->scale, Pt3D(1)) << "the modify-inhibited Part was scaled";
  }
  // With the switch off the same "m" tag is ignored, and Part 2 must be scaled at least once in 20
  // rounds.
  ops.f0s_nomod_tag = 0;
  bool scaled = false;
  for (int k = 0; k < 20 && !scaled; k++) {
    auto m = openModel(body);
    float chg;
    int method;
    ASSERT_TRUE(ops.mutateModel(*m, chg, method));
    scaled = m->getPart(2)->scale != Pt3D(1);
  }
  EXPECT_TRUE(scaled);
}
