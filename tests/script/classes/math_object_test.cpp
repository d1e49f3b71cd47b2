// tests/script/classes/math_object_test.cpp - tests of MathObject, the script class Math: constants, functions and random numbers.
#include "script/classes/math_object.h"

#include "foundation/math/random_generator.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The script class Math is called by member name, as a script would call it, and its results are
// compared with the C library, with exact bounds or with a second generator. Random draws come
// from one generator shared by the whole process, so tests that depend on them seed it first. The
// remaining tests cover number types, poor arguments and floating-point traps.
class MathTest : public testing::Test {
 protected:
  ExtValue f(const char* id, double x) { return call(math, id, {ExtValue(x)}); }
  // The check also requires that setting the seed to its current value is reported as a change.
  void seed(int value) { EXPECT_EQ(math.setExtValueById("seed", ExtValue(value)), PSET_CHANGED); }

  MathObject math;
};

TEST_F(MathTest, ConstantsAreReadOnly) {
  EXPECT_EQ(math.getDoubleById("pi"), M_PI);
  EXPECT_EQ(math.getDoubleById("twopi"), 2 * M_PI);
  EXPECT_EQ(math.getDoubleById("pi2"), M_PI / 2);
  EXPECT_EQ(math.getDoubleById("pi4"), M_PI / 4);
  // The last three names are computed when read, yet they refuse writes just as the constants do.
  for (const char* id : {"pi", "twopi", "pi2", "pi4", "rnd01", "rndGaussStd", "time"})
    EXPECT_EQ(math.setExtValueById(id, ExtValue(3)), PSET_READONLY) << id;
  EXPECT_EQ(math.getDoubleById("pi"), M_PI);
  EXPECT_EQ(math.getPropCount(), 29);
  EXPECT_STREQ(math.getName(), "Math");
}

TEST_F(MathTest, SeedRestartsTheSharedSequence) {
  seed(5);
  double first[3];
  for (double& x : first) x = math.getExtValueById("rnd01").asDouble();
  seed(5);  // the same value again still restarts
  for (double x : first) EXPECT_EQ(math.getExtValueById("rnd01").asDouble(), x);
  EXPECT_EQ(math.getIntById("seed"), 5);
  // The field is the generator every component draws from.
  seed(5);
  RandomGenerator reference;
  reference.setSeed(5);
  // A fresh generator with the same seed must yield the same raw word as the shared one, which
  // proves that Math seeds the shared generator and keeps no private one.
  EXPECT_EQ(getRandomGenerator().nextWord(), reference.nextWord());
}

TEST_F(MathTest, RandomizeKeepsTheSeedItUsed) {
  EXPECT_TRUE(call(math, "randomize").isNull());
  // The seed must be read before the draw and then set again: if randomize stored a different seed
  // from the one it used, the repeated draw would not match.
  int used = math.getIntById("seed");
  double drawn = math.getDoubleById("rnd01");
  seed(used);
  EXPECT_EQ(math.getDoubleById("rnd01"), drawn);
}

TEST_F(MathTest, IntegerRandomBounds) {
  seed(1);
  for (int k = 0; k < 1000; k++) {
    ASSERT_EQ(call(math, "random", {ExtValue(1)}).asInt(), 0);
    ASSERT_EQ(call(math, "random", {ExtValue(0)}).asInt(), 0);
    int r = call(math, "random", {ExtValue(10)}).asInt();
    ASSERT_TRUE(r >= 0 && r < 10) << r;
    // A negative limit mirrors the positive case: random(-10) lies above -10 and may be 0. Limits
    // of 0 and 1 both leave 0 as the only result.
    int negative = call(math, "random", {ExtValue(-10)}).asInt();
    ASSERT_TRUE(negative > -10 && negative <= 0) << negative;
    double u = call(math, "rndUni", {ExtValue(-2.0), ExtValue(3.0)}).asDouble();
    ASSERT_TRUE(u >= -2 && u < 3) << u;
  }
}

TEST_F(MathTest, GaussWithZeroDeviationIsTheMean) {
  seed(2);
  EXPECT_EQ(call(math, "rndGauss", {ExtValue(10.0), ExtValue(0.0)}).asDouble(), 10.0);
  EXPECT_EQ(math.getExtValueById("rndGaussStd").getType(), TypeFloat);
}

TEST_F(MathTest, CustomIntervalsAreEquallyLikely) {
  seed(3);
  // The vector is read as pairs, here 0 to 1 and 10 to 11, with each upper end excluded.
  ExtValue intervals = vectorOf({ExtValue(0), ExtValue(1), ExtValue(10), ExtValue(11)});
  int low = 0;
  const int draws = 4000;
  for (int k = 0; k < draws; k++) {
    double x = call(math, "rndCustom", {intervals}).asDouble();
    ASSERT_TRUE((x >= 0 && x < 1) || (x >= 10 && x < 11)) << x;
    if (x < 1) low++;
  }
  // About 2000 of the 4000 draws should be low, and 200 either way is allowed. The standard
  // deviation is near 32, so the margin is wide, and the fixed seed makes the count repeatable.
  EXPECT_NEAR(low, draws / 2, draws / 20);
}

TEST_F(MathTest, CustomIntervalsRefuseBadArguments) {
  {
    LogCapture log;
    EXPECT_TRUE(call(math, "rndCustom", {ExtValue(5)}).isNull());
    EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected"));
  }
  LogCapture log;
  // One number does not make a pair, so the call returns null with a warning.
  EXPECT_TRUE(call(math, "rndCustom", {vectorOf({ExtValue(1.0)})}).isNull());
  EXPECT_TRUE(log.has("Math", "rndCustom", LOG_WARN, "2 numbers"));
  // An odd element is not read as a half interval.
  seed(4);
  for (int k = 0; k < 100; k++) {
    double x = call(math, "rndCustom", {vectorOf({ExtValue(4), ExtValue(5), ExtValue(100)})}).asDouble();
    ASSERT_TRUE(x >= 4 && x < 5) << x;
  }
}

TEST_F(MathTest, SignAndSigmoid) {
  struct Case {
    double x;
    int sign;
  };
  // There is no tolerance around zero, so -1e-300 gives -1, while NaN counts as 0.
  const Case signs[] = {{-0.0, 0}, {0.0, 0}, {2.5, 1}, {-1e-300, -1}, {std::nan(""), 0}};
  for (const Case& c : signs) {
    ExtValue r = f("sign", c.x);
    EXPECT_EQ(r.getType(), TypeInt);
    EXPECT_EQ(r.asInt(), c.sign) << c.x;
  }
  // The plain formula would give about 7e-14 above -1 here, so the exact comparison requires the
  // result to be cut off at -1.
  EXPECT_EQ(f("sigmoid", -31).asDouble(), -1.0);
  EXPECT_EQ(f("sigmoid", 0).asDouble(), 0.0);
  EXPECT_DOUBLE_EQ(f("sigmoid", 1).asDouble(), 2 / (std::exp(-1.0) + 1) - 1);
  EXPECT_EQ(f("sigmoid", 1000).asDouble(), 1.0);
}

TEST_F(MathTest, MinAndMaxKeepTheirTypes) {
  struct Case {
    const char* id;
    ExtValue a, b, expected;
  };
  // Two integers give an integer, and a mix gives a float, so min(2, 3.5) is 2.0. Strings are
  // compared as numbers: max of "7" and "12" is 12, where text order would pick "7".
  const Case cases[] = {
      {"min", ExtValue(2), ExtValue(3.5), ExtValue(2.0)},
      {"min", ExtValue(2), ExtValue(3), ExtValue(2)},
      {"max", ExtValue("7"), ExtValue("12"), ExtValue(12)},
      {"max", ExtValue(2.5), ExtValue(1), ExtValue(2.5)},
      {"min", ExtValue("x"), ExtValue(1), ExtValue(0)},  // "x" reads as 0, with its error
  };
  for (const Case& c : cases) {
    LogCapture log;
    ExtValue r = call(math, c.id, {c.a, c.b});
    EXPECT_EQ(r, c.expected) << c.id << " " << c.a.getString().c_str() << " " << c.b.getString().c_str();
  }
}

TEST_F(MathTest, LibraryFunctionsAtTheirPolesDoNotTrap) {
  // The trap has to be on beforehand, or the calls below would prove nothing. With it on, an
  // unguarded log(0) would stop the process instead of returning minus infinity.
  ASSERT_TRUE(fegetexcept() & FE_DIVBYZERO);
  EXPECT_EQ(f("log", 0).asDouble(), -HUGE_VAL);
  EXPECT_EQ(call(math, "pow", {ExtValue(0.0), ExtValue(-1.0)}).asDouble(), HUGE_VAL);
  EXPECT_TRUE(std::isnan(f("sqrt", -1).asDouble()));
  EXPECT_TRUE(std::isnan(f("acos", 2).asDouble()));
  EXPECT_EQ(call(math, "atan2", {ExtValue(1.0), ExtValue(0.0)}).asDouble(), M_PI / 2);
  EXPECT_EQ(call(math, "pow", {ExtValue(2), ExtValue(10)}).asDouble(), 1024.0);
  EXPECT_EQ(f("abs", -3).asDouble(), 3.0);
  EXPECT_TRUE(fegetexcept() & FE_DIVBYZERO);  // the trap is back on
  // The calls must also leave no divide-by-zero flag behind.
  EXPECT_FALSE(fetestexcept(FE_DIVBYZERO));
}

TEST_F(MathTest, TimeIsTheWallClock) {
  double t = math.getDoubleById("time");
  // The bound is far above any count of seconds since the program or machine started, so only a
  // clock counting from 1970 passes.
  EXPECT_GT(t, 1.6e9);
}

}  // namespace
