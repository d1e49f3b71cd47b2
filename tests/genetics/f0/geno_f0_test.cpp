// tests/genetics/f0/geno_f0_test.cpp - tests of Geno_f0, the genetic operators of ball-and-stick f0 genotypes.
#include "genetics/f0/geno_f0.h"

#include "model/neuro_class_library.h"
#include "tests/model/model_test_support.h"
#include "tests/genetics/f0/f0_operator_test_fixture.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

class GenoF0Test : public F0OperatorTest<Geno_f0, 77> {
 protected:
  static int lines(const std::string& text, const char* prefix) {
    int count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      if (text.compare(pos, strlen(prefix), prefix) == 0) count++;
      pos = end + 1;
    }
    return count;
  }
};

const char* const kSimplest = "p:\np:1\nj:0,1";

}  // namespace

TEST_F(GenoF0Test, SettingsAndSimplest) {
  EXPECT_EQ(ops.supported_format, "0");
  EXPECT_EQ(ops.name, "Default");
  EXPECT_STREQ(ops.getSimplest(), kSimplest);
  EXPECT_EQ(ops.checkValidity(ops.getSimplest(), ""), GENOPER_OK);
  ASSERT_EQ(ops.mutation_method_names.size(), 22u);
  EXPECT_EQ(ops.mutation_method_names[0], "added Part");
  EXPECT_EQ(ops.mutation_method_names[21], "changed neural connection weight");
  EXPECT_EQ(ops.par.getPropCount(), 24);
  EXPECT_EQ(ops.par.getGroupCount(), 5);
  EXPECT_STREQ(ops.par.getGroupName(0), "Genetics: f0");
  EXPECT_STREQ(ops.par.getGroupName(4), "Genetics: f0: Connections");
  // The table reaches the members it describes.
  EXPECT_EQ(ops.par.getIntById("f0_nodel_tag"), 1);
  EXPECT_EQ(ops.par.getDoubleById("f0_p_swp"), 10);
  EXPECT_EQ(ops.par.getDoubleById("f0_p_den"), 0);
  ops.par.setDoubleById("f0_c_wei", 42);
  EXPECT_EQ(ops.probs[methodOf(F0_CONNECTION_WEIGHT)], 42);
  EXPECT_EQ(ops.probs[methodOf(F0_ADD_PART)], 5);
}

TEST_F(GenoF0Test, CheckValidityGivesErrorPosition) {
  LogCapture log;
  EXPECT_EQ(ops.checkValidity("p:\nj:0, 5", "x"), 4);
  EXPECT_GE(ops.checkValidity("p:\np:5\nj:0,1", "x"), 1);  // a stick too long
}

TEST_F(GenoF0Test, ValidateRepairsOrEmpties) {
  char* g = GenoOperators::newText("p:\np:2.5\nj:0,1");
  EXPECT_EQ(ops.validate(g, "long"), GENOPER_OK);
  EXPECT_EQ(ops.checkValidity(g, ""), GENOPER_OK) << g;
  GenoOperators::freeText(g);

  LogCapture log;
  g = GenoOperators::newText("garbage that is no f0");
  EXPECT_EQ(ops.validate(g, "bad"), GENOPER_OK);
  EXPECT_STREQ(g, "");
  GenoOperators::freeText(g);
  EXPECT_TRUE(log.entries().empty());  // validate drops every message
}

TEST_F(GenoF0Test, AllWeightsZero) {
  for (double& w : ops.probs) w = 0;
  Result r = mutate(kSimplest);
  EXPECT_EQ(r.code, GENOPER_OPFAIL);
  EXPECT_EQ(r.method, -1);
  EXPECT_EQ(r.text, kSimplest);
  EXPECT_EQ(r.chg, -7);  // untouched

  // Without Parts the method is always New part, and the new Part gets no Joint.
  r = mutate("");
  EXPECT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(r.method, methodOf(F0_ADD_PART));
  EXPECT_EQ(r.chg, 5);  // size 0: the change itself
  EXPECT_EQ(lines(r.text, "p:"), 1);
  EXPECT_EQ(lines(r.text, "j:"), 0);
}

TEST_F(GenoF0Test, MethodsOnTheSimplestBody) {
  only(F0_SWAP_PARTS);
  Result r = mutate(kSimplest);
  EXPECT_EQ(r.code, GENOPER_OPFAIL);
  EXPECT_EQ(r.method, methodOf(F0_SWAP_PARTS));

  only(F0_DEL_JOINT);
  r = mutate(kSimplest);
  EXPECT_EQ(r.code, GENOPER_OPFAIL);
  EXPECT_EQ(r.method, methodOf(F0_DEL_JOINT));

  only(F0_DEL_PART);
  r = mutate(kSimplest);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(lines(r.text, "p:"), 1);
  EXPECT_EQ(lines(r.text, "j:"), 0);
  EXPECT_FLOAT_EQ(r.chg, 9.0f / 14.0f);  // Part 5 + its Joint 4, of 2 * 5 + 4

  only(F0_ADD_PART);
  r = mutate("p:");
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(lines(r.text, "p:"), 2);
  EXPECT_EQ(lines(r.text, "j:"), 1);
  EXPECT_FLOAT_EQ(r.chg, 9.0f / 5.0f);  // the change can exceed 1
}

TEST_F(GenoF0Test, SwapInTriangleCountsOnlyJointsWithOneEndMoved) {
  only(F0_SWAP_PARTS);
  for (int i = 0; i < 10; i++) {
    Result r = mutate("p:\np:1\np:0,1\nj:0,1\nj:1,2\nj:0,2");
    ASSERT_EQ(r.code, GENOPER_OK);
    // The Joint between the swapped pair counts 0, the other two 4 each.
    EXPECT_FLOAT_EQ(r.chg, 8.0f / 27.0f);
    EXPECT_EQ(lines(r.text, "j:"), 3);
  }
}

// The change of each method is its weight in the body: Part 5, Joint 4,
// Neuro 2, connection 1; removals add what goes with the element.
TEST_F(GenoF0Test, ChangeMeasuresOfTheMethods) {
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  for (int i = 0; i < library.getClassCount(); i++) library.getClass(i)->setGenActive(false);
  const char* const onlyN[] = {"N", nullptr};
  library.setGenActive(onlyN);

  const char* chain = "p:\np:1\np:2\nj:0,1\nj:1,2";                      // size 23
  const char* brain = "p:\np:1\nj:0,1\nn:p=0,d=N\nn:p=1,d=N\nc:1,0";  // size 19
  struct Case {
    f0_MutationKind kind;
    bool connectNew;  // f0_c_new above 0
    const char* parent;
    float chg;
    int parts;
  };
  const Case cases[] = {
      {F0_DEL_JOINT, false, chain, 9 / 23.f, 2},  // the Joint and the Part left without Joints
      {F0_ADD_JOINT, false, chain, 4 / 23.f, 3},  // only between Parts 0 and 2
      {F0_DEL_PART, false, brain, 12 / 19.f, 1},  // Part, its Joint, its Neuro with one connection
      {F0_DEL_NEURO, false, brain, 3 / 19.f, 2},
      {F0_ADD_NEURO, false, brain, 2 / 19.f, 2},
      {F0_ADD_NEURO, true, brain, 3 / 19.f, 2},  // an N always finds a partner
      {F0_ADD_CONNECTION, false, brain, 1 / 19.f, 2},
      {F0_DEL_CONNECTION, false, brain, 1 / 19.f, 2},
      {F0_CONNECTION_WEIGHT, false, brain, 1 / 19.f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    only(c.kind);
    if (c.connectNew) ops.probs[methodOf(F0_ADD_CONNECTION)] = 1e-12;  // never drawn
    int successes = 0;
    for (int i = 0; i < 20; i++) {
      Result r = mutate(c.parent);
      ASSERT_EQ(r.method, methodOf(c.kind));
      if (r.code != GENOPER_OK) continue;
      successes++;
      EXPECT_FLOAT_EQ(r.chg, c.chg) << r.text;
      EXPECT_EQ(lines(r.text, "p:"), c.parts) << r.text;
    }
    EXPECT_GT(successes, 0);
  }
}

TEST_F(GenoF0Test, DeleteInhibitTag) {
  only(F0_DEL_PART);
  const char* tagged = "p:i=\"mi=md\"\np:1\nj:0,1";
  for (int i = 0; i < 20; i++) {
    Result r = mutate(tagged);
    ASSERT_EQ(r.code, GENOPER_OK);
    ASSERT_NE(r.text.find("mi=md"), std::string::npos) << r.text;
  }
  ops.f0_nodel_tag = 0;
  bool removed = false;
  for (int i = 0; i < 40 && !removed; i++) removed = mutate(tagged).text.find("mi=md") == std::string::npos;
  EXPECT_TRUE(removed);

  // Delete joint does not consult the Part's tag when the Part loses its last Joint.
  ops.f0_nodel_tag = 1;
  only(F0_DEL_JOINT);
  Result r = mutate("p:i=\"mi=md\"\np:1\np:2\nj:0,1\nj:1,2");
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(lines(r.text, "p:"), 2);

  // A connection tagged d stays under Delete connection, yet goes with its Neuro.
  only(F0_DEL_CONNECTION);
  const char* brain = "p:\nn:p=0\nn:p=0\nc:1,0,i=\"mi=d\"";
  EXPECT_EQ(mutate(brain).code, GENOPER_OPFAIL);
  only(F0_DEL_NEURO);
  r = mutate(brain);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(lines(r.text, "c:"), 0);
}

TEST_F(GenoF0Test, ModifyInhibitTag) {
  only(F0_PART_FRICTION);
  const char* tagged = "p:fr=0.5,i=\"mi=m\"";
  EXPECT_EQ(mutate(tagged).code, GENOPER_OPFAIL);
  ops.f0_nomod_tag = 0;
  Result r = mutate(tagged);
  ASSERT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(r.text.find("fr=0.5,"), std::string::npos) << r.text;
  EXPECT_FLOAT_EQ(r.chg, 1.0f / 5.0f);
}

TEST_F(GenoF0Test, FixLongJointsPullsToJustBelowTheLimit) {
  auto m = modelFromF0("p:\np:2.0002\nj:0,1");
  m->open();
  Geno_f0::fixLongJoints(*m);
  EXPECT_NEAR(m->getPart(1)->p.x, 1.9998, 1e-12);
  EXPECT_EQ(m->getPart(0)->p.x, 0);
  EXPECT_TRUE(m->close());
}

TEST_F(GenoF0Test, RandomConnectionsRespectClasses) {
  // G gives an output and takes no input; | takes one input.
  auto m = modelFromF0("p:\np:1\nj:0,1\nn:p=0,d=G\nn:j=0,d=|");
  m->open();
  EXPECT_TRUE(addRandomConnection(*m, nullptr));
  EXPECT_EQ(m->getNeuro(1)->getInputCount(), 1);
  EXPECT_EQ(m->getNeuro(1)->getInput(0), m->getNeuro(0));
  EXPECT_FALSE(addRandomConnection(*m, nullptr));  // | is full, G takes nothing

  m->getNeuro(0)->addInput(m->getNeuro(1));  // G takes no input
  m->getNeuro(1)->addInput(m->getNeuro(1));  // | takes only one
  removeInvalidConnections(*m);
  EXPECT_EQ(m->getNeuro(0)->getInputCount(), 0);
  EXPECT_EQ(m->getNeuro(1)->getInputCount(), 1);
  EXPECT_EQ(m->getNeuro(1)->getInput(0), m->getNeuro(0));
  EXPECT_TRUE(m->close());
}

TEST_F(GenoF0Test, ManyMutationsStayValid) {
  // Default weights with the neuron methods turned up; every success must be valid.
  for (int k = F0_ADD_NEURO; k <= F0_CONNECTION_WEIGHT; k++) ops.probs[methodOf((f0_MutationKind)k)] = 10;
  std::string g = kSimplest;
  int successes = 0;
  int used[Geno_f0::kMethodCount] = {};
  for (int i = 0; i < 600; i++) {
    Result r = mutate(g);
    ASSERT_GE(r.method, 0);
    if (r.code != GENOPER_OK) continue;
    successes++;
    used[r.method]++;
    ASSERT_GE(r.chg, 0);
    ASSERT_EQ(ops.checkValidity(r.text.c_str(), ""), GENOPER_OK) << r.text;
    g = r.text;
  }
  EXPECT_GT(successes, 300);
  for (f0_MutationKind k : {F0_ADD_PART, F0_ADD_NEURO, F0_ADD_CONNECTION, F0_NEURO_PROPERTY, F0_CONNECTION_WEIGHT})
    EXPECT_GT(used[methodOf(k)], 0) << k;
}

TEST_F(GenoF0Test, Style) {
  const uint32_t bold = GENSTYLE_BOLD;
  const std::string comment = "# note\np:";
  for (size_t i = 0; i < 6; i++) EXPECT_EQ(ops.style(comment.c_str(), (int)i), genStyleRGB(0, 220, 0)) << i;
  EXPECT_EQ(ops.style(comment.c_str(), 7), bold);  // the line kind

  const std::string neuron = "n:d=\"N:in=0.5\"";
  struct Case {
    int pos;
    uint32_t code;
  };
  const Case cases[] = {
      {0, bold},                                  // n
      {1, bold},                                  // :
      {2, bold | genStyleRGB(0, 0, 200)},         // d, a field name
      {3, 0},                                     // =
      {4, bold | genStyleRGB(150, 0, 0)},         // opening quote
      {5, bold | genStyleRGB(150, 0, 150)},       // N, the class name
      {6, bold},                                  // :
      {7, bold | genStyleRGB(255, 140, 0)},       // i
      {9, genStyleRGB(200, 0, 0)},                // =
      {10, genStyleRGB(200, 0, 0)},               // 0
      {13, bold | genStyleRGB(150, 0, 0)},        // closing quote
  };
  for (const Case& c : cases) EXPECT_EQ(ops.style(neuron.c_str(), c.pos), c.code) << c.pos;
  EXPECT_EQ(ops.style(neuron.c_str(), 99), 0u);
}
