// tests/genetics/f3/geno_f3_test.cpp - tests of Geno_f3: the f3 check, repair, mutations and crossover.
#include "genetics/f3/geno_f3.h"

#include "foundation/math/random_generator.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

// Checks Geno_f3 on texts made of a dimension line followed by lower-case letters, where "aa"
// starts a gene. Most tests first set the weights and rates so that the operation, and sometimes
// its exact result, is certain; the others repeat random draws and check what must hold for each,
// such as unchanged letter counts or whole genes. The settings live in op and last for one test,
// while the global random generator is seeded anew before each.
class GenoF3Test : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(11); }

  // The one nonzero weight makes the draw certain. An m outside 0 to 4 would leave no method at
  // all.
  void onlyMethod(int m) {
    for (int i = 0; i < 5; i++) op.settings.methods[i] = i == m ? 1 : 0;
  }
  std::string mutated(const char* text, float* chg = nullptr, int* method = nullptr) {
    char* buffer = GenoOperators::newText(text);
    float change = -1;
    // Stays -1 if the mutation reports no method, which no method number can be mistaken for.
    int m = -1;
    int rc = op.mutate(buffer, change, m);
    std::string result = rc == GENOPER_OK ? buffer : "FAIL";
    GenoOperators::freeText(buffer);
    if (chg) *chg = change;
    if (method) *method = m;
    return result;
  }

  Geno_f3 op;
};

TEST_F(GenoF3Test, ValidityAndRepair) {
  struct Case {
    const char* genes;
    int validity;
  };
  // Results are 1-based places: in "5\naaBzz" the capital is at offset 4, hence 5. Letters that do
  // not begin with "aa" are reported at the first letter, 3, and a bad or absent dimension line at
  // 1.
  for (const Case& c : {Case{"5\naabzz", 0}, Case{"5\nabzz", 3}, Case{"5\naaBzz", 5}, Case{"5\naa", 0},
                        Case{"0\naa", 1}, Case{"aa", 1}, Case{"", 1}, Case{"5\na", 3}, Case{"101\naa", 1}})
    EXPECT_EQ(op.checkValidity(c.genes, "g"), c.validity) << c.genes;
  struct Repair {
    const char* genes;
    const char* repaired;
  };
  // Capitals become small letters, other characters go, and "aa" is put in front if the letters do
  // not start with it: "Abc zz" turns into "abczz" and then "aaabczz". Without a dimension line
  // the text is left alone.
  for (const Repair& r : {Repair{"5\nbc", "5\naabc"}, Repair{"5\nAbc zz", "5\naaabczz"}, Repair{"5\n", "5\naa"},
                          Repair{"5\naab1\nc", "5\naabc"}, Repair{"aa", "aa"}}) {
    char* text = GenoOperators::newText(r.genes);
    EXPECT_EQ(op.validate(text, "g"), GENOPER_OK);
    EXPECT_STREQ(text, r.repaired) << r.genes;
    GenoOperators::freeText(text);
  }
}

TEST_F(GenoF3Test, ShortTextsAlwaysGetInsertions) {
  op.settings.delInsPerChar = 1;
  for (int i = 0; i < 20; i++) {
    int method;
    float chg;
    std::string mutant = mutated("5\naab", &chg, &method);
    EXPECT_EQ(method, Geno_f3::INSERTION);
    EXPECT_GT(mutant.size(), std::string("5\naab").size());
    // "5\naab" has 5 characters, 3 of them letters, so the change is the number of added letters
    // over 3 and can exceed 1: six new letters give 2.
    EXPECT_FLOAT_EQ(chg, (float)(mutant.size() - 5) / 3.0f) << mutant;
  }
  EXPECT_EQ(mutated("aab"), "FAIL");
}

TEST_F(GenoF3Test, DuplicationAndTranslocation) {
  onlyMethod(Geno_f3::DUPLICATION);
  float chg;
  EXPECT_EQ(mutated("5\naabzz", &chg), "5\naabzzaabzz");
  EXPECT_FLOAT_EQ(chg, 0.2f);
  // No "aa" means no gene to copy.
  EXPECT_EQ(mutated("5\nbbbbbb"), "FAIL");
  onlyMethod(Geno_f3::TRANSLOCATION);
  for (int i = 0; i < 20; i++) {
    std::string mutant = mutated("5\naabcdefghij", &chg);
    std::string letters = mutant.substr(2);
    std::sort(letters.begin(), letters.end());
    // The starting letters are already in alphabetical order, so sorting the mutant shows that
    // letters only moved and none was lost or added.
    EXPECT_EQ(letters, "aabcdefghij") << mutant;
    EXPECT_GE(chg, 0.0f);
    EXPECT_LE(chg, 1.0f);
  }
}

TEST_F(GenoF3Test, DeletionAndSubstitution) {
  onlyMethod(Geno_f3::DELETION);
  op.settings.delInsPerChar = 1;
  op.settings.delInsLength = 1;
  float chg;
  // Every try deletes one letter, and the letter moving into its place is kept untried.
  EXPECT_EQ(mutated("5\nabcdef", &chg), "5\nbdf");
  // Of the six letters a, c and e go, 3 / 6.
  EXPECT_FLOAT_EQ(chg, 0.5f);
  onlyMethod(Geno_f3::SUBSTITUTION);
  op.settings.substitutionPerChar = 0;
  // A substitution that hits no letter still counts as a success, with change 0.
  EXPECT_EQ(mutated("5\naabzz", &chg), "5\naabzz");
  EXPECT_EQ(chg, 0.0f);
}

TEST_F(GenoF3Test, SequenceLengths) {
  for (int i = 0; i < 50; i++) EXPECT_EQ(Geno_f3::randomSequenceLength(1), 1);
  // Indexed by length, so slot 0 stays unused; the ASSERTs below keep k inside the array.
  int counts[6] = {};
  for (int i = 0; i < 3000; i++) {
    int k = Geno_f3::randomSequenceLength(5);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 5);
    counts[k]++;
  }
  for (int k = 1; k < 5; k++) EXPECT_GT(counts[k], counts[k + 1]) << k;
}

TEST_F(GenoF3Test, Crossovers) {
  op.settings.crossovers[0] = 1;
  op.settings.crossovers[1] = 0;
  char* a = GenoOperators::newText("5\naabzz");
  char* b = GenoOperators::newText("5\naacczz");
  float chg1, chg2;
  ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
  // This kind joins the whole parents, each child in the opposite order. Both have 6 + 5 = 11
  // letters, and the changes 5 / 11 and 6 / 11 add up to 1.
  EXPECT_STREQ(a, "5\naacczzaabzz");
  EXPECT_STREQ(b, "5\naabzzaacczz");
  EXPECT_FLOAT_EQ(chg1, 5.0f / 11);
  EXPECT_FLOAT_EQ(chg2, 6.0f / 11);
  GenoOperators::freeText(a);
  GenoOperators::freeText(b);

  op.settings.crossovers[0] = 0;
  op.settings.crossovers[1] = 1;
  for (int i = 0; i < 10; i++) {
    a = GenoOperators::newText("5\nxxaabzz");
    b = GenoOperators::newText("5\naabzz");
    ASSERT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
    // The "xx" before the first gene must reach neither child, and no gene may be cut: the letters
    // have to split into fives that all read "aabzz".
    for (std::string child : {std::string(a), std::string(b)}) {
      std::string letters = child.substr(2);
      EXPECT_EQ(letters.size() % 5, 0u) << child;
      for (size_t p = 0; p < letters.size(); p += 5) EXPECT_EQ(letters.substr(p, 5), "aabzz") << child;
    }
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
  a = GenoOperators::newText("5\naabzz");
  // One parent without a dimension line is enough to make the crossover fail.
  b = GenoOperators::newText("aabzz");
  EXPECT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OPFAIL);
  GenoOperators::freeText(a);
  GenoOperators::freeText(b);
}

TEST_F(GenoF3Test, SettingsAndNames) {
  EXPECT_EQ(op.supported_format, "3");
  EXPECT_EQ(std::string(op.getSimplest()), "5\naabzz");
  EXPECT_EQ(op.par.getGroupCount(), 3);
  EXPECT_STREQ(op.par.getGroupName(1), "Genetics: f3: Mutation");
  EXPECT_EQ(op.settings.delInsLength, 5);
  EXPECT_DOUBLE_EQ(op.settings.crossovers[0], 0.8);
  // Genes may overlap: "aaab" has an "aa" at its first and at its second letter.
  EXPECT_EQ(Geno_f3::countGenes("5\naaab"), 2);
  ASSERT_EQ(op.mutation_method_names.size(), 5u);
  EXPECT_EQ(op.mutation_method_names[4], "translocated sequences");
}

}  // namespace
