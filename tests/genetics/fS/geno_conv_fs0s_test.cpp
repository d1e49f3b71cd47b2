// tests/genetics/fS/geno_conv_fs0s_test.cpp - tests of GenoConv_fS0s, the converter of the solid-shape encoding fS into f0s.
#include "genetics/fS/geno_conv_fs0s.h"

#include "genetics/fS/fs_tree.h"
#include "model/model.h"
#include "model/model_object.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <cctype>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <string>

namespace {

// The middle value 0 means that turns do not rotate a part, as the rotation test below shows. Node
// text starts at position 10.
const std::string kParams = "1.1,0,0.4:";

// The text goes in unchanged, without a header being added, so tests of missing parameters can use
// it. A text at fault gives an empty result.
SString toF0s(const std::string& text, MultiMap* map = nullptr) {
  GenoConv_fS0s converter;
  return converter.convert(SString(text.c_str()), map, false);
}

// The Model of the f0s text that the fS text converts to; a text that starts
// with no digit is a node text after the default genotype parameters.
std::unique_ptr<Model> modelOf(const std::string& text) {
  SString f0s = toF0s(isdigit((unsigned char)text[0]) ? text : kParams + text);
  // An ASSERT needs a function returning void, so an empty conversion is only recorded here and
  // the Model is still built.
  EXPECT_GT(f0s.len(), 0) << text;
  // The Model is read back from the f0s text, so the checks cover what the conversion wrote and
  // not just an object in memory.
  return std::make_unique<Model>(Geno(f0s.c_str(), "0s"), Model::SHAPETYPE_UNKNOWN);
}

void expectNear(const Pt3D& actual, const Pt3D& expected, double tolerance, const std::string& note) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << note;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << note;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << note;
}

}  // namespace

TEST(GenoConvFS0s, Fields) {
  GenoConv_fS0s c;
  EXPECT_STREQ(c.name, "Solids tree-structure encoding");
  EXPECT_EQ(c.inFormat, "S");
  EXPECT_EQ(c.outFormat, "0s");
  EXPECT_EQ(c.enabled, 1);
  EXPECT_EQ(c.mapSupport, 1);
}

TEST(GenoConvFS0s, OnePartPerNodeAndAJointPerChild) {
  std::unique_ptr<Model> single = modelOf("1.1,0,0.4:C{x=0.80599,y=0.80599,z=0.80599}");
  ASSERT_TRUE(single->isValid());
  ASSERT_EQ(single->getPartCount(), 1);
  EXPECT_EQ(single->getJointCount(), 0);
  EXPECT_EQ(single->getNeuroCount(), 0);
  EXPECT_EQ(single->getShapeType(), Model::SHAPETYPE_SOLIDS);
  EXPECT_EQ(single->getPart(0)->shape, Part::SHAPE_CUBOID);
  expectNear(single->getPart(0)->p, Pt3D(0, 0, 0), 1e-9, "cuboid");
  expectNear(single->getPart(0)->scale, Pt3D(0.80599), 1e-6, "cuboid");

  // Covers each joint letter once: "b" gives a hinge about x, "c" a hinge about two axes, and no
  // letter a fixed joint.
  std::unique_ptr<Model> m = modelOf("E(bC,cR,E)");
  ASSERT_TRUE(m->isValid());
  ASSERT_EQ(m->getPartCount(), 4);
  ASSERT_EQ(m->getJointCount(), 3);
  const int shapes[] = {Part::SHAPE_ELLIPSOID, Part::SHAPE_CUBOID, Part::SHAPE_CYLINDER, Part::SHAPE_ELLIPSOID};
  const int joints[] = {Joint::SHAPE_HINGE_X, Joint::SHAPE_HINGE_XY, Joint::SHAPE_FIXED};
  for (int i = 0; i < 4; i++) EXPECT_EQ(m->getPart(i)->shape, shapes[i]) << i;
  for (int j = 0; j < 3; j++) {
    EXPECT_EQ(m->getJoint(j)->shape, joints[j]) << j;
    // Parts follow node order with the root first, and each child adds one Joint, so Joint j links
    // Part 0 to Part j + 1.
    EXPECT_EQ(m->getJoint(j)->part1, m->getPart(0)) << j;
    EXPECT_EQ(m->getJoint(j)->part2, m->getPart(j + 1)) << j;
  }
}

TEST(GenoConvFS0s, ChildrenArePlacedAlongTheTurnedDirection) {
  struct Case {
    const char* text;
    Pt3D child;  // centre of Part 1
    double tolerance;
  };
  // A turn bends the direction in which its own node is placed: 1.5708 is a quarter turn, taking x
  // to y. The same turn on the root leaves the child on the x axis. With radii 2 and 1 the centres
  // end up about 3 apart, with a wider tolerance because the distance comes from a search.
  const Case cases[] = {
      // No sample of the child enters the root at any tested distance: the search shrinks towards 2.
      {"EE", Pt3D(2.0276, 0, 0), 1e-3},
      {"EE{tz=1.5708}", Pt3D(0, 2.0276, 0), 1e-3},
      {"E{tz=1.5708}E", Pt3D(2.0276, 0, 0), 1e-3},
      {"EE{ty=3.14159265}", Pt3D(-2.0276, 0, 0), 1e-3},
      {"E{x=2}E", Pt3D(3.0, 0, 0), 0.1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Model> m = modelOf(c.text);
    ASSERT_EQ(m->getPartCount(), 2) << c.text;
    expectNear(m->getPart(0)->p, Pt3D(0, 0, 0), 1e-9, c.text);
    expectNear(m->getPart(1)->p, c.child, c.tolerance, c.text);
  }
  // A grandchild inherits the turned direction and goes on from its parent.
  std::unique_ptr<Model> m = modelOf("EE{tz=1.5708}E");
  // The child's quarter turn also sends its own child along y. Two placements add up here, so the
  // tolerance is doubled.
  expectNear(m->getPart(2)->p, Pt3D(0, 2 * 2.0276, 0), 2e-3, "grandchild");
}

TEST(GenoConvFS0s, ModifierFactorsAndRotations) {
  fS_Tree sizes(SString("2,0,0.4:SSE(sE)"));
  // The state is worked out before scales and volumes are read, since those depend on the
  // modifiers gathered from the root down.
  sizes.getState(false);
  // The base is 2 here, so "SS" gives 2 * 2 = 4. The child starts from that 4 and its "s" divides
  // by 2, giving 2.
  EXPECT_EQ(sizes.root->getScale(), Pt3D(4, 4, 4));
  EXPECT_EQ(sizes.root->children[0]->getScale(), Pt3D(2, 2, 2));
  // The volume of a unit ellipsoid, 4/3 pi, times 4 cubed for the three radii.
  EXPECT_NEAR(sizes.root->calculateVolume(), 4.1887902047863905 * 64, 1e-9);
  EXPECT_FALSE(sizes.root->isPartScaleValid());
  // The result is the position of the first bad node plus one, since 0 means that all sizes are
  // valid. The header has 8 characters, so the root at 8 gives 9.
  EXPECT_EQ(sizes.checkValidityOfPartSizes(), 9);
  fS_Tree one(SString("1.1,0,0.4:SE"));
  one.getState(false);
  EXPECT_NEAR(one.root->getScale().x, 1.1, 1e-12);
  EXPECT_TRUE(one.root->isPartScaleValid());
  EXPECT_EQ(one.checkValidityOfPartSizes(), 0);

  // Ingestion and friction inherit differently: "I" changes its own part alone, while "F" carries
  // on to the child.
  std::unique_ptr<Model> ingestion = modelOf("IE(E)");
  EXPECT_NEAR(ingestion->getPart(0)->ingest, 0.25 * 1.1, 1e-9);
  EXPECT_NEAR(ingestion->getPart(1)->ingest, 0.25, 1e-9);
  std::unique_ptr<Model> friction = modelOf("FE(E)");
  EXPECT_NEAR(friction->getPart(0)->friction, 0.4 * 1.1, 1e-9);
  EXPECT_NEAR(friction->getPart(1)->friction, 0.4 * 1.1, 1e-9);
  // A value given in the node replaces the default, 0.4 for friction and 0.25 for ingestion.
  std::unique_ptr<Model> own = modelOf("E{f=2,i=0.5}");
  EXPECT_NEAR(own->getPart(0)->friction, 2, 1e-9);
  EXPECT_NEAR(own->getPart(0)->ingest, 0.5, 1e-9);

  // With the flag at 1 the turn is added to the rotation, 0.5 + 0.2 = 0.7; with 0 only the 0.2 of
  // rx remains.
  std::unique_ptr<Model> turning = modelOf("1.1,1,0.4:E{tx=0.5,rx=0.2}");
  expectNear(turning->getPart(0)->rot, Pt3D(0.7, 0, 0), 1e-6, "turns rotate");
  std::unique_ptr<Model> still = modelOf("1.1,0,0.4:E{tx=0.5,rx=0.2}");
  expectNear(still->getPart(0)->rot, Pt3D(0.2, 0, 0), 1e-6, "turns do not rotate");
}

TEST(GenoConvFS0s, NeuronsTheirPlacesAndConnections) {
  // The muscle of the root has no Joint to go on, so the Model is built but not valid.
  fS_Tree tree(SString("1.1,0,0.4:E[M;N,0:2.5,2](bE[M])"));
  LogCapture log;
  auto m = std::make_unique<Model>();
  tree.buildModel(*m, false);
  ASSERT_EQ(m->getNeuroCount(), 3);
  // A class that wants a Joint takes the root's Part in the root and the child's Joint in a child.
  EXPECT_EQ(m->getNeuro(0)->getClassName(), "M");
  EXPECT_EQ(m->getNeuro(0)->part, m->getPart(0));
  EXPECT_EQ(m->getNeuro(0)->joint, nullptr);
  EXPECT_EQ(m->getNeuro(2)->joint, m->getJoint(0));
  EXPECT_EQ(m->getNeuro(2)->part, nullptr);
  EXPECT_EQ(m->getNeuro(1)->part, m->getPart(0));
  ASSERT_EQ(m->getNeuro(1)->getInputCount(), 2);
  double weight = 0;
  EXPECT_EQ(m->getNeuro(1)->getInput(0, weight), m->getNeuro(0));
  EXPECT_EQ(weight, 2.5);
  // Input 2 is the child's muscle, a neuron of a later node, so connections may point forward in
  // node order. It has no weight in the text and gets 1.
  EXPECT_EQ(m->getNeuro(1)->getInput(1, weight), m->getNeuro(2));
  EXPECT_EQ(weight, 1.0);
}

TEST(GenoConvFS0s, MapsNodeTextToItsElements) {
  MultiMap map;
  std::string text = kParams + "E[N]C";
  SString f0s = toF0s(text, &map);
  ASSERT_GT(f0s.len(), 0);
  // Turns one position of the source text into the pieces of f0s text mapped to it, each closed by
  // "|". A range's end is inclusive, hence the + 1 in the length.
  auto linesOf = [&](int position) {
    std::string lines;
    MultiRange found = map.mapRange(position, position);
    for (int r = 0; r < found.rangeCount(); r++) {
      SingleRange range = found.getRange(r);
      lines += std::string(f0s.c_str() + range.begin, (size_t)(range.end - range.begin + 1)) + "|";
    }
    return lines;
  };
  // Position 10 is "E", 12 the "N" in the brackets and 14 the "C". Only the child has a Joint to
  // map to, so "j:" must be absent for the root.
  std::string e = linesOf(10), neuron = linesOf(12), c = linesOf(14);
  EXPECT_EQ(e.find("p:"), 0u) << e;
  EXPECT_EQ(e.find("j:"), std::string::npos) << e;
  EXPECT_NE(neuron.find("n:"), std::string::npos) << neuron;
  EXPECT_NE(c.find("p:"), std::string::npos) << c;
  EXPECT_NE(c.find("j:"), std::string::npos) << c;
  // Asking for a map must not alter the text that is produced.
  EXPECT_EQ(toF0s(text), f0s);
}

TEST(GenoConvFS0s, CheckpointAfterEachNode) {
  StandardGenetics genetics;
  Model m(Geno("1.1,0,0.4:C(E,R)", "S"), Model::SHAPETYPE_UNKNOWN, false, true);
  ASSERT_TRUE(m.isValid());
  // One checkpoint per node, each holding the parts built so far: 1 after the root and 3 after the
  // last child.
  ASSERT_EQ(m.getCheckpointCount(), 3);
  EXPECT_EQ(m.getCheckpoint(0)->getPartCount(), 1);
  EXPECT_EQ(m.getCheckpoint(2)->getPartCount(), 3);
}

// A fault gives an empty text and one error line with the reader's message,
// and no value reaches the Model that it cannot hold.
TEST(GenoConvFS0s, FaultsGiveNothingAndOneErrorLine) {
  struct Case {
    std::string text;
    const char* message;
  };
  // The powers behind the scale rows: 1.1 to the -8000 is about 1e-331, below the smallest double,
  // so it becomes 0. A base of 0 gives infinity for "s" and 0 for "S", and 1e300 squared
  // overflows. In the last row "f" gives infinity, and times f=0 that is not a number, so the
  // property is refused, not the scale.
  const Case cases[] = {
      {"C", "Genotype parameters missing at position 0"},
      {kParams + "C{q=1}", "Invalid parameter key at position 11"},
      {kParams + "C[N,1]", "Invalid neuron input at position 0"},
      {kParams + "C{x=inf}", "Invalid numeric value at position 13"},
      // a scale that underflows to 0, the pole of a modifier base of 0, an overflow
      {kParams + std::string(8000, 's') + "C", "Invalid part scale at position 10"},
      {"0,0,0.4:sE", "Invalid part scale at position 8"},
      {"0,0,0.4:ESE", "Invalid part scale at position 9"},
      {"1e300,0,0.4:SSE", "Invalid part scale at position 12"},
      // too large to sample: an edge's length would overflow
      {kParams + "E(bC{x=0.51e308},cR)", "Invalid part scale at position 12"},
      {kParams + "C{x=1e200}", "Invalid part scale at position 10"},
      {"1e20,0,0.4:CSSE", "Invalid part scale at position 12"},
      {"0,0,0.4:fC{f=0}", "Invalid part property at position 8"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(toF0s(c.text), SString()) << c.text;
    // Stops at a wrong count, so a fault reported twice or not at all shows the whole log.
    ASSERT_EQ(log.entries().size(), 1u) << c.text << "\n" << log.text();
    EXPECT_TRUE(log.has("GenoConv_fS0s", "convert", LOG_ERROR, c.message)) << c.text << "\n" << log.text();
  }
}

TEST(GenoConvFS0s, ScriptModelFromFs) {
  StandardGenetics genetics;
  {
    // The inner block ends the capture before the valid genotype is tried.
    LogCapture log;
    ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString("/*S*/1.1,0,0.4:C{q=1}"))});
    EXPECT_TRUE(log.has("GenoConv_fS0s", "convert", LOG_ERROR, "Invalid parameter key")) << log.text();
  }
  ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString("/*S*/1.1,0,0.4:E(bC,R)"))});
  // Declared outside the call because the returned interface may be this very object, which must
  // then outlive its use.
  Param temp;
  ParamInterface* model = m.getObject().getParamInterface(temp);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getIntById("numparts"), 3);
  EXPECT_EQ(model->getIntById("numjoints"), 2);
  EXPECT_EQ(model->getIntById("shape_type"), Model::SHAPETYPE_SOLIDS);
}

// Model building must not nest native calls per node either.
TEST(GenoConvFS0s, LongChainOnASmallStack) {
  const int count = 20000;
  std::string chain = kParams + std::string(count, 'C');
  SString f0s;
  // Only the conversion runs on the small stack. The f0s text is read afterwards on the test's own
  // thread, so that reader's stack use plays no part.
  runOnSmallStack([&] { f0s = toF0s(chain); });
  std::unique_ptr<Model> m = std::make_unique<Model>(Geno(f0s.c_str(), "0s"), Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(m->getPartCount(), count);
  EXPECT_EQ(m->getJointCount(), count - 1);
}
