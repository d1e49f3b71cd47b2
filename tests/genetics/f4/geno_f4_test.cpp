// tests/genetics/f4/geno_f4_test.cpp - f4 check, repair, mutation, crossover, colouring and the GenMan entry.
#include "genetics/f4/geno_f4.h"

#include "foundation/math/random_generator.h"
#include "genetics/gen_man.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives the f4 operator tests a fresh Geno_f4 each, since googletest makes a new fixture object
// per test, so settings changed in one test don't reach the next. The random generator and the
// class library outlive the fixture, so SetUp seeds the one and sets the active classes of the
// other, and TearDown resets the active flags. The helpers copy a text into a buffer, call the
// operator, copy the outcome and free the buffer.
class GenoF4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a fixed seed the drawn mutants repeat, so limits such as more than 30 successes in 60
    // tries hold from run to run.
    getRandomGenerator().setSeed(4321);
    NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  }
  void TearDown() override { NeuroClassLibrary::current().resetActiveFlags(); }

  // Only this kind of mutation, and for additions only this node.
  void only(int kind, int addition = -1) {
    // Zeroing the weights first leaves the given kind as the only one with a chance. Without an
    // addition the probadd weights stay 0, which suits the delete and modify kinds.
    // excluded_modifiers is not touched, so a list set earlier in a test stays in force.
    for (double& w : op.settings.prob) w = 0;
    for (double& w : op.settings.probadd) w = 0;
    op.settings.prob[kind] = 1;
    if (addition >= 0) op.settings.probadd[addition] = 1;
  }

  std::string validated(const char* text) {
    // A repair can lengthen the text, as from <X> to <X>X, so the outcome is read from the
    // variable after the call. GENOPER_OK is also expected for texts that come back unrepaired,
    // such as X<X>X.
    char* buffer = GenoOperators::newText(text);
    EXPECT_EQ(op.validate(buffer, "test"), GENOPER_OK) << text;
    std::string out = buffer;
    GenoOperators::freeText(buffer);
    return out;
  }

  // The result code; out holds the text after the call.
  int mutated(const char* text, std::string& out, float& chg, int& method) {
    char* buffer = GenoOperators::newText(text);
    chg = 0;
    // Start values that can't pass for a result: after a success MutantsDevelopWithoutRepair asks
    // for chg above 0 and method of at least 0, so an output left unset shows up.
    method = -9;
    int result = op.mutate(buffer, chg, method);
    out = buffer;
    GenoOperators::freeText(buffer);
    return result;
  }

  Geno_f4 op;
};

}  // namespace

TEST_F(GenoF4Test, SettingsAndNames) {
  EXPECT_EQ(op.supported_format, "4");
  EXPECT_EQ(op.name, "Default");
  EXPECT_STREQ(op.getSimplest(), "X");
  EXPECT_STREQ(op.par.getName(), "Genetics: f4");
  const char* ids[] = {"f4_mut_add",     "f4_mut_add_div",  "f4_mut_add_conn", "f4_mut_add_neupar", "f4_mut_add_rep",
                       "f4_mut_add_simp", "f4_mut_del",     "f4_mut_mod",      "f4_mut_exmod"};
  ASSERT_EQ(op.par.getPropCount(), 9);
  for (int i = 0; i < 9; i++) EXPECT_STREQ(op.par.getId(i), ids[i]);
  EXPECT_EQ(std::vector<double>(op.settings.prob, op.settings.prob + 3), (std::vector<double>{50, 20, 30}));
  EXPECT_EQ(std::vector<double>(op.settings.probadd, op.settings.probadd + 5),
            (std::vector<double>{20, 15, 5, 10, 50}));
  EXPECT_EQ(op.settings.excluded_modifiers, "EeWwAaSsDdGgBb");
  op.par.setDoubleById("f4_mut_del", 7);
  EXPECT_EQ(op.settings.prob[Geno_f4::KIND_DELETE], 7);
  // The names follow the order of the method codes: the five additions in the order of probadd,
  // then deletion, then modification.
  std::vector<std::string> names;
  for (const SString& n : op.mutation_method_names) names.push_back(n.c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"added division", "added neural connection", "added neuron property",
                                             "added repetition gene", "added a simple node", "deleted a node",
                                             "modified a node"}));
}

TEST_F(GenoF4Test, Validity) {
  struct Case {
    const char* text;
    int result;
  };
  // The result is 0 for a valid text and otherwise the place of the error counted from 1: in <X>J
  // the J is the fourth character. An empty text gives 1.
  const Case cases[] = {
      {"X", 0}, {"", 1}, {"N", 1}, {"<X>N:+!:[G:1]", 0}, {"X:ab:", 3}, {"<X>J", 4}, {"X<X>X", 2}, {"<X>", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(op.checkValidity(c.text, "test"), c.result) << c.text;
}

TEST_F(GenoF4Test, Validate) {
  struct Case {
    const char* text;
    const char* validated;
  };
  const Case cases[] = {
      {"X", "X"},
      {"<X>", "<X>X"},              // the last branch ends undeveloped: an X before its '>'
      {"<<X>>X", "<<X>X>X"},
      {"<X>NL", "<X>N:N"},          // a modifier read by a neuron goes
      {"X<X>X", "X<X>X"},           // no repair for a stick that divides
      {"", ""},
      {"X:ab:", "X:ab:"},           // does not parse
  };
  for (const Case& c : cases) EXPECT_EQ(validated(c.text), c.validated) << c.text;
  for (const Case& c : cases) {
    // Tests the outcome where validate changed the text or the text was valid already. X<X>X, the
    // empty text and X:ab: come back unchanged and still invalid, so they are passed over.
    if (std::string(c.validated) != c.text || op.checkValidity(c.text, "") == 0) {
      EXPECT_EQ(op.checkValidity(c.validated, ""), 0) << c.text;
    }
  }
}

TEST_F(GenoF4Test, MutantsDevelopWithoutRepair) {
  for (const char* parent : {"X", "<X>N:+!:[G:1]", "<<X>X>LX", "X#3,>"}) {
    int successes = 0;
    std::set<int> methods;
    for (int i = 0; i < 60; i++) {
      std::string out;
      float chg;
      int method;
      int result = mutated(parent, out, chg, method);
      if (result != GENOPER_OK) {
        EXPECT_EQ(result, GENOPER_OPFAIL);
        EXPECT_EQ(out, parent) << "unchanged on failure";
        continue;
      }
      successes++;
      methods.insert(method);
      EXPECT_EQ(op.checkValidity(out.c_str(), ""), 0) << parent << " -> " << out;
      EXPECT_GT(chg, 0);
      EXPECT_LE(chg, 1);
      EXPECT_GE(method, 0);
      EXPECT_LE(method, Geno_f4::METHOD_MODIFY);
    }
    // Guards against an empty pass: the validity checks above run on successes alone, so over half
    // of the 60 tries must succeed, with at least three different methods.
    EXPECT_GT(successes, 30) << parent;
    EXPECT_GE(methods.size(), 3u) << parent;
  }
}

TEST_F(GenoF4Test, MutantsNeedingRepairAreNeverReturned) {
  // A property token in front of a stick or after it always needs a repair.
  only(Geno_f4::KIND_ADD, Geno_f4::ADD_PROPERTY);
  std::string out;
  float chg;
  int method;
  EXPECT_EQ(mutated("X", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(out, "X");
  EXPECT_EQ(method, Geno_f4::ADD_PROPERTY);
  // All simple nodes excluded: no node to add, the attempts fail.
  only(Geno_f4::KIND_ADD, Geno_f4::ADD_SIMPLE);
  op.settings.excluded_modifiers = "LlRrCcQqFfMmIiEeWwAaSsDdGgBb,";
  EXPECT_EQ(mutated("X", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(out, "X");
  // Nothing to choose from at all.
  for (double& w : op.settings.prob) w = 0;
  EXPECT_EQ(mutated("X", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(mutated("X:ab:", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(out, "X:ab:");
}

TEST_F(GenoF4Test, AddedNodes) {
  struct Case {
    int addition;
    const char* parent;
    const char* mustHold;  // in every accepted mutant
  };
  const Case cases[] = {
      {Geno_f4::ADD_REPETITION, "X", "#2"},
      {Geno_f4::ADD_DIVISION, "X", "<"},
      {Geno_f4::ADD_SIMPLE, "X", ""},
      {Geno_f4::ADD_CONNECTION, "<X>N:N", "["},
  };
  for (const Case& c : cases) {
    only(Geno_f4::KIND_ADD, c.addition);
    int accepted = 0;
    for (int i = 0; i < 30; i++) {
      std::string out;
      float chg;
      int method;
      if (mutated(c.parent, out, chg, method) != GENOPER_OK) continue;
      EXPECT_EQ(method, c.addition);
      if (out == c.parent) continue;  // e.g. a connection where no neuron precedes
      accepted++;
      // The empty mustHold of ADD_SIMPLE is found in any text, so for that row the validity check
      // below does the work.
      EXPECT_NE(out.find(c.mustHold), std::string::npos) << c.addition << ": " << out;
      EXPECT_EQ(op.checkValidity(out.c_str(), ""), 0) << out;
    }
    EXPECT_GT(accepted, 0) << c.addition;
  }
  // A connection needs a neuron node in front: with none it changes nothing and succeeds.
  only(Geno_f4::KIND_ADD, Geno_f4::ADD_CONNECTION);
  for (int i = 0; i < 10; i++) {
    std::string out;
    float chg;
    int method;
    EXPECT_EQ(mutated("X", out, chg, method), GENOPER_OK);
    EXPECT_EQ(out, "X");
    EXPECT_EQ(method, Geno_f4::ADD_CONNECTION);
  }
  // The simple nodes respect the excluded modifiers.
  only(Geno_f4::KIND_ADD, Geno_f4::ADD_SIMPLE);
  op.settings.excluded_modifiers = "LlRrCcQqFfMmIiEeWwAaSsDdGgBb";  // only ',' is left
  for (int i = 0; i < 10; i++) {
    std::string out;
    float chg;
    int method;
    ASSERT_EQ(mutated("X", out, chg, method), GENOPER_OK);
    EXPECT_NE(out.find(','), std::string::npos) << out;
  }
}

TEST_F(GenoF4Test, DeletionAndModification) {
  only(Geno_f4::KIND_DELETE);
  std::set<std::string> seen;
  for (int i = 0; i < 40; i++) {
    std::string out;
    float chg;
    int method;
    if (mutated("RLX", out, chg, method) != GENOPER_OK) continue;
    EXPECT_EQ(method, Geno_f4::METHOD_DELETE);
    // "R" is the first node: never deleted; deleting "X" needs a repair.
    EXPECT_TRUE(out == "RX" || out == "RLX") << out;
    seen.insert(out);
  }
  // Within 40 tries the L must go at least once; otherwise the loop could pass on unchanged texts
  // alone.
  EXPECT_TRUE(seen.count("RX"));

  only(Geno_f4::KIND_MODIFY);
  struct Case {
    const char* parent;
    std::set<std::string> allowed;
  };
  // The count moves by one and stays in a range that ends at 19: 19 becomes 18 or stays, and
  // 2147483647, where adding 1 would overflow an int, comes back as 19 whichever way it goes. A
  // missing count stays missing or becomes 2.
  const Case cases[] = {
      {"X#19,>", {"X#19,>", "X#18,>"}},
      {"X#,>", {"X#,>", "X#2,>"}},
      {"X#2147483647,>", {"X#19,>"}},  // both ways into the range, without overflow
      {"<X>X", {"<X>X"}},  // both branches are sticks: a swap reads the same
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 30; i++) {
      std::string out;
      float chg;
      int method;
      if (mutated(c.parent, out, chg, method) != GENOPER_OK) continue;
      EXPECT_EQ(method, Geno_f4::METHOD_MODIFY);
      EXPECT_TRUE(c.allowed.count(out)) << c.parent << " -> " << out;
    }
  }
  // Links change their weight, offset or sensor and stay links.
  for (int i = 0; i < 30; i++) {
    std::string out;
    float chg;
    int method;
    if (mutated("<X>N[G:1]", out, chg, method) != GENOPER_OK) continue;
    // The mutant is written with the class spelled out, so N becomes N:N. rfind at 0 tests the
    // prefix and leaves the sensor, offset and weight open.
    EXPECT_EQ(out.rfind("<X>N:N[", 0), 0u) << out;
  }
}

TEST_F(GenoF4Test, CrossOver) {
  for (int i = 0; i < 20; i++) {
    char* a = GenoOperators::newText("X");
    char* b = GenoOperators::newText("X");
    // -1 lies outside the accepted range, from 0.1 up to but not including 0.9, so a value that
    // crossOver left unset would fail.
    float chg1 = -1, chg2 = -1;
    EXPECT_EQ(op.crossOver(a, b, chg1, chg2), GENOPER_OK);
    for (float chg : {chg1, chg2}) {
      EXPECT_GE(chg, 0.1f);
      EXPECT_LT(chg, 0.9f);
    }
    // Made of the parents' nodes, valid or not.
    for (const char* child : {a, b}) {
      // crossOver leaves the children in a and b. They must not be empty and may hold nothing but
      // X and '>', the characters that two plain sticks can supply.
      EXPECT_GT(strlen(child), 0u);
      EXPECT_EQ(std::string(child).find_first_not_of("X>"), std::string::npos) << child;
    }
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
  char* a = GenoOperators::newText("<X>N:+!:X");
  char* bad = GenoOperators::newText("X:ab:");
  float chg1, chg2;
  EXPECT_EQ(op.crossOver(a, bad, chg1, chg2), GENOPER_OPFAIL);
  EXPECT_STREQ(a, "<X>N:+!:X");
  EXPECT_STREQ(bad, "X:ab:");
  GenoOperators::freeText(a);
  GenoOperators::freeText(bad);
}

TEST_F(GenoF4Test, Colouring) {
  const uint32_t grey = genStyleRGB(100, 100, 100);
  const uint32_t green = genStyleRGB(0, 150, 0);
  const uint32_t purple = genStyleRGB(150, 0, 150) | GENSTYLE_ITALIC;
  struct Case {
    const char* text;
    int pos;
    uint32_t style;
    const char* note;
  };
  // The style depends on what stands before a character as well as on the character itself: X is
  // plain in "X" but grey in "<X". Letters after ':' follow the first one, so G makes all of Gpart
  // purple, while the x in N:x is grey.
  const Case cases[] = {
      {"<X>", 0, genStyleRGB(0, 0, 200) | GENSTYLE_BOLD, "division"},
      {"X>", 1, genStyleRGB(0, 0, 100), "end of a branch"},
      {"NX", 0, genStyleRGB(0, 200, 0), "neuron"},
      {"X", 0, 0, "stick"},
      {" X", 0, 0, "blank"},
      {"#12.5,L", 1, grey, "digit"},
      {"#12.5,L", 3, grey, "dot"},
      {"#12.5,L", 5, grey, "comma"},
      {"LX", 0, grey, "modifier at the start"},
      {"#2X", 0, GENSTYLE_UNCLASSIFIED, "'#' is in no class"},
      {"N@", 1, GENSTYLE_UNCLASSIFIED, "muscle"},
      {"X\t", 1, GENSTYLE_UNCLASSIFIED, "tab"},
      {"ZX", 0, GENSTYLE_UNCLASSIFIED, "another letter with only letters before it"},
      {"X(", 1, GENSTYLE_UNDERLINE, "outside the alphabet"},
      {"X\n", 1, GENSTYLE_UNDERLINE, "line feed"},
      {"N:+!:", 2, green, "sign"},
      {"N:+!:", 3, green, "property"},
      {"[1:2]", 0, green, "link"},
      {"[1:2]", 4, green, "link end"},
      {"N:Gpart", 2, purple, "a class name after ':'"},
      {"N:Gpart", 5, purple, "all of it"},
      {"[T:1]", 1, purple, "a sensor after '['"},
      {"N:x", 2, grey, "lower case after ':'"},
      {"<X", 1, grey, "a letter after another non-letter"},
      {"<ZZ", 2, grey, "also inside a run"},
  };
  for (const Case& c : cases) EXPECT_EQ(op.style(c.text, c.pos), c.style) << c.note;
  // Position 5 lies beyond the one-character text and must give 0.
  EXPECT_EQ(op.style("X", 5), 0u);
}

TEST_F(GenoF4Test, ThroughGenMan) {
  StandardGenetics genetics;
  GenMan man;
  genetics.validators.insert(0, &man);
  MutableParamList& script = man.getScriptObject();
  // Turns a property id into the index that getString and getDouble take, or -1 when there is
  // none. Building a std::string from a null pointer is undefined, so the id is tested for null
  // first.
  auto find = [&](const char* id) {
    for (int i = 0; i < script.getPropCount(); i++)
      if (script.getId(i) && std::string(script.getId(i)) == id) return i;
    return -1;
  };
  ASSERT_GE(find("f4_mut_exmod"), 0);
  EXPECT_EQ(script.getString(find("f4_mut_exmod")), "EeWwAaSsDdGgBb");
  EXPECT_EQ(script.getDouble(find("f4_mut_add")), 50);
  EXPECT_GE(find("genoper_f4"), 0);
  EXPECT_EQ(man.getSimplest("4").getRawGenotype(), "X");

  auto* f4 = dynamic_cast<Geno_f4*>(man.getOperators("4"));
  ASSERT_NE(f4, nullptr);
  // These settings belong to the operator that man itself uses, so changing them steers
  // man.Mutate. The copy lets the test put them back before the last check.
  Geno_f4::Settings saved = f4->settings;
  for (double& w : f4->settings.prob) w = 0;
  for (double& w : f4->settings.probadd) w = 0;
  f4->settings.prob[Geno_f4::KIND_ADD] = 1;
  f4->settings.probadd[Geno_f4::ADD_REPETITION] = 1;
  man.gen_extmutinfo = 2;
  Geno parent = man.getSimplest("4");
  for (int i = 0; i < 5; i++) {
    Geno child = man.Mutate(parent);
    ASSERT_NE(child.getRawGenotype(), "") << child.getInfo().c_str();
    EXPECT_NE(child.getRawGenotype().indexOf("#2"), -1) << child.getRawGenotype().c_str();
    std::string info = child.getInfo().c_str();
    const std::string tail = "mutation(added repetition gene) of 'Root'";
    // Sizes are unsigned, so with a shorter info the subtraction below would wrap and substr would
    // throw. Just the tail is compared, since other text may stand in front of it.
    ASSERT_GE(info.size(), tail.size());
    EXPECT_EQ(info.substr(info.size() - tail.size()), tail) << info;
  }
  f4->settings = saved;
  // Converting the mutants uses the registered f4 converter.
  Geno converted("/*4*/<X>N@");
  EXPECT_EQ(man.checkGeno(converted), 1);
}

// The operators share the reader's and the tree's walks: long and deep
// genotypes are checked, repaired, mutated and crossed on a small stack.
TEST_F(GenoF4Test, LongAndDeepGenotypesOnASmallStack) {
  // The two texts strain different walks: one is a run of 200000 modifiers before a single stick,
  // the other nests 50000 divisions.
  std::string longText(200000, 'l');
  longText += "X";
  std::string deep(50000, '<');
  deep += "X";
  for (int i = 0; i < 50000; i++) deep += ">X";
  // -9 marks a step that has not run. Results are stored here and checked after the small stack is
  // left.
  int checks[2] = {-9, -9};
  int mutations[2] = {-9, -9};
  int crossed = -9;
  std::string validatedDeep;
  runOnSmallStack([&] {
    const std::string* texts[] = {&longText, &deep};
    for (int t = 0; t < 2; t++) {
      checks[t] = op.checkValidity(texts[t]->c_str(), "");
      char* g = GenoOperators::newText(texts[t]->c_str());
      float chg;
      int method;
      mutations[t] = op.mutate(g, chg, method);
      GenoOperators::freeText(g);
    }
    char* a = GenoOperators::newText(longText.c_str());
    char* b = GenoOperators::newText(deep.c_str());
    float chg1, chg2;
    crossed = op.crossOver(a, b, chg1, chg2);
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
    // Starts from a new copy, since b went through crossOver and was freed. The deep text is valid
    // already, so validate has to leave it unchanged.
    char* v = GenoOperators::newText(deep.c_str());
    op.validate(v, "");
    validatedDeep = v;
    GenoOperators::freeText(v);
  });
  EXPECT_EQ(checks[0], 0);
  EXPECT_EQ(checks[1], 0);
  EXPECT_EQ(mutations[0], GENOPER_OK);
  EXPECT_EQ(crossed, GENOPER_OK);
  EXPECT_EQ(validatedDeep, deep);
  // For the deep text either success or refusal will do; what counts is that mutate returned.
  EXPECT_NE(mutations[1], -9);
}
