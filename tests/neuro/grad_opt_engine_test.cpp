// tests/neuro/grad_opt_engine_test.cpp - parameter groups, the coordinate optimiser and the engine text.
#include "neuro/grad_opt_engine.h"

#include "foundation/math/random_generator.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// An error given by a function of the engine's parameters, counting its calls.
struct FunctionModule : EvaluateModule {
  // Must be set before the first evaluate, which dereferences it. The error function has to be set
  // as well, since calling an empty std::function throws.
  GradOptEngine* engine = nullptr;
  std::function<double(GradOptEngine&)> error;
  int calls = 0;
  double evaluate() override {
    // Counted before the error is computed, so calls that yield NaN are included.
    calls++;
    return error(*engine);
  }
  void printDifferences() override {}
  void freezeAll() override { engine->freezeAll(); }
  void unfreezeAll() override { engine->unfreezeAll(); }
};

// Two parameters in one group, -10..10, and an error with its minimum at (1, -2).
struct Quadratic {
  // Module and engine hold each other's address, so a Quadratic must be used where it was built: a
  // copy would still refer to the members of the first one.
  FunctionModule module;
  GradOptEngine engine{&module};
  Quadratic() {
    module.engine = &engine;
    engine.addParamsRange(2, -10, 10);
    module.error = [](GradOptEngine& e) {
      // At (3, 4) this gives 2 * 2 + 6 * 6 = 40, the value expected for the frozen run below.
      double a = e.getParam(0, 0) - 1, b = e.getParam(0, 1) + 2;
      return a * a + b * b;
    };
  }
};

TEST(GradOptEngine, GroupsMapTheirIndexesToListPositions) {
  GradOptEngine engine;
  const double min[4] = {0, 1, 2, 3}, max[4] = {4, 5, 6, 7};
  // The return value is the number of the new group, counted from 0, and not a parameter position.
  EXPECT_EQ(engine.addParams(4, min, max), 0);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(engine.getIndexMap().at({0, i}), i);
    EXPECT_EQ(engine.getParams()[(size_t)i].min, min[i]);
    EXPECT_EQ(engine.getParams()[(size_t)i].max, max[i]);
  }
  EXPECT_EQ(engine.addParamsRange(2, -1, 1), 1);
  // The first group fills positions 0 to 3, so index 1 of the second group is position 4 + 1 = 5.
  EXPECT_EQ(engine.getIndexMap().at({1, 1}), 5);
  EXPECT_EQ(engine.getParamCount(), 6);
}

TEST(GradOptEngine, UnregisteredPairReadsParameterZero) {
  GradOptEngine engine;
  EXPECT_EQ(engine.getParam(3, 3), 0.0);  // no parameter at all: 0
  engine.addParamsRange(2, 0, 1);
  engine.getParams()[0].value = 0.25;
  engine.getParams()[1].value = 0.75;
  EXPECT_EQ(engine.getParam(7, 0), 0.25);
  // Reading an unknown pair also registers it: the map now leads (7, 0) to position 0. The call
  // therefore changes the engine although it looks like a plain read.
  EXPECT_EQ(engine.getIndexMap().at({7, 0}), 0);
  EXPECT_EQ(engine.getParam(0, 1), 0.75);
}

// A tolerance of 0 would sweep for ever: the sweep cap ends each run.
TEST(GradOptEngine, OptimiserFindsTheMinimumAndRepeatsUnderOneSeed) {
  std::vector<double> first;
  for (int run = 0; run < 2; run++) {
    // Seeded again in each run, before anything is drawn, so that both runs follow the same path
    // and their results can be compared exactly.
    getRandomGenerator().setSeed(11);
    Quadratic q;
    q.engine.restarts = 3;
    // The optimiser prints its progress to standard output. Capturing has to begin before the call
    // and be ended once by GetCapturedStdout.
    testing::internal::CaptureStdout();
    q.engine.optimize(true, 0);
    std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this line.
    EXPECT_EQ(printed.rfind("\nNo param: 2 frozen: 0\n", 0), 0u);
    EXPECT_NE(printed.find("\nThe best value: "), std::string::npos);
    EXPECT_NEAR(q.engine.getParam(0, 0), 1, 1e-3);
    EXPECT_NEAR(q.engine.getParam(0, 1), -2, 1e-3);
    EXPECT_LT(q.engine.getBestValue(), 1e-5);
    std::vector<double> values{q.engine.getParam(0, 0), q.engine.getParam(0, 1)};
    if (run == 0)
      first = values;
    else
      EXPECT_EQ(values, first);
  }
}

TEST(GradOptEngine, FrozenParametersEvaluateOncePerRun) {
  Quadratic q;
  q.engine.getParams()[0].value = 3;
  q.engine.getParams()[1].value = 4;
  q.engine.freezeAll();
  testing::internal::CaptureStdout();
  q.engine.optimize(true, 0.5);
  std::string printed = testing::internal::GetCapturedStdout();
  // With both parameters frozen there is nothing to vary, so the starting point is evaluated once
  // and the three restarts of the test above have no counterpart here.
  EXPECT_EQ(q.module.calls, 1);
  EXPECT_EQ(printed, "\nNo param: 2 frozen: 2\n\n40 40 \nThe best value: 40");
  EXPECT_EQ(q.engine.getParam(0, 0), 3);
  EXPECT_EQ(q.engine.getParam(0, 1), 4);
}

TEST(GradOptEngine, ErrorThatIsNotANumberNeverLooksBetter) {
  Quadratic q;
  // beyond 2 the error is undefined; the minimum (1, -2) lies inside
  q.module.error = [](GradOptEngine& e) {
    double a = e.getParam(0, 0) - 1, b = e.getParam(0, 1) + 2;
    return e.getParam(0, 0) > 2 ? std::nan("") : a * a + b * b;
  };
  q.engine.getParams()[0].value = 1.9;
  // From 1.9 a step of 1 leads to 2.9, where the error is NaN. Comparisons with NaN are false, so
  // a check that merely asks whether the new error is worse would let it through.
  q.engine.getParams()[0].step = 1;
  q.engine.getParams()[1].step = -1;  // the first sweep improves, so the run goes on
  testing::internal::CaptureStdout();
  q.engine.optimize(false, 0);
  testing::internal::GetCapturedStdout();
  EXPECT_LE(q.engine.getParam(0, 0), 2);
  EXPECT_NEAR(q.engine.getParam(0, 0), 1, 1e-3);
  // always undefined: the sweeps stop and the start values stay
  Quadratic never;
  // With no number to compare, no move can be accepted, and the best value stays at its infinite
  // start.
  never.module.error = [](GradOptEngine&) { return std::nan(""); };
  never.engine.getParams()[0].value = 5;
  testing::internal::CaptureStdout();
  never.engine.optimize(true, 0.001);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(never.engine.getParam(0, 0), 5);
  EXPECT_TRUE(std::isinf(never.engine.getBestValue()));
}

TEST(GradOptEngine, TextRoundTripsAndEmptyTextClears) {
  GradOptEngine engine;
  EXPECT_EQ(engine.addParamsRange(2, -5, 5), 0);
  const double min[1] = {0.1}, max[1] = {3};
  EXPECT_EQ(engine.addParams(1, min, max), 1);
  engine.getParams()[0].value = 0.25;
  // The text holds six significant digits, so 1/3 is written as 0.333333 and comes back as that
  // value, not as the original double.
  engine.getParams()[1].value = 1.0 / 3;
  engine.getParams()[2].value = 1e-5;
  // The step is not part of the text: it is 7 here and 0 after reading.
  engine.getParams()[2].step = 7;
  SString text;
  engine.writeText(text);
  // The count comes first, then the pairs of group and index in map order, then value, minimum and
  // maximum of each parameter.
  EXPECT_STREQ(text.c_str(), "n[3] m[0 0][0 1][1 0] p[0.25 -5 5][0.333333 -5 5][1e-05 0.1 3]");

  GradOptEngine read;
  const char* end = read.readText(text.c_str());
  // On success the result points just behind the text that was read. It is an ASSERT because the
  // next check dereferences it.
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(*end, '\0');
  EXPECT_EQ(read.getLoadedCount(), 3);
  EXPECT_EQ(read.getIndexMap(), engine.getIndexMap());
  ASSERT_EQ(read.getParams().size(), 3u);
  EXPECT_DOUBLE_EQ(read.getParams()[1].value, 0.333333);
  EXPECT_EQ(read.getParams()[2].step, 0);
  EXPECT_EQ(read.getParams()[2].max, 3);

  SString empty;
  GradOptEngine().writeText(empty);
  EXPECT_STREQ(empty.c_str(), "n[0] m p");
  // The engine still holds the three parameters read before. Reading the empty form succeeds and
  // removes them, unlike the malformed texts below, which change nothing.
  ASSERT_NE(read.readText(empty.c_str()), nullptr);
  EXPECT_TRUE(read.getParams().empty());
  EXPECT_TRUE(read.getIndexMap().empty());
}

TEST(GradOptEngine, MalformedTextLeavesTheEngineUnchanged) {
  // Besides the empty text, the cases are fewer parameters than announced, a missing p or m
  // section, a wrong first letter, a negative count and an index that is no number.
  const char* const cases[] = {
      "", "n[2] m[0 0][0 1] p[1 0 2]", "n[1] m[0 0] [1 0 2]", "n[1] p[1 0 2]", "x[1] m[0 0] p[1 0 2]",
      "n[-1] m p", "n[1] m[0 x] p[1 0 2]",
  };
  for (const char* c : cases) {
    // A new engine for each case, with one parameter at 0.5. Several texts fail only after a valid
    // beginning, so what was read up to there must not reach the engine.
    GradOptEngine engine;
    engine.addParamsRange(1, 0, 1);
    engine.getParams()[0].value = 0.5;
    EXPECT_EQ(engine.readText(c), nullptr) << c;
    EXPECT_EQ(engine.getParams().size(), 1u) << c;
    EXPECT_EQ(engine.getParam(0, 0), 0.5) << c;
  }
}

}  // namespace
