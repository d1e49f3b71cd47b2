// tests/foundation/text/text_diff_test.cpp - tests of character-level text difference by longest common subsequence.
#include "foundation/text/text_diff.h"

#include "tests/test_support.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives the script as pairs of an operation and a character: '=' for a character of both texts,
// '>' for one of a alone and '<' for one of b alone.
std::string diff(const char* a, const char* b) {
  std::string script;
  EXPECT_TRUE(diffStrings(a, b, script));
  return script;
}

// Keeps the characters of the pairs whose operation is one of ops.
std::string keep(const std::string& script, const char* ops) {
  std::string text;
  // Writing k + 1 on the left keeps an empty script out of the loop; size() - 1 would wrap around
  // to a huge value.
  for (size_t k = 0; k + 1 < script.size(); k += 2)
    if (strchr(ops, script[k])) text += script[k + 1];
  return text;
}

TEST(TextDiff, ScriptsOfKnownPairs) {
  struct Case {
    const char* a;
    const char* b;
    const char* script;
  };
  // Where the texts differ, insertions come before deletions: between the common 'a' and 'c', the
  // script adds '2' and 'd' and then drops '1' and 'b'.
  const Case cases[] = {
      {"a1bc", "a2dc", "=a<2<d>1>b=c"},
      {"", "test", "<t<e<s<t"},
      {"test", "", ">t>e>s>t"},
      {"test", "z", "<z>t>e>s>t"},
      {"test", "tz", "=t<z>e>s>t"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(diff(c.a, c.b), c.script) << c.a << " / " << c.b;
}

TEST(TextDiff, ScriptRebuildsBothTextsAndTheCommonSubsequence) {
  const char* a = "thisisatest";
  const char* b = "testing123testing";
  std::string script = diff(a, b);
  EXPECT_EQ(keep(script, "=>"), a);
  EXPECT_EQ(keep(script, "=<"), b);
  std::string common = keep(script, "=");
  EXPECT_EQ(common, "tsitest");
  // A common character takes one pair but counts in both lengths, so the script has 11 + 17 - 7 =
  // 21 pairs.
  EXPECT_EQ(script.size() / 2, strlen(a) + strlen(b) - common.size());
}

TEST(TextDiff, MorphStagesFadeDeletionsThenInsertions) {
  std::vector<std::string> stages = diffMorphStages(diff("a1bc", "a2dc"));
  // Two deletions and two insertions take six stages each, and the unchanged first text adds one:
  // 4 * 6 + 1 = 25.
  ASSERT_EQ(stages.size(), 25u);
  EXPECT_EQ(stages[0], "a1bc");
  // The literal is split because a hex escape takes every hex digit that follows, and 'b' and 'c'
  // are hex digits.
  EXPECT_EQ(stages[1], "a\xE2\x83\x9D" "bc");  // the 1 starts to fade: enclosing circle
  EXPECT_EQ(stages[5], "a bc");                // last glyph before it vanishes
  EXPECT_EQ(stages[6], "abc");
  EXPECT_EQ(stages[12], "ac");
  EXPECT_EQ(stages[13], "a c");  // the 2 comes in as a space
  EXPECT_EQ(stages[18], "a2c");
  EXPECT_EQ(stages[24], "a2dc");
}

TEST(TextDiff, MorphStageCounts) {
  struct Case {
    const char* a;
    const char* b;
    size_t stages;
  };
  // For "test" and "z" there are four deletions and one insertion, so 5 * 6 + 1 = 31. Two empty
  // texts still give one stage, the empty text itself.
  const Case cases[] = {{"", "test", 25}, {"test", "", 25}, {"test", "z", 31}, {"", "", 1}};
  for (const Case& c : cases) {
    std::vector<std::string> stages = diffMorphStages(diff(c.a, c.b));
    ASSERT_EQ(stages.size(), c.stages) << c.a << " / " << c.b;
    EXPECT_EQ(stages.front(), c.a);
    EXPECT_EQ(stages.back(), c.b);
  }
}

TEST(TextDiff, HugeTextsAreRefused) {
  // Comparing each character with each other one would take a table of 36 million cells.
  std::string a(6000, 'a'), b(6000, 'b');
  LogCapture log;
  // The old content shows that a refused comparison clears the script instead of leaving an
  // earlier one for the caller.
  std::string script = "stale";
  EXPECT_FALSE(diffStrings(a.c_str(), b.c_str(), script));
  EXPECT_EQ(script, "");
  EXPECT_TRUE(log.has("", "diffStrings", 2, "too long to compare"));
}

TEST(TextDiff, ComparisonPrintout) {
  // The printout goes to standard output, so capturing has to start before the call.
  testing::internal::CaptureStdout();
  printDiffComparison("ab", "b");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Comparing 'ab' and 'b':\n"
            "a    \n"
            "b = b\n"
            "(longest common subsequence = 'b')\n"
            "  0.  ab\n"
            "  1.  \xE2\x83\x9D" "b\n"
            "  2.  \xE2\x97\x8B" "b\n"
            "  3.  \xE2\x97\x8C" "b\n"
            "  4.  \xE2\x97\xA6" "b\n"
            "  5.   b\n"
            "  6.  b\n"
            "\n");
}

}  // namespace
