// tests/genetics/f8/f8_lsystem_test.cpp - tests of the f8 production model: parameters, actions, clean-up and writer.
#include "genetics/f8/f8_lsystem.h"

#include "genetics/f8/geno_conv_f81.h"
#include "tests/genetics/genetics_test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(F8ParamList, PositionsAndValues) {
  f8_ParamList list;
  // The second argument is a 1-based position, and -1 appends. Here n2 is appended, n1 goes in
  // before it, n3 lands at the end and the second n1 follows, giving n1, n2, n3, n1.
  list.add("n2", -1, 2);
  list.add("n1", 1, 1);
  list.add("n3", 3, 3);
  list.add("n1", -1, 5);  // listed twice; the value is replaced
  ASSERT_EQ(list.size(), 4);
  const char* order[] = {"n1", "n2", "n3", "n1"};
  for (int i = 1; i <= 4; i++) EXPECT_STREQ(list.nameAt(i).c_str(), order[i - 1]) << i;
  EXPECT_EQ(list.indexOf("n1"), 1);
  EXPECT_EQ(list.indexOf("n3"), 3);
  EXPECT_EQ(list.indexOf("n9"), -1);
  EXPECT_FALSE(list.has("n9"));
  // Values are kept per name, not per position, so both entries of n1 now read 5 and the first
  // value 1 is gone.
  EXPECT_DOUBLE_EQ(list.valueOf("n1"), 5);
  EXPECT_DOUBLE_EQ(list.valueOf("n9"), 0);  // entered, but not listed
  EXPECT_EQ(list.size(), 4);
  // Removal shifts later names down, so n3 moves from 3 to 2. The value goes too: asking for n2
  // afterwards gives 0, as for a name that was never added.
  list.removeNamed("n2");
  EXPECT_EQ(list.size(), 3);
  EXPECT_EQ(list.indexOf("n3"), 2);
  EXPECT_DOUBLE_EQ(list.valueOf("n2"), 0);
}

TEST(F8LSystem, ActionsTheirNamesAndTexts) {
  f8_LSystem lsystem;
  // These 18 exist from construction. Asking for 'W' below adds one more, which is why the last
  // check of this test counts 19.
  EXPECT_EQ(lsystem.primitiveProductions.size(), 18u);
  struct Case {
    char letter;
    const char* name;
    const char* f1;
  };
  const Case cases[] = {
      {'[', "_primitive production '[' => '('", "("},
      {']', "_primitive production ']' => ')'", ")"},
      {'^', "_primitive production '^' => ','", ","},
      {'X', "_primitive production 'X'", "X"},
      {'W', "_primitive production 'W'", "W"},  // not among the first ones: created on demand
  };
  for (const Case& c : cases) {
    f8_PrimitiveProduction* action = lsystem.getPrimitiveProduction(c.letter);
    // Pointer equality matters here: one object serves all uses of a letter, and the same holds
    // for parameter names below.
    EXPECT_EQ(action, lsystem.getPrimitiveProduction(c.letter)) << "shared";
    EXPECT_STREQ(action->name.c_str(), c.name);
    EXPECT_STREQ(action->f1Text({}).c_str(), c.f1);
    EXPECT_EQ(action->f8Name(), SString(c.letter));
    EXPECT_TRUE(action->bare);
  }
  f8_ParamProduction* param = lsystem.getParamProduction("n4");
  EXPECT_EQ(param, lsystem.getParamProduction("n4"));
  EXPECT_STREQ(param->name.c_str(), "_param productionn4");
  EXPECT_STREQ(param->f1Text({2}).c_str(), "2.0");
  f8_NeuronProduction* neuron = lsystem.addNeuronProduction("\\[N\\]");
  EXPECT_NE(neuron, lsystem.addNeuronProduction("\\[N\\]")) << "one object per definition";
  EXPECT_STREQ(neuron->name.c_str(), "_neuron production\\[N\\]");
  // A neuron expands to itself with its arguments untouched, so it survives the remaining steps
  // until the text is written.
  std::vector<f8_Module> passed = neuron->expand({1, 2});
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].action, neuron);
  EXPECT_EQ(passed[0].arguments, (std::vector<double>{1, 2}));
  f8_Production* p2 = lsystem.addProduction("P2");
  f8_Production* p10 = lsystem.addProduction("P10");
  EXPECT_FALSE(p2->bare);
  EXPECT_STREQ(p2->f1Text({}).c_str(), "");
  // The second flag selects the primitive productions, left out here. The five are two
  // productions, one parameter and two neurons, in that order of groups.
  std::vector<f8_Action*> all = lsystem.collectActions(true, false, true, true);
  ASSERT_EQ(all.size(), 5u);
  // '1' sorts before '2', so P10 precedes P2 although it was added later.
  EXPECT_EQ(all[0], p10);  // byte order
  EXPECT_EQ(all[1], p2);
  EXPECT_EQ(all[2], param);
  EXPECT_EQ(all[3], neuron);
  EXPECT_EQ(lsystem.collectActions(false, true, false, false).size(), 19u);
}

TEST(F8LSystem, RemoveEmptyTakesOnePass) {
  std::unique_ptr<f8_LSystem> lsystem =
      GenoConv_f81::buildLSystem("1\n---\nP0\nP0():P1():X\nP1():P2()\nP2():\n");
  ASSERT_NE(lsystem, nullptr);
  lsystem->removeEmpty();  // P2 goes; P1's only command went with it
  EXPECT_EQ(lsystem->findProduction("P2"), nullptr);
  ASSERT_NE(lsystem->findProduction("P1"), nullptr);
  // P1 keeps its subproduction, now without commands; losing a command does not make the same pass
  // remove P1 as well.
  EXPECT_EQ(lsystem->findProduction("P1")->subproductions.size(), 1u);
  // The next pass takes P1, whose calls leave an empty subproduction in turn.
  EXPECT_STREQ(lsystem->toText().c_str(), "1\n---\nP0\nP0()::X\n");
}

TEST(F8LSystem, WritesModelValuesAsTheyAre) {
  std::unique_ptr<f8_LSystem> lsystem = GenoConv_f81::buildLSystem("1\nn1=2\n---\nP0\nP0(n1):n1>1|X\n");
  ASSERT_NE(lsystem, nullptr);
  // Both values are set in the model after reading, because the reader drops the minus of a
  // beginning argument. The writer must keep the sign, and it adds ".0" to -2 but not to a number
  // in exponent form.
  lsystem->beginArguments["n1"] = -2;
  lsystem->productions.at("P0")->subproductions[0].conditions[0].value = 1e300;
  EXPECT_STREQ(lsystem->toText().c_str(), "1\nn1=-2.0\n---\nP0\nP0(n1):n1>1e+300|X\n");
}

// Long lists and deep loops are read and developed without deep native calls.
TEST(F8LSystem, LargeTextsOnASmallStack) {
  // Forty nested loops, each with count 1, still yield a single X. The argument is 1 plus 5000
  // times 1*2, so 10001. The first step turns P0 into X and P1(10001), the second turns P1 into
  // its parameter's value.
  std::string loops = "2\n---\nP0\nP0():";
  for (int i = 0; i < 40; i++) loops += "{";
  loops += "X";
  for (int i = 0; i < 40; i++) loops += "}(1)";
  loops += "P1(1";
  for (int i = 0; i < 5000; i++) loops += "+1*2";
  loops += ")\nP1(n1):n1\n";
  std::string f1;
  runOnSmallStack([&] {
    GenoConv_f81 converter;
    f1 = converter.convert(loops.c_str(), nullptr, false).c_str();
  });
  EXPECT_EQ(f1, "X10001.0");
  // Here the long expression follows 80 letters on the same line, so the parser already holds many
  // commands when it starts reading the argument. The value is again 10001.
  std::string wide = "2\n---\nP0\nP0():" + std::string(80, 'X') + "P1(1";
  for (int i = 0; i < 5000; i++) wide += "+1*2";
  wide += ")\nP1(n1):n1\n";
  runOnSmallStack([&] {
    GenoConv_f81 converter;
    f1 = converter.convert(wide.c_str(), nullptr, false).c_str();
  });
  EXPECT_EQ(f1, std::string(80, 'X') + "10001.0");
}

}  // namespace
