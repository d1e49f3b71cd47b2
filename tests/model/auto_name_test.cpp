// tests/model/auto_name_test.cpp - tests of the pronounceable names made from genotypes, with a body-and-brain suffix.
#include "model/auto_name.h"

#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

TEST(AutoName, NamePartFromText) {
  struct Case {
    const char* genes;
    const char* name;
    const char* note;
  };
  const Case cases[] = {
      {nullptr, "", "null text"},
      {"", "", "empty text"},
      // s = p = 88 ("uw"), x = 176 ("it").
      {"X", "Uwuwit", "one stick"},
      // Bytes of 128 and more count as negative: read unsigned, s would give "ot".
      {"\xe9\xe9", "Afigak", "signed characters"},
  };
  for (const Case& c : cases) EXPECT_EQ(makeAutoName(c.genes), c.name) << c.note;
  EXPECT_EQ(makeAutoName("XX(X,X)"), makeAutoName("XX(X,X)"));
}

TEST(AutoName, SuffixFromMassesAndInputCounts) {
  struct Case {
    const char* f0;
    const char* suffix;
    const char* note;
  };
  const Case cases[] = {
      {"p:", "Si", "body 's', brain padded to 'i', brain first on equal lengths"},
      // Masses 1, 2, 1 in two groups: "sh"; Neuro inputs 0 and 1 in two groups: "ye".
      {"p:\np:1\np:2\nj:0,1\nj:1,2\nn:p=0\nn:p=1\nc:1,0", "Syhe", "two groups each"},
      // Four Parts in two groups: [0, 1] with masses 3 and 1 ("t"), [2, 3] ("s");
      // one Neuro with four inputs ("u"); the longer body string leads.
      {"p:\np:1\np:-1\np:0,1\nj:0,1\nj:0,2\nj:0,3\nn:p=0\nc:0,0\nc:0,0\nc:0,0\nc:0,0", "Tus",
       "body longer than brain"},
  };
  for (const Case& c : cases) {
    auto m = modelFromF0(c.f0);
    ASSERT_TRUE(m->isValid()) << c.note;
    EXPECT_EQ(makeAutoNameSuffix(*m), c.suffix) << c.note;
  }
}

TEST(AutoName, ModelNameJoinsNameAndSuffix) {
  Model empty;
  EXPECT_EQ(makeAutoName(empty), "");
  auto m = modelFromF0("p:");
  SString genes = m->getSourceGeno().getRawGenotype();
  EXPECT_EQ(makeAutoNameWithoutSuffix(*m), makeAutoName(genes.c_str()));
  EXPECT_EQ(makeAutoName(*m), makeAutoName(genes.c_str()) + SString(" Si"));
}
