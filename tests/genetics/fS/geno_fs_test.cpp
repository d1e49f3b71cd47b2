// tests/genetics/fS/geno_fs_test.cpp - tests of Geno_fS, the genetic operators of the solid-shape encoding fS.
#include "genetics/fS/geno_fs.h"

#include "tests/genetics/operator_texts.h"
#include "foundation/math/random_generator.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tree.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
const std::string kParams = "1.1,0,0.4:";
// The part types by number: 1 is the ellipsoid E, 2 the cuboid C and 3 the cylinder R.
const std::vector<int> kAllTypes{1, 2, 3};

// Each test gets a new operator object, so changed settings end with the test. The neuron class
// flags live in a library shared by the whole process and have to be saved and put back by hand.
class GenoFSTest : public ::testing::Test {
 protected:
  // The classes that mutations may add, as at start-up; the test's own flags come back afterwards.
  void SetUp() override {
    // A fixed seed gives every test the same draws on each run, whatever ran before it. Tests that
    // count on a failure or success turning up among many runs rely on this.
    getRandomGenerator().setSeed(2024);
    // The flags must be read before the next line overwrites them. They are kept by class index,
    // which TearDown uses to put them back.
    for (int i = 0; i < library.getClassCount(); i++) genActive.push_back(library.getClass(i)->isGenActive());
    library.setGenActive(NeuroClassLibrary::defaultGenActive);
  }
  void TearDown() override {
    for (int i = 0; i < library.getClassCount(); i++) library.getClass(i)->setGenActive(genActive[(size_t)i]);
  }

  // A mutation of one kind only; the text stays when it fails.
  int mutateWith(Geno_fS::Mutation kind, std::string& text, int& method) {
    // All settings are copied, so options a test changed before the call, such as circleSection,
    // still hold during and after it.
    Geno_fS::Settings saved = op.settings;
    // With a single weight above zero, the draw has just one kind to choose from.
    for (double& w : op.settings.weights) w = 0;
    op.settings.weights[kind] = 1;
    float change = -1;
    int result = mutateInPlace(op, text, change, method);
    op.settings = saved;
    return result;
  }

  Geno_fS op;
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  std::vector<bool> genActive;
};

// Only the reader's own exception counts as "does not parse"; any other one passes through and
// fails the test.
bool parsesWithValidInputs(const std::string& text) {
  try {
    fS_Tree tree(SString(text.c_str()));
    tree.validateNeuronInputs();
    return true;
  } catch (const fS_Exception&) {
    return false;
  }
}

}  // namespace

TEST_F(GenoFSTest, SettingsTable) {
  ParamInterface& p = op.par;
  EXPECT_STREQ(p.getName(), "Genetics: fS");
  // 14 mutation weights at 0 to 13, then five options at 14 to 18.
  ASSERT_EQ(p.getPropCount(), 19);
  EXPECT_STREQ(p.getId(0), "fS_mut_add_part");
  EXPECT_STREQ(p.getId(13), "fS_mut_mod_neuro_params");
  EXPECT_STREQ(p.getId(14), "fS_circle_section");
  EXPECT_STREQ(p.getId(18), "fS_mut_add_part_strong");
  for (int i = 0; i < Geno_fS::Settings::kMutationCount; i++) EXPECT_EQ(op.settings.weights[i], 10) << i;
  EXPECT_EQ(op.settings.circleSection, 1);
  EXPECT_EQ(op.settings.strongAddPart, 1);
  // Writes through the parameter table and reads the plain field, which shows that both are the
  // same storage.
  p.setDoubleById("fS_mut_rem_neuro", 3);
  EXPECT_EQ(op.settings.weights[Geno_fS::REMOVE_NEURON], 3);
  EXPECT_EQ(op.supported_format, "S");
}

TEST_F(GenoFSTest, CheckValidity) {
  struct Case {
    std::string text;
    int result;
    const char* warning;  // null: none
  };
  // The result is 0 for a valid text and otherwise the fault position plus one, so that a fault at
  // position 0 still differs from success: "C" gives 1. In "C(E{x=2})" the bad node lies at 12,
  // giving 13.
  const Case cases[] = {
      {op.getSimplest(), 0, nullptr},
      {kParams + "C", 0, nullptr},
      {kParams + "E", 0, nullptr},
      {kParams + "R", 0, nullptr},
      {"C", 1, "Genotype parameters missing"},
      {kParams + "C{q=1}", 12, "Invalid parameter key"},
      {kParams + "E{x=2}", 11, "Invalid part scale"},
      {kParams + "R{y=2}", 11, "Invalid part scale"},
      {kParams + "C{x=6}", 11, "Invalid part scale"},
      {kParams + "C(E{x=2})", 13, "Invalid part scale"},
      {kParams + "C(E,R{z=0.5,y=0.5})", 0, nullptr},
  };
  for (int circle : {1, 0}) {
    op.settings.circleSection = circle;  // the check holds either way
    for (const Case& c : cases) {
      // A capture per row keeps the warnings of earlier rows out of the count below.
      LogCapture log;
      EXPECT_EQ(op.checkValidity(c.text.c_str(), "g"), c.result) << c.text;
      if (c.warning)
        EXPECT_TRUE(log.has("GenoOper_fS", "checkValidity", LOG_WARN, c.warning)) << c.text << log.text();
      else
        EXPECT_EQ(log.entries().size(), 0u) << c.text << log.text();
    }
  }
}

TEST_F(GenoFSTest, NoWeightsNoMutation) {
  for (double& w : op.settings.weights) w = 0;
  char* buffer = GenoOperators::newText("1.1,0,0.4:C(E)");
  float change = 0.5f;
  // Starts at a value that must change: the failed call sets method to -1 but leaves change and
  // the text alone.
  int method = 7;
  EXPECT_EQ(op.mutate(buffer, change, method), GENOPER_OPFAIL);
  EXPECT_EQ(method, -1);
  EXPECT_STREQ(buffer, "1.1,0,0.4:C(E)");
  EXPECT_EQ(change, 0.5f);
  GenoOperators::freeText(buffer);
}

// A one-node genotype has nothing to remove, join or connect; it can only grow.
TEST_F(GenoFSTest, OneNodeGenotype) {
  // Kinds that need a second part, a parameter or a neuron to work on. The kind is still reported
  // when it fails.
  const Geno_fS::Mutation failing[] = {
      Geno_fS::REMOVE_PART,  Geno_fS::CHANGE_JOINT,          Geno_fS::REMOVE_PARAM,
      Geno_fS::CHANGE_PARAM, Geno_fS::REMOVE_NEURON,         Geno_fS::CHANGE_NEURON_CONNECTION,
      Geno_fS::ADD_NEURON_CONNECTION, Geno_fS::REMOVE_NEURON_CONNECTION, Geno_fS::CHANGE_NEURON_PARAMS};
  for (Geno_fS::Mutation kind : failing) {
    std::string text = kParams + "C";
    int method = -1;
    EXPECT_EQ(mutateWith(kind, text, method), GENOPER_OPFAIL) << kind;
    EXPECT_EQ(method, kind);
    EXPECT_EQ(text, kParams + "C") << kind;
  }
  for (int strong : {1, 0}) {
    op.settings.strongAddPart = strong;
    for (int run = 0; run < 20; run++) {
      fS_Tree tree(SString((kParams + "C").c_str()));
      ASSERT_TRUE(op.addPart(tree, kAllTypes, true));
      ASSERT_EQ(tree.root->children.size(), 1u);
      const fS_Node& child = *tree.root->children[0];
      std::set<std::string> keys;
      for (const auto& [key, value] : child.params) keys.insert(key);
      int turns = 0, rotations = 0;
      for (const char* key : {"tx", "ty", "tz", "rx", "ry", "rz"}) {
        if (!child.params.count(key)) continue;
        (key[0] == 't' ? turns : rotations)++;
        EXPECT_GE(child.params.at(key), -kPi / 2);
        EXPECT_LE(child.params.at(key), kPi / 2);
      }
      // The strong form gives a new part all three turns and all three rotations, the other form
      // one of each. With the three sizes that makes 3 + 6 = 9 keys or 3 + 2 = 5, and the count of
      // keys below rules out others.
      EXPECT_EQ(turns, strong ? 3 : 1);
      EXPECT_EQ(rotations, strong ? 3 : 1);
      for (const char* key : {"x", "y", "z"}) EXPECT_TRUE(child.params.count(key)) << key;
      EXPECT_EQ(keys.size(), strong ? 9u : 5u);
      EXPECT_EQ(child.joint, 'a');
      EXPECT_TRUE(child.modifiers.empty());
    }
  }
  // Before the size mutation a new cuboid under a default root has the default volume.
  fS_Tree tree(SString((kParams + "C").c_str()));
  ASSERT_TRUE(op.addPart(tree, {2}, false));
  const fS_Node& child = *tree.root->children[0];
  EXPECT_EQ(child.partType, 2);
  // The sides are twice the scale, so the volume is 8 * 0.80599 cubed, about 4.189. That is 4/3
  // pi, the volume of a unit ellipsoid.
  for (const char* key : {"x", "y", "z"}) EXPECT_NEAR(child.params.at(key), 0.80599, 1e-4) << key;
}

TEST_F(GenoFSTest, ChangePartTypeKeepsTheVolume) {
  struct Case {
    int circle;
    int type;
    double x, yz;
  };
  // The default cuboid has volume 2 * 2 * 2 = 8. With round sections the cylinder keeps radius 1,
  // and its half length follows from 2x * pi = 8, so x is about 1.273. Without them all three
  // sizes are equal: 2 pi r^3 = 8 gives 1.0839. The ellipsoid has 4/3 pi r^3 = 8 and so 1.2407,
  // whatever the setting.
  const Case cases[] = {
      {1, 3, 8 / (2 * kPi), 1},
      {1, 1, 1.2407009817988, 1.2407009817988},
      {0, 1, 1.2407009817988, 1.2407009817988},
      {0, 3, 1.0838521979, 1.0838521979},
  };
  for (const Case& c : cases) {
    op.settings.circleSection = c.circle;
    fS_Tree tree(SString((kParams + "C").c_str()));
    ASSERT_TRUE(op.changePartType(tree, {c.type}));
    const fS_Node& node = *tree.root;
    EXPECT_EQ(node.partType, c.type);
    EXPECT_NEAR(node.params.at("x"), c.x, 1e-6) << c.circle << c.type;
    EXPECT_NEAR(node.params.at("y"), c.yz, 1e-6) << c.circle << c.type;
    EXPECT_NEAR(node.params.at("z"), c.yz, 1e-6) << c.circle << c.type;
    // The volume is read from the node's state, which has to be worked out again after its type
    // and sizes changed.
    tree.getState(false);
    EXPECT_NEAR(node.calculateVolume(), 8, 1e-9);
  }
  // A cylinder cannot become a cylinder of round section.
  op.settings.circleSection = 1;
  // Leaves the cylinder as the one type allowed, which the node already is.
  op.settings.useEllipsoids = op.settings.useCuboids = 0;
  std::string text = kParams + "R";
  int method = -1;
  LogCapture log;
  EXPECT_EQ(mutateWith(Geno_fS::CHANGE_PART_TYPE, text, method), GENOPER_OPFAIL);
  EXPECT_TRUE(log.has("GenoOper_fS", "mutate", LOG_WARN, "Invalid part type")) << log.text();
  EXPECT_EQ(text, kParams + "R");
}

TEST_F(GenoFSTest, FailedMutationsLeaveTheTreeAsItWas) {
  // Growing this cube through "S" makes it too large: undone. "I" and "F" always succeed.
  const std::string big = kParams + "C{x=1.37,y=1.37,z=1.37}";
  int failures = 0;
  for (int run = 0; run < 60; run++) {
    fS_Tree tree(SString(big.c_str()));
    bool done = op.changeModifier(tree);
    if (!done) {
      failures++;
      // Comparing the whole text shows that the undo restores everything, not just the modifier
      // drawn.
      EXPECT_EQ(std::string(tree.toString().c_str()), big);
    } else {
      EXPECT_EQ(tree.checkValidityOfPartSizes(), 0) << tree.toString().c_str();
    }
  }
  // Without this the check of the undo could pass by never being reached.
  EXPECT_GT(failures, 0);

  // A parameter draw that the node already has fails; so does "y" of a round cylinder.
  for (int run = 0; run < 60; run++) {
    fS_Tree tree(SString((kParams + "R{i=0.5,f=1,tx=0,ty=0,tz=0,rx=0,ry=0,rz=0,s=1,x=1}").c_str()));
    bool done = op.addParam(tree);
    EXPECT_FALSE(done) << "only y and z are missing, and a round cylinder takes neither";
  }
}

TEST_F(GenoFSTest, NeuronMutations) {
  for (int run = 0; run < 10; run++) {
    // Either choice gives the same text: without the first neuron the second loses its input 0,
    // and without the second the connection goes with it.
    fS_Tree tree(SString((kParams + "C[N;N,0]").c_str()));
    ASSERT_TRUE(op.removeNeuron(tree));
    EXPECT_STREQ(tree.toString().c_str(), "1.1,0,0.4:C[N]");
  }
  // A muscle wants a Joint, and a one-node genotype has none.
  const char* onlyMuscle[] = {"M", nullptr};
  // Every class is switched off first, so the list that follows leaves the muscle as the only
  // candidate.
  for (int i = 0; i < library.getClassCount(); i++) library.getClass(i)->setGenActive(false);
  library.setGenActive(onlyMuscle);
  for (int run = 0; run < 5; run++) {
    fS_Tree tree(SString((kParams + "C").c_str()));
    EXPECT_FALSE(op.addNeuron(tree));
  }
  library.setGenActive(NeuroClassLibrary::defaultGenActive);
  // Targets take inputs: the constant takes none.
  for (int run = 0; run < 40; run++) {
    fS_Tree tree(SString((kParams + "C[*;N]").c_str()));
    // The call may fail, so only a success is checked. Its one new input must belong to the N,
    // whatever neuron it comes from.
    if (op.addNeuronConnection(tree)) {
      std::vector<fS_NeuronSpec*> all = tree.getAllNeurons();
      EXPECT_TRUE(all[0]->inputs.empty());
      EXPECT_EQ(all[1]->inputs.size(), 1u);
    }
  }
  // New neurons keep every input index valid, with the ones above them renumbered.
  for (int run = 0; run < 60; run++) {
    // The four neurons form a chain across three nodes, so an insertion shows up in later inputs.
    // A neuron put in at index 1 leaves input 0 alone but must turn inputs 1 and 2 into 2 and 3.
    fS_Tree tree(SString((kParams + "C[N](E[N,0;N,1],R[N,2])").c_str()));
    size_t before = tree.getAllNeurons().size();
    size_t after = op.addNeuron(tree) ? before + 1 : before;
    EXPECT_EQ(tree.getAllNeurons().size(), after);
    // The tree goes through its text once more, so a stale input index would show up as a fault of
    // the reader.
    EXPECT_TRUE(parsesWithValidInputs(tree.toString().c_str())) << tree.toString().c_str();
  }
}

// Over many seeded mutations of every kind: a success gives a text that
// parses with valid inputs, a failure leaves the text.
TEST_F(GenoFSTest, MutationsKeepTextsReadable) {
  // Has something for every kind to act on: a modifier, joints, parameters, neurons and
  // connections.
  const std::string start = kParams + "FE[N,1;N]{s=0.9}(bC[N,0]{x=0.7},cR{tz=0.4}E)";
  std::vector<int> successes(Geno_fS::Settings::kMutationCount);
  for (int run = 0; run < 700; run++) {
    // Takes the kinds in turn, so 700 runs give each of the 14 kinds 50 tries.
    auto kind = (Geno_fS::Mutation)(run % Geno_fS::Settings::kMutationCount);
    std::string text = start;
    int method = -1;
    LogCapture log;
    int result = mutateWith(kind, text, method);
    EXPECT_EQ(method, kind);
    if (result == GENOPER_OK) {
      successes[kind]++;
      EXPECT_TRUE(parsesWithValidInputs(text)) << kind << ": " << text;
    } else {
      EXPECT_EQ(text, start) << kind;
    }
  }
  // Each kind must succeed at least once; otherwise its check for readable texts would have tested
  // nothing.
  for (int kind = 0; kind < Geno_fS::Settings::kMutationCount; kind++) EXPECT_GT(successes[kind], 0) << kind;
}

// Nothing to make, or a node whose volume underflowed: the mutation fails instead of dividing by 0.
TEST_F(GenoFSTest, MutationsWithoutMaterialFail) {
  fS_Tree one(SString((kParams + "C").c_str()));
  // An empty list of allowed types leaves nothing to draw from, so the call has to fail before
  // choosing.
  EXPECT_FALSE(op.addPart(one, {}, true));
  EXPECT_FALSE(op.changePartType(one, {}));

  // 1.1 to the power of -8000 is below the smallest double, so the scale and the volume are 0.
  std::string vanished = kParams + std::string(8000, 's') + "C";
  fS_Tree tree(SString(vanished.c_str()));
  EXPECT_FALSE(op.addPart(tree, kAllTypes, true));
  // mutateSizeParam is called on the node directly, so the state it reads is worked out here
  // first.
  tree.getState(false);
  EXPECT_FALSE(op.mutateSizeParam(*tree.root, "x", false));
  EXPECT_FALSE(op.mutateSizeParam(*tree.root, "s", false));
  EXPECT_FALSE(op.changePartType(tree, {1}));

  // No class may be added to solids.
  for (int i = 0; i < library.getClassCount(); i++) library.getClass(i)->setGenActive(false);
  fS_Tree simple(SString((kParams + "C(E)").c_str()));
  EXPECT_FALSE(op.addNeuron(simple));
}

TEST_F(GenoFSTest, CrossOverExchangesSubtrees) {
  struct Result {
    std::string first, second;
    float change1, change2;
    int code;
  };
  // The operator exchanges the texts through g1 and g2. They are therefore buffers from newText,
  // read again after the call and freed only once copied into the result.
  auto cross = [this](const std::string& a, const std::string& b) {
    char* g1 = GenoOperators::newText(a.c_str());
    char* g2 = GenoOperators::newText(b.c_str());
    Result r;
    r.code = op.crossOver(g1, g2, r.change1, r.change2);
    r.first = g1;
    r.second = g2;
    GenoOperators::freeText(g1);
    GenoOperators::freeText(g2);
    return r;
  };
  // With one node each, the whole trees change places and the genotype parameters go with them.
  // Nothing of either parent's own nodes stays, hence a change value of 0 for both.
  Result whole = cross("1.1,0,0.4:C{x=2}", "2,1,0.3:E");
  EXPECT_EQ(whole.code, GENOPER_OK);
  EXPECT_EQ(whole.first, "2,1,0.3:E");
  EXPECT_EQ(whole.second, "1.1,0,0.4:C{x=2}");
  EXPECT_EQ(whole.change1, 0);
  EXPECT_EQ(whole.change2, 0);

  // Which leaf leaves is random, so both outcomes are accepted. The first genotype keeps 2 of its
  // 3 nodes, so its value is 2/3; the second gives up its only node and gets 0. Its header becomes
  // that of the first genotype, since its root was replaced.
  for (int run = 0; run < 10; run++) {
    Result r = cross("1.1,0,0.4:C(E,R)", "2,0,0.4:C");
    EXPECT_EQ(r.code, GENOPER_OK);
    bool tookE = r.first == "1.1,0,0.4:C(C,R)" && r.second == "1.1,0,0.4:E";
    bool tookR = r.first == "1.1,0,0.4:C(E,C)" && r.second == "1.1,0,0.4:R";
    EXPECT_TRUE(tookE || tookR) << r.first << " / " << r.second;
    EXPECT_FLOAT_EQ(r.change1, 2.0f / 3);
    EXPECT_EQ(r.change2, 0);
  }

  // An input that crosses the cut is dropped; the moved neurons keep none.
  Result neurons = cross("1.1,0,0.4:C[N,1](E[N,0])", "1.1,0,0.4:R[N]");
  EXPECT_EQ(neurons.first, "1.1,0,0.4:C[N]R[N]");
  EXPECT_EQ(neurons.second, "1.1,0,0.4:E[N]");
  // A subtree without neurons changes no input.
  Result plain = cross("1.1,0,0.4:C[N;N,0](E)", "1.1,0,0.4:R");
  EXPECT_EQ(plain.first, "1.1,0,0.4:C[N;N,0]R");
  EXPECT_EQ(plain.second, "1.1,0,0.4:E");
  // Neurons after the cut move down and up by the right counts.
  Result shifted = cross("1.1,0,0.4:C[N,2](E[N],R[N,0])", "1.1,0,0.4:E[N;N,0]");
  EXPECT_TRUE(parsesWithValidInputs(shifted.first)) << shifted.first;
  EXPECT_TRUE(parsesWithValidInputs(shifted.second)) << shifted.second;

  LogCapture log;
  Result bad = cross("C", "1.1,0,0.4:C");
  EXPECT_EQ(bad.code, GENOPER_OPFAIL);
  // A parent that cannot be read stops the operation before any text is changed.
  EXPECT_EQ(bad.first, "C");
  EXPECT_TRUE(log.has("GenoOper_fS", "crossOver", LOG_WARN, "Genotype parameters missing"));
}

TEST_F(GenoFSTest, Style) {
  const char* text = "1.1,0,0.4:bC{x=1}(E,R[N;N])I";
  struct Case {
    char c;
    uint32_t style;
  };
  const Case cases[] = {
      {'b', genStyleRGB(0, 200, 200) | GENSTYLE_BOLD}, {'C', genStyleRGB(0, 0, 200) | GENSTYLE_BOLD},
      {'x', 0}, {'=', GENSTYLE_BOLD}, {'1', genStyleRGB(200, 0, 0)}, {'{', 0}, {':', 0}, {'.', genStyleRGB(200, 0, 0)},
      {'(', GENSTYLE_BOLD}, {';', GENSTYLE_BOLD}, {'I', genStyleRGB(0, 200, 0)}, {'N', 0},
  };
  for (const Case& c : cases) {
    // Looks behind the 10-character header first and falls back to the header when the sign is not
    // found there. So "1" is the value of x, while "." and ":" are those of the header.
    int pos = (int)(std::strchr(text + 10, c.c) ? std::strchr(text + 10, c.c) - text : std::strchr(text, c.c) - text);
    EXPECT_EQ(op.style(text, pos), c.style) << c.c;
  }
  // A position past the end of the text has no style.
  EXPECT_EQ(op.style(text, 1000), 0u);
}
