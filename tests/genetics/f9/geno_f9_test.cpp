// tests/genetics/f9/geno_f9_test.cpp - tests of Geno_f9, the genetic operators of the turtle encoding f9.
#include "genetics/f9/geno_f9.h"

#include "foundation/math/random_generator.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Checks that the f9 operators turn step texts into step texts again, with the change fraction
// each result should carry. The fixture reseeds the global random generator before each test, and
// its helper runs one mutation on a private copy of the text and returns the result. The mutation
// strength lives in the operator's settings, which tests overwrite to move from a single change to
// a full rewrite. As outcomes are random, loops assert what must hold for each draw and then that
// the expected sorts of change did occur.
class GenoF9Test : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(99); }

  std::string mutated(const char* text, float& chg) {
    char* buffer = GenoOperators::newText(text);
    int method = -1;
    // Values that a successful call does not report, so the checks on chg and method show that
    // mutate wrote both.
    chg = -1;
    EXPECT_EQ(op.mutate(buffer, chg, method), GENOPER_OK);
    EXPECT_EQ(method, 0);
    std::string result = buffer;
    GenoOperators::freeText(buffer);
    return result;
  }

  Geno_f9 op;
};

// Also true for an empty text, which is why callers check the length separately.
bool onlyLetters(const std::string& s) { return s.find_first_not_of("LRBFDU") == std::string::npos; }

TEST_F(GenoF9Test, ValidityAndCleanUp) {
  struct Case {
    const char* genes;
    int validity;
    const char* validated;
  };
  // Validity is 0 for a good text and otherwise the position, counted from 1, of the first
  // character that is no step: 2 for "R R", 3 for "RLx". An empty text counts as bad at 1.
  // Cleaning drops such characters, lower case included, so "r" ends up empty and validate still
  // succeeds.
  const Case cases[] = {
      {"", 1, ""}, {"R", 0, "R"}, {"R R", 2, "RR"}, {"LRBFDU", 0, "LRBFDU"}, {"RLx", 3, "RL"}, {"r", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(op.checkValidity(c.genes, "test"), c.validity) << c.genes;
    char* buffer = GenoOperators::newText(c.genes);
    EXPECT_EQ(op.validate(buffer, "test"), GENOPER_OK);
    EXPECT_STREQ(buffer, c.validated) << c.genes;
    GenoOperators::freeText(buffer);
  }
  EXPECT_STREQ(op.getSimplest(), "R");
  EXPECT_EQ(op.checkValidity(op.getSimplest(), "simplest"), 0);
}

TEST_F(GenoF9Test, OneChangeWithTheDefaultSetting) {
  ASSERT_EQ(op.settings.mut, 0);
  bool replaced = false, inserted = false;
  for (int i = 0; i < 200; i++) {
    float chg;
    std::string m = mutated("R", chg);
    ASSERT_TRUE(onlyLetters(m)) << m;
    // One change over a length of one, whether the letter was replaced or a second one inserted.
    EXPECT_FLOAT_EQ(chg, 1.0f);
    ASSERT_GE(m.size(), 1u) << "a one-letter genotype is never deleted";
    ASSERT_LE(m.size(), 2u);
    if (m.size() == 1) {
      // A replacement has to pick a different letter, so a one-letter result can't be R.
      EXPECT_NE(m, "R");
      replaced = true;
    } else {
      EXPECT_NE(m.find('R'), std::string::npos) << m;
      inserted = true;
    }
  }
  EXPECT_TRUE(replaced);
  EXPECT_TRUE(inserted);

  // Longer texts: a replacement, an insertion or a deletion; chg = 1/n.
  bool deleted = false;
  for (int i = 0; i < 200; i++) {
    float chg;
    std::string m = mutated("RRRR", chg);
    EXPECT_FLOAT_EQ(chg, 0.25f);
    int others = (int)std::count_if(m.begin(), m.end(), [](char c) { return c != 'R'; });
    if (m.size() == 3) {
      deleted = true;
      EXPECT_EQ(m, "RRR");
    } else if (m.size() == 4) {
      // The size tells the kinds apart: at 4 letters it was a replacement, which always shows as
      // one other letter. At 5 the inserted letter may be R itself, hence at most one.
      EXPECT_EQ(others, 1) << m;
    } else {
      ASSERT_EQ(m.size(), 5u);
      EXPECT_LE(others, 1) << m;
    }
  }
  EXPECT_TRUE(deleted);
}

TEST_F(GenoF9Test, FullMutationChangesEveryLetterAndTheLength) {
  // At full strength each of the 8 letters is replaced, and one insertion or deletion follows.
  // That makes 9 changes over 8 letters, so the change fraction exceeds 1.
  op.settings.mut = 1;
  for (int i = 0; i < 50; i++) {
    float chg;
    std::string m = mutated("RRRRRRRR", chg);
    ASSERT_TRUE(onlyLetters(m)) << m;
    EXPECT_TRUE(m.size() == 7 || m.size() == 9) << m;
    // Every R became another letter; only an inserted letter may be R again.
    EXPECT_LE(std::count(m.begin(), m.end(), 'R'), 1) << m;
    EXPECT_FLOAT_EQ(chg, 9.0f / 8.0f);
  }
}

TEST_F(GenoF9Test, EmptyTextGetsOneLetterWithChangeOne) {
  // The strength makes no difference here: there is no letter to replace or delete, and chg is 1
  // instead of a quotient with length 0.
  for (double mut : {0.0, 0.5, 1.0}) {
    op.settings.mut = mut;
    for (int i = 0; i < 20; i++) {
      float chg;
      std::string m = mutated("", chg);
      EXPECT_EQ(m.size(), 1u) << mut;
      EXPECT_TRUE(onlyLetters(m)) << m;
      EXPECT_FLOAT_EQ(chg, 1.0f) << mut;
    }
  }
}

TEST_F(GenoF9Test, OnePointCrossover) {
  struct Case {
    const char* g1;
    const char* g2;
  };
  const Case cases[] = {{"R", "L"}, {"", ""}, {"RRRRR", "LLL"}, {"", "UD"}};
  for (const Case& c : cases) {
    for (int i = 0; i < 20; i++) {
      char* a = GenoOperators::newText(c.g1);
      char* b = GenoOperators::newText(c.g2);
      float chg1 = -1, chg2 = -1;
      ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
      std::string x = a, y = b, p1 = c.g1, p2 = c.g2;
      GenoOperators::freeText(a);
      GenoOperators::freeText(b);
      // The children share out the parents' letters, so none is lost or doubled.
      ASSERT_EQ(x.size() + y.size(), p1.size() + p2.size());
      // x = p1[0, c1) + p2[c2..], y = p2[0, c2) + p1[c1..], chg = the cut over the child's length.
      int c1 = (int)std::lround(chg1 * x.size()), c2 = (int)std::lround(chg2 * y.size());
      // The cuts are not returned, so they are recovered from chg. With "RRRRR" cut at 2 and "LLL"
      // at 1, x is "RRLL" with chg 2/4 and y is "LRRR" with chg 1/4; multiplying by the length and
      // rounding gives 2 and 1 back.
      EXPECT_EQ(x, p1.substr(0, (size_t)c1) + p2.substr((size_t)c2)) << c.g1 << " " << c.g2;
      EXPECT_EQ(y, p2.substr(0, (size_t)c2) + p1.substr((size_t)c1)) << c.g1 << " " << c.g2;
      if (!p1.empty()) {
        // The cut stays below the length, so at least the last letter of the first parent passes
        // to the other child.
        EXPECT_LT(c1, (int)p1.size());
        EXPECT_FALSE(x.empty());
      }
      // One-letter and empty parents can only be cut at 0, which swaps them whole.
      if (p1.size() <= 1 && p2.size() <= 1) {
        EXPECT_EQ(chg1, 0.0f);
        EXPECT_EQ(chg2, 0.0f);
        EXPECT_EQ(x, p2);
        EXPECT_EQ(y, p1);
      }
    }
  }
}

TEST_F(GenoF9Test, LettersColouredByAxis) {
  const char* genes = "LRBFDU x";
  // The two directions of an axis share a colour; the space and the "x" are no steps and are
  // underlined.
  const uint32_t expected[] = {genStyleRGB(200, 0, 0), genStyleRGB(200, 0, 0), genStyleRGB(0, 200, 0),
                               genStyleRGB(0, 200, 0), genStyleRGB(0, 0, 200), genStyleRGB(0, 0, 200),
                               GENSTYLE_UNDERLINE,     GENSTYLE_UNDERLINE};
  for (int i = 0; i < 8; i++) EXPECT_EQ(op.style(genes, i), expected[i]) << i;
}

TEST_F(GenoF9Test, SettingsTable) {
  EXPECT_EQ(op.supported_format, "9");
  EXPECT_EQ(op.name, "Default");
  EXPECT_TRUE(op.mutation_method_names.empty());
  EXPECT_STREQ(op.par.getName(), "Genetics: f9");
  ASSERT_EQ(op.par.getPropCount(), 1);
  EXPECT_STREQ(op.par.getId(0), "f9_mut");
  EXPECT_STREQ(op.par.getType(0), "f 0 1 0");
  // Setting the property through par must reach the field that mutate uses. 0.25 is exact in
  // binary, so plain equality holds.
  op.par.setDouble(0, 0.25);
  EXPECT_EQ(op.settings.mut, 0.25);
}

}  // namespace
