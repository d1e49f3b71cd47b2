// tests/genetics/f7/geno_f7_test.cpp - tests of Geno_f7: letter and codon mutations, one-point crossover.
#include "genetics/f7/geno_f7.h"

#include "tests/genetics/operator_texts.h"
#include "foundation/math/random_generator.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// GoogleTest builds a fresh fixture for each test, so weights changed through op.settings stay
// within one test.
class GenoF7Test : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(5); }

  // Zeroes every weight before setting the listed ones to 1, which leaves the weighted choice
  // nothing else to pick; a listed method that cannot apply then shows up as GENOPER_OPFAIL.
  void onlyMethods(std::initializer_list<int> methods) {
    for (double& w : op.settings.methods) w = 0;
    for (int m : methods) op.settings.methods[m] = 1;
  }
  int mutate(std::string& text, float& chg, int& method) { return mutateInPlace(op, text, chg, method); }

  Geno_f7 op;
};

TEST_F(GenoF7Test, ValidityAndRepair) {
  // The result is the 1-based position of the first bad letter, so '1' in "AB1" gives 3. Empty
  // text gives 1, and 0 means valid.
  EXPECT_EQ(op.checkValidity("AB1", "g"), 3);
  EXPECT_EQ(op.checkValidity("", "g"), 1);
  EXPECT_EQ(op.checkValidity("ABC", "g"), 0);
  EXPECT_EQ(op.checkValidity(op.getSimplest(), "g"), 0);
  // Repair raises lower case and drops what is no letter: "ab1C\n" loses the digit and the newline
  // and becomes "ABC".
  char* text = GenoOperators::newText("ab1C\n");
  EXPECT_EQ(op.validate(text, "g"), GENOPER_OK);
  EXPECT_STREQ(text, "ABC");
  GenoOperators::freeText(text);
}

TEST_F(GenoF7Test, MethodsByLength) {
  struct Case {
    const char* genes;
    int methods;  // available: 0 .. methods - 1
  };
  for (const Case& c : {Case{"A", 3}, Case{"AB", 4}, Case{"ABCDE", 4}, Case{"ABCDEF", 6}}) {
    bool seen[6] = {};
    for (int i = 0; i < 300; i++) {
      std::string text = c.genes;
      float chg;
      int method = -1;
      ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
      ASSERT_GE(method, 0);
      ASSERT_LT(method, c.methods) << c.genes;
      seen[method] = true;
      // The change is one over the length before the mutation, whatever the method did: "AB" gives
      // 0.5 even when a whole codon was added.
      EXPECT_FLOAT_EQ(chg, 1.0f / (float)std::string(c.genes).size());
      EXPECT_EQ(op.checkValidity(text.c_str(), "g"), 0) << text;
    }
    for (int m = 0; m < c.methods; m++) EXPECT_TRUE(seen[m]) << c.genes << " " << m;
  }
}

TEST_F(GenoF7Test, CodonMutations) {
  // A codon is five letters, so six leave one. Exactly five must fail, since nothing would remain.
  onlyMethods({Geno_f7::DELETE_GENE});
  std::string text = "ABCDEF";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(text.size(), 1u);
  text = "ABCDE";
  EXPECT_EQ(mutate(text, chg, method), GENOPER_OPFAIL);
  onlyMethods({Geno_f7::ADD_GENE});
  text = "AB";
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(text.size(), 7u);
  onlyMethods({Geno_f7::DELETE_CHAR});
  text = "A";
  EXPECT_EQ(mutate(text, chg, method), GENOPER_OPFAIL);
  text = "";
  EXPECT_EQ(mutate(text, chg, method), GENOPER_OPFAIL);
}

TEST_F(GenoF7Test, OnePointCrossover) {
  bool found = false;
  for (int seed = 0; seed < 2000 && !found; seed++) {
    getRandomGenerator().setSeed(seed);
    char* a = GenoOperators::newText("AAAA");
    char* b = GenoOperators::newText("BBBB");
    float chg1, chg2;
    ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
    std::string c1 = a, c2 = b;
    EXPECT_EQ(c1.size() + c2.size(), 8u);
    // "AAAA" cut after 1 and "BBBB" cut after 3 give A+B and BBB+AAA. Each child then has half its
    // letters from either parent (1 of 2, 3 of 6), hence both changes of 0.5. Seeds are tried
    // until this pair of cuts turns up.
    if (c1 == "AB") {  // cut after 1 and after 3
      found = true;
      EXPECT_EQ(c2, "BBBAAA");
      EXPECT_FLOAT_EQ(chg1, 0.5f);
      EXPECT_FLOAT_EQ(chg2, 0.5f);
    }
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
  EXPECT_TRUE(found);
}

TEST_F(GenoF7Test, Settings) {
  EXPECT_EQ(op.supported_format, "7");
  EXPECT_DOUBLE_EQ(op.settings.methods[Geno_f7::ADD_GENE], 0.35);
  EXPECT_DOUBLE_EQ(op.settings.methods[Geno_f7::DELETE_GENE], 0.34);
  EXPECT_EQ(op.par.findId("f7_mutReplaceGene"), 4);
  ASSERT_EQ(op.mutation_method_names.size(), 6u);
  EXPECT_EQ(op.mutation_method_names[0], "added Character");
}

}  // namespace
