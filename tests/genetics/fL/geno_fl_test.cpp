// tests/genetics/fL/geno_fl_test.cpp - tests of Geno_fL, the genetic operators of the parametric L-system encoding fL.
#include "genetics/fL/geno_fl.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// A heap text as the operators take it.
struct Text {
  // Owns the text for the length of a test. The operators get p itself and may put another text
  // there, so the destructor frees whatever p holds at the end.
  explicit Text(const char* s) : p(GenoOperators::newText(s)) {}
  ~Text() { GenoOperators::freeText(p); }
  std::string str() const { return p ? p : ""; }
  char* p;
};

// Only one mutation method is weighted.
void weightOnly(Geno_fL& operators, int method) {
  for (double& w : operators.mutationWeights) w = 0;
  operators.mutationWeights[method] = 1;
}

TEST(GenoFL, CheckAndRepairCaptureTheirMessages) {
  Geno_fL operators;
  EXPECT_STREQ(operators.getSimplest(), "i:axiom=\"S()\", time=0, maxwords=300");
  EXPECT_EQ(operators.supported_format, "L");
  struct Case {
    const char* genotype;
    // 0 is valid, and -1 is a genotype that can be read but gives no usable model. A positive
    // number is where the unreadable line starts, counted from 1: "w:X" begins at offset 12, hence
    // 13.
    int check;
  };
  const Case cases[] = {
      {operators.getSimplest(), 0},
      {"i:axiom=N()", -1},
      {"i:axiom=S()\nw:X", 13},
      {"i:axiom=S()X", 1},
      {"w:X\ni:axiom=S()X(), time=100\nr:pred=X, succ=X()X()", -1},  // grows past the cap
      {"i:axiom=S(d=)", 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(operators.checkValidity(c.genotype, ""), c.check) << c.genotype;
    Text text(c.genotype);
    int repaired = operators.validate(text.p, "");
    // Text that cannot be read is not repaired: validate returns the same position and leaves the
    // text as it was.
    if (c.check > 0) {
      EXPECT_EQ(repaired, c.check) << c.genotype;
      EXPECT_EQ(text.str(), c.genotype);
    }
    // The operators keep the messages of a failed check to themselves, so nothing reaches the
    // surrounding log.
    EXPECT_TRUE(log.entries().empty()) << c.genotype << "\n" << log.text();
  }
}

TEST(GenoFL, ValidateWritesWhereDevelopmentStopped) {
  Geno_fL operators;
  const char* full = "w:X, 1\ni:axiom=X(0), time=3\nr:pred=X, succ=S()X($0+1)";
  // Development runs to its full time here, so the text has to come back character for character,
  // without being rewritten.
  Text unchanged(full);
  EXPECT_EQ(operators.validate(unchanged.p, ""), 0);
  EXPECT_EQ(unchanged.str(), full);
  // The axiom has two items, and the first pass makes three, over maxwords=2, so development ends
  // at T = 1. The sequence reached becomes the new axiom. Time 1 is the default and is left out,
  // and the rule's formula is written anew, as $0+1.0.
  Text cut("w:X, 1\ni:axiom=S()X(0), time=3, maxwords=2\nr:pred=X, succ=S()X($0+1)");
  EXPECT_EQ(operators.validate(cut.p, ""), 0);
  EXPECT_EQ(cut.str(), "w:X, 1\ni:axiom=S()S()X(1.0), maxwords=2\nr:pred=X, succ=S()X($0+1.0)\n");
}

TEST(GenoFL, Styles) {
  Geno_fL operators;
  const char* genotype = "i:axiom=S()";
  const uint32_t bold = GENSTYLE_BOLD;
  const uint32_t green = genStyleRGB(0, 200, 0) | bold;
  const uint32_t grey = genStyleRGB(50, 50, 50) | bold;
  // One entry per character: "i:", then "axiom", then "=" without a style, then the word S and its
  // parentheses.
  const uint32_t expected[] = {bold, bold, green, green, green, green, green, 0, green, grey, grey};
  for (int i = 0; i < 11; i++) EXPECT_EQ(operators.style(genotype, i), expected[i]) << i;
  const char* other = "r:pred=X, cond=$0<-1, succ=\"[S()]\"";
  EXPECT_EQ(operators.style(other, 15), 0u);                                    // "$"
  EXPECT_EQ(operators.style(other, 18), GENSTYLE_UNCLASSIFIED);                 // "-"
  EXPECT_EQ(operators.style(other, 27), genStyleRGB(200, 0, 0) | bold);        // the quote
  EXPECT_EQ(operators.style(other, 28), bold);                                  // "["
}

TEST(GenoFL, CrossoverCopiesRules) {
  Geno_fL operators;
  struct Case {
    const char* parent1;
    const char* parent2;
    const char* child1;  // null: not checked
    const char* child2;
    bool sameChanges;    // both changes 1
  };
  // A copied rule has to fit the words of the other genotype. If X is unknown there, a word with
  // the same number of parameters takes its place, here Y. If X exists with two parameters instead
  // of one, a new word is defined for the rule: w0, or w1 when w0 is taken.
  const Case cases[] = {
      {"i:axiom=S()", "w:X\ni:axiom=S()X()", "i:axiom=S()\n", "w:X\ni:axiom=S()X()\n", true},
      {"w:X, 1\ni:axiom=X(1)\nr:pred=X, succ=S()X($0+1)", "w:Y, 1\ni:axiom=S()Y(2)", nullptr,
       "w:Y, 1\ni:axiom=S()Y(2.0)\nr:pred=Y, succ=S()Y($0+1.0)\n", false},
      {"w:X, 1\ni:axiom=X(1)\nr:pred=X, succ=S()X($0+1)", "w:X, 2\ni:axiom=\"S()X(1, 2)\"", nullptr,
       "w:X, 2\nw:w0, 1\ni:axiom=\"S()X(1.0, 2.0)\"\nr:pred=w0, succ=S()w0($0+1.0)\n", false},
      {"w:X, 1\ni:axiom=X(1)\nr:pred=X, succ=S()X($0+1)", "w:X, 2\nw:w0, 2\ni:axiom=\"S()X(1, 2)w0(1, 2)\"", nullptr,
       "w:X, 2\nw:w0, 2\nw:w1, 1\ni:axiom=\"S()X(1.0, 2.0)w0(1.0, 2.0)\"\nr:pred=w1, succ=S()w1($0+1.0)\n", false},
  };
  for (const Case& c : cases)
    for (uint32_t seed = 0; seed < 5; seed++) {
      // The expected texts hold for every seed, since with at most one rule to copy nothing is
      // left to chance.
      getRandomGenerator().setSeed(seed);
      Text a(c.parent1), b(c.parent2);
      float chg1 = 0, chg2 = 0;
      ASSERT_EQ(operators.crossOver(a.p, b.p, chg1, chg2), 0) << c.parent1;
      if (c.child1) {
        EXPECT_EQ(a.str(), c.child1);
      } else {
        // The second parent has no rules: the first child gains none.
        EXPECT_EQ(a.str().find("r:", a.str().find("r:") + 1), std::string::npos) << a.str();
      }
      EXPECT_EQ(b.str(), c.child2) << c.parent1 << " x " << c.parent2;
      if (c.sameChanges) {
        EXPECT_EQ(chg1, 1.0f);
        EXPECT_EQ(chg2, 1.0f);
      } else {
        // The second child now holds a rule from the other parent, so it no longer counts as
        // wholly its own.
        EXPECT_LT(chg2, 1.0f);
      }
    }
  LogCapture log;
  // X is not defined, so the first parent cannot be read. The crossover fails as a whole, and both
  // texts must stay untouched, the good one too.
  Text bad("i:axiom=X()"), good("i:axiom=S()");
  float chg1 = 0, chg2 = 0;
  EXPECT_EQ(operators.crossOver(bad.p, good.p, chg1, chg2), GENOPER_OPFAIL);
  EXPECT_EQ(bad.str(), "i:axiom=X()");
  EXPECT_EQ(good.str(), "i:axiom=S()");
}

struct MutationCase {
  int method;
  const char* genotype;
  std::set<std::string> results;  // every seed gives one of these
};

TEST(GenoFL, MutationMethods) {
  // Where a method has only one way to go, or none, its outcome is fixed. Deleting from "S()N()"
  // takes the neuron, as the only stick is kept. With no rule to change, RULE_CONDITION defines a
  // word. The time moves by 1 and stays in range, so 99.5 can only fall and 0.5 only rise. A new
  // word takes the first free name, w1 between w0 and w2.
  const MutationCase cases[] = {
      {Geno_fL::DELETION, "i:axiom=S()N()", {"i:axiom=S()\n"}},
      {Geno_fL::RULE_CONDITION, "i:axiom=S()", {"w:w0\ni:axiom=S()\n", "w:w0, 1\ni:axiom=S()\n", "w:w0, 2\ni:axiom=S()\n"}},
      {Geno_fL::CHANGE_ITERATIONS, "i:axiom=S(), 99.5", {"i:axiom=S(), 98.5\n"}},
      {Geno_fL::CHANGE_ITERATIONS, "i:axiom=S(), 0.5", {"i:axiom=S(), 1.5\n"}},
      {Geno_fL::WORD_DEFINITION, "w:w0\nw:w2\ni:axiom=S()", {"w:w0\nw:w2\nw:w1\ni:axiom=S()\n", "w:w0\nw:w2\nw:w1, 1\ni:axiom=S()\n", "w:w0\nw:w2\nw:w1, 2\ni:axiom=S()\n"}},
  };
  for (const MutationCase& c : cases)
    for (uint32_t seed = 0; seed < 30; seed++) {
      getRandomGenerator().setSeed(seed);
      Geno_fL operators;
      weightOnly(operators, c.method);
      Text text(c.genotype);
      // Start values that no successful mutation returns, so an output that was never set is
      // noticed.
      float chg = -1;
      int method = -2;
      ASSERT_EQ(operators.mutate(text.p, chg, method), 0) << c.genotype;
      // The weighted method is reported even when another change was made in its place.
      EXPECT_EQ(method, c.method);
      EXPECT_TRUE(c.results.count(text.str())) << c.genotype << " -> " << text.str();
      EXPECT_GE(chg, 0);
    }
}

TEST(GenoFL, DeletionKeepsTheOnlyStick) {
  for (uint32_t seed = 0; seed < 40; seed++) {
    getRandomGenerator().setSeed(seed);
    Geno_fL operators;
    weightOnly(operators, Geno_fL::DELETION);
    Text text("i:axiom=S()");
    float chg = 0;
    int method = 0;
    ASSERT_EQ(operators.mutate(text.p, chg, method), 0);
    // An addition instead: one word before the stick (a branch ends with it).
    std::string s = text.str();
    // The written text ends with a newline, so the comparison includes it and only an added word
    // can make the text longer.
    ASSERT_GT(s.size(), std::string("i:axiom=S()\n").size()) << s;
    EXPECT_EQ(s.substr(s.size() - 4), "S()\n") << s;
  }
}

TEST(GenoFL, DeletingABracketRemovesThePair) {
  // Which word is deleted depends on the seed, so at least one of the 60 has to hit a bracket for
  // the test to mean anything.
  bool sawPair = false;
  for (uint32_t seed = 0; seed < 60; seed++) {
    getRandomGenerator().setSeed(seed);
    Geno_fL operators;
    weightOnly(operators, Geno_fL::DELETION);
    Text text("i:axiom=S()[S()]S()");
    float chg = 0;
    int method = 0;
    ASSERT_EQ(operators.mutate(text.p, chg, method), 0);
    std::string s = text.str();
    if (s.find('[') == std::string::npos) {
      EXPECT_EQ(s, "i:axiom=S()S()S()\n");
      sawPair = true;
    } else {
      // When the deletion took another word, the opening bracket must still have its partner.
      EXPECT_NE(s.find(']'), std::string::npos) << s;
    }
  }
  EXPECT_TRUE(sawPair);
}

TEST(GenoFL, RuleAdditionNegatesAnExistingCondition) {
  for (uint32_t seed = 0; seed < 20; seed++) {
    getRandomGenerator().setSeed(seed);
    Geno_fL operators;
    weightOnly(operators, Geno_fL::RULE_ADDITION);
    Text text("w:X, 1\ni:axiom=S()X(1)\nr:pred=X, cond=$0<3, succ=S()");
    float chg = 0;
    int method = 0;
    ASSERT_EQ(operators.mutate(text.p, chg, method), 0);
    fL_Builder builder;
    // The result is parsed again, so the new rule is examined as a structure and not by its text.
    ASSERT_EQ(builder.parseGenotype(text.str().c_str()), 0) << text.str();
    ASSERT_EQ(builder.rules.size(), 2u) << text.str();
    SString condition;
    ASSERT_NE(builder.rules[1]->condition, nullptr);
    builder.rules[1]->condition->RPNToInfix(condition);
    // Comparisons give 1 or 0, so subtracting from 1 negates them: for $0 = 2 the old rule applies
    // and the new one gives 0, for $0 = 3 it is the other way round.
    EXPECT_EQ(condition, "1.0-($0<3.0)");
    EXPECT_EQ(builder.rules[1]->successor.size(), 1u);
  }
}

// Every method over many seeds: the text stays readable or the result says why not.
TEST(GenoFL, RandomMutationsKeepGenotypesReadable) {
  StandardGenetics genetics;
  const char* start = "w:X, 1\ni:axiom=\"S()X(1)N()C(w=1, attr=X(1))\", time=2\nr:pred=X, cond=$0<3, succ=S()[rotZ($0)X($0+1)]";
  // Round -1 keeps the default weights, so any method may be chosen there; the others force one
  // method each.
  for (int method = -1; method < Geno_fL::kMethodCount; method++) {
    getRandomGenerator().setSeed(77 + method);
    Geno_fL operators;
    if (method >= 0) weightOnly(operators, method);
    Text text(start);
    int readable = 0;
    for (int step = 0; step < 150; step++) {
      float chg = 0;
      int used = 0;
      std::string before = text.str();
      int result = operators.mutate(text.p, chg, used);
      fL_Builder builder;
      // Takes in the messages of the parsing below, which may fail for a mutated text.
      LogCapture quiet;
      if (result != 0) {
        // A mutation that fails must leave the text as it was. The walk ends there and goes on to
        // the next method.
        EXPECT_EQ(text.str(), before);
        break;
      }
      if (method >= 0) {
        EXPECT_EQ(used, method);
      }
      EXPECT_GE(chg, 0);
      // Not every step has to be readable, but the final check wants at least one readable result
      // for each method.
      readable += builder.parseGenotype(text.p) == 0;
    }
    EXPECT_GT(readable, 0) << method;
  }
}

}  // namespace
