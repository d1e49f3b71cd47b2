// tests/genetics/fn/geno_fn_test.cpp - tests of Geno_fn, the genetic operators of the real-vector encoding fn.
#include "genetics/fn/geno_fn.h"

#include "tests/genetics/operator_texts.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "genetics/fn/geno_conv_fn0.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the fn operators directly, without a manager, and compares the texts, result codes and
// change fractions they hand back. The fixture seeds the shared random generator before each test
// and owns a fresh operator object, so settings changed in one test do not reach the next. Its
// helpers replace the strings passed in, which is why tests that loop set their genotypes again in
// each round.
class GenoFnTest : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(7); }

  // The result code; text becomes the mutant.
  int mutate(std::string& text, float& chg) {
    // Both outputs start at -1, so the check for method 0 shows that the operator wrote it.
    // Failing mutations go through this helper too and must report 0 as well.
    int method = -1;
    chg = -1;
    int rc = mutateInPlace(op, text, chg, method);
    EXPECT_EQ(method, 0);
    return rc;
  }

  int crossOver(std::string& a, std::string& b, float& chg1, float& chg2) {
    return crossOverInPlace(op, a, b, chg1, chg2);
  }

  Geno_fn op;
  LogCapture log;
};

TEST_F(GenoFnTest, ValidityAndRepair) {
  struct Case {
    const char* genes;
    int validity;
    const char* validated;
  };
  // Repair also rewrites valid texts in the standard form, "[0.0,0.0]" to "[0, 0]". An empty
  // vector or an unreadable text becomes the one-variable "[0]".
  const Case cases[] = {
      {"[1, 2.5]", 0, "[1, 2.5]"}, {"[0.0,0.0]", 0, "[0, 0]"}, {"[]", 1, "[0]"},
      {"1.5", 1, "[0]"},           {"[1, 2.5] x", 1, "[0]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(op.checkValidity(c.genes, "test"), c.validity) << c.genes;
    // The operator changes the text it is given, so it gets a buffer from newText, released with
    // freeText, and not the literal from the table.
    char* buffer = GenoOperators::newText(c.genes);
    EXPECT_EQ(op.validate(buffer, "test"), GENOPER_OK);
    EXPECT_STREQ(buffer, c.validated) << c.genes;
    GenoOperators::freeText(buffer);
  }
  EXPECT_STREQ(op.getSimplest(), "[0.0, 0.0]");
  EXPECT_EQ(op.checkValidity(op.getSimplest(), "simplest"), 0);
}

TEST_F(GenoFnTest, MutationStaysInTheBounds) {
  for (int i = 0; i < 100; i++) {
    // The start values lie 0.05 from the default bounds of 10 and -10, half of the default
    // deviation 0.1, so many steps would leave the range if nothing held them back.
    std::string g = "[9.95, -9.95]";
    float chg;
    ASSERT_EQ(mutate(g, chg), GENOPER_OK);
    // The change is the fraction of variables mutated: with mut_single_var at 0, both of two give
    // 1.0.
    EXPECT_EQ(chg, 1.0f);
    std::vector<double> v = GenoConv_fn0::stringToVector(g.c_str());
    ASSERT_EQ(v.size(), 2u) << g;
    for (double x : v) {
      EXPECT_GE(x, -10.0) << g;
      EXPECT_LE(x, 10.0) << g;
    }
    EXPECT_NE(v[0], 9.95) << g;
    EXPECT_NE(v[1], -9.95) << g;
  }

  op.settings.mut_single_var = 1;
  int firstChanged = 0;
  for (int i = 0; i < 50; i++) {
    std::string g = "[1, 2]";
    float chg;
    ASSERT_EQ(mutate(g, chg), GENOPER_OK);
    // One variable out of two was mutated, hence 1/2.
    EXPECT_EQ(chg, 0.5f);
    std::vector<double> v = GenoConv_fn0::stringToVector(g.c_str());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0] != 1, v[1] != 2) << g;  // exactly one changed
    firstChanged += v[0] != 1;
  }
  // The variable is picked at random: 0 would mean that the first is never chosen, 50 that the
  // second never is.
  EXPECT_GT(firstChanged, 0);
  EXPECT_LT(firstChanged, 50);
}

TEST_F(GenoFnTest, MutationNeedsSettingsOfTheGenotypeLength) {
  const char* const lengthMessage =
      "The solution vector, bound vectors, and standard deviation vectors must all have the same number of values";
  // Three variables against default bounds and deviations of two values each: the mutation must
  // fail and leave the text alone.
  std::string g = "[1, 2, 3]";
  float chg;
  EXPECT_EQ(mutate(g, chg), GENOPER_OPFAIL);
  EXPECT_EQ(g, "[1, 2, 3]");
  EXPECT_TRUE(log.has("GenoOper_fn", "mutate", LOG_ERROR, lengthMessage)) << log.text();

  op.settings.mut_bound_low = "[-1, -1, -1]";
  op.settings.mut_bound_high = "[1, 1, 1]";
  op.settings.mut_stddev = "[0.1, 0.1, 0.1]";
  EXPECT_EQ(mutate(g, chg), GENOPER_OK);

  // stringToVector gives an empty vector for such a text, and its length 0 cannot match the three
  // variables.
  op.settings.mut_stddev = "not a vector";
  EXPECT_EQ(mutate(g, chg), GENOPER_OPFAIL);

  // A marker value: a failing mutation must leave the change as it was. The mutate helper would
  // overwrite it with -1, so the operator is called directly.
  chg = 0.25f;
  char* buffer = GenoOperators::newText("[]");
  int method = -1;
  EXPECT_EQ(op.mutate(buffer, chg, method), GENOPER_OPFAIL);
  EXPECT_STREQ(buffer, "[]");
  EXPECT_EQ(chg, 0.25f);
  GenoOperators::freeText(buffer);
}

TEST_F(GenoFnTest, LinearMixCrossover) {
  // Without the random choice, xover itself is the share of the own parent: the first child is 0.9
  // * 0 + 0.1 * 1 = 0.1, the second 0.1 * 0 + 0.9 * 1 = 0.9. Both reported fractions are shares of
  // the first parent, so they add up to 1.
  op.settings.xover_random = 0;
  op.settings.xover = 0.9;
  std::string a = "[0, 0]", b = "[1, 1]";
  float chg1, chg2;
  ASSERT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OK);
  EXPECT_EQ(a, "[0.1, 0.1]");
  EXPECT_EQ(b, "[0.9, 0.9]");
  EXPECT_FLOAT_EQ(chg1, 0.9f);
  EXPECT_FLOAT_EQ(chg2, 0.1f);

  op.settings.xover_random = 1;
  for (int i = 0; i < 20; i++) {
    a = "[0]";
    b = "[1]";
    ASSERT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OK);
    EXPECT_GE(chg1, 0.5f);
    EXPECT_LT(chg1, 1.0f);
    EXPECT_FLOAT_EQ(chg1 + chg2, 1.0f);
    std::vector<double> x = GenoConv_fn0::stringToVector(a.c_str());
    ASSERT_EQ(x.size(), 1u);
    // With parents 0 and 1 the first child's value equals the second parent's share, 1 - chg1. The
    // tolerance covers the float fraction and the eight digits of the text.
    EXPECT_NEAR(x[0], 1 - chg1, 1e-6);
  }

  a = "[0, 0]";
  b = "[1, 1, 1]";
  EXPECT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OPFAIL);
  EXPECT_EQ(a, "[0, 0]");
  EXPECT_EQ(b, "[1, 1, 1]");
  EXPECT_TRUE(log.has("GenoOper_fn", "crossOver", LOG_ERROR,
                      "Tried to cross over solutions with a differing number of variables (2 and 3)"))
      << log.text();

  // Both texts read as empty vectors, whose equal length 0 passes the length check, so the result
  // is two empty children and no failure.
  a = "x";
  b = "y";
  EXPECT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OK);
  EXPECT_EQ(a, "[]");
  EXPECT_EQ(b, "[]");
}

TEST_F(GenoFnTest, StyleAndSettings) {
  const char* genes = "[-1.5e3, 2]x";
  for (int i = 0; genes[i]; i++) {
    char c = genes[i];
    // Spaces, signs, the point and the exponent letter take the number colour along with the
    // digits; only a character that fits neither group is underlined.
    uint32_t expected = c == 'x'                             ? GENSTYLE_UNDERLINE
                        : (c == '[' || c == ']' || c == ',') ? GENSTYLE_BOLD
                                                             : genStyleRGB(200, 0, 0);
    EXPECT_EQ(op.style(genes, i), expected) << i;
  }
  EXPECT_EQ(op.supported_format, "n");
  EXPECT_STREQ(op.par.getName(), "Genetics: fn");
  const char* ids[] = {"fn_xover",          "fn_xover_random", "fn_mut_bound_low",
                       "fn_mut_bound_high", "fn_mut_stddev",   "fn_mut_single_var"};
  ASSERT_EQ(op.par.getPropCount(), 6);
  for (int i = 0; i < 6; i++) EXPECT_STREQ(op.par.getId(i), ids[i]);
  EXPECT_EQ(op.settings.xover, 0.9);
  EXPECT_EQ(op.settings.xover_random, 1);
  EXPECT_EQ(op.settings.mut_bound_low, "[-10.0, -10.0]");
  EXPECT_EQ(op.settings.mut_bound_high, "[10.0, 10.0]");
  EXPECT_EQ(op.settings.mut_stddev, "[0.1, 0.1]");
  EXPECT_EQ(op.settings.mut_single_var, 0);
}

}  // namespace
