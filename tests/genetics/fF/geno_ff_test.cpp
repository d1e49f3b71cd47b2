// tests/genetics/fF/geno_ff_test.cpp - tests of Geno_fF, the genetic operators of the foraminifera encoding
// fF.
#include "genetics/fF/geno_ff.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "genetics/fF/ff_growth_params.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Seeds the generator before each test, so that the mutation draws repeat. read() turns a text
// into growth parameters; a text that does not load is recorded as a test failure, but the caller
// still gets an object back.
class GenoFFTest : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(5); }

  static fF_GrowthParams read(const char* text) {
    fF_GrowthParams g;
    EXPECT_TRUE(g.load(text)) << text;
    return g;
  }

  Geno_fF op;
};

TEST_F(GenoFFTest, ValidityAndRepair) {
  const char* simplest = op.getSimplest();
  EXPECT_STREQ(simplest, "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0");
  struct Case {
    const char* genes;
    int validity;
    const char* validated;
  };
  // Validity is 0 or 1 here, not a position. Repair succeeds on each row: missing fields get their
  // defaults, named ones go to their place, tr=2 is cut to 1.0 and text after the line break is
  // dropped. Even a valid text is written anew, with 0 as 0.0.
  const Case cases[] = {
      {simplest, 0, "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"", 1, "6, 1.0, 1.0, 1.0, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"3", 1, "3, 1.0, 1.0, 1.0, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\n", 0, "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\nx", 1, "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"a2=0.5, tr=2", 1, "6, 1.0, 1.0, 1.0, 1.05, 1.05, 1.05, 1.0, 0.0, 0.5"},
  };
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(op.checkValidity(c.genes, "test"), c.validity) << c.genes;
    char* buffer = GenoOperators::newText(c.genes);
    EXPECT_EQ(op.validate(buffer, "test"), GENOPER_OK);
    EXPECT_STREQ(buffer, c.validated) << c.genes;
    GenoOperators::freeText(buffer);
  }
}

TEST_F(GenoFFTest, MutationChangesOneNumberButNoRadius) {
  const char* start = "6, 0.5, 0.6, 0.7, 1.05, 1.05, 1.05, 0, 0, 0";
  fF_GrowthParams before = read(start);
  bool changed[fF_GrowthParams::kFieldCount] = {};
  // Each round starts from the same text, so mutations do not add up, while changed collects the
  // fields touched over all rounds.
  for (int i = 0; i < 300; i++) {
    char* buffer = GenoOperators::newText(start);
    float chg = -1;
    int method = -1;
    ASSERT_EQ(op.mutate(buffer, chg, method), GENOPER_OK);
    EXPECT_FLOAT_EQ(chg, 0.1f);
    EXPECT_EQ(method, 0);
    fF_GrowthParams after = read(buffer);
    GenoOperators::freeText(buffer);
    // Both arrays follow the field order of the text, so index f means the same field in each of
    // them and in the two lists checked at the end.
    const double b[] = {(double)before.number_of_chambers,
                        before.radius0x,
                        before.radius0y,
                        before.radius0z,
                        before.scalex,
                        before.scaley,
                        before.scalez,
                        before.translation,
                        before.angle1,
                        before.angle2};
    const double a[] = {(double)after.number_of_chambers,
                        after.radius0x,
                        after.radius0y,
                        after.radius0z,
                        after.scalex,
                        after.scaley,
                        after.scalez,
                        after.translation,
                        after.angle1,
                        after.angle2};
    int differing = 0;
    for (int f = 0; f < fF_GrowthParams::kFieldCount; f++)
      if (a[f] != b[f]) {
        differing++;
        changed[f] = true;
      }
    EXPECT_LE(differing, 1);
    EXPECT_GE(after.number_of_chambers, 1);
    EXPECT_LE(after.number_of_chambers, 15);
  }
  // Three hundred rounds have to reach each field except the first chamber's radii, at indices 1
  // to 3.
  for (int f : {0, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(changed[f]) << f;
  for (int f : {1, 2, 3}) EXPECT_FALSE(changed[f]) << f;
}

TEST_F(GenoFFTest, CrossoverMixesLinearly) {
  const char* p1 = "3, 0.2, 0.2, 0.2, 1.0, 1.0, 1.0, -0.5, 0.5, 1.0";
  const char* p2 = "4, 0.4, 0.4, 0.4, 1.1, 1.1, 1.1, 0.5, -0.5, 0.0";
  struct Case {
    double xover;
    const char* child1;
    const char* child2;
  };
  // The first child takes xover of the first parent and 1 - xover of the second; the other child
  // takes the reverse. At 0.5 a radius is 0.5 * 0.2 + 0.5 * 0.4, which as a double prints as
  // 0.30000000000000004, and the last angle is 0.5 * 1.0 + 0.5 * 0.0 = 0.5.
  const Case cases[] = {
      {1.0, "3, 0.2, 0.2, 0.2, 1.0, 1.0, 1.0, -0.5, 0.5, 1.0", "4, 0.4, 0.4, 0.4, 1.1, 1.1, 1.1, 0.5, -0.5, 0.0"},
      // n 3.5 rounds half up to 4.
      {0.5, "4, 0.30000000000000004, 0.30000000000000004, 0.30000000000000004, 1.05, 1.05, 1.05, 0.0, 0.0, 0.5",
       "4, 0.30000000000000004, 0.30000000000000004, 0.30000000000000004, 1.05, 1.05, 1.05, 0.0, 0.0, 0.5"},
  };
  for (const Case& c : cases) {
    op.settings.xover = c.xover;
    char* a = GenoOperators::newText(p1);
    char* b = GenoOperators::newText(p2);
    float chg1 = -1, chg2 = -1;
    ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
    EXPECT_STREQ(a, c.child1) << c.xover;
    EXPECT_STREQ(b, c.child2) << c.xover;
    // Both values are the first parent's share in the child, so at xover 1.0, where the children
    // are plain copies, they are 1 and 0.
    EXPECT_FLOAT_EQ(chg1, (float)c.xover);
    EXPECT_FLOAT_EQ(chg2, (float)(1 - c.xover));
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
}

TEST_F(GenoFFTest, StyleAndSettings) {
  const char* genes = "6, -1.5e3,x";
  for (int i = 0; genes[i]; i++) {
    char c = genes[i];
    // Everything but the commas and the stray x is coloured as part of a number, including the
    // blank, the minus sign and the e of the exponent.
    uint32_t expected = c == 'x' ? GENSTYLE_UNDERLINE : c == ',' ? GENSTYLE_BOLD : genStyleRGB(200, 0, 0);
    EXPECT_EQ(op.style(genes, i), expected) << i;
  }
  EXPECT_EQ(op.supported_format, "F");
  EXPECT_STREQ(op.par.getName(), "Genetics: fF");
  ASSERT_EQ(op.par.getPropCount(), 1);
  EXPECT_STREQ(op.par.getId(0), "fF_xover");
  // The type text gives the lowest value, the highest and the default, so crossover starts out as
  // an even mix.
  EXPECT_STREQ(op.par.getType(0), "f 0.5 1.0 0.5");
  EXPECT_EQ(op.settings.xover, 0.5);
}

}  // namespace
