// tests/genetics/f0/geno_f0_fuzzy_test.cpp - the fuzzy-controller operators: check, repair, mutation and crossover.
#include "genetics/f0/geno_f0_fuzzy.h"

#include "foundation/math/random_generator.h"
#include "foundation/param/synt_param.h"
#include "model/geno.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/operator_texts.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs Geno_f0Fuzzy on small f0 genotypes and tests some of its static steps alone. twoByTwo and
// oneByOne put controller properties into a body with neurons and connections, the operators
// check, repair, mutate or cross that text, and controllerOf reads the result back for comparison.
// In fs, four rising numbers in -1..1 make a set; in fr, a rule is input;set pairs, a colon,
// output;set pairs and a slash, with indexes from 0. Mutations are random, so most loops skip
// refused attempts and then require enough successes.
struct ControllerText {
  int ns = 0, nr = 0;
  std::string fs, fr;
};

// The fuzzy neuron's properties in an f0 text (ns 0 when there is none).
ControllerText controllerOf(const std::string& f0) {
  Model m(Geno(f0.c_str(), '0', nullptr, nullptr), Model::SHAPETYPE_BALL_AND_STICK);
  Neuro* n = GenoOperators::findNeuroWithClass(&m, NeuroClassLibrary::current().findClass("Fuzzy", true));
  ControllerText c;
  if (!n) return c;
  SyntParam p = n->getClassPropertiesParam();
  c.ns = p.getIntById("ns");
  c.nr = p.getIntById("nr");
  // The texts are copied into std::string, so the result does not depend on the model, which is
  // destroyed on return.
  c.fs = p.getStringById("fs").c_str();
  c.fr = p.getStringById("fr").c_str();
  return c;
}

// A stick with a gyroscope and a constant read by the controller, whose two
// outputs go to channel selectors, the first driving a bend muscle.
std::string twoByTwo(const std::string& properties) {
  // Neurons count from 0 in the order written: 0 gyroscope, 1 bend muscle, 2 controller, 3 and 4
  // selectors, 5 constant. In "c:2, 0" neuron 2 reads neuron 0, so the controller's inputs are 0
  // and 5, and both selectors read the controller.
  return "p:\np:1\nj:0,1\nn:d=\"G\",j=0\nn:d=\"|\",j=0\nn:d=\"Fuzzy:" + properties +
         "\"\nn:d=\"ChSel:ch=0\"\nn:d=\"ChSel:ch=1\"\nn:d=\"*\"\nc:2, 0\nc:2, 5\nc:3, 2\nc:4, 2\nc:1, 3\n";
}

// The simplest genotype with other controller properties (one input, one output).
std::string oneByOne(const std::string& properties) {
  // With a single input and a single output, 0 is the one valid index for either; the tests below
  // use 1 and above as faults.
  return "p:\np:1\nj:0,1\nn:d=\"G\",j=0\nn:d=\"|\",j=0\nn:d=\"Fuzzy:" + properties +
         "\"\nn:d=\"ChSel:ch=0\"\nc:2, 0\nc:3, 2\nc:1, 3\n";
}

// The first rule says: when input 0 is in set 0, output 0 is in set 1. The third has two
// conditions and two outputs. Each of the three sets is used by at least one rule.
const char* const kRich =
    "ns=3, nr=3, fs=-1;-1;-0.5;0;0;0.5;1;1;-0.2;0;0;0.2;, fr=0;0:0;1/1;2:1;0/0;1;1;1:0;2;1;2/";

class GenoF0FuzzyTest : public ::testing::Test {
 protected:
  // A fixed seed makes a failing round of the random tests repeatable.
  void SetUp() override { getRandomGenerator().setSeed(2024); }
  void only(int kind) {
    for (double& p : ops.probs) p = 0;
    // The FUZZY_ constants index probs directly; with the other weights at zero only this kind can
    // be drawn.
    ops.probs[kind] = 1;
  }
  int check(const std::string& text) { return ops.checkValidity(text.c_str(), "test"); }
  Geno_f0Fuzzy ops;
};

TEST_F(GenoF0FuzzyTest, SettingsAndSimplest) {
  EXPECT_STREQ(ops.name.c_str(), "Fuzzy control system");
  EXPECT_EQ(ops.par.getIntById("f0Fuzzy_maxSets"), 50);
  EXPECT_EQ(ops.par.getIntById("f0Fuzzy_maxRules"), 100);
  EXPECT_DOUBLE_EQ(ops.par.getDoubleById("f0Fuzzy_prob3"), 0.0222);
  std::string simplest = ops.getSimplest();
  EXPECT_EQ(std::count(simplest.begin(), simplest.end(), '\n'), 10);
  EXPECT_EQ(check(simplest), 0);
  ControllerText c = controllerOf(simplest);
  EXPECT_EQ(c.fs, "-1;0;0;1;");
  EXPECT_EQ(c.fr, "0;0:0;0/");
}

TEST_F(GenoF0FuzzyTest, CheckValidityFindsTheFirstFault) {
  const std::string sets = "-1;-1;-0.5;0;0;0.5;1;1;";  // 23 characters
  struct Case {
    std::string text;
    int expected;
  };
  // A faulty number in fs is reported as the characters read up to the end of its piece: in
  // -1;0;1.5;1; the 1.5 ends at 3 + 2 + 4 = 9. A fault in the rules counts the 23 characters of fs
  // plus those of fr to the end of the faulty rule, so 1;0:0;0/ gives 23 + 8.
  const Case cases[] = {
      {twoByTwo(kRich), 0},
      {"p:\np:1\nj:0,1\n", 1},                                          // no controller
      {"p:\nn:d=\"Fuzzy:ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:0;0/\"\n", 1},  // no inputs, no outputs
      {oneByOne("ns=1, nr=1, fr=0;0:0;0/"), 2},                          // empty fs
      {oneByOne("ns=1, nr=1, fs=0.5;0.2;0.1;0.9;, fr=0;0:0;0/"), 16},   // after the fourth piece
      {oneByOne("ns=1, nr=1, fs=-1;0;1.5;1;, fr=0;0:0;0/"), 9},
      {oneByOne("ns=1, nr=1, fs=-1;0;x;1;, fr=0;0:0;0/"), 7},
      {oneByOne("ns=3, nr=1, fs=" + sets + ", fr=0;0:0;0/"), 23},        // two sets, not three
      {oneByOne("ns=2, nr=1, fs=" + sets + ", fr=1;0:0;0/"), 23 + 8},    // input 1 of one
      {oneByOne("ns=2, nr=1, fs=" + sets + ", fr=0;2:0;0/"), 23 + 8},    // set 2 of two
      {oneByOne("ns=2, nr=1, fs=" + sets + ", fr=0;0;0;1:0;0/"), 23 + 12},  // two pairs, one input
      {oneByOne("ns=2, nr=2, fs=" + sets + ", fr=0;0:0;0/0;0:0/"), 23 + 14},  // half a pair
      {oneByOne("ns=2, nr=2, fs=" + sets + ", fr=0;0:0;0/"), 23 + 8},    // one rule, not two
      {oneByOne("ns=2, nr=1, fs=" + sets + ", fr=0;0:0;0/0;1:0;1/"), 23 + 16},  // more than nr
      {oneByOne("ns=2, nr=1, fs=" + sets + ", fr=0;0:0;0"), 23 + 8},     // no closing "/"
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.text), c.expected) << c.text;
}

TEST_F(GenoF0FuzzyTest, RepairMendsSetsAndRules) {
  // Repaired sets are written with four decimals, so the expected text differs from the input even
  // where no value changed.
  const std::string two = "-1.0000;-1.0000;-0.5000;0.0000;0.0000;0.5000;1.0000;1.0000;";
  struct Case {
    std::string properties;
    int ns, nr;
    std::string fs, fr;
  };
  // The counts act as upper limits: two sets under ns=1 lose the second, while ns=3 with two sets
  // is lowered to 2. Numbers are clamped to -1..1 and put in rising order, so 1.5 becomes 1. In
  // fr=3;1:2;0/ input 3 and output 2 both become 0, the last valid index.
  const Case cases[] = {
      {"ns=1, nr=1, fs=0.5;0.2;0.1;0.9, fr=0;0:0;0/", 1, 1, "0.1000;0.2000;0.5000;0.9000;", "0;0:0;0/"},
      {"ns=1, nr=1, fs=-1;0;1.5;1, fr=0;0:0;0/", 1, 1, "-1.0000;0.0000;1.0000;1.0000;", "0;0:0;0/"},
      {"ns=1, nr=1, fs=-1;;0;a0;1;, fr=0;0:0;0/", 1, 1, "-1.0000;0.0000;0.0000;1.0000;", "0;0:0;0/"},
      {"ns=1, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=0;0:0;0/", 1, 1, "-1.0000;-1.0000;-0.5000;0.0000;", "0;0:0;0/"},
      {"ns=3, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=0;1:0;0/", 2, 1, two, "0;1:0;0/"},
      {"ns=2, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=3;1:2;0/", 2, 1, two, "0;1:0;0/"},   // indexes to count - 1
      {"ns=2, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=0;0;0;1:0;7/", 2, 1, two, "0;0:0;1/"},  // repeated; set 7
      {"ns=2, nr=2, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=0;0:0;0/0;0 :0;1/", 2, 1, two, "0;0:0;0/"},  // same condition
      {"ns=2, nr=3, fs=-1;-1;-0.5;0;0;0.5;1;1, fr=0;0:0/0;1/:/", 2, 1, two, ""},  // none reads: a random rule
  };
  for (const Case& c : cases) {
    std::string repaired = validatedBy(ops, oneByOne(c.properties));
    ControllerText got = controllerOf(repaired);
    EXPECT_EQ(got.ns, c.ns) << c.properties;
    EXPECT_EQ(got.nr, c.nr) << c.properties;
    EXPECT_EQ(got.fs, c.fs) << c.properties;
    // A random rule has no text to compare with; the validity check below still covers it.
    if (!c.fr.empty()) {
      EXPECT_EQ(got.fr, c.fr) << c.properties;
    }
    EXPECT_EQ(check(repaired), 0) << c.properties << "\n" << repaired;
  }
  // without a usable controller the text stays as it was
  EXPECT_EQ(validatedBy(ops, "p:\np:1\nj:0,1\n"), "p:\np:1\nj:0,1\n");
}

TEST_F(GenoF0FuzzyTest, EachMutationKindKeepsTheGenotypeValid) {
  struct Case {
    int kind;
    int dns, dnr;  // change of the counts
  };
  const Case cases[] = {
      {Geno_f0Fuzzy::FUZZY_ADD_SET, 1, 1}, {Geno_f0Fuzzy::FUZZY_REMOVE_SET, -1, 0},
      {Geno_f0Fuzzy::FUZZY_ADD_RULE, 0, 1}, {Geno_f0Fuzzy::FUZZY_REMOVE_RULE, 0, -1},
      {Geno_f0Fuzzy::FUZZY_ADD_PAIR, 0, 0}, {Geno_f0Fuzzy::FUZZY_REMOVE_PAIR, 0, 0},
  };
  std::string parent = twoByTwo(kRich);
  ASSERT_EQ(check(parent), 0);
  for (const Case& c : cases) {
    only(c.kind);
    int done = 0;
    for (int round = 0; round < 20; round++) {
      MutationResult r = mutatedBy(ops, parent);
      if (r.code != GENOPER_OK) continue;  // e.g. a new rule that repeats one
      done++;
      EXPECT_EQ(r.method, c.kind);
      EXPECT_GT(r.chg, 0);
      EXPECT_LE(r.chg, 1);
      EXPECT_EQ(check(r.text), 0) << c.kind << "\n" << r.text;
      ControllerText m = controllerOf(r.text);
      if (c.kind != Geno_f0Fuzzy::FUZZY_REMOVE_RULE && c.kind != Geno_f0Fuzzy::FUZZY_REMOVE_PAIR) {
        EXPECT_EQ(m.ns, 3 + c.dns) << c.kind;
      }
      if (c.kind != Geno_f0Fuzzy::FUZZY_REMOVE_SET) {
        EXPECT_EQ(m.nr, 3 + c.dnr) << c.kind;
      }
      if (c.kind == Geno_f0Fuzzy::FUZZY_ADD_SET) {
        // rfind with position 0 looks at the start alone, so 0 means "begins with". The new set
        // and its rule must come after the parent's own, which keeps the old set numbers in the
        // rules valid.
        EXPECT_EQ(m.fs.rfind("-1;-1;-0.5;0;0;0.5;1;1;-0.2;0;0;0.2;", 0), 0u);
        EXPECT_NE(m.fr.find(":"), std::string::npos);
        EXPECT_EQ(m.fr.rfind("0;0:0;1/1;2:1;0/0;1;1;1:0;2;1;2/", 0), 0u);
      }
      if (c.kind == Geno_f0Fuzzy::FUZZY_ADD_RULE) {
        // Unlike the rule that comes with a new set, this one may not simply follow the parent's
        // rules: their first two must no longer open the text.
        EXPECT_NE(m.fr.find("0;0:0;1/1;2:1;0/"), 0u);
      }
    }
    // Refused attempts were skipped above, so without this a kind that never succeeds would pass.
    EXPECT_GT(done, 5) << c.kind;
  }
}

TEST_F(GenoF0FuzzyTest, MutationDetails) {
  // the only remaining set takes over the rules of the removed one
  only(Geno_f0Fuzzy::FUZZY_REMOVE_SET);
  // The rule uses both sets. Whichever is removed, the one left is number 0, so both references
  // must read 0.
  MutationResult removed = mutatedBy(ops, oneByOne("ns=2, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1;, fr=0;0:0;1/"));
  ASSERT_EQ(removed.code, GENOPER_OK);
  EXPECT_EQ(controllerOf(removed.text).fr, "0;0:0;0/");
  // adding a set with the rules full keeps the rules
  only(Geno_f0Fuzzy::FUZZY_ADD_SET);
  // The simplest controller already has one rule, so the limit is reached. Lowered limits last to
  // the end of this test; the next one gets a fresh ops.
  ops.maxRules = 1;
  ControllerText full = controllerOf(mutatedBy(ops, ops.getSimplest()).text);
  EXPECT_EQ(full.ns, 2);
  EXPECT_EQ(full.fr, "0;0:0;0/");
  ops.maxSets = 2;
  EXPECT_EQ(mutatedBy(ops, twoByTwo(kRich)).code, GENOPER_OPFAIL);  // 3 sets already
  // a changed rule moves behind the others
  only(Geno_f0Fuzzy::FUZZY_ADD_PAIR);
  for (int round = 0; round < 10; round++) {
    MutationResult r = mutatedBy(ops, twoByTwo("ns=2, nr=2, fs=-1;-1;-0.5;0;0;0.5;1;1;, fr=0;0:0;1/1;1:1;0/"));
    if (r.code != GENOPER_OK) continue;
    std::string fr = controllerOf(r.text).fr;
    // The untouched rule comes first, so 1;1:1;0/ at the start means that the first rule got the
    // pair.
    bool firstMoved = fr.rfind("1;1:1;0/", 0) == 0, secondMoved = fr.rfind("0;0:0;1/", 0) == 0;
    EXPECT_TRUE(firstMoved || secondMoved) << fr;
  }
  // nothing to change, or no controller
  only(Geno_f0Fuzzy::FUZZY_REMOVE_RULE);
  // The simplest controller has a single rule, and the last rule cannot be removed.
  EXPECT_EQ(mutatedBy(ops, ops.getSimplest()).code, GENOPER_OPFAIL);
  EXPECT_EQ(mutatedBy(ops, "p:\np:1\nj:0,1\n").code, GENOPER_OPFAIL);
}

TEST_F(GenoF0FuzzyTest, RandomMutationsAndCrossoversStayValid) {
  for (double& p : ops.probs) p = 1;
  std::string a = twoByTwo(kRich), b = twoByTwo(kRich);
  int mutated = 0;
  for (int round = 0; round < 200; round++) {
    // Odd rounds change a and even rounds b, each building on the text left by the round before,
    // so any damage would carry on into later rounds.
    std::string& text = round % 2 ? a : b;
    float chg = 0;
    int method = 0;
    if (mutateInPlace(ops, text, chg, method) == GENOPER_OK) {
      mutated++;
      ASSERT_EQ(check(text), 0) << text;
    }
    // Rounds 9, 19 and so on go on to cross the two texts. Both came from the same body, so their
    // controllers have matching inputs and outputs and the crossover has to succeed.
    if (round % 10 != 9) continue;
    CrossoverResult x = crossedBy(ops, a, b);
    ASSERT_EQ(x.code, GENOPER_OK);
    // The crossover makes one child; the second text must come back as it was given.
    EXPECT_EQ(x.second, b);
    ASSERT_EQ(check(x.child), 0) << x.child;
    EXPECT_LE(x.chg1, 1);
    EXPECT_LE(x.chg2, 1);
  }
  EXPECT_GT(mutated, 150);
  // Guards against mutations that report success but leave the rules as they were.
  EXPECT_NE(controllerOf(a).fr, controllerOf(twoByTwo(kRich)).fr);
}

TEST_F(GenoF0FuzzyTest, CrossoverOfTwoSimplestGivesTheSimplestController) {
  CrossoverResult x = crossedBy(ops, ops.getSimplest(), ops.getSimplest());
  ASSERT_EQ(x.code, GENOPER_OK);
  EXPECT_EQ(x.second, ops.getSimplest());
  ControllerText c = controllerOf(x.child);
  // Both parents bring the same set and the same rule, and the child must hold each once, not
  // twice.
  EXPECT_EQ(c.ns, 1);
  EXPECT_EQ(c.nr, 1);
  EXPECT_EQ(c.fs, "-1.0000;0.0000;0.0000;1.0000;");
  EXPECT_EQ(c.fr, "0;0:0;0/");
  EXPECT_EQ(check(x.child), 0);
  // controllers of different shapes do not cross
  EXPECT_EQ(crossedBy(ops, ops.getSimplest(), twoByTwo(kRich)).code, GENOPER_OPFAIL);
}

TEST_F(GenoF0FuzzyTest, UnrepairedIndexesFailTheOperators) {
  // input 5, output 9 and set 2 (of 1) do not exist
  const char* const cases[] = {"ns=1, nr=1, fs=-1;0;0;1;, fr=5;0:0;0/", "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:9;0/",
                               "ns=1, nr=1, fs=-1;0;0;1;, fr=0;2:0;0/", "ns=1, nr=1, fs=1;0;0;1;, fr=0;0:0;0/"};
  // With all kinds allowed, the refusal must not depend on the kind drawn. The fourth text has
  // valid indexes, but its set falls from 1 to 0.
  for (double& p : ops.probs) p = 1;
  for (const char* c : cases) {
    std::string text = oneByOne(c);
    EXPECT_NE(check(text), 0) << c;
    EXPECT_EQ(mutatedBy(ops, text).code, GENOPER_OPFAIL) << c;
    // The faulty text is tried as first and as second parent, since either one has to stop the
    // crossover.
    EXPECT_EQ(crossedBy(ops, text, ops.getSimplest()).code, GENOPER_OPFAIL) << c;
    EXPECT_EQ(crossedBy(ops, ops.getSimplest(), text).code, GENOPER_OPFAIL) << c;
  }
}

TEST(GenoF0FuzzySteps, SetsRulesAndMaps) {
  // Out of order and out of range at once: -3 has to be raised to -1 and the rest sorted behind
  // it.
  Geno_f0Fuzzy::Set s{0.9, -3, 0.5, 0.1};
  Geno_f0Fuzzy::sortSet(s);
  EXPECT_EQ(s, (Geno_f0Fuzzy::Set{-1, 0.1, 0.5, 0.9}));
  std::vector<Geno_f0Fuzzy::Set> sets{{-1, -1, -1, -1}, {0, 0.5, 1, 1}, {0, 0.5, 1, 1}};
  EXPECT_EQ(Geno_f0Fuzzy::findNearestSet({0.1, 0.5, 1, 1}, sets), 1);  // first on ties
  EXPECT_EQ(Geno_f0Fuzzy::findNearestSet({-1, -1, -0.9, -1}, sets), 0);
  EXPECT_EQ(Geno_f0Fuzzy::findNearestSet({9, 9, 9, 9}, sets), -1);  // 10 or more away

  std::vector<Geno_f0Fuzzy::Rule> rules;
  ASSERT_TRUE(Geno_f0Fuzzy::readRules("0;2;0;1:0;2/1;2:0;0;1;2/", 3, 2, rules));
  // The first rule names input 0 twice, with set 2 and then set 1, and keeps the first pair.
  // Outputs 0 and 1 of the second rule differ, so both stay.
  Geno_f0Fuzzy::dropRepeatedIndexes(rules);
  EXPECT_EQ(Geno_f0Fuzzy::rulesText(rules), "0;2:0;2/1;2:0;0;1;2/");
  std::vector<int> map;
  // The pair dropped above was the last use of set 1. Old set 2 moves to index 1, and map carries
  // the new numbers.
  EXPECT_TRUE(Geno_f0Fuzzy::dropUnusedSets(sets, nullptr, rules, map));  // set 1 is unused
  EXPECT_EQ(sets.size(), 2u);
  // The rules hold the old numbers until this call; without it, 2 would point past the two sets
  // left.
  Geno_f0Fuzzy::renumberRuleSets(rules, map);
  EXPECT_EQ(Geno_f0Fuzzy::rulesText(rules), "0;1:0;1/1;1:0;0;1;1/");
  EXPECT_FALSE(Geno_f0Fuzzy::dropUnusedSets(sets, nullptr, rules, map));

  ASSERT_TRUE(Geno_f0Fuzzy::readRules("0;1;1;0:0;0/1;0;0;1:0;1/1;0:0;1/0;1:1;1/", 2, 4, rules));
  // Conditions are compared without regard to order: 0;1;1;0 and 1;0;0;1 both put input 0 in set 1
  // and input 1 in set 0. The later rule goes even though its output set differs.
  Geno_f0Fuzzy::dropDuplicateRules(rules);  // the second has the first's conditions
  EXPECT_EQ(Geno_f0Fuzzy::rulesText(rules), "0;1;1;0:0;0/1;0:0;1/0;1:1;1/");

  // The map numbers both lists in one row, 0 and 1 for the first, 2 and 3 for the second. Set 2
  // equals set 1, so entry 2 becomes 1; the others keep the -1 they start with.
  std::vector<int> setMap(4, -1);
  Geno_f0Fuzzy::markDuplicateSets({{0, 0, 0, 0}, {1, 1, 1, 1}}, {{1, 1, 1, 1}, {0, 1, 1, 1}}, setMap);
  EXPECT_EQ(setMap, (std::vector<int>{-1, -1, 1, -1}));

  for (int i = 0; i < 100; i++) {
    Geno_f0Fuzzy::Set r;
    Geno_f0Fuzzy::makeRandomSet(r);
    // Testing the limits on r[0] and r[3] is enough, because the order check places the other two
    // between them.
    EXPECT_TRUE(r[0] <= r[1] && r[1] <= r[2] && r[2] <= r[3] && r[0] >= -1 && r[3] <= 1);
  }
}

}  // namespace
