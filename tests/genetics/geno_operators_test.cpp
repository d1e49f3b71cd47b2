// tests/genetics/geno_operators_test.cpp - tests of GenoOperators, the genetic operators of one encoding, and the
// functions they share.
#include "genetics/geno_operators.h"

#include "foundation/log/log.h"
#include "foundation/text/number_format.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/math/random_generator.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstddef>
#include <set>

namespace {

// Exercises the shared functions of GenoOperators: weighted and random picks, value and property
// mutation, mixing, neuron properties, and text parsing. The fixture reseeds the global random
// generator before each test, so the draws repeat from run to run. Property tests bind a Param to
// a Values object through valuesTable, so a mutation made through the Param shows up in the plain
// members. Neuron tests depend on the genactive flags of the current NeuroClassLibrary, which
// GenActiveClasses sets and resets. Error paths are checked through LogCapture together with the
// outputs left behind.
struct Values {
  double f = 0;
  int32_t d = 0;
  SString s;
};

// The first row describes the group and the last one ends the table; the seven between are
// properties. Several rows share one member: plain, finv, si and ff all write Values::f, while
// dmin and dd write Values::d. They differ just in the type text, whose numbers are minimum,
// maximum and default.
const ParamEntry valuesTable[] = {
    {"Values", 1, 7, "Values", nullptr, 0, nullptr, nullptr, nullptr},
    {"plain", 0, 0, "plain", "f", MEMBER_OFFSET(Values, f), nullptr, nullptr, nullptr},
    {"dmin", 0, 0, "dmin", "d 5", MEMBER_OFFSET(Values, d), nullptr, nullptr, nullptr},
    {"finv", 0, 0, "finv", "f 2 1 7", MEMBER_OFFSET(Values, f), nullptr, nullptr, nullptr},
    {"si", 0, 0, "Sigmoid", "f -99999 99999 2", MEMBER_OFFSET(Values, f), nullptr, nullptr,
     nullptr},
    {"ff", 0, 0, "full", "f -10 10 1", MEMBER_OFFSET(Values, f), nullptr, nullptr, nullptr},
    {"dd", 0, 0, "dfull", "d 0 100 3", MEMBER_OFFSET(Values, d), nullptr, nullptr, nullptr},
    {"ss", 0, 0, "text", "s", MEMBER_OFFSET(Values, s), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Indexes of the property rows of valuesTable, counted after the group row. The order must match
// the table, or the tests address the wrong property.
enum { PLAIN, DMIN, FINV, SIGMOID, FFULL, DFULL, TEXT };

class GenoOperatorsTest : public ::testing::Test {
 protected:
  // The statistical checks below use loops and tolerances; a fixed seed keeps their outcome the
  // same on every run.
  void SetUp() override { getRandomGenerator().setSeed(1234); }
};

// Turns the default genactive classes on for one test.
class GenActiveClasses {
 public:
  // The flags live in the shared library object and would outlast the test, so the destructor
  // resets them even when an ASSERT leaves the test early.
  GenActiveClasses() { NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive); }
  ~GenActiveClasses() { NeuroClassLibrary::current().resetActiveFlags(); }
};

// Scales by 1000 and compares with the nearest integer: 0.123 gives 123 and passes, 0.1235 gives
// 123.5 and fails. The tolerance absorbs binary rounding.
bool hasThreeDecimals(double x) { return std::fabs(x * 1000 - std::round(x * 1000)) < 1e-6; }

}  // namespace

TEST_F(GenoOperatorsTest, BaseOffersNoOperation) {
  GenoOperators base;
  EXPECT_EQ(base.supported_format, "x");
  EXPECT_EQ(base.name, "Default");
  EXPECT_TRUE(base.mutation_method_names.empty());
  char* g1 = GenoOperators::newText("abc");
  char* g2 = GenoOperators::newText("def");
  // Start values other than -1, so the checks below show that the base class really writes -1 into
  // them.
  float chg = 0, chg2 = 0;
  int method = 7;
  EXPECT_EQ(base.checkValidity(g1, ""), GENOPER_NOOPER);
  EXPECT_EQ(base.validate(g1, ""), GENOPER_NOOPER);
  EXPECT_EQ(base.mutate(g1, chg, method), GENOPER_NOOPER);
  EXPECT_EQ(chg, -1.0f);
  EXPECT_EQ(method, -1);
  EXPECT_EQ(base.crossOver(g1, g2, chg, chg2), GENOPER_NOOPER);
  EXPECT_EQ(chg, -1.0f);
  EXPECT_EQ(chg2, -1.0f);
  EXPECT_EQ(base.getSimplest(), nullptr);
  EXPECT_EQ(base.style(g1, 0), 0u);
  EXPECT_EQ(base.similarity(g1, g2), -3.0f);
  // Operations that are not offered must leave the text as it was.
  EXPECT_STREQ(g1, "abc");
  GenoOperators::replaceText(g1, g1 + 1);  // the source may live in the old buffer
  EXPECT_STREQ(g1, "bc");
  GenoOperators::freeText(g1);
  GenoOperators::freeText(g2);
}

TEST_F(GenoOperatorsTest, PickWeightedIndex) {
  const double zeros[] = {0, 0, 0};
  const double middle[] = {0, 5, 0};
  // With a total weight of zero there is nothing to pick, and the answer is -1 rather than some
  // index.
  EXPECT_EQ(GenoOperators::pickWeightedIndex(zeros, 3), -1);
  // Entries of weight zero must never be picked, whether they come before or after the positive
  // one.
  for (int i = 0; i < 100; i++) ASSERT_EQ(GenoOperators::pickWeightedIndex(middle, 3), 1);
  const double weights[] = {1, 3};
  int counts[2] = {};
  // Index 1 is expected in 3 / (1 + 3) = 0.75 of the draws. With 4000 draws the standard deviation
  // is about 0.007, so 0.03 leaves ample room.
  for (int i = 0; i < 4000; i++) counts[GenoOperators::pickWeightedIndex(weights, 2)]++;
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
}

TEST_F(GenoOperatorsTest, GaussianIntegerAlwaysChanges) {
  for (int i = 0; i < 500; i++) {
    // A deviation of 0.3 around 3 would mostly round back to 3, so rounding alone would fail here;
    // an integer mutation has to move to another whole number.
    double r = GenoOperators::mutateValueGaussian('d', false, 3, 0.3);
    ASSERT_NE(r, 3);
    ASSERT_EQ(r, std::floor(r));
  }
  EXPECT_TRUE(hasThreeDecimals(GenoOperators::mutateValueGaussian('f', true, 0.5, 1)));
}

TEST_F(GenoOperatorsTest, InRangeReflectsAndWraps) {
  // With no deviation the draw is the value itself, so the reflection is seen alone.
  struct Case {
    double draw, min, max, expected;
  };
  // The reflection of 2.6 at 1 is 2 - 2.6 = -0.6. The wrap then takes the distance from the
  // minimum, giving 0.6, not the 0.4 that adding one range width would give.
  const Case cases[] = {
      {1.3, 0, 1, 0.7},    // reflected at the top
      {2.6, 0, 1, 0.6},    // reflected to -0.6, then wrapped
      {-0.25, 0, 1, 0.25}, // reflected at the bottom
      {-3.5, 0, 1, 0.5},   // reflected to 3.5, then wrapped
      {0.4, 0, 1, 0.4},    // inside
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GenoOperators::mutateValueInRange('f', false, c.draw, c.min, c.max, 0), c.expected, 1e-12)
        << c.draw;
  // The deviation is three times the width of the range, so many draws land far outside and need
  // both steps. The bounds must also hold after rounding to three decimals.
  for (int i = 0; i < 500; i++) {
    double r = GenoOperators::mutateValueInRange('f', true, 0.95, 0, 1, 3);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 1);
  }
  // An empty range has nowhere to reflect to: no NaN.
  EXPECT_EQ(GenoOperators::mutateValueInRange('f', false, 5, 2, 2, 0), 2);
}

TEST_F(GenoOperatorsTest, MinMaxDefFromTypeText) {
  Values v;
  Param p(valuesTable, &v);
  struct Case {
    int field;
    double min, max, def;
    bool all;
  };
  // A lone minimum of 5 gets a maximum 1000 higher and the midpoint 505 as default. In finv the
  // minimum 2 exceeds the maximum 1, so the range becomes 500 either side of the default: 7 - 500
  // = -493 and 7 + 500 = 507. The flag is true for the rows whose type text gives all three
  // numbers.
  const Case cases[] = {
      {PLAIN, 0, 1, 0.5, false},
      {DMIN, 5, 1005, 505, false},
      {FINV, -493, 507, 7, true},
      {FFULL, -10, 10, 1, true},
      {TEXT, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // None of the expected values is -1, so an output left unwritten shows, also for the text
    // property that has no range.
    double min = -1, max = -1, def = -1;
    EXPECT_EQ(GenoOperators::getMinMaxDef(p, c.field, min, max, def), c.all) << c.field;
    EXPECT_EQ(min, c.min) << c.field;
    EXPECT_EQ(max, c.max) << c.field;
    EXPECT_EQ(def, c.def) << c.field;
  }
}

TEST_F(GenoOperatorsTest, MutatedPropertyRanges) {
  Values v;
  Param p(valuesTable, &v);
  for (int i = 0; i < 300; i++) {
    double out;
    ASSERT_TRUE(GenoOperators::getMutatedProperty(p, SIGMOID, out, 2));
    // The intervals join up to -5 to 5, with -999 and 999 as the two outliers. This is far
    // narrower than the -99999 to 99999 of the type text, so a uniform draw over the declared
    // range would soon fail.
    bool inSet = out == -999 || out == 999 || (out >= -5 && out <= -1) || (out >= 1 && out <= 5) ||
                 (out >= -1 && out <= 1);
    ASSERT_TRUE(inSet) << out;
    ASSERT_TRUE(hasThreeDecimals(out)) << out;
    // Starting from 9.5, just below the maximum of 10, makes draws beyond the bound likely, and
    // they must be brought back inside.
    ASSERT_TRUE(GenoOperators::getMutatedProperty(p, FFULL, out, 9.5));
    ASSERT_GE(out, -10);
    ASSERT_LE(out, 10);
  }
  // A text property cannot be mutated as a number: the call returns false and still overwrites out
  // with 0.
  double out = 5;
  EXPECT_FALSE(GenoOperators::getMutatedProperty(p, TEXT, out, 1));
  EXPECT_EQ(out, 0);

  v.d = 3;
  // Unlike getMutatedProperty, which hands back a number, this call stores the result through the
  // Param into v.d.
  EXPECT_TRUE(GenoOperators::mutateProperty(p, DFULL));
  EXPECT_NE(v.d, 3);
  EXPECT_FALSE(GenoOperators::mutatePropertyInRange(p, TEXT));
  v.f = 1;
  EXPECT_TRUE(GenoOperators::mutatePropertyInRange(p, FFULL));
  EXPECT_GE(v.f, -10);
  EXPECT_LE(v.f, 10);
}

TEST_F(GenoOperatorsTest, LinearMix) {
  std::vector<double> a{1, 2}, b{3, 4, 5};
  {
    // The inner scope ends the capture before the valid mixes below run.
    LogCapture log;
    GenoOperators::linearMix(a, b, 0.5);
    EXPECT_TRUE(log.has("GenoOperators", "linearMix", LOG_ERROR, "Cannot mix vectors of different length (2 and 3)"));
  }
  // A length mismatch is rejected as a whole; not even the common leading elements are mixed.
  EXPECT_EQ(a, (std::vector<double>{1, 2}));
  EXPECT_EQ(b, (std::vector<double>{3, 4, 5}));
  std::vector<double> c{0, 4};
  std::vector<double> d{8, 0};
  // The proportion is the share each side keeps of its own value. The first elements become 0.25 *
  // 0 + 0.75 * 8 = 6 and 0.75 * 0 + 0.25 * 8 = 2, so their sum of 8 is preserved.
  GenoOperators::linearMix(c, d, 0.25);
  EXPECT_EQ(c, (std::vector<double>{6, 1}));
  EXPECT_EQ(d, (std::vector<double>{2, 3}));

  Values v1, v2;
  Param p1(valuesTable, &v1), p2(valuesTable, &v2);
  v1.f = 0;
  v2.f = 8;
  GenoOperators::linearMix(p1, FFULL, p2, FFULL, 0.25);
  EXPECT_EQ(v1.f, 6);
  EXPECT_EQ(v2.f, 2);
  v1.d = 0;
  v2.d = 3;
  // Both sides round up to 2, so for integers the sum can change, here from 3 to 4.
  GenoOperators::linearMix(p1, DFULL, p2, DFULL, 0.5);  // 1.5 + 0.5 truncated
  EXPECT_EQ(v1.d, 2);
  EXPECT_EQ(v2.d, 2);
  LogCapture log;
  GenoOperators::linearMix(p1, FFULL, p2, DFULL, 0.5);
  EXPECT_TRUE(log.has("GenoOperators", "linearMix", LOG_WARN, "Cannot mix values of types 'f' and 'd'"));
  // After the type mismatch both properties keep the results of the earlier mixes.
  EXPECT_EQ(v1.f, 6);
  EXPECT_EQ(v2.d, 2);
}

TEST_F(GenoOperatorsTest, RandomCharNotIn) {
  for (int i = 0; i < 50; i++) {
    // The result is an index into the first string, not a character: without R and r the
    // candidates are L at 0 and l at 1.
    int r = GenoOperators::getRandomCharNotIn("LlRr", "Rr");
    ASSERT_TRUE(r == 0 || r == 1) << r;
  }
  // Returns -1 when the exclusions leave no candidate, and likewise for an empty string.
  EXPECT_EQ(GenoOperators::getRandomCharNotIn("LlRr", "LlRr"), -1);
  EXPECT_EQ(GenoOperators::getRandomCharNotIn("", "x"), -1);
}

TEST_F(GenoOperatorsTest, RandomNeuroClassesFollowGenActiveFlags) {
  // Clears the flags first, so that the empty answers do not depend on which test ran before.
  NeuroClassLibrary::current().resetActiveFlags();
  EXPECT_EQ(GenoOperators::getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK), nullptr);
  EXPECT_EQ(GenoOperators::countActiveNeuroClasses(Model::SHAPETYPE_BALL_AND_STICK), 0);

  // Active from here to the end of the test; the picks below need classes that are switched on.
  GenActiveClasses on;
  int count = GenoOperators::countActiveNeuroClasses(Model::SHAPETYPE_BALL_AND_STICK);
  EXPECT_GT(count, 0);
  std::set<NeuroClass*> seen;
  for (int i = 0; i < 400; i++) {
    NeuroClass* c = GenoOperators::getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isGenActive());
    // The supported shape types are a bit mask, with the shape type as the bit number.
    ASSERT_TRUE(c->getSupportedShapeTypes() & (1 << Model::SHAPETYPE_BALL_AND_STICK));
    seen.insert(c);
    NeuroClass* source = GenoOperators::getRandomNeuroClassWithOutputNoInputs(Model::SHAPETYPE_BALL_AND_STICK);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->getPreferredOutput(), 0);
    ASSERT_EQ(source->getPreferredInputs(), 0);
    NeuroClass* sink = GenoOperators::getRandomNeuroClassWithInput(Model::SHAPETYPE_BALL_AND_STICK);
    ASSERT_NE(sink, nullptr);
    ASSERT_NE(sink->getPreferredInputs(), 0);
  }
  // The picks must reach every class that was counted. The 400 draws make it very unlikely that
  // one is missed; a much larger class set would need more draws.
  EXPECT_EQ((int)seen.size(), count);

  NeuroClassLibrary& library = NeuroClassLibrary::current();
  // One class qualifies for each question, so the random picks have a fixed answer: "|" at 1 takes
  // input and "G" at 0 gives output.
  std::vector<NeuroClass*> classes{library.findClass("G", false), library.findClass("|", false)};
  EXPECT_EQ(GenoOperators::getRandomIndexWithInput(classes), 1);
  EXPECT_EQ(GenoOperators::getRandomIndexWithOutput(classes), 0);
  EXPECT_EQ(GenoOperators::getRandomIndexWithInput({}), -1);
}

TEST_F(GenoOperatorsTest, NeuronProperties) {
  Neuro n;
  n.setDetails("N:in=0.5");
  for (int i = 0; i < 20; i++) {
    int index = GenoOperators::selectRandomNeuronProperty(&n);
    // Indexes from kClassPropertyBase up stand for properties of the neuron's class; this neuron
    // must not yield a lower one.
    ASSERT_GE(index, GenoOperators::kClassPropertyBase);
  }
  SString before = n.getClassParams();
  bool changed = false;
  // A single mutation may succeed yet leave the parameter text as it was, so up to ten attempts
  // are allowed and the loop ends at the first change.
  for (int i = 0; i < 10 && !changed; i++) {
    ASSERT_TRUE(GenoOperators::mutateRandomNeuronProperty(&n));
    changed = n.getClassParams() != before;
  }
  EXPECT_TRUE(changed);

  Neuro unknown;
  unknown.setDetails("NoSuchClass");
  // Without a known class there are no class properties to choose from, and the three functions
  // answer -1, false and 0.
  EXPECT_EQ(GenoOperators::selectRandomNeuronProperty(&unknown), -1);
  EXPECT_FALSE(GenoOperators::mutateRandomNeuronProperty(&unknown));
  EXPECT_EQ(GenoOperators::getMutatedNeuroClassProperty(1, &unknown, 100), 0);

  LogCapture log;
  // A negative property index is answered with a number all the same, and the warning names the
  // function meant for connection weights.
  double w = GenoOperators::getMutatedNeuroClassProperty(1, &n, -1);
  EXPECT_TRUE(hasThreeDecimals(w));
  EXPECT_TRUE(log.has("GenoOperators", "getMutatedNeuroClassProperty", LOG_WARN, "getMutatedNeuronConnectionWeight"));
}

TEST_F(GenoOperatorsTest, ClassAndPropertyPrefixes) {
  const char* text = "Gpart:ry=1";
  const char* cursor = text;
  // The cursor is passed by reference and moves past the matched name. "G" is a class name too, so
  // the longer "Gpart" has to win; otherwise the cursor would stop after one character.
  NeuroClass* c = GenoOperators::matchNeuroClassPrefix(cursor);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getName(), "Gpart");
  EXPECT_EQ(cursor, text + 5);
  const char* none = "xyz";
  cursor = none;
  EXPECT_EQ(GenoOperators::matchNeuroClassPrefix(cursor), nullptr);
  // A failed match must leave the cursor in place, so that the caller can try another reading of
  // the same text.
  EXPECT_EQ(cursor, none);

  NeuroClass* standard = NeuroClassLibrary::current().findClass("N", false);
  ASSERT_NE(standard, nullptr);
  Param props(standard->getProperties());
  // The index is looked up rather than written down, as it depends on the order of the properties
  // in the class.
  int si = props.findId("si");
  ASSERT_GE(si, 0);
  struct Case {
    const char* text;
    bool alias;
    int expected;
    int moved;
  };
  // A match answers 100 plus the property's index and moves past the name alone, leaving the "="
  // to the caller. The one-character alias "/" for si counts just when the alias flag is set.
  const Case cases[] = {
      {"si=2", false, 100 + si, 2},  // "si", not the shorter "s"
      {"/=2", true, 100 + si, 1},
      {"/=2", false, -1, 0},
      {"f", false, -1, 0},  // an id longer than the text never matches
  };
  for (const Case& k : cases) {
    cursor = k.text;
    EXPECT_EQ(GenoOperators::matchNeuroPropertyPrefix(cursor, standard, k.alias), k.expected) << k.text;
    EXPECT_EQ(cursor, k.text + k.moved) << k.text;
  }
}

TEST_F(GenoOperatorsTest, TextFunctions) {
  EXPECT_TRUE(GenoOperators::isWS('\r'));
  EXPECT_FALSE(GenoOperators::isWS('x'));
  EXPECT_TRUE(GenoOperators::equalIgnoringWS(" a b\n", "ab"));
  // A matching beginning is not enough: both texts must end together.
  EXPECT_FALSE(GenoOperators::equalIgnoringWS("ab", "abc"));
  const char* text = "abc";
  EXPECT_EQ(GenoOperators::strchrNonzero(text, 'b'), text + 1);
  // The standard strchr finds the terminator when asked for 0; this variant answers null, so the
  // end of a text never counts as a member of a character set.
  EXPECT_EQ(GenoOperators::strchrNonzero(text, 0), nullptr);
  EXPECT_EQ(GenoOperators::strchrNonzero(text, 'z'), nullptr);
  EXPECT_TRUE(GenoOperators::canStartNeuroClassName('|'));
  EXPECT_FALSE(GenoOperators::canStartNeuroClassName('a'));
  LogCapture log;
  const char* null = nullptr;
  // The pointer is passed by reference and may itself be null, which is logged instead of being
  // read.
  GenoOperators::skipWS(null);
  EXPECT_TRUE(log.has("GenoOperators", "skipWS", LOG_WARN, "NULL reference!"));
}
