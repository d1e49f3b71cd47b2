// tests/genetics/f2/geno_f2_test.cpp - tests of Geno_f2: the f2 check, repair, mutations and crossover.
#include "genetics/f2/geno_f2.h"

#include "foundation/math/random_generator.h"
#include "model/neuro_class_library.h"
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// Drives one Geno_f2 through its check, repair, mutation and crossover on short texts, and
// compares the results with exact strings, patterns or properties. Random operations are pinned
// down by zeroing weights in op.settings and then repeated to see several draws, while the
// operator's own validity check judges the longer runs of mutants. The fixture is new for each
// test, so changed weights end with it, but the neuron class flags and the random generator are
// global and have to be set again.
class GenoF2Test : public ::testing::Test {
 protected:
  GenoF2Test() { NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive); }
  ~GenoF2Test() override { NeuroClassLibrary::current().resetActiveFlags(); }
  void SetUp() override { getRandomGenerator().setSeed(7); }

  // The mutant, or "FAIL".
  std::string mutated(const char* text, float* chg = nullptr, int* method = nullptr) {
    char* buffer = GenoOperators::newText(text);
    // Both start at -1, so a caller can tell a mutation that left them unset from one that
    // reported method 0 or change 0.
    float change = -1;
    int m = -1;
    int rc = op.mutate(buffer, change, m);
    std::string result = rc == GENOPER_OK ? buffer : "FAIL";
    GenoOperators::freeText(buffer);
    if (chg) *chg = change;
    if (method) *method = m;
    return result;
  }
  // Weights fill the array from index 0: added line, deleted line, changed handle, changed
  // properties. The kinds weights stay as they are.
  void only(std::initializer_list<double> operations) {
    int i = 0;
    for (double w : operations) op.settings.operations[i++] = w;
  }

  Geno_f2 op;
};

TEST_F(GenoF2Test, Validity) {
  std::string manyLines = "1", tooManyLines = "1";
  // The dimension line does not count towards the limit: kMaxElementLines joints still pass and
  // one more fails.
  for (int i = 0; i < Geno_f2::kMaxElementLines; i++) manyLines += "\nj:";
  tooManyLines = manyLines + "\nj:";
  struct Case {
    std::string genes;
    int result;
  };
  // A fault in an element line is reported as the 1-based place of that line's first character:
  // the "x" line starts at offset 12, hence 13. Faults of the whole text, such as no joint, too
  // many lines or a dimension outside 1 to 100, give 1.
  const Case cases[] = {
      {"3\nj:\n", 0},
      {"3\nn:0,0,0,0,0,0", 1},
      {"0\nj:", 1},
      {"", 1},
      {"2\nj:0,0,0,0\nx:0,0,0,0", 13},
      {"2\nj:0,0,1.5,0", 3},
      {"2\nj:0,0,0,0\n\nj:", 13},
      {"2\nj", 0},
      {"2\n j :0,0,-1,1,l=5\nn:0,0,0,0,d=\"N:\"\nc:1,1,1,1,w=-3", 0},
      {"2\nj:nan,0,0,0", 3},
      {"2\nj:0,0,0,0,l=inf", 3},
      {"2\nj:0,0,0,0\nc:0,0,0,0,w=nan", 13},
      {"100\nj:", 0},
      {"101\nj:", 1},
      {manyLines, 0},
      {tooManyLines, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(op.checkValidity(c.genes.c_str(), "g"), c.result) << c.genes;
}

TEST_F(GenoF2Test, RepairRemovesBlankLines) {
  char* text = GenoOperators::newText("3\n\nj:\n  \n");
  EXPECT_EQ(op.validate(text, "g"), GENOPER_OK);
  EXPECT_STREQ(text, "3\nj:\n");
  GenoOperators::freeText(text);
}

TEST_F(GenoF2Test, NewJointLine) {
  op.settings.kinds[1] = op.settings.kinds[2] = 0;
  // In dimension 3 a handle pair takes 2 * 3 = 6 numbers. The operation weights keep their
  // defaults, yet all twenty mutants must be additions.
  const std::regex line(
      "3\nj:\nj:(-?[0-9.]+,){6}l=[-0-9.e]+,dn=[0-9.]+,fr=[0-9.]+,ing=[0-9.]+,as=[0-9.]+,stif=[0-9.]+,"
      "rotstif=[0-9.]+,stam=[0-9.]+");
  for (int i = 0; i < 20; i++) {
    float chg;
    int method;
    std::string mutant = mutated("3\nj:\n", &chg, &method);
    EXPECT_TRUE(std::regex_match(mutant, line)) << mutant;
    EXPECT_EQ(method, 0);
    EXPECT_EQ(chg, 1.0f);
    EXPECT_EQ(op.checkValidity(mutant.c_str(), "g"), 0) << mutant;
  }
}

// Every mutation of a valid genotype stays valid.
TEST_F(GenoF2Test, MutantsStayValid) {
  // Each mutant is the parent of the next, so damage from any step would carry on; the ASSERTs
  // stop at the first bad one.
  std::string genes = op.getSimplest();
  bool methods[4] = {};
  for (int i = 0; i < 300; i++) {
    int method;
    std::string mutant = mutated(genes.c_str(), nullptr, &method);
    ASSERT_NE(mutant, "FAIL");
    ASSERT_EQ(op.checkValidity(mutant.c_str(), "g"), 0) << mutant;
    // Only reached after the "FAIL" check, because a method still at -1 would index before the
    // array.
    methods[method] = true;
    genes = mutant;
  }
  for (bool m : methods) EXPECT_TRUE(m);
}

TEST_F(GenoF2Test, ChangedHandlesKeepProperties) {
  only({0, 0, 1, 0});
  const std::regex neuron("2\nj:\nn:(-?[0-9.]+,){4}d=\"N:in=0.5\"\n");
  // The empty "j:" gets its four coordinates written out, while the neuron line must stay as it
  // was, character by character.
  const std::regex joint("2\nj:-?[0-9.]+(,-?[0-9.]+){3}\nn:0,0,0,0,d=\"N:in=0.5\"");
  int neuronChanges = 0;
  for (int i = 0; i < 20; i++) {
    float chg;
    std::string mutant = mutated("2\nj:\nn:0,0,0,0,d=\"N:in=0.5\"", &chg);
    bool isNeuron = std::regex_match(mutant, neuron);
    EXPECT_TRUE(isNeuron || std::regex_match(mutant, joint)) << mutant;
    neuronChanges += isNeuron;
    // One of two element lines changed, 1 / 2.
    EXPECT_EQ(chg, 0.5f);
  }
  // Without a single changed neuron the loop would say nothing about kept properties.
  EXPECT_GT(neuronChanges, 0);
}

TEST_F(GenoF2Test, ChangedPropertiesKeepHandles) {
  only({0, 0, 0, 1});
  // Handles are kept as read, so "0.5,x" is written as "0.5,0" and an empty handle as "0,0". The
  // old w=2 gives way to the full joint list, and the line not picked keeps even its unreadable
  // "x".
  const std::regex joint("1\nj:0.5,0,l=[-0-9.e]+,dn=.*stam=[0-9.]+\nj:\n?|1\nj:0.5,x,w=2\nj:0,0,l=.*stam=[0-9.]+\n");
  for (int i = 0; i < 10; i++) {
    std::string mutant = mutated("1\nj:0.5,x,w=2\nj:");
    EXPECT_TRUE(std::regex_match(mutant, joint)) << mutant;
  }
}

TEST_F(GenoF2Test, DeletionAndFailures) {
  only({0, 1, 0, 0});
  for (int i = 0; i < 10; i++) {
    std::string mutant = mutated("2\nj:\nn:");
    EXPECT_TRUE(mutant == "2\nj:" || mutant == "2\nn:") << mutant;
  }
  // With all weights zero there is no operation to draw, so the mutation has to fail instead of
  // picking one.
  only({0, 0, 0, 0});
  EXPECT_EQ(mutated("2\nj:\nn:"), "FAIL");
  EXPECT_EQ(mutated(""), "FAIL");
  only({1, 0, 0, 0});
  op.settings.kinds[0] = op.settings.kinds[1] = op.settings.kinds[2] = 0;
  EXPECT_EQ(mutated("3\nj:"), "FAIL");
  // Without element lines (past the validity check) a line is added, all of the text new.
  op.settings.kinds[2] = 1;
  float chg;
  std::string mutant = mutated("1", &chg);
  EXPECT_TRUE(std::regex_match(mutant, std::regex("1\nc:(-?[0-9.]+,){2}w=-?[0-9.e-]+"))) << mutant;
  EXPECT_EQ(chg, 1.0f);
}

TEST_F(GenoF2Test, CrossoverDealsLines) {
  char* a = GenoOperators::newText("2\nj:0,0,0,0");
  char* b = GenoOperators::newText("3\nj:0,0,0,0,0,0");
  float chg1, chg2;
  // Parents of different dimensions, 2 and 3, cannot exchange lines. The buffers still belong to
  // the test after the failure.
  EXPECT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OPFAIL);
  GenoOperators::freeText(a);
  GenoOperators::freeText(b);
  for (int i = 0; i < 20; i++) {
    a = GenoOperators::newText("1\nj:1\nj:2\n");
    b = GenoOperators::newText("1\nn:3\nc:4");
    ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
    // The added line break lets the search find a line in either child by its leading "\n".
    std::string both = std::string(a) + "\n" + b;
    for (const char* line : {"\nj:1", "\nj:2", "\nn:3", "\nc:4"}) EXPECT_NE(both.find(line), std::string::npos) << both;
    EXPECT_EQ(std::string(a).rfind("1\n", 0), 0u) << a;
    // All lines may go to the first child; the second is then an empty text without even a
    // dimension line.
    if (*b) {
      EXPECT_EQ(std::string(b).rfind("1\n", 0), 0u) << b;
    } else {
      EXPECT_EQ(chg2, 0.0f);
    }
    EXPECT_GE(chg1, 0.0f);
    EXPECT_LE(chg1, 1.0f);
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
}

TEST_F(GenoF2Test, SettingsAndNames) {
  EXPECT_EQ(op.supported_format, "2");
  EXPECT_STREQ(op.par.getName(), "Genetics: f2");
  EXPECT_DOUBLE_EQ(op.settings.operations[0], 0.4);
  EXPECT_DOUBLE_EQ(op.settings.operations[3], 0.2);
  EXPECT_DOUBLE_EQ(op.settings.kinds[2], 0.33);
  EXPECT_EQ(op.par.findId("f2_mutHandleOper"), 5);
  ASSERT_EQ(op.mutation_method_names.size(), 4u);
  EXPECT_EQ(op.mutation_method_names[2], "changed Element handle");
}

}  // namespace
