// tests/genetics/fB/geno_fb_test.cpp - the fB operators: check, repair, token mutations, gene crossover and styles.
#include "genetics/fB/geno_fb.h"

#include "tests/genetics/operator_texts.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test gets its own operator object and a freshly seeded random generator, so the draws
// repeat from run to run. A test narrows the mutation weights with only(), then sends a
// std::string through mutate() or crossOver(), which hand back the result code, the new text and
// the reported share of change.
class GenoFBTest : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(5); }

  // Gives the chosen mutation weight 1 and the other five weight 0, so the random choice has one
  // possible outcome. The weights stay in op until the next call or the end of the test.
  void only(int method) {
    for (int k = 0; k < 6; k++) op.settings.mutations[k] = k == method ? 1 : 0;
  }

  // Both results are preset, so an operator that left them unset would be noticed. The method
  // starts at -2 because -1 is a real answer: it means that no mutation was chosen.
  int mutate(std::string& text, float& chg, int& method) {
    chg = -1;
    method = -2;
    return mutateInPlace(op, text, chg, method);
  }

  int crossOver(std::string& a, std::string& b, float& chg1, float& chg2) {
    return crossOverInPlace(op, a, b, chg1, chg2);
  }

  Geno_fB op;
};

TEST_F(GenoFBTest, SettingsTable) {
  EXPECT_STREQ(op.par.getName(), "Genetics: fB");
  ASSERT_EQ(op.par.getPropCount(), 8);
  ASSERT_EQ(op.par.getGroupCount(), 3);
  EXPECT_STREQ(op.par.getGroupName(1), "Genetics: fB: Mutation");
  EXPECT_STREQ(op.par.getGroupName(op.par.getGroup(7)), "Genetics: fB: Crossover");
  EXPECT_STREQ(op.par.getId(2), "fB_mut_nclassins");
  EXPECT_DOUBLE_EQ(op.par.getDoubleById("fB_mut_insertion"), 0.095);
  EXPECT_DOUBLE_EQ(op.par.getDoubleById("fB_cross_crossover"), 1.0);
  // A write through the parameter table has to reach the array the operators read, where entry 5
  // is the weight of translocation.
  op.par.setDoubleById("fB_mut_translocation", 0.5);
  EXPECT_DOUBLE_EQ(op.settings.mutations[5], 0.5);
  EXPECT_STREQ(op.getSimplest(), "5\naaazz");
}

TEST_F(GenoFBTest, ValidityAndRepair) {
  struct Case {
    const char* text;
    int validity;
    int repair;
    const char* repaired;
  };
  // A validity above 0 is mostly a position counted from 1: in 5\naaa zz the blank is the sixth
  // character. A well-formed line without a stick gene gives 1, and its repair puts aaazz in
  // front. A line that does not start with aa gives 3 and gets aa in front; capitals are lowered
  // too, so AAAZZ ends as aaaaazz. For an unknown neuron class validate returns the position, 6,
  // and leaves the text alone.
  const Case cases[] = {
      {"5\naaazz", 0, GENOPER_OK, "5\naaazz"},
      {"5\nAAAZZ", 3, GENOPER_OK, "5\naaaaazz"},
      {"5\nbbaazz", 3, GENOPER_OK, "5\naabbaazz"},
      {"5\naajjzz", 1, GENOPER_OK, "5\naaazzaajjzz"},
      {"5\naaa\"N\"zz", 0, GENOPER_OK, "5\naaa\"N\"zz"},
      {"5\naaa\"Nope\"zz", 6, 6, "5\naaa\"Nope\"zz"},
      {"5\naaa zz", 6, GENOPER_OPFAIL, "5\naaa zz"},
      {"5\naaazz\n", 8, GENOPER_OPFAIL, "5\naaazz\n"},
      {"x\naaazz", 1, GENOPER_OPFAIL, "x\naaazz"},
      {"", 1, GENOPER_OPFAIL, ""},
      {"5", 3, GENOPER_OK, "5\naa"},
  };
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(op.checkValidity(c.text, "test"), c.validity) << c.text;
    char* buffer = GenoOperators::newText(c.text);
    EXPECT_EQ(op.validate(buffer, "test"), c.repair) << c.text;
    EXPECT_STREQ(buffer, c.repaired) << c.text;
    if (c.repair == GENOPER_OK) {
      EXPECT_EQ(op.checkValidity(buffer, "test"), 0) << buffer;
    }
    GenoOperators::freeText(buffer);
  }
  EXPECT_EQ(log.getErrorCount(), 0) << log.text();
}

TEST_F(GenoFBTest, TokensAndGenes) {
  std::vector<SString> tokens = Geno_fB::splitTokens("aa\"N:in=1\"bz");
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_STREQ(tokens[2].c_str(), "\"N:in=1\"");
  EXPECT_STREQ(Geno_fB::joinTokens(tokens).c_str(), "aa\"N:in=1\"bz");
  EXPECT_STREQ(Geno_fB::joinTokens(Geno_fB::splitTokens("ab\"open")).c_str(), "ab\"open\"");
  // Any other character opens a quoted token: "X" makes an empty one, then "N" another.
  EXPECT_STREQ(Geno_fB::joinTokens(Geno_fB::splitTokens("aX\"N\"")).c_str(), "a\"\"\"\"");
  int start = 0, end = 0;
  // The end is counted in two ways: a gene closed by zz ends at the index of its last z, 4 here,
  // while aab, which has no zz, ends at the length of the text, 9.
  EXPECT_STREQ(Geno_fB::getGene(1, "aaazzbaab", start, end).c_str(), "aazz");
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 4);
  EXPECT_STREQ(Geno_fB::getGene(3, "aaazzbaab", start, end).c_str(), "");
  EXPECT_EQ(start, -1);
  EXPECT_STREQ(Geno_fB::getNextGene(2, "aaazzbaab", start, end).c_str(), "aab");
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 9);
  struct Case {
    const char* text;
    bool stick;
  };
  const Case cases[] = {{"aazz", true}, {"aajzz", false}, {"aajjzz", false}, {"aaizz", true}, {"aapzzaaqz", false},
                        {"xyz", false}};
  for (const Case& c : cases) EXPECT_EQ(Geno_fB::hasStickGene(c.text), c.stick) << c.text;
}

TEST_F(GenoFBTest, SubstitutionStepsAlongTheAlphabet) {
  only(Geno_fB::METHOD_SUBSTITUTION);
  struct Case {
    const char* text;
    const char* mutant;
  };
  // At the ends of the alphabet both steps turn inwards.
  const Case cases[] = {{"5\na", "5\nb"}, {"5\nz", "5\ny"}};
  for (const Case& c : cases)
    for (int i = 0; i < 8; i++) {
      std::string text = c.text;
      float chg;
      int method;
      ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
      EXPECT_EQ(method, 0);
      EXPECT_EQ(text, c.mutant);
      EXPECT_FLOAT_EQ(chg, 1.0f);
    }
  // From the middle of the alphabet a step can go either way, so twenty draws from m must show
  // both l and n.
  std::string both;
  for (int i = 0; i < 20; i++) {
    std::string text = "5\nm";
    float chg;
    int method;
    mutate(text, chg, method);
    both += text.back();
  }
  EXPECT_NE(both.find('l'), std::string::npos) << both;
  EXPECT_NE(both.find('n'), std::string::npos) << both;
}

TEST_F(GenoFBTest, InsertionsAndDeletionsChangeOneToken) {
  struct Case {
    int method;
    int lengthChange;
  };
  const Case cases[] = {{Geno_fB::METHOD_INSERTION, 1}, {Geno_fB::METHOD_DELETION, -1},
                        {Geno_fB::METHOD_CLASS_INSERTION, 1}};  // no class active: a letter
  // The gene line has six letters and the whole text eight characters, so an insertion gives nine
  // and a deletion seven. The change is 1/6 both times, as it is measured against the length
  // before the mutation.
  for (const Case& c : cases) {
    only(c.method);
    for (int i = 0; i < 10; i++) {
      std::string text = "5\naabczz";
      float chg;
      int method;
      ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
      EXPECT_EQ(method, c.method);
      EXPECT_EQ((int)text.size(), 8 + c.lengthChange) << text;
      EXPECT_FLOAT_EQ(chg, 1.0f / 6);
      EXPECT_TRUE(std::all_of(text.begin() + 2, text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) << text;
    }
  }
  // The active flags sit in the shared current library, so the test resets them when it is done.
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  only(Geno_fB::METHOD_CLASS_INSERTION);
  std::string text = "5\naabczz";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  // The quotes enclose the inserted class name, and the change counts its letters rather than one
  // token: a name of three letters would give 3/6 = 0.5.
  size_t open = text.find('"'), close = text.rfind('"');
  ASSERT_NE(open, close) << text;
  EXPECT_FLOAT_EQ(chg, (float)(close - open - 1) / 6);
  // A name at index 2 stands before the first a, so the gene line no longer starts with aa and may
  // be refused. Anywhere else the text must stay valid.
  EXPECT_EQ(op.checkValidity(text.c_str(), "test") == 0 || open == 2, true) << text;
  NeuroClassLibrary::current().resetActiveFlags();
}

TEST_F(GenoFBTest, DuplicationAndTranslocation) {
  only(Geno_fB::METHOD_DUPLICATION);
  std::string text = "5\naab";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  // The gene aab has no zz, so one is added to close it before the copy follows. That adds five
  // letters to three, and 5/3 shows that the change may exceed 1.
  EXPECT_EQ(text, "5\naabzzaab");
  EXPECT_FLOAT_EQ(chg, 5.0f / 3);

  only(Geno_fB::METHOD_TRANSLOCATION);
  text = "5\nq";
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(text, "5\nq");  // every index 0: nothing moves
  EXPECT_FLOAT_EQ(chg, 0);
  bool moved = false;
  for (int i = 0; i < 20; i++) {
    std::string line = "abcdefghij";
    text = "5\n" + line;
    ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
    EXPECT_EQ(method, 5);
    std::string got = text.substr(2), sorted = got;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, line);  // the same letters, two stretches swapped
    if (got != line) moved = true;
    // Some swap of [p0, p1) and [p2, p3) with (p1 - p0) + (p3 - p2) = chg * length gives it.
    bool found = false;
    int n = (int)line.size();
    // Tries all ordered cuts until one explains both the text and chg. Cuts 1, 3, 5, 6 swap bc
    // with f and give afdebcghij, with chg = (2 + 1) / 10 = 0.3. Checking the text alone would not
    // tell whether the reported lengths are right.
    for (int p0 = 0; p0 < n && !found; p0++)
      for (int p1 = p0; p1 < n && !found; p1++)
        for (int p2 = p1; p2 < n && !found; p2++)
          for (int p3 = p2; p3 < n && !found; p3++)
            found = std::abs(chg * n - (float)(p1 - p0 + p3 - p2)) < 1e-4 &&
                    got == line.substr(0, p0) + line.substr(p2, p3 - p2) + line.substr(p1, p2 - p1) +
                               line.substr(p0, p1 - p0) + line.substr(p3);
    EXPECT_TRUE(found) << got << " " << chg;
  }
  EXPECT_TRUE(moved);
}

TEST_F(GenoFBTest, EmptyGeneLinesAndNoWeights) {
  // Genes are read from the second line, so genes on the third do not help. A failure leaves the
  // text as it came.
  for (const char* bad : {"5\n", "5", "5\n\naaazz"}) {
    std::string text = bad;
    float chg;
    int method;
    EXPECT_EQ(mutate(text, chg, method), GENOPER_OPFAIL) << bad;
    EXPECT_EQ(text, bad);
  }
  // With no weight left the call still succeeds and reports method -1. The result holds the first
  // two lines, so the third is dropped even though nothing was mutated.
  for (double& w : op.settings.mutations) w = 0;
  std::string text = "5\naaazz\nrest";
  float chg;
  int method;
  ASSERT_EQ(mutate(text, chg, method), GENOPER_OK);
  EXPECT_EQ(method, -1);
  EXPECT_EQ(text, "5\naaazz");
}

TEST_F(GenoFBTest, CrossoverMovesWholeGenes) {
  std::string a = "5\naaazz", b = "3\naaazz";
  float chg1 = 0, chg2 = 0;
  EXPECT_EQ(crossOver(a, b, chg1, chg2), GENOPER_OPFAIL);
  EXPECT_EQ(a, "5\naaazz");
  EXPECT_EQ(b, "3\naaazz");

  for (int i = 0; i < 20; i++) {
    std::string p1 = "2\naabzzxaaczz", p2 = "2\naadzz";
    ASSERT_EQ(crossOver(p1, p2, chg1, chg2), GENOPER_OK);
    std::string all = p1 + "|" + p2;
    for (const char* gene : {"aabzz", "aaczz", "aadzz"}) EXPECT_NE(all.find(gene), std::string::npos) << all;
    EXPECT_EQ(all.find('x'), std::string::npos) << all;  // text between genes stays behind
    EXPECT_GE(chg1, 0);
    EXPECT_LE(chg1, 1);
    EXPECT_GE(chg2, 0);
    EXPECT_LE(chg2, 1);
  }
  // A parent without genes reports no change instead of 0/0.
  std::string p1 = "2\nxyz", p2 = "2\naadzz";
  ASSERT_EQ(crossOver(p1, p2, chg1, chg2), GENOPER_OK);
  EXPECT_EQ(chg1, 0);
  EXPECT_FALSE(std::isnan(chg2));

  // With all the weight on the first kind of crossover the result is fixed: each child is the
  // other parent's gene followed by its own. One of its two genes is new, hence 0.5.
  op.settings.crossovers[0] = 1;
  op.settings.crossovers[1] = 0;
  p1 = "2\naabzz";
  p2 = "2\naadzz";
  ASSERT_EQ(crossOver(p1, p2, chg1, chg2), GENOPER_OK);
  EXPECT_EQ(p1, "2\naadzzaabzz");
  EXPECT_EQ(p2, "2\naabzzaadzz");
  EXPECT_FLOAT_EQ(chg1, 0.5f);
  EXPECT_FLOAT_EQ(chg2, 0.5f);
}

TEST_F(GenoFBTest, StylesOfCharacters) {
  const uint32_t bold = GENSTYLE_BOLD;
  struct Case {
    const char* text;
    int pos;
    uint32_t style;
  };
  // Positions count from 0 over the whole text. Of the closing zz, the second z is red and the
  // first has the plain style 0, like b. The line break, and a digit or capital in the gene line,
  // are underlined.
  const Case cases[] = {
      {"15\naabzz", 0, genStyleRGB(0, 0, 200) | bold}, {"15\naabzz", 1, genStyleRGB(0, 0, 200) | bold},
      {"15\naabzz", 2, GENSTYLE_UNDERLINE},           {"15\naabzz", 3, genStyleRGB(0, 200, 0) | bold},
      {"15\naabzz", 4, genStyleRGB(0, 200, 0) | bold}, {"15\naabzz", 5, 0},
      {"15\naabzz", 6, 0},                            {"15\naabzz", 7, genStyleRGB(200, 0, 0) | bold},
      {"1\na5", 3, GENSTYLE_UNDERLINE},               {"1\naA", 3, GENSTYLE_UNDERLINE},
  };
  for (const Case& c : cases) EXPECT_EQ(op.style(c.text, c.pos), c.style) << c.text << " at " << c.pos;
}

}  // namespace
