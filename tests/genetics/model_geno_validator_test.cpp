// tests/genetics/model_geno_validator_test.cpp - tests of ModelGenoValidator, which judges a genotype by building its
// Model.
#include "genetics/model_geno_validator.h"

#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

// Checks the three answers of ModelGenoValidator: 1 for valid, 0 for invalid and -1 when it cannot
// tell. StandardGenetics must exist before a genotype is converted or validated, since it installs
// the converters and the validator for the thread.
TEST(ModelGenoValidator, Answers) {
  StandardGenetics genetics;
  struct Case {
    const char* genotype;
    int answer;
    const char* note;
  };
  const Case cases[] = {
      {"X", 1, "f1, converted and built"},
      {"//0\np:\np:1\nj:0,1\n", 1, "f0 built directly"},
      {"//0\np:\nj:0,5\n", 0, "f0 with a bad line"},
      {"//0\np:\np:5\nj:0,1\n", 0, "f0 failing the model check"},
      {"Xx", 0, "f1 that does not convert"},
      {"//Q\nabc", -1, "no converter chain reaches f0"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case collects the messages that bad genotypes cause.
    LogCapture log;
    Geno g(c.genotype);
    EXPECT_EQ(ModelGenoValidator::global().checkGeno(g), c.answer) << c.note;
  }
}

TEST(ModelGenoValidator, DecidesValidityAmongTheThreadValidators) {
  StandardGenetics genetics;
  LogCapture log;
  EXPECT_TRUE(Geno("XX[N]").isValid());
  EXPECT_FALSE(Geno("X]").isValid());
  // The model validator cannot tell, and no other validator is installed.
  Geno unknown("//Q\nabc");
  // An answer of -1 passes the question on; with no validator left, validity stays 0, which here
  // means unknown, and a warning is logged.
  unknown.validate();
  EXPECT_EQ(unknown.getValidity(), 0);
  EXPECT_TRUE(log.has("Geno", "validate", LOG_WARN, "No genotype validators defined for genetic format 'fQ'"));
}

TEST(ModelGenoValidator, DisabledConverterLeavesTheAnswerOpen) {
  StandardGenetics genetics;
  // The manager belongs to this test's own object, so disabling the converter does not reach other
  // tests.
  genetics.manager.getConverter(0)->enabled = 0;
  bool missing = false;
  Geno converted = Geno("X").getConverted("0", nullptr, false, &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(converted.getInfo(), "Converter not found");
  Geno g("X");
  // The same "X" is valid with the converter enabled. Without it the answer is -1, not 0, as
  // nothing was found wrong with the genotype.
  EXPECT_EQ(ModelGenoValidator::global().checkGeno(g), -1);
}
