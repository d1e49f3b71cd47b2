// tests/genetics/fH/geno_fh_test.cpp - the fH operators: check, repair, mutation, crossover and styles.
#include "genetics/fH/geno_fh.h"

#include "tests/genetics/operator_texts.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "genetics/fH/fh_builder.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Runs the fH genetic operators on small hand-written genotypes and compares the resulting texts,
// return codes, method numbers and change shares with expected ones. Every test gets a new
// Geno_fH, so weights written to its settings end with the test, and the fixed seed makes the
// random draws repeatable. The helpers change the texts in place, and several tests then parse the
// result again with fH_Builder to count its handles. The active flags of the neuron class library
// are shared between tests, so a test that switches classes on resets them at its end.
class GenoFHTest : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(11); }

  // The presets -1 and -2 match no share or method number that a test expects, so a successful
  // call that leaves either output unset does not pass unnoticed.
  int mutate(std::string& text, float& chg, int& method) {
    chg = -1;
    method = -2;
    return mutateInPlace(op, text, chg, method);
  }

  int crossOver(std::string& a, std::string& b, float& chg1, float& chg2) {
    return crossOverInPlace(op, a, b, chg1, chg2);
  }

  // Counts sticks, neurons and connections together: "1\nj:0.1\nj:0.2\nn:0.3\nc:0.4" has 4
  // handles. The text has to parse, so an empty child must not be passed in.
  static int handles(const std::string& text) {
    fH_Builder builder;
    EXPECT_EQ(builder.parseGenotype(text.c_str()), 0) << text;
    return builder.handleCount();
  }

  Geno_fH op;
};

// A value set by its id in par shows up in op.settings, so the other tests can write the weight
// arrays directly. The indices matter: additions[1] is the neuron share and operations[1] the
// handle weight.
TEST_F(GenoFHTest, SettingsTable) {
  EXPECT_STREQ(op.par.getName(), "Genetics: fH");
  ASSERT_EQ(op.par.getPropCount(), 7);
  EXPECT_STREQ(op.par.getId(0), "fH_mut_addition");
  EXPECT_STREQ(op.par.getId(6), "fH_mut_property");
  EXPECT_DOUBLE_EQ(op.par.getDoubleById("fH_mut_deletion"), 0.1);
  op.par.setDoubleById("fH_mut_add_neuron", 0.5);
  EXPECT_DOUBLE_EQ(op.settings.additions[1], 0.5);
  op.par.setDoubleById("fH_mut_handle", 0.7);
  EXPECT_DOUBLE_EQ(op.settings.operations[1], 0.7);
  EXPECT_STREQ(op.getSimplest(), "3\nj:");
  EXPECT_EQ(std::string(op.supported_format.c_str()), "H");
}

TEST_F(GenoFHTest, ValidityAndRepair) {
  struct Case {
    const char* text;
    // 0 means valid. A refused line gives its position, as 5 for the '#' in "2\nj:\n#c\n", while
    // an unknown neuron class or a body without sticks gives 1.
    int validity;
    int repair;
    const char* repaired;
  };
  // Validity and repair differ: "2\nj:5" and "2\nj:zz=1" pass the check, yet repair limits the 5
  // to 1.0 and drops the unknown property. A text that needs no repair keeps its exact form,
  // without a final newline, whereas a rewritten one ends in a newline. A failed repair leaves the
  // text as it was.
  const Case cases[] = {
      {"3\nj:", 0, GENOPER_OK, "3\nj:"},
      {"2\nj:0.5", 0, GENOPER_OK, "2\nj:0.5"},
      {"2\nj:5", 0, GENOPER_OK, "2\nj:1.0\n"},
      {"2\nj:\nn:d=Nope\nn:d=N", 1, GENOPER_OK, "2\nj:\nn:d=N\n"},
      {"2\nj:\n#c\n", 5, GENOPER_OPFAIL, "2\nj:\n#c\n"},
      {"0\nj:", 1, GENOPER_OPFAIL, "0\nj:"},
      {"2\nn:", 1, GENOPER_OPFAIL, "2\nn:"},
      {"2\nj:zz=1", 0, GENOPER_OK, "2\nj:\n"},
  };
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(op.checkValidity(c.text, "test"), c.validity) << c.text;
    char* buffer = GenoOperators::newText(c.text);
    EXPECT_EQ(op.validate(buffer, "test"), c.repair) << c.text;
    EXPECT_STREQ(buffer, c.repaired) << c.text;
    GenoOperators::freeText(buffer);
  }
  EXPECT_EQ(log.entries().size(), 0u) << log.text();  // the reader's messages stay inside
}

TEST_F(GenoFHTest, TheOnlyHandleIsNeverDeleted) {
  op.settings.operations[3] = 1000;  // deletion would win almost always
  for (int i = 0; i < 100; i++) {
    std::string text = "3\nj:";
    float chg;
    int method;
    ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
    EXPECT_NE(method, Geno_fH::METHOD_DELETION);
    // The share is one handle out of those present, here 1/1.
    EXPECT_FLOAT_EQ(chg, 1.0f);
    EXPECT_GE(handles(text), 1);
  }
}

TEST_F(GenoFHTest, MethodsChangeWhatTheyName) {
  struct Case {
    double weights[4];  // addition, handle, property, deletion
    // Methods 1 to 3 are handle, property and deletion. An addition reports what it added: 4 for a
    // stick, 5 for a neuron, 6 for a connection.
    int method;
    int handleChange;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, 4, 1},  // no class active: an addition adds a stick
      {{0, 1, 0, 0}, 1, 0},
      {{0, 0, 1, 0}, 2, 0},
      {{0, 0, 0, 1}, 3, -1},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 4; k++) op.settings.operations[k] = c.weights[k];
    std::set<std::string> seen;
    for (int i = 0; i < 20; i++) {
      std::string text = "2\nj:0.5, 0.5, 0.5, 0.5\nn:0.5, 0.5, 0.5, 0.5\nc:0.5, 0.5, 0.5, 0.5\nj:";
      float chg;
      int method;
      ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
      EXPECT_EQ(method, c.method);
      // The share is taken from the 4 handles before the mutation, so an addition does not give
      // 1/5 nor a deletion 1/3.
      EXPECT_FLOAT_EQ(chg, 0.25f);
      EXPECT_EQ(handles(text), 4 + c.handleChange) << text;
      seen.insert(text);
    }
    EXPECT_GT(seen.size(), 1u) << c.method;  // each draw changes something else
  }
}

// Index 0, addition, is left out because it would bring a second stick. With one stick and one
// neuron, the other three operations must all pick the neuron.
TEST_F(GenoFHTest, MutationsSpareTheOnlyStick) {
  for (int m = 1; m <= 3; m++) {
    for (int k = 0; k < 4; k++) op.settings.operations[k] = k == m ? 1 : 0;
    for (int i = 0; i < 20; i++) {
      std::string text = "1\nj:0.5, 0.5\nn:0.5, 0.5";
      float chg;
      int method;
      ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
      // The first 13 characters are the dimension line and the whole stick line with its newline,
      // which is also all that remains after the neuron is deleted.
      EXPECT_EQ(text.substr(0, 13), "1\nj:0.5, 0.5\n") << m << " " << text;
    }
  }
}

TEST_F(GenoFHTest, NoWeightsRewriteOnlyAndNoKindToAddFails) {
  for (double& w : op.settings.operations) w = 0;
  std::string text = "2\nc:\nj:\n\nn:";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(method, -1);
  // Even without a mutation the text is rewritten: sticks first, then neurons, then connections,
  // with the blank line gone.
  EXPECT_EQ(text, "2\nj:\nn:\nc:\n");
  EXPECT_FLOAT_EQ(chg, 1.0f / 3);

  // With classes active and every addition share 0 there is nothing to add.
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  op.settings.operations[0] = 1;
  for (double& w : op.settings.additions) w = 0;
  text = "2\nj:";
  // A failed mutation must leave the text untouched, since the caller still owns the old genotype.
  EXPECT_EQ(mutate(text, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(text, "2\nj:");
  // A neuron addition names an active class.
  op.settings.additions[1] = 1;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(method, 5);
  EXPECT_NE(text.find("\nn:"), std::string::npos) << text;
  EXPECT_EQ(op.checkValidity(text.c_str(), "test"), 0) << text;
  NeuroClassLibrary::current().resetActiveFlags();
}

TEST_F(GenoFHTest, NewConnectionsAndSticksMoveOneProperty) {
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  op.settings.operations[0] = 1;
  op.settings.operations[1] = op.settings.operations[2] = op.settings.operations[3] = 0;
  op.settings.additions[0] = op.settings.additions[1] = 0;
  // Only the connection share is above 0, so the draw is forced to method 6.
  op.settings.additions[2] = 1;
  std::string text = "1\nj:";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(method, 6);
  size_t line = text.find("\nc:");
  ASSERT_NE(line, std::string::npos) << text;
  // x0, y0 and the weight, moved from its default 1.0
  EXPECT_EQ(std::count(text.begin() + (long)line, text.end(), ','), 2) << text;
  NeuroClassLibrary::current().resetActiveFlags();
}

// Parents of different dimensions are refused and keep their texts. Otherwise the 4 + 2 handles
// are dealt out without loss or copies, so both children together hold 6.
TEST_F(GenoFHTest, CrossoverDealsHandlesOfEqualDimensions) {
  std::string a = "3\nj:", b = "2\nj:";
  float chg1 = 0, chg2 = 0;
  EXPECT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OPFAIL);
  EXPECT_EQ(a, "3\nj:");
  EXPECT_EQ(b, "2\nj:");

  for (int i = 0; i < 30; i++) {
    std::string p1 = "1\nj:0.1\nj:0.2\nn:0.3\nc:0.4", p2 = "1\nj:-0.1\nn:-0.3";
    ASSERT_EQ(crossOver(p1, p2, chg1, chg2), GENOPER_OK);
    int total = handles(p1) + (p2.empty() ? 0 : handles(p2));
    EXPECT_EQ(total, 6) << p1 << "|" << p2;
    EXPECT_GE(chg1, 0);
    EXPECT_LE(chg1, 1);
    // An empty second child is a legal outcome, because a genotype without a stick is not valid.
    if (p2.empty()) {
      EXPECT_EQ(handles(p1), 6);  // every stick in one child: it takes all
    } else {
      fH_Builder c1, c2;
      ASSERT_EQ(c1.parseGenotype(p1.c_str()), 0);
      ASSERT_EQ(c2.parseGenotype(p2.c_str()), 0);
    }
  }
}

TEST_F(GenoFHTest, StylesOfCharacters) {
  const uint32_t black = 0, bold = GENSTYLE_BOLD;
  struct Case {
    const char* text;
    // Counted from 0 over the whole text, newline included: in "3\nj:0.5, d" the 'j' is at 2 and
    // the 'd' at 9.
    int pos;
    uint32_t style;
  };
  const Case cases[] = {
      {"3\nj:0.5, d", 2, black | bold},                         // line start
      {"3\nj:0.5, d", 3, black | bold},                         // ":"
      {"3\nj:0.5, d", 4, black},                                // "0"
      {"3\nj:0.5, d", 7, black | bold},                         // ","
      {"3\nj:0.5, d", 9, genStyleRGB(0, 0, 200) | bold},        // "d"
      {"3\n#j", 3, genStyleRGB(0, 220, 0)},                     // a comment line
      {"3\nn:d=\"N:in=1\"", 6, genStyleRGB(150, 0, 0) | bold},  // quote
      {"3\nn:d=\"N:in=1\"", 7, genStyleRGB(150, 0, 150) | bold},
      {"3\nn:d=\"N:in=1\"", 9, genStyleRGB(255, 140, 0) | bold},
      {"3\nn:d=\"N:in=1\"", 12, genStyleRGB(200, 0, 0)},
      {"3\nj:", 0, black | bold},
  };
  for (const Case& c : cases) EXPECT_EQ(op.style(c.text, c.pos), c.style) << c.text << " at " << c.pos;
}

// Empty details are treated as the class N, so the result starts with "N:". A class given by the
// caller, such as "*", is kept.
TEST_F(GenoFHTest, NeuronDetailsMutateOneProperty) {
  std::set<std::string> seen;
  for (int i = 0; i < 10; i++) {
    SString details = "";
    Geno_fH::mutateNeuronDetails(details);
    std::string text = details.c_str();
    EXPECT_EQ(text.substr(0, 2), "N:") << text;
    seen.insert(text);
  }
  EXPECT_GT(seen.size(), 1u);
  SString constant = "*";
  Geno_fH::mutateNeuronDetails(constant);
  EXPECT_EQ(std::string(constant.c_str()).substr(0, 1), "*");
}

}  // namespace
