// tests/genetics/f1/geno_f1_test.cpp - tests of Geno_f1, the genetic operators of the recursive encoding f1.
#include "genetics/f1/geno_f1.h"

#include "foundation/math/random_generator.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/operator_texts.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets which classes mutations may add for the fixture's life.
class GenActiveClasses {
 public:
  // Takes a list of class names ended by nullptr. The old flag of a class is saved before it is
  // cleared; only then are the listed classes switched on, so just those are active whatever was
  // set before.
  explicit GenActiveClasses(const char* const* names) {
    NeuroClassLibrary& library = NeuroClassLibrary::current();
    for (int i = 0; i < library.getClassCount(); i++) {
      saved.push_back(library.getClass(i)->isGenActive());
      library.getClass(i)->setGenActive(false);
    }
    library.setGenActive(names);
  }
  ~GenActiveClasses() {
    NeuroClassLibrary& library = NeuroClassLibrary::current();
    // The second bound keeps the index inside saved if the library has gained classes since the
    // constructor ran.
    for (int i = 0; i < library.getClassCount() && i < (int)saved.size(); i++)
      library.getClass(i)->setGenActive(saved[i]);
  }

 private:
  // Flags by class index, so they fit only while the library keeps its order of classes.
  std::vector<bool> saved;
};

// Holding just the terminator, it switches off all classes, and a neuron mutation can then do
// nothing but delete.
const char* const NO_CLASSES[] = {nullptr};
const char* const ONLY_N[] = {"N", nullptr};

class GenoF1Test : public ::testing::Test {
 protected:
  // A fixed seed makes the random draws repeat from run to run. Since gtest builds a new fixture
  // for each test, changes to op.settings don't leak into the next one either.
  void SetUp() override { getRandomGenerator().setSeed(1234); }

  // Only mutations of this kind.
  void onlyKind(int kind) {
    // The entries are weights to draw a kind by, indexed by the KIND_ constants; a kind at 0 isn't
    // drawn.
    for (double& p : op.settings.probabilities) p = 0;
    op.settings.probabilities[kind] = 1;
  }

  std::string validated(const std::string& text) { return validatedBy(op, text); }

  // 0 with the mutant in out, else the result code.
  int mutated(const char* text, std::string& out, float& chg, int& method) {
    // The mutant may be longer than the text, so the buffer can be replaced during mutate. The
    // result is therefore read, and the memory freed, through the same variable, and out takes its
    // copy before the release.
    char* buffer = GenoOperators::newText(text);
    int rc = op.mutate(buffer, chg, method);
    out = buffer;
    GenoOperators::freeText(buffer);
    return rc;
  }

  Geno_f1 op;
};

TEST_F(GenoF1Test, CheckValidityFollowsTheGrammar) {
  struct Case {
    const char* genes;
    bool valid;
  };
  // The check is stricter than the converter, which accepts "X,X". Connections must hit an
  // existing neuron: -1 is wrong in a first neuron but right in a second. A sensor such as G may
  // stand as an input, a muscle may not. Empty branches pass beside a comma, as in "(,X)", but
  // "X()" fails.
  const Case cases[] = {
      {"", false},           {"   ", false},           {"X", true},
      {"XX", true},          {"X(X,X)", true},         {"X[N]", true},
      {"X[N]X[N,-1:2]", true}, {"X[N,-1:2]", false},   {"X(X)X", false},
      {"X()", false},        {"X[]", false},           {"X[N,2:1]", false},
      {"LLX", true},         {"X[N]X[|-1:2.5]", true}, {"X[T]X[N,-1:1.0,=:0.5]", true},
      {"X[N,]", false},      {"X,X", false},           {"X)", false},
      {"(X,,X)", true},      {"(,X)", true},           {"ll(X,X)", true},
      {"X(X,X)(X)", false},  {"X(X(X),X)", true},      {"X[N,fo:0.5]", true},
      {"X[N,xyz:1]", false}, {"X[N]X[N,-1:]", false},  {"X[N][N,-1:1]", true},
      {"X[*,-1:1]", false},  {"X[N,G:1]", true},       {"X[N,|:1]", false},
      {"Xx", false},         {"X]", false},            {"X1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(op.checkValidity(c.genes, "test") == 0, c.valid) << c.genes;
}

TEST_F(GenoF1Test, CheckValidityReportsTheFaultPosition) {
  // Positions count from 1, as 0 means valid: the last X has index 4 and is reported as 5. An
  // empty text gives 1.
  EXPECT_EQ(op.checkValidity("X(X)X", ""), 5);  // the stick after the branching
  EXPECT_EQ(op.checkValidity("XX]", ""), 3);
  EXPECT_EQ(op.checkValidity("", ""), 1);
}

TEST_F(GenoF1Test, ValidateRepairs) {
  struct Case {
    const char* genes;
    const char* repaired;
  };
  // Sticks are kept where possible: a stray comma or a stick after a branching turns into a branch
  // of a new outer pair. Brackets that are unclosed, unmatched or around nothing disappear, and an
  // empty neuron becomes N. Inputs beyond what a class takes are cut, so * loses its only one and
  // | keeps one of two.
  const Case cases[] = {
      {"X,X", "(X, X)"},        {"X)", "X"},
      {"X[N,]", "X[N]"},        {"X[]", "X[N]"},
      {"X[N,2:1]", "X[N]"},     {"X(X)X", "(X(X), X)"},
      {"X(())", "X"},           {"((X", "X"},
      {"X [ , N]", "X[N]"},     {"X[N]X[N, -1:2]", "X[N]X[N, -1:2]"},
      {"X[*,-1:1]X[|,-1:1,-1:1]", "X[*]X[|, -1:1]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validated(c.genes), c.repaired) << c.genes;
  }
}

// Nothing in the reader nests native calls per branching level.
TEST_F(GenoF1Test, DeepNestingIsReadWithoutNativeRecursion) {
  // Deep enough that one native call per level would be likely to exhaust the stack. Balanced,
  // unclosed and '[' texts are all tried, in the check as well as in the repair.
  const int depth = 100000;
  std::string deep = "X" + std::string(depth, '(') + "X" + std::string(depth, ')');
  EXPECT_EQ(op.checkValidity(deep.c_str(), ""), 0);
  std::string unclosed = std::string(depth, '(') + "X";
  EXPECT_NE(op.checkValidity(unclosed.c_str(), ""), 0);
  EXPECT_EQ(validated(unclosed.c_str()), "X");
  std::string neurons = "X" + std::string(depth, '[');
  EXPECT_NE(op.checkValidity(neurons.c_str(), ""), 0);
  // The result isn't compared; the call only has to come back.
  validated(neurons.c_str());

  onlyKind(f1_Reader::KIND_STICK);
  std::string out;
  float chg;
  int method;
  ASSERT_EQ(mutated(deep.c_str(), out, chg, method), GENOPER_OK);
  EXPECT_EQ(op.checkValidity(out.c_str(), ""), 0);
}

TEST_F(GenoF1Test, MutateEmptyTextIsBornFromTheDust) {
  LogCapture log;
  std::string out;
  float chg = 0;
  // An odd starting value shows that method is left alone on this path. The empty text becomes the
  // simplest genotype, and although an error is logged the call succeeds with a change of 1.
  int method = 7;
  EXPECT_EQ(mutated("", out, chg, method), GENOPER_OK);
  EXPECT_EQ(out, "X");
  EXPECT_EQ(chg, 1.0f);
  EXPECT_EQ(method, 7);
  EXPECT_TRUE(log.has("Geno_f1", "Mutate", LOG_ERROR, "Born from the dust???"));
}

TEST_F(GenoF1Test, MutateFailsWithoutCandidates) {
  std::string out;
  float chg;
  // The two failures differ in method: with all weights at 0 no kind is drawn and 3 is overwritten
  // by -1, while a drawn kind without candidates is still reported.
  int method = 3;
  for (double& p : op.settings.probabilities) p = 0;
  EXPECT_EQ(mutated("X", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(method, -1);

  onlyKind(f1_Reader::KIND_MODIFIER);
  // mut_exmod lists the modifiers that mutation may not add. With all of them excluded there is no
  // candidate, even though the text has an L.
  op.settings.mut_exmod = F1_MODIFIERS;
  EXPECT_EQ(mutated("LX", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(method, f1_Reader::KIND_MODIFIER);
}

TEST_F(GenoF1Test, ModifierRunsAreRewrittenInTableOrder) {
  onlyKind(f1_Reader::KIND_MODIFIER);
  std::string out;
  float chg;
  int method;
  op.settings.mut_exmod = "lRrCcQqFfMmIiEeWwAaSsDdGgBb";  // only L may be added
  // Adding L to "LLl" gives three L against one l; opposites cancel, which leaves "LL".
  ASSERT_EQ(mutated("LLlX", out, chg, method), GENOPER_OK);
  EXPECT_EQ(out, "LLX");
  op.settings.mut_exmod = "LlRrCcQqFfMIiEeWwAaSsDdGgBb";  // only m
  // The run is sorted as it is written back, so adding m to "Cl" gives "lCm" wherever the new
  // character was put.
  ASSERT_EQ(mutated("ClX", out, chg, method), GENOPER_OK);
  EXPECT_EQ(out, "lCmX");
  EXPECT_EQ(method, f1_Reader::KIND_MODIFIER);
}

TEST_F(GenoF1Test, DeletingANeuronKeepsKeysOnTheirNeurons) {
  GenActiveClasses none(NO_CLASSES);  // no insertions: only deletions are candidates
  onlyKind(f1_Reader::KIND_NEURON);
  const char* parent = "X[N]X[N]X[N,-2:1,-1:3]";
  // The third neuron reads neurons 0 and 1. Deleting the first drops the -2 input and leaves -1 as
  // it was. Deleting the second drops -1, and the key -2 becomes -1, because the owner moves from
  // index 2 to 1 while its source stays at 0. Deleting the third takes both inputs with it.
  const std::set<std::string> expected = {"XX[N]X[N,-1:3]", "X[N]XX[N,-1:1]", "X[N]X[N]X"};
  std::set<std::string> seen;
  for (int i = 0; i < 60; i++) {
    std::string out;
    float chg;
    int method;
    ASSERT_EQ(mutated(parent, out, chg, method), GENOPER_OK);
    EXPECT_TRUE(expected.count(out)) << out;
    seen.insert(out);
  }
  // The loop rejects unexpected mutants; this comparison adds that all three deletions did turn
  // up.
  EXPECT_EQ(seen, expected);
}

// Every mutant one kind can make of a small text, each with its change
// fraction (characters changed / old length).
TEST_F(GenoF1Test, EachKindMakesExactlyItsCandidates) {
  GenActiveClasses onlyN(ONLY_N);
  struct Case {
    int kind;
    bool connectNew;  // f1_nmConn above 0
    const char* parent;
    std::map<std::string, float> mutants;
  };
  // The fraction is taken from the old length and can pass 1. Removing ",0:1" from the 11
  // characters of "X[N,0:1][*]" gives 4/11. Adding "[N,1:1]" to "XX[N]" gives 7/5: the seven new
  // characters count, but not the "-1:1" input that the old neuron gains.
  const Case cases[] = {
      {f1_Reader::KIND_STICK, false, "X(X,X)",
       {{"XX(X,X)", 1 / 6.f}, {"X(XX,X)", 1 / 6.f}, {"X(X,XX)", 1 / 6.f},
        {"(X,X)", 1 / 6.f}, {"X(,X)", 1 / 6.f}, {"X(X,)", 1 / 6.f}}},
      // Pairs only: '(' before ')', never around nothing but a ')' or after a '('.
      {f1_Reader::KIND_BRANCHING, false, "X(X,X)",
       {{"X((X),X)", 2 / 6.f}, {"X((X,)X)", 2 / 6.f}, {"X((X,X))", 2 / 6.f}, {"X(X(,)X)", 2 / 6.f},
        {"X(X(,X))", 2 / 6.f}, {"X(X,(X))", 2 / 6.f}, {"XX,X", 2 / 6.f}}},
      {f1_Reader::KIND_COMMA, false, "X(X,X)",
       {{"X,(X,X)", 1 / 6.f}, {"X(,X,X)", 1 / 6.f}, {"X(X,,X)", 1 / 6.f}, {"X(X,X,)", 1 / 6.f},
        {"X(XX)", 1 / 6.f}}},
      // New neurons without connections when f1_nmConn is 0.
      {f1_Reader::KIND_NEURON, false, "XX[N]", {{"XX[N][N]", 3 / 5.f}, {"X[N]X[N]", 3 / 5.f}, {"XX", 3 / 5.f}}},
      // With it: an input from a neuron with an output, and a neuron taking
      // inputs gets one from the new neuron; old keys follow their neurons.
      {f1_Reader::KIND_NEURON, true, "XX[N]",
       {{"XX[N,1:1][N,-1:1]", 7 / 5.f}, {"X[N,1:1]X[N,-1:1]", 7 / 5.f}, {"XX", 3 / 5.f}}},
      // * takes no inputs: no connection is appended to it.
      {f1_Reader::KIND_CONNECTION, false, "X[N,0:1][*]", {{"X[N][*]", 4 / 11.f}, {"X[N,0:1,0:1][*]", 4 / 11.f},
                                                        {"X[N,0:1,1:1][*]", 4 / 11.f}}},
      {f1_Reader::KIND_PROPERTY, false, "X[N,fo:0.5][*]",
       {{"X[N][*]", 7 / 14.f}, {"X[N,fo:0.5,fo:0.04][*]", 8 / 14.f}, {"X[N,fo:0.5,in:0.8][*]", 7 / 14.f},
        {"X[N,fo:0.5,si:2][*]", 5 / 14.f}, {"X[N,fo:0.5,s:0][*]", 4 / 14.f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    onlyKind(c.kind);
    // This has to come after onlyKind, which sets all weights to 0; the next case's onlyKind
    // clears it again.
    if (c.connectNew) op.settings.probabilities[f1_Reader::KIND_CONNECTION] = 1e-12;  // never drawn
    std::map<std::string, float> seen;
    for (int i = 0; i < 300; i++) {
      std::string out;
      float chg;
      int method;
      ASSERT_EQ(mutated(c.parent, out, chg, method), GENOPER_OK);
      EXPECT_EQ(method, c.kind);
      seen[out] = chg;
    }
    // Equal sizes together with the lookups below prove that both sets are the same, so an extra
    // mutant fails as surely as a missing one.
    ASSERT_EQ(seen.size(), c.mutants.size());
    for (const auto& [text, chg] : c.mutants) {
      // Checked before seen[text] is read, since operator[] would quietly insert a missing key
      // with 0.
      ASSERT_TRUE(seen.count(text)) << text;
      EXPECT_FLOAT_EQ(seen[text], chg) << text;
    }
  }
}

TEST_F(GenoF1Test, InsertedNeuronsAreConnectedAndKeepTheGenotypeValid) {
  GenActiveClasses onlyN(ONLY_N);
  onlyKind(f1_Reader::KIND_NEURON);
  int insertions = 0;
  for (int i = 0; i < 60; i++) {
    std::string out;
    float chg;
    int method;
    ASSERT_EQ(mutated("X[N]X[N,-1:2]", out, chg, method), GENOPER_OK);
    // The parent has two neurons, so three '[' mark an insertion; deletions are passed over.
    if (std::count(out.begin(), out.end(), '[') != 3) continue;
    insertions++;
    EXPECT_EQ(op.checkValidity(out.c_str(), ""), 0) << out;
  }
  // Without this the test would pass even if no insertion had been drawn and nothing had been
  // checked.
  EXPECT_GT(insertions, 0);
}

// Random mutations and crossovers, repaired as the manager does, never leave
// the operators with an unreadable text.
TEST_F(GenoF1Test, RandomOperationsStayRepairable) {
  GenActiveClasses onlyN(ONLY_N);
  std::string genes = "X[N]X(X[|-1:1],LX[N,-1:2])";
  for (int i = 0; i < 400; i++) {
    std::string out;
    float chg = 0;
    int method = -1;
    // A failed mutation leaves genes as they were, and the next round draws again from the same
    // text.
    if (mutated(genes.c_str(), out, chg, method) != GENOPER_OK) continue;
    EXPECT_GE(chg, 0.0f);
    LogCapture quiet;
    if (op.checkValidity(out.c_str(), "") != 0) out = validated(out.c_str());
    // Only a valid text becomes the next parent, so a bad mutant can't spoil later rounds and the
    // crossover below starts from valid genes.
    if (op.checkValidity(out.c_str(), "") == 0) genes = out;
  }
  CrossoverResult r = crossedBy(op, genes, "X[N]X");
  EXPECT_EQ(r.code, GENOPER_OK);
  EXPECT_GE(r.chg1, 0.0f);
  EXPECT_LE(r.chg1, 1.0f);
}

TEST_F(GenoF1Test, CrossOverOfSingleTokens) {
  // With a single token there is nowhere to cut but around it, so each child counts as wholly its
  // own parent's and both fractions are 1.
  CrossoverResult r = crossedBy(op, "X", "X", 0, 0);
  EXPECT_EQ(r.code, GENOPER_OK);
  EXPECT_EQ(r.child, "X");
  EXPECT_EQ(r.second, "X");
  EXPECT_EQ(r.chg1, 1.0f);
  EXPECT_EQ(r.chg2, 1.0f);
  LogCapture log;
  // An empty parent is refused with an error instead of being treated as a genotype without
  // sticks.
  EXPECT_EQ(crossedBy(op, r.child, "", r.chg1, r.chg2).code, GENOPER_OPFAIL);
  EXPECT_TRUE(log.has("Geno_f1", "crossOver", LOG_ERROR, "Invalid parameter(s)"));
}

TEST_F(GenoF1Test, ProportionalCrossOverKeepsNeuronCounts) {
  op.settings.xo_propor = 1;
  for (int i = 0; i < 50; i++) {
    // Both parents have two neurons but differ in sticks, classes and branching. A proportional
    // crossover swaps parts with matching neuron counts, so each child must again have two.
    CrossoverResult r = crossedBy(op, "X[N]XX[N]X", "LLX[T]X(X[N],X)");
    ASSERT_EQ(r.code, GENOPER_OK);
    EXPECT_EQ(std::count(r.child.begin(), r.child.end(), '['), 2) << r.child;
    EXPECT_EQ(std::count(r.second.begin(), r.second.end(), '['), 2) << r.second;
  }
}

TEST_F(GenoF1Test, Similarity) {
  EXPECT_FLOAT_EQ(op.similarity("X(X,X[N])", "X(X,X[N])"), 1.0f);
  EXPECT_LT(op.similarity("X", "XXXX(X,X)"), 1.0f);
  LogCapture log;
  // Two empty texts don't count as identical: the result is 0.5, with an error logged.
  EXPECT_FLOAT_EQ(op.similarity("", ""), 0.5f);
  EXPECT_TRUE(log.has("Geno_f1", "StructSim", LOG_ERROR, "Empty genotype(s)"));
}

TEST_F(GenoF1Test, StyleOfCharacters) {
  struct Case {
    const char* genes;
    int pos;
    uint32_t style;
  };
  const uint32_t purple = genStyleRGB(150, 0, 150) | GENSTYLE_BOLD;
  const uint32_t orange = genStyleRGB(255, 140, 0) | GENSTYLE_BOLD;
  // Positions count from 0, so 4 in "X[N,1:2]" is the connection number, after the comma. Class
  // names and property names are bold with their own colours, a character that f1 can't read is
  // underlined, and white space has no style.
  const Case cases[] = {
      {"X", 0, GENSTYLE_BOLD},
      {"X[N,1:2]", 4, genStyleRGB(200, 0, 0)},
      {"LX", 0, genStyleRGB(100, 100, 100)},
      {"X[G]", 2, purple},
      {"X[N,fo:1]", 4, orange},
      {"X[N,=:1]", 4, orange},
      {"X[|]", 2, purple},
      {"X#", 1, GENSTYLE_UNDERLINE},
      {"X ", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(op.style(c.genes, c.pos), c.style) << c.genes << " @" << c.pos;
}

TEST_F(GenoF1Test, ApplyMutationsSkipsOverlapsAndOutOfRange) {
  std::vector<f1_SubMutation> records(3);
  // The region runs from from up to but not including to: replacing 0 to 2 of "XXXX" by "ab"
  // leaves two X. The second record inserts at 1, inside that region, and is skipped; the third
  // ends at 9 in a text of 4 characters.
  records[0].from = 0, records[0].to = 2, records[0].replacement = "ab";
  records[1].from = 1, records[1].to = 1, records[1].replacement = "z";
  records[2].from = 4, records[2].to = 9, records[2].replacement = "";
  SString text("XXXX");
  LogCapture log;
  EXPECT_EQ(Geno_f1::ApplyMutations(text, records, true), 7);
  EXPECT_EQ(text, "abXX");
  EXPECT_TRUE(log.has("Geno_f1", "ApplyMutations", LOG_WARN,
                      "Intersecting regions of sub-mutations, sub-mutation #1 skipped"));
  EXPECT_TRUE(log.has("Geno_f1", "ApplyMutations", LOG_ERROR, "Out of range"));
}

TEST_F(GenoF1Test, SettingsTable) {
  // Pins ids to their positions in the table, so inserting or reordering parameters shows up here.
  EXPECT_STREQ(op.par.getId(0), "f1_xo_propor");
  EXPECT_STREQ(op.par.getId(10), "f1_nmVal");
  EXPECT_EQ(op.settings.mut_exmod, "EeWwAaSsDdGgBb");
  EXPECT_DOUBLE_EQ(op.settings.probabilities[f1_Reader::KIND_MODIFIER], 2.5);
  EXPECT_STREQ(op.getSimplest(), "X");
  ASSERT_EQ(op.mutation_method_names.size(), 9u);
  EXPECT_EQ(op.mutation_method_names[8], "changed neuron property");
}

}  // namespace
