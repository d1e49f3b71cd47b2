// tests/genetics/modifier_props_test.cpp - tests of ModifierProps, the stick properties that modifier letters raise
// and lower.
#include "genetics/modifier_props.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Checks how ModifierProps changes when modifier letters are applied and when the properties pass
// to a child stick. The four values summed here are shares of one whole: raising or lowering one
// is followed by a normalization that rescales all four. The remaining properties change
// independently of each other.
double fractionSum(const ModifierProps& p) {
  return p.muscle_strength + p.assimilation + p.stamina + p.ingestion;
}
}  // namespace

TEST(ModifierProps, SingleLetters) {
  struct Case {
    const char* letters;
    // A pointer to member, so that each row names the one field its letters affect.
    double ModifierProps::*field;
    double expected;
  };
  // For M the share rises from 0.25 to 0.25 + 0.75 * 0.8 = 0.85, the sum becomes 1.6, and dividing
  // gives 0.53125. For a, 0.15 is divided by a sum of 0.9. For l, length loses 0.3 of its distance
  // to 0.33: 1 - 0.67 * 0.3 = 0.799.
  const Case cases[] = {
      {"q", &ModifierProps::twist, -0.47123889803846897},
      {"Q", &ModifierProps::twist, 0.47123889803846897},
      {"e", &ModifierProps::energy, 0.9},
      {"E", &ModifierProps::energy, 1.9},
      {"C", &ModifierProps::curvedness, 0.5},
      {"c", &ModifierProps::curvedness, -0.5},
      {"L", &ModifierProps::length, 1.3},
      {"l", &ModifierProps::length, 0.799},
      {"W", &ModifierProps::weight, 1.3},
      {"w", &ModifierProps::weight, 0.85},
      {"F", &ModifierProps::friction, 1.12},
      {"f", &ModifierProps::friction, 0.32},
      {"D", &ModifierProps::red, 0.625},
      {"g", &ModifierProps::green, 0.375},
      {"B", &ModifierProps::blue, 0.625},
      {"M", &ModifierProps::muscle_strength, 0.85 / 1.6},
      {"MM", &ModifierProps::muscle_strength, (0.53125 + (1 - 0.53125) * 0.8) / (1 + (1 - 0.53125) * 0.8)},
      {"a", &ModifierProps::assimilation, 0.15 / 0.9},
      {"S", &ModifierProps::stamina, 0.85 / 1.6},
      {"i", &ModifierProps::ingestion, 0.15 / 0.9},
  };
  for (const Case& c : cases) {
    ModifierProps p;
    for (const char* l = c.letters; *l; l++) EXPECT_EQ(p.applyModifier(*l), 0) << c.letters;
    EXPECT_NEAR(p.*(c.field), c.expected, 1e-12) << c.letters;
  }
}

TEST(ModifierProps, FractionsAlwaysSumToOne) {
  ModifierProps p;
  const char* letters = "MMMaSiiIAAmsSMMMMMMmmmmmmiiiiiiaaaaaassssss";
  for (const char* l = letters; *l; l++) {
    p.applyModifier(*l);
    // Checked after each step, so a drift is reported at the letter that caused it.
    ASSERT_NEAR(fractionSum(p), 1.0, 1e-12) << "after " << *l;
    p.propagateToChild(true);
    ASSERT_NEAR(fractionSum(p), 1.0, 1e-12) << "propagated after " << *l;
  }
  // A sum of zero cannot be divided by, so the shares become equal.
  p.muscle_strength = p.assimilation = p.stamina = p.ingestion = 0;
  p.normalizeFractions();
  EXPECT_EQ(p.muscle_strength, 0.25);
  EXPECT_EQ(p.ingestion, 0.25);
}

TEST(ModifierProps, LengthStaysWithinTheJointLimits) {
  // Each L closes 0.3 of the gap to 2, so the length approaches the limit without passing it; l
  // does the same towards 0.33.
  ModifierProps up, down;
  for (int i = 0; i < 200; i++) {
    up.applyModifier('L');
    down.applyModifier('l');
  }
  EXPECT_LE(up.length, 2.0);
  EXPECT_NEAR(up.length, 2.0, 1e-9);
  EXPECT_NEAR(down.length, 0.33, 1e-9);
}

TEST(ModifierProps, OtherCharactersChangeNothing) {
  // The terminator is included: it must be refused like an unknown letter.
  for (char c : {'X', 'R', 'r', 'H', 'x', '(', '[', '1', ' ', '\0'}) {
    ModifierProps p;
    EXPECT_EQ(p.applyModifier(c), -1) << c;
    EXPECT_EQ(p.length, 1);
    EXPECT_EQ(p.twist, 0);
    EXPECT_EQ(p.muscle_strength, 0.25);
  }
}

TEST(ModifierProps, PropagateToChild) {
  ModifierProps p;
  p.curvedness = 1;
  p.twist = -1;
  p.length = 2;
  p.weight = 2;
  p.friction = 4;
  p.energy = 5;
  p.red = 0.9;
  // Length and weight move halfway to 1, so 2 becomes 1.5. Friction moves a fifth of the way to
  // 0.4, giving 3.28, while energy and colour pass on unchanged.
  p.propagateToChild(false);
  EXPECT_DOUBLE_EQ(p.curvedness, 0.66);
  EXPECT_DOUBLE_EQ(p.twist, -0.66);
  EXPECT_DOUBLE_EQ(p.length, 1.5);
  EXPECT_DOUBLE_EQ(p.weight, 1.5);
  EXPECT_DOUBLE_EQ(p.friction, 0.8 * 4 + 0.2 * 0.4);
  EXPECT_EQ(p.energy, 5);
  EXPECT_EQ(p.red, 0.9);
}

TEST(ModifierProps, MuscleRangeResetAfterTheFirstStickOfABranch) {
  ModifierProps p;
  p.muscle_range = 0.5;
  p.keep_range = false;  // as a branching leaves it
  p.propagateToChild(true);  // first stick of the branch: range kept
  EXPECT_EQ(p.muscle_range, 0.5);
  EXPECT_TRUE(p.keep_range);
  // With false, neither the range nor keep_range is touched, so this call does not count as the
  // second stick.
  p.propagateToChild(false);
  EXPECT_EQ(p.muscle_range, 0.5);
  p.propagateToChild(true);  // second stick: back to 1
  EXPECT_EQ(p.muscle_range, 1);
}
