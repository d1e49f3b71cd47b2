// tests/genetics/f8/geno_f8_test.cpp - tests of Geno_f8, the mutations, crossover and colouring of f8 genotypes.
#include "genetics/f8/geno_f8.h"

#include "foundation/math/random_generator.h"
#include "genetics/gen_man.h"
#include "tests/genetics/genetics_test_support.h"
#include <gtest/gtest.h>
#include <cstring>
#include <regex>
#include <string>

namespace {

// Runs the f8 genetic operators on short genotype texts and compares the text, change fraction and
// result code that come back. A shared fixture reseeds the global random generator before each
// test and owns the operators, so the draws repeat from run to run. Kinds are called directly to
// pin down their own output, or through mutate, which also refuses results that no longer convert.
// Random kinds run in loops and are matched against the range of outcomes allowed, not against one
// exact text.
const char* const kSimplest = "1\n---\nP0\nP0():X\n";

class GenoF8Test : public ::testing::Test {
 protected:
  void SetUp() override { getRandomGenerator().setSeed(8); }

  // Only the given kind can be drawn.
  void only(int kind) {
    // A negative kind leaves every probability at zero, so mutate has nothing to draw and fails.
    for (double& p : ops.probabilities) p = 0;
    if (kind >= 0) ops.probabilities[kind] = 1;
  }

  // One mutate call on a copy of text; returns the result code.
  int mutateOnce(const char* text, std::string& out, float& chg, int& method) {
    char* geno = GenoOperators::newText(text);
    int rc = ops.mutate(geno, chg, method);
    // The result is read through the same pointer that mutate was given, and copied before the
    // buffer is freed. On a failed call this is how the tests see that the text was left alone.
    out = geno;
    GenoOperators::freeText(geno);
    return rc;
  }

  // Declared before ops, so it is constructed first and destroyed last.
  StandardGenetics genetics;
  Geno_f8 ops;
};

TEST_F(GenoF8Test, SettingsSimplestAndBaseSlots) {
  EXPECT_STREQ(ops.getSimplest(), kSimplest);
  // 2 + 4 + 3 + 7 characters for the four lines. Change fractions on this text are therefore
  // multiples of 1/16.
  EXPECT_EQ(std::string(ops.getSimplest()).size(), 16u);
  EXPECT_EQ(ops.checkGenotype(kSimplest), 0);
  EXPECT_EQ(ops.checkGenotype("1\n---\nP0\nP0():P1()\n"), 1);  // converts to nothing
  // P1 exists and takes one parameter here, so it is the argument 1/0, a division by zero, that
  // makes the check return 1.
  EXPECT_EQ(ops.checkGenotype("1\n---\nP0\nP0():P1(1/0)\nP1(n1):X\n"), 1);
  EXPECT_EQ(ops.supported_format, "8");
  EXPECT_TRUE(ops.mutation_method_names.empty());
  ASSERT_EQ(ops.par.getPropCount(), 15);
  EXPECT_STREQ(ops.par.getName(), "Genetics: f8");
  double sum = 0;
  for (double p : ops.probabilities) sum += p;
  // The defaults act as percentages: they add up to 100 even though ADD_LOOP has none.
  EXPECT_DOUBLE_EQ(sum, 100);
  EXPECT_STREQ(ops.par.getId(12), "f8_mut_add_loop");
  EXPECT_DOUBLE_EQ(ops.probabilities[Geno_f8::ADD_LOOP], 0);
  EXPECT_DOUBLE_EQ(ops.probabilities[Geno_f8::DELETE_PRODUCTION], 8);
  char* geno = GenoOperators::newText(kSimplest);
  // Both slots answer GENOPER_NOOPER and leave the buffer as it was; the GenMan call below shows
  // how that answer surfaces to a caller.
  EXPECT_EQ(ops.checkValidity(geno, ""), GENOPER_NOOPER);
  EXPECT_EQ(ops.validate(geno, ""), GENOPER_NOOPER);
  EXPECT_STREQ(geno, kSimplest);
  GenoOperators::freeText(geno);

  GenMan man;
  Geno validated = man.Validate(Geno(SString((std::string("/*8*/") + kSimplest).c_str())));
  EXPECT_EQ(validated.getInfo(), "GENOPER_NOOPER: validate() for format 8 returned invalid value");
}

TEST_F(GenoF8Test, MutateKeepsOnlyLongValidResults) {
  std::string out;
  // 7 is a marker that no operator would report, so finding it afterwards proves that chg was not
  // written.
  float chg = 7;
  int method = 0;
  only(-1);
  EXPECT_EQ(mutateOnce(kSimplest, out, chg, method), GENOPER_OPFAIL);
  EXPECT_LT(method, 0);
  EXPECT_EQ(chg, 7);
  // Neither kind changes this text, yet mutate reports success with a change of 0: an unchanged
  // genotype counts as a valid result.
  for (int kind : {Geno_f8::ADD_LOOP, Geno_f8::DELETE_LOOP}) {
    only(kind);
    EXPECT_EQ(mutateOnce(kSimplest, out, chg, method), GENOPER_OK) << kind;
    EXPECT_EQ(method, kind);
    EXPECT_EQ(chg, 0);
    EXPECT_EQ(out, kSimplest);
    // The last line gains its end; a text that converts to nothing fails.
    EXPECT_EQ(mutateOnce("1\n---\nP0\nP0():X", out, chg, method), GENOPER_OK);
    EXPECT_EQ(out, kSimplest);
    EXPECT_EQ(mutateOnce("1\n---\nP0\nP0():P1()\n", out, chg, method), GENOPER_OPFAIL);
    EXPECT_EQ(out, "1\n---\nP0\nP0():P1()\n");
  }
  only(Geno_f8::DELETE_COMMAND);  // leaves "P0():" alone: 15 characters
  EXPECT_EQ(mutateOnce(kSimplest, out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(out, kSimplest);
  only(Geno_f8::CHANGE_BEGINNING_ARG);
  // Called directly, this kind reports -1 for a start value it cannot read. Through mutate the
  // failure comes back as 0, unlike the case above where no kind was drawn and chg kept its 7.
  chg = 7;
  EXPECT_EQ(mutateOnce("1\nn1=x\n---\nP0\nP0(n1):X\n", out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(chg, 0);
  EXPECT_EQ(out, "1\nn1=x\n---\nP0\nP0(n1):X\n");
  // Every successful mutant converts; failures leave the text.
  for (double& p : ops.probabilities) p = 1;
  // Holds a start value, conditions, a loop and calls between two productions, so that each kind
  // has something to work on.
  const char* parent = "3\nn1=2\n---\nP0\nP0(n1):n1>0|X[P1(n1-1,2)]:n1<=0|R\nP1(n1,n2):{L}(2)P0(n1)\n";
  int successes = 0;
  for (int i = 0; i < 300; i++) {
    int rc = mutateOnce(parent, out, chg, method);
    ASSERT_GE(method, 0);
    ASSERT_LT(method, Geno_f8::kKindCount);
    if (rc == GENOPER_OK) {
      successes++;
      EXPECT_EQ(ops.checkGenotype(out.c_str()), 0) << out;
      EXPECT_GE(chg, 0);
    } else {
      EXPECT_EQ(out, parent);
    }
  }
  // Without this floor the loop would also pass if every call failed.
  EXPECT_GT(successes, 100);
}

// A text found by fuzzing, run as the fuzz target runs it: the mutant drawn
// after every kind has run once develops past the f1 length limit, so mutate
// must refuse it and leave the text.
TEST_F(GenoF8Test, MutantGrowingPastTheLengthLimitIsRefused) {
  // The literal is cut into pieces because a hex escape takes in all hex digits that follow it:
  // joined, "\xff" and "2" would be read as one escape.
  const char* text =
      "41\n1---\nP0\nP0():vP0!=X}12)1P)2:P0,(=1,;n0|{X}()P1(n==1bX:\xa5""!=8|yX}(P)212):P0,=1,1\nP\xff""\xff""2\n-\n---\nn(3)\n";
  // Replaces the seed from SetUp. The loop below discards its results; it runs only to advance the
  // generator to the state in which mutate draws the oversized mutant. Adding a kind, changing
  // their order or drawing one more number in any of them leads to a different mutant.
  getRandomGenerator().setSeed(0);
  for (int kind = 0; kind < Geno_f8::kKindCount; kind++) {
    float chg = 0;
    ops.applyKind(text, kind, chg);
  }
  std::string out;
  float chg = 0;
  int method = -1;
  EXPECT_EQ(mutateOnce(text, out, chg, method), GENOPER_OPFAIL);
  EXPECT_EQ(out, text);
}

TEST_F(GenoF8Test, KindsOnTheSimplestGenotype) {
  struct Case {
    int kind;
    const char* result;  // null: checked below
    float chg;
  };
  // One character as a share of the 16 in the input. Deleting X costs one such unit, while adding
  // the subproduction ":X" is charged three.
  const float one = 1.0f / 16;
  // A change of 0 marks kinds that found nothing to alter. ADD_CONDITION reports -1 instead, since
  // P0 has no parameter to put a condition on.
  const Case cases[] = {
      {Geno_f8::CHANGE_CONDITION_SIGN, kSimplest, 0}, {Geno_f8::CHANGE_ARGUMENT, kSimplest, 0},
      {Geno_f8::DELETE_PARAMETER, kSimplest, 0},      {Geno_f8::DELETE_CONDITION, kSimplest, 0},
      {Geno_f8::DELETE_PRODUCTION, kSimplest, 0},     {Geno_f8::DELETE_COMMAND, "1\n---\nP0\nP0():\n", one},
      {Geno_f8::ADD_CONDITION, kSimplest, -1},        {Geno_f8::ADD_SUBPRODUCTION, "1\n---\nP0\nP0():X:X\n", 3 * one},
      {Geno_f8::CHANGE_BEGINNING_ARG, kSimplest, 0},
  };
  for (const Case& c : cases) {
    float chg = 7;
    EXPECT_STREQ(ops.applyKind(kSimplest, c.kind, chg).c_str(), c.result) << c.kind;
    EXPECT_FLOAT_EQ(chg, c.chg) << c.kind;
  }
  for (int i = 0; i < 50; i++) {
    float chg = 0;
    SString out = ops.changeIterationNumber(kSimplest, chg);
    int steps = atoi(out.c_str());
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 4);
    // Skipping one character is enough because the bounds above keep the step count to a single
    // digit.
    EXPECT_STREQ(out.c_str() + 1, kSimplest + 1);
    EXPECT_FLOAT_EQ(chg, one);
  }
  // Through applyKind the same kind returned the text with a change of 0; applyMutation returns an
  // empty string for it.
  EXPECT_STREQ(ops.applyMutation(kSimplest, Geno_f8::DELETE_PRODUCTION).c_str(), "");
  float chg = 0;
  // The missing final newline makes the text unreadable for this kind, which hands it back as it
  // came. ADD_LOOP, by contrast, supplies the newline.
  EXPECT_STREQ(ops.changeArgument("1\n---\nP0\nP0():X", chg).c_str(), "1\n---\nP0\nP0():X");
  EXPECT_EQ(chg, -1);  // does not read
}

// Properties of the random kinds over seeded runs.
TEST_F(GenoF8Test, ModelKindsOverManyDraws) {
  struct Case {
    int kind;
    const char* text;
    const char* written;  // regular expression for every result
    float chg;            // times the input length; -2: not checked
  };
  // The change is a fixed charge per kind, not the difference in length. Removing "n1>1|" drops 5
  // characters but counts 6, so the 23-character text yields 6/23. Numbers come back rewritten, 1
  // as 1.0, wherever the line was written out again.
  const Case cases[] = {
      // No ',' in the text: the operand is always added.
      {Geno_f8::CHANGE_ARGUMENT, "2\n---\nP0\nP0(n1):XP0(n1)\n", "2\n---\nP0\nP0\\(n1\\):XP0\\(n1\\+(n1|[1-5])\\)\n", 2},
      {Geno_f8::CHANGE_CONDITION_SIGN, "1\n---\nP0\nP0(n1):n1>1|X\n",
       "1\n---\nP0\nP0\\(n1\\):n1(>=|<|<=|==|!=)1\\.0\\|X\n", 2},
      {Geno_f8::DELETE_CONDITION, "1\n---\nP0\nP0(n1):n1>1|X\n", "1\n---\nP0\nP0\\(n1\\):X\n", 6},
      {Geno_f8::INSERT_COMMANDS, "1\n---\nP0\nP0():X\n", "1\n---\nP0\nP0\\(\\):X(P0\\(\\)|[\\[\\]X^RrLlCcFfMmIiQq])\n", -2},
      // With two productions the last one in order is never drawn.
      {Geno_f8::DELETE_COMMAND, "1\n---\nP0\nP0():XRL\nP1():LX\n", "1\n---\nP0\nP0\\(\\):(RL|XL|XR)\nP1\\(\\):LX\n", 1},
  };
  for (const Case& c : cases) {
    std::regex written(c.written);
    for (int i = 0; i < 40; i++) {
      float chg = 0;
      std::string out = ops.applyKind(c.text, c.kind, chg).c_str();
      // regex_match must cover the whole text, so a change anywhere else in the genotype fails
      // too.
      EXPECT_TRUE(std::regex_match(out, written)) << c.kind << ": " << out;
      if (c.chg != -2) {
        EXPECT_FLOAT_EQ(chg, c.chg / (float)strlen(c.text)) << c.kind;
      }
    }
  }
}

TEST_F(GenoF8Test, EncapsulateMovesARunIntoANewProduction) {
  // 19 characters long, the divisor of the change below. Moving two of the X leaves, for example,
  // "P0():XP1()X" with "P1():XX" and a change of 2/19.
  const char* text = "1\n---\nP0\nP0():XXXX\n";
  std::regex written("1\n---\nP0\nP0\\(\\):(X*)P1\\(\\)(X*)\nP1\\(\\):(X+)\n");
  for (int i = 0; i < 60; i++) {
    float chg = 0;
    std::string out = ops.encapsulateCommands(text, chg).c_str();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, written)) << out;
    size_t before = m[1].length(), moved = m[3].length();
    EXPECT_EQ(before + moved + m[2].length(), 4u) << out;
    // A run has at least two commands unless it starts at the last X: with before = 3 only one is
    // left to move.
    EXPECT_GE(moved, std::min<size_t>(2, 4 - before)) << out;
    EXPECT_FLOAT_EQ(chg, (float)moved / 19) << out;
  }
}

TEST_F(GenoF8Test, ParametersAddedAndDeletedWithTheirArguments) {
  // P1 already uses n0 and n2, so its new parameter takes the free number 1 and goes to the end of
  // the list. The change is 4 over the 34 characters of this text.
  const char* adding = "1\n---\nP0\nP0():P1(1,2)\nP1(n0,n2):X\n";
  bool sawP1 = false;
  for (int i = 0; i < 40; i++) {
    float chg = 0;
    std::string out = ops.addParameter(adding, chg).c_str();
    if (out.find("P1(n0,n2,n1):X") != std::string::npos) {
      sawP1 = true;
      EXPECT_TRUE(std::regex_search(out, std::regex("P0\\(\\):P1\\(1.0,2.0,0\\)\n"))) << out;
      EXPECT_FLOAT_EQ(chg, 4.0f / 34);
    } else {
      // P0 is the start production, so its new parameter gets its value from an added line ahead
      // of "---" and not from a call.
      EXPECT_EQ(out, "1\nn0=0.0\n---\nP0\nP0(n0):P1(1.0,2.0)\nP1(n0,n2):X\n");
    }
  }
  EXPECT_TRUE(sawP1);
  // The name n10 begins with n1 on purpose. When P0 loses n1, the argument "n10+1" becomes 0 and
  // the call P0(3) loses its argument, while P1 keeps n10 in its own header.
  const char* deleting = "1\n---\nP0\nP0(n1):P1(n10+1,2)P0(3)\nP1(n10,n2):X\n";
  bool sawN1 = false;
  for (int i = 0; i < 40 && !sawN1; i++) {
    float chg = 0;
    std::string out = ops.deleteParameter(deleting, chg).c_str();
    if (out.find("P0():") != std::string::npos) {
      sawN1 = true;
      EXPECT_EQ(out, "1\n---\nP0\nP0():P1(0,2.0)P0()\nP1(n10,n2):X\n");
    }
  }
  EXPECT_TRUE(sawN1);
}

TEST_F(GenoF8Test, DeleteProductionRedirectsItsCalls) {
  // P0 calls both other productions, so whichever one is deleted leaves a call to redirect. A call
  // still naming the deleted production would make checkGenotype return 1.
  const char* text = "2\n---\nP0\nP0():P1(2)P2()\nP1(n1):X\nP2(n3,n4):R\n";
  for (int i = 0; i < 30; i++) {
    float chg = 7;
    std::string out = ops.deleteProduction(text, chg).c_str();
    // The kind reports no change although a whole production is gone.
    EXPECT_EQ(chg, 0);
    EXPECT_NE(out.find("\nP0("), std::string::npos) << out;  // never the start production
    EXPECT_EQ(ops.checkGenotype(out.c_str()), 0) << out;
    // Each call of what is left has as many arguments as its parameters.
    bool p1 = out.find("\nP1(") != std::string::npos, p2 = out.find("\nP2(") != std::string::npos;
    // Used as an exclusive or: exactly one of P1 and P2 remains.
    EXPECT_NE(p1, p2) << out;
  }
}

TEST_F(GenoF8Test, TextKinds) {
  const char* withArgument = "1\nn1=4\n---\nP0\nP0(n1):X\n";
  // The start value 4 may move by at most 5 either way, which is where the bounds -1 and 9 come
  // from.
  std::regex rewritten("1\nn1=(-?[0-9])\\.0\n---\nP0\nP0\\(n1\\):X\n");
  for (int i = 0; i < 60; i++) {
    float chg = 0;
    std::string out = ops.changeBeginningArg(withArgument, chg).c_str();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, rewritten)) << out;
    int value = std::stoi(m[1]);
    EXPECT_GE(value, -1);
    EXPECT_LE(value, 9);
  }
  float chg = 0;
  // A start value that is not a number is left as it is and reported as -1.
  EXPECT_STREQ(ops.changeBeginningArg("1\nn1=q\n---\nP0\nP0(n1):X\n", chg).c_str(), "1\nn1=q\n---\nP0\nP0(n1):X\n");
  EXPECT_EQ(chg, -1);
  std::regex conditioned("1\n---\nP0\nP0\\(n1\\):n1[<>]-?[0-9]+\\|X\n");
  std::regex added("1\n---\nP0\nP0\\(n1\\):n1>1\\|n1[<>]-?[0-9]+\\|X\n");
  // Only < and > are ever generated. On a rule that already has a condition the new one is joined
  // with a comma, ahead of the same "|".
  for (int i = 0; i < 30; i++) {
    std::string out = ops.addCondition("1\n---\nP0\nP0(n1):X\n", chg).c_str();
    EXPECT_TRUE(std::regex_match(out, conditioned)) << out;
    out = ops.addCondition("1\n---\nP0\nP0(n1):n1>1|X\n", chg).c_str();
    EXPECT_TRUE(std::regex_match(out, std::regex("1\n---\nP0\nP0\\(n1\\):n1>1,n1[<>]-?[0-9]+\\|X\n"))) << out;
  }
  EXPECT_STREQ(ops.addLoop("1\n---\nP0\nP0():X", chg).c_str(), kSimplest);
  struct Relation {
    const char* in;
    const char* out;
  };
  // Each of the six relations maps to its negation, so > pairs with <= and not with <. A lone "="
  // yields "<". Only the first element names its type; the other braces convert to it.
  for (const Relation& r : {Relation{"==", "!="}, {"!=", "=="}, {">", "<="}, {"<", ">="}, {">=", "<"}, {"<=", ">"},
                            {"=", "<"}})
    EXPECT_STREQ(Geno_f8::oppositeRelation(r.in).c_str(), r.out) << r.in;
  for (int i = 0; i < 30; i++) {
    // Runs through the six relation indices five times each.
    int32_t r = i % 6;
    int32_t other = Geno_f8::otherRelation(r);
    EXPECT_NE(other, r);
    EXPECT_GE(other, 0);
    EXPECT_LE(other, 5);
  }
  char* broken = GenoOperators::newText("abc\nP0():X\nX\n");
  // The repaired text has a step count of 10 and a "---" line, and has lost the lines "abc" and
  // "X", which are not productions.
  EXPECT_EQ(Geno_f8::repairGenotype(broken), GENOPER_OK);
  EXPECT_STREQ(broken, "10\n---\nP0():X\n");
  GenoOperators::freeText(broken);
}

TEST_F(GenoF8Test, TextOperations) {
  // Three lines must be passed over: P7 stands before "---", the bare P0 names the start
  // production, and P2 never closes its parenthesis.
  std::vector<f8_ProductionHeader> headers =
      Geno_f8::readProductionHeaders("1\nP7(n1)\n---\nP0\nP0():X\nP1(n1,n2):R\nP2(:L\n");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0].name, "P0");
  EXPECT_EQ(headers[0].paramCount, 0);
  EXPECT_EQ(headers[1].name, "P1");
  ASSERT_EQ(headers[1].paramCount, 2);
  EXPECT_EQ(headers[1].paramNames[1], "n2");
  EXPECT_TRUE(Geno_f8::hasHeaderNamed(headers, "P1"));
  EXPECT_FALSE(Geno_f8::hasHeaderNamed(headers, "P7"));
  // Counting goes on past a second "---"; the bare names P0 and P5 do not count.
  EXPECT_EQ(Geno_f8::countProductionLines("1\n---\nP0\nP0():X\nP1():X\n---\nP5\nP2():X\n"), 3);
  // Spaces go as well, and an unclosed call is dropped to the end of the text.
  EXPECT_STREQ(Geno_f8::stripProductionCalls("X P1(n1, 2)R P2(").c_str(), "XR");
  // The header before the first colon is left alone. An empty list takes the value without a
  // comma, a filled one with it.
  EXPECT_STREQ(Geno_f8::addCallArgument("P1(n1):P1()XP1(n1)", "P1").c_str(), "P1(n1):P1(0.0)XP1(n1,0.0)");
  EXPECT_STREQ(Geno_f8::removeCallArgument("P1(n1,n2):P1(1,2)XP1(3,4)R", "P1", 0).c_str(),
               "P1(n1,n2):P1(2)XP1(4)R");
  EXPECT_STREQ(Geno_f8::addCallArgument("P1():X", "P2").c_str(), "P1():X");
}

TEST_F(GenoF8Test, CrossoverTransplantsRules) {
  struct Case {
    const char* g1;
    const char* g2;
    const char* child;
  };
  // Only the first parent's text is replaced by a child, and the reported changes are the
  // constants 0.5 and 0 whatever was transplanted.
  const Case cases[] = {
      {kSimplest, kSimplest, kSimplest},
      // A call of a production that the first parent lacks goes; an emptied rule writes X.
      {kSimplest, "1\n---\nP0\nP0():P5():P5()R\nP5():L\n", "1\n---\nP0\nP0():X:R\n"},
      // Conditions move to the receiver's own parameters, or go with none.
      {"1\n---\nP0\nP0(n1):X\n", "1\n---\nP0\nP0(n2):n2>1|Xn2\n", "1\n---\nP0\nP0(n1):n1>1.0|Xn1\n"},
      {kSimplest, "1\n---\nP0\nP0(n2):n2>1|Xn2\n", "1\n---\nP0\nP0():X\n"},
  };
  for (const Case& c : cases) {
    char* g1 = GenoOperators::newText(c.g1);
    char* g2 = GenoOperators::newText(c.g2);
    float chg1 = 7, chg2 = 7;
    EXPECT_EQ(ops.crossOver(g1, g2, chg1, chg2), GENOPER_OK);
    EXPECT_STREQ(g1, c.child) << c.g2;
    EXPECT_STREQ(g2, c.g2);
    EXPECT_EQ(chg1, 0.5f);
    EXPECT_EQ(chg2, 0);
    GenoOperators::freeText(g1);
    GenoOperators::freeText(g2);
  }
  // Either parent can stop the crossover: "x" is no genotype, and the loop count n1 in the second
  // pair is not a parameter of P0. Both texts then stay and both changes are set to 0.
  for (auto pair : {std::pair<const char*, const char*>{"x", kSimplest}, {kSimplest, "1\n---\nP0\nP0():{X}(n1)\n"}}) {
    char* g1 = GenoOperators::newText(pair.first);
    char* g2 = GenoOperators::newText(pair.second);
    float chg1 = 7, chg2 = 7;
    EXPECT_EQ(ops.crossOver(g1, g2, chg1, chg2), GENOPER_OPFAIL);
    EXPECT_STREQ(g1, pair.first);
    EXPECT_STREQ(g2, pair.second);
    EXPECT_EQ(chg1, 0);
    EXPECT_EQ(chg2, 0);
    GenoOperators::freeText(g1);
    GenoOperators::freeText(g2);
  }
}

TEST_F(GenoF8Test, Style) {
  const char* text = "P0():X|[^]";
  const uint32_t red = genStyleRGB(220, 0, 0);
  const uint32_t expected[] = {0, 0, 0, 0, red | GENSTYLE_BOLD, GENSTYLE_BOLD, red,
                               GENSTYLE_BOLD, GENSTYLE_BOLD, GENSTYLE_BOLD, GENSTYLE_BOLD};
  // The text has 10 characters, so the last index asks for the style of the terminating null.
  for (int i = 0; i <= 10; i++) EXPECT_EQ(ops.style(text, i), expected[i]) << i;
}

}  // namespace
