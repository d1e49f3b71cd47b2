// tests/foundation/containers/multi_map_test.cpp - MultiMap add, compose and reverse, against a plain model.
#include "foundation/containers/multi_map.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// "{10,[0]} {20,[]}": every entry with its from and its set.
std::string entries(const MultiMap& m) {
  std::string out;
  for (int i = 0; i < m.entryCount(); i++) {
    if (i) out += " ";
    out += "{" + std::to_string(m.getEntry(i).from) + "," + m.getEntry(i).to.toString().c_str() + "}";
  }
  return out;
}

MultiRange setOf(std::initializer_list<int> values) {
  MultiRange r;
  for (int v : values) r.add(v, v);
  return r;
}

// The one form of a mapping: ascending entries, an empty terminator, no equal neighbours.
void expectCanonical(const MultiMap& m) {
  if (m.entryCount() == 0) return;
  ASSERT_GE(m.entryCount(), 2) << entries(m);
  EXPECT_TRUE(m.getEntry(m.entryCount() - 1).to.isEmpty()) << entries(m);
  EXPECT_FALSE(m.getEntry(0).to.isEmpty()) << entries(m);
  for (int i = 1; i < m.entryCount(); i++) {
    EXPECT_LT(m.getEntry(i - 1).from, m.getEntry(i).from) << entries(m);
    EXPECT_NE(m.getEntry(i - 1).to, m.getEntry(i).to) << entries(m);
  }
}

using Model = std::map<int, std::set<int>>;  // position -> targets

MultiRange toMultiRange(const std::set<int>& s) {
  MultiRange r;
  for (int v : s) r.add(v, v);
  return r;
}

void expectMatches(const MultiMap& m, const Model& model, int low, int high) {
  for (int p = low; p <= high; p++) {
    auto it = model.find(p);
    MultiRange expected = it == model.end() ? MultiRange() : toMultiRange(it->second);
    ASSERT_EQ(m.getMapping(p), expected) << "position " << p << " in " << entries(m);
  }
}

}  // namespace

TEST(MultiMapTest, AddSplitsAndMergesEntries) {
  MultiMap m;
  m.add(10, 19, setOf({0}));
  EXPECT_EQ(entries(m), "{10,[0]} {20,[]}");
  EXPECT_EQ(m.getMapping(15), setOf({0}));
  EXPECT_TRUE(m.getMapping(20).isEmpty());
  EXPECT_TRUE(m.getMapping(9).isEmpty());
  m.add(20, 29, setOf({0}));
  EXPECT_EQ(entries(m), "{10,[0]} {30,[]}");
  m.add(15, 24, setOf({1}));
  EXPECT_EQ(entries(m), "{10,[0]} {15,[0-1]} {25,[0]} {30,[]}");
  EXPECT_EQ(m.getBegin(), 10);
  EXPECT_EQ(m.getEnd(), 29);
  EXPECT_EQ(m.getEntryRange(1), SingleRange(15, 24));
  EXPECT_EQ(m.getEntryRange(4), SingleRange(0, 0));
}

TEST(MultiMapTest, AddAtTheEdgesOfTheDomain) {
  const struct { int from, to, target; const char* result; } cases[] = {
      {5, 9, 0, "{5,[0]} {20,[]}"},                 // touches the first entry, same set
      {5, 9, 1, "{5,[1]} {10,[0]} {20,[]}"},        // touches it, other set
      {2, 4, 1, "{2,[1]} {5,[]} {10,[0]} {20,[]}"},  // a gap before the first entry
      {20, 22, 1, "{10,[0]} {20,[1]} {23,[]}"},      // right at the end
      {25, 26, 1, "{10,[0]} {20,[]} {25,[1]} {27,[]}"},  // a gap after the end
      {12, 12, 1, "{10,[0]} {12,[0-1]} {13,[0]} {20,[]}"},  // inside one entry
      {8, 25, 0, "{8,[0]} {26,[]}"},                 // covers everything
      {10, 19, 0, "{10,[0]} {20,[]}"},               // nothing new
  };
  for (auto c : cases) {
    MultiMap m;
    m.add(10, 19, setOf({0}));
    m.add(c.from, c.to, setOf({c.target}));
    EXPECT_EQ(entries(m), c.result) << c.from << ".." << c.to << " -> " << c.target;
  }
}

TEST(MultiMapTest, IgnoredAdds) {
  MultiMap m;
  m.add(1, 5, MultiRange());
  m.add(5, 1, setOf({0}));
  EXPECT_EQ(m.entryCount(), 0);
  EXPECT_EQ(m.getBegin(), 0);
  EXPECT_EQ(m.getEnd(), -1);
  EXPECT_EQ(m.findIndex(3), -1);
  EXPECT_TRUE(m.getMapping(3).isEmpty());
  EXPECT_STREQ(m.debugString().c_str(), "{ empty }\n");
}

TEST(MultiMapTest, DomainEndsBelowTheLargestInteger) {
  LogCapture log;
  MultiMap m;
  m.add(INT_MAX - 2, INT_MAX, setOf({1}));
  EXPECT_TRUE(log.has("MultiMap", "add", LOG_WARN, "clamped"));
  EXPECT_EQ(m.getMapping(INT_MAX - 1), setOf({1}));
  EXPECT_EQ(m.getEnd(), INT_MAX - 1);
}

TEST(MultiMapTest, ReverseMapsTargetsBackToPositions) {
  MultiMap m;
  m.add(0, 1, MultiRange(5, 6));
  EXPECT_EQ(entries(m), "{0,[5-6]} {2,[]}");
  MultiMap reversed;
  reversed.addReversed(m);
  EXPECT_EQ(entries(reversed), "{5,[0-1]} {7,[]}");
}

TEST(MultiMapTest, CombineMapsThroughBothMaps) {
  MultiMap genoToParts, partsToPixels;
  genoToParts.add(0, 2, setOf({0}));
  genoToParts.add(3, 3, setOf({1}));
  genoToParts.add(6, 7, setOf({0, 2}));
  partsToPixels.add(0, 0, MultiRange(100, 101));
  partsToPixels.add(2, 2, setOf({200}));
  MultiMap combined;
  combined.addCombined(genoToParts, partsToPixels);
  // Part 1 maps nowhere, so position 3 drops out of the combined map.
  EXPECT_EQ(entries(combined), "{0,[100-101]} {3,[]} {6,[100-101,200]} {8,[]}");
  EXPECT_EQ(genoToParts.map(setOf({3, 6})), setOf({0, 1, 2}));
  EXPECT_EQ(genoToParts.mapRange(4, 5), MultiRange());
  EXPECT_EQ(genoToParts.mapRange(-10, 100), setOf({0, 1, 2}));
}

TEST(MultiMapTest, CopyIsDeep) {
  MultiMap a;
  a.add(0, 3, setOf({1}));
  MultiMap b(a);
  b.add(0, 0, setOf({2}));
  EXPECT_EQ(entries(a), "{0,[1]} {4,[]}");
  EXPECT_EQ(entries(b), "{0,[1-2]} {1,[1]} {4,[]}");
  b = a;
  EXPECT_EQ(entries(b), entries(a));
  const auto& same = b;  // through a reference: the compiler warns on `b = b`
  b = same;
  EXPECT_EQ(entries(b), entries(a));
}

TEST(MultiMapTest, DebugTexts) {
  MultiMap m;
  m.add(0, 1, setOf({1}));
  m.add(2, 2, setOf({0, 2}));
  EXPECT_STREQ(m.debugString().c_str(), "{\n 0  .X\n 1 _.X\n 2 _X.X\n}\n");
  EXPECT_STREQ(m.toString().c_str(), "{ [0-1] -> [1]\n  [2] -> [0,2]\n}\n");
}

// Random adds, checked position by position against a plain map of sets, with
// the canonical form kept after every step; reversing is checked the same way.
TEST(MultiMapTest, AgreesWithAPlainModel) {
  std::mt19937 random(777);
  std::uniform_int_distribution<int> pos(0, 30), target(0, 6), len(0, 8);
  MultiMap m;
  Model model;
  for (int step = 0; step < 400; step++) {
    int from = pos(random), to = from + len(random);
    MultiRange t;
    std::set<int> ts;
    int a = target(random), b = a + target(random) % 3;
    t.add(a, b);
    for (int x = a; x <= b; x++) ts.insert(x);
    m.add(from, to, t);
    for (int p = from; p <= to; p++) model[p].insert(ts.begin(), ts.end());
    expectCanonical(m);
    expectMatches(m, model, -2, 42);
  }
  MultiMap reversed;
  reversed.addReversed(m);
  expectCanonical(reversed);
  Model back;
  for (auto& [p, targets] : model)
    for (int t : targets) back[t].insert(p);
  expectMatches(reversed, back, -2, 12);
  MultiRange all = m.mapRange(INT_MIN, INT_MAX - 1);
  std::set<int> allTargets;
  for (auto& [p, targets] : model) allTargets.insert(targets.begin(), targets.end());
  EXPECT_EQ(all, toMultiRange(allTargets));
}
