// tests/canvas/nn_layout_test.cpp - the network layouts over a plain array state: grids, rows, stacking and a recursive reference.
#include "canvas/nn_layout.h"

#include "foundation/math/random_generator.h"
#include "tests/canvas/array_layout_state.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Places = std::vector<std::pair<int, int>>;

// Runs the smart layout on a network where inputs[i] lists the elements feeding element i, and
// returns the positions in element order, so that a whole layout can be compared at once.
Places smart(std::vector<std::vector<int>> inputs) {
  ArrayLayoutState state(std::move(inputs));
  layoutSmart(state);
  Places places;
  for (int i = 0; i < state.getElementCount(); i++) places.push_back(state.at(i));
  return places;
}

TEST(NNLayout, TheTableNamesTheLayoutsInOrder) {
  const char* names[] = {"Random", "Dumb array", "Smart"};
  const NNLayoutFunction functions[] = {layoutRandom, layoutDumbArray, layoutSmart};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(nnLayouts[i].name, names[i]);
    EXPECT_EQ(nnLayouts[i].layout, functions[i]);
  }
  // The entry with a null name ends the table; loops over the layouts stop there.
  EXPECT_EQ(nnLayouts[3].name, nullptr);
}

TEST(NNLayout, SmartLaysOutSmallNetworksOnTheGrid) {
  struct Case {
    std::vector<std::vector<int>> inputs;
    Places places;
    const char* note;
  };
  // Grid cells are 70 pixels apart, an input goes one column left of its element, and y grows
  // downwards. In the shared-input case element 4 wants input 0 one column to its left, but that
  // would put element 3 on top of 4. The whole cluster of 3 therefore drops a row: 3 to (0, 70), 0
  // to (-70, 70), 1 to (-70, 140). Input 2 then finds (-70, 0) free.
  const Case cases[] = {
      {{{}, {0}, {1}}, {{-140, 0}, {-70, 0}, {0, 0}}, "a chain runs left to right in one row"},
      {{{}, {0, 1}, {1}}, {{-140, 0}, {-70, 0}, {0, 0}}, "an element that is its own input"},
      {{{}, {}, {0, 1}}, {{-70, 0}, {-70, 70}, {0, 0}}, "the second input goes one grid row lower"},
      {{{}, {}, {}, {0, 1, 2}}, {{-70, 0}, {-70, 70}, {-70, -70}, {0, 0}}, "taken below, the next input goes above"},
      {{{}, {}, {}, {0, 1}, {0, 2}}, {{-70, 70}, {-70, 140}, {-70, 0}, {0, 70}, {0, 0}},
       "a shared input pulls its cluster one grid row down"},
      {{{}, {}}, {{0, 0}, {140, 0}}, "unconnected elements, one empty column between"},
  };
  for (const Case& c : cases) EXPECT_EQ(smart(c.inputs), c.places) << c.note;
}

TEST(NNLayout, AWideClusterGetsTheOthersInARowAboveIt) {
  // 0 -> 1 -> 2 is three columns wide; 3 and 4 line up a grid row above, two columns apart.
  const Places places = smart({{}, {0}, {1}, {}, {}});
  // The wide cluster covers cells -2 to 0 in row 0. The others go in row 2, leaving one row empty,
  // which is y = -140; they start at its left edge, cell -2, and continue at cell 0.
  EXPECT_EQ(places[3], std::make_pair(-140, -140));
  EXPECT_EQ(places[4], std::make_pair(0, -140));
}

TEST(NNLayout, DumbArrayUsesTheCeilingOfTheSquareRootAsColumns) {
  struct Case {
    int n, columns;
  };
  for (const Case& c : {Case{10, 4}, Case{9, 3}, Case{1, 1}, Case{2, 2}}) {
    ArrayLayoutState state(std::vector<std::vector<int>>(size_t(c.n)));
    layoutDumbArray(state);
    std::set<int> columns;
    // Dividing by the 70-pixel pitch turns x into a column number, and the set counts the distinct
    // ones.
    for (const NNLayoutState::Rect& r : state.rects) columns.insert(r.x / 70);
    EXPECT_EQ(int(columns.size()), c.columns) << c.n;
  }
}

TEST(NNLayout, EveryLayoutGivesFiftyByFiftyRectangles) {
  getRandomGenerator().setSeed(7);
  for (const NNLayoutEntry* e = nnLayouts; e->name; e++) {
    // The inputs include an element feeding itself and a negative index, so the layouts are also
    // run on those.
    ArrayLayoutState state({{}, {0}, {1, 0}, {}, {2, 3}, {-1, 4}, {}, {}, {}, {5}});
    // Sizes are zeroed first, so a 50 found afterwards can only have been written by the layout.
    for (NNLayoutState::Rect& r : state.rects) r = {-1, -1, 0, 0};
    e->layout(state);
    for (const NNLayoutState::Rect& r : state.rects) {
      EXPECT_EQ(r.w, 50) << e->name;
      EXPECT_EQ(r.h, 50) << e->name;
    }
  }
}

TEST(NNLayout, RandomPlacesWithinThreeHundred) {
  getRandomGenerator().setSeed(11);
  ArrayLayoutState state(std::vector<std::vector<int>>(200));
  layoutRandom(state);
  for (const NNLayoutState::Rect& r : state.rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_LT(r.x, 300);
    EXPECT_GE(r.y, 0);
    EXPECT_LT(r.y, 300);
  }
}

TEST(NNLayout, ALongChainIsLaidOutWithoutDeepCalls) {
  const int n = 200000;
  std::vector<std::vector<int>> inputs(static_cast<size_t>(n));
  // Each element is fed by the next, so placing element 0 leads through all 200000; one nested
  // call per element would go that deep.
  for (int i = 0; i < n - 1; i++) inputs[size_t(i)] = {i + 1};
  const Places places = smart(inputs);
  EXPECT_EQ(places[0], std::make_pair(0, 0));
  // The far end lies at -70 * 199999 = -13999930, still well within an int.
  EXPECT_EQ(places[size_t(n - 1)], std::make_pair(-70 * (n - 1), 0));
}

// The placement written as plainly as it reads: recursion and sets of cells.
class RecursiveReference {
 public:
  // Keeps a reference to the inputs, which must outlive this object. A cluster of -1 marks an
  // element not placed yet.
  explicit RecursiveReference(const std::vector<std::vector<int>>& inputs)
      : inputs(inputs), cluster(inputs.size(), -1), cell(inputs.size()) {}

  // Places all the elements, which leaves one cluster per unconnected group, then packs the other
  // clusters around the one with the lowest founder. Needs at least one element, since the first
  // cluster is read without a check.
  Places run() {
    const int n = int(inputs.size());
    for (int i = 0; i < n; i++) place(i);
    auto it = members.begin();
    const int p = it->first;
    ++it;
    while (it != members.end()) {
      // The box is measured again for each new row or column, because the clusters merged in the
      // last round have enlarged it.
      const Box b = box(p);
      const bool wide = b.maxX - b.minX > b.maxY - b.minY;
      int running = wide ? b.minX : b.minY;
      while (it != members.end()) {
        const int r = it->first;
        // The iterator moves on before merge() erases r from the map; erasing a map entry leaves
        // iterators to the others valid.
        ++it;
        const Box rb = box(r);
        // A wide cluster gets the next one above it, otherwise it goes to the right. The 2 leaves
        // one empty row or column between them.
        merge(p, r, wide ? running - rb.minX : b.maxX + 2 - rb.minX, wide ? b.maxY + 2 - rb.minY : running - rb.minY);
        running += wide ? rb.maxX - rb.minX + 2 : rb.maxY - rb.minY + 2;
        if (running > (wide ? b.maxX : b.maxY)) break;
      }
    }
    Places places;
    // Cell y grows upwards and pixel y downwards, hence the minus sign.
    for (const auto& c : cell) places.push_back({70 * c.first, -70 * c.second});
    return places;
  }

 private:
  struct Box {
    int minX, minY, maxX, maxY;
  };
  // Gives the outermost cells themselves, so a cluster of one cell has a difference of 0, not 1.
  // Each cluster holds at least its founder, so the starting extremes are always replaced.
  Box box(int c) {
    Box b{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (int m : members[c]) {
      b.minX = std::min(b.minX, cell[size_t(m)].first);
      b.maxX = std::max(b.maxX, cell[size_t(m)].first);
      b.minY = std::min(b.minY, cell[size_t(m)].second);
      b.maxY = std::max(b.maxY, cell[size_t(m)].second);
    }
    return b;
  }
  // Tells whether cluster g, moved by (dx, dy), would share no cell with cluster e.
  bool fits(int e, int g, int dx, int dy) {
    std::set<std::pair<int, int>> taken;
    for (int m : members[e]) taken.insert(cell[size_t(m)]);
    for (int m : members[g])
      if (taken.count({cell[size_t(m)].first + dx, cell[size_t(m)].second + dy})) return false;
    return true;
  }
  // Moves g into e's coordinates and drops g. The two must differ, as the loop appends to one list
  // while reading the other.
  void merge(int e, int g, int dx, int dy) {
    for (int m : members[g]) {
      cell[size_t(m)] = {cell[size_t(m)].first + dx, cell[size_t(m)].second + dy};
      cluster[size_t(m)] = e;
      members[e].push_back(m);
    }
    members.erase(g);
  }
  void place(int i) {
    if (cluster[size_t(i)] >= 0) return;
    // Set before the recursion, so that a cycle leading back to i returns at once.
    cluster[size_t(i)] = i;
    cell[size_t(i)] = {0, 0};
    members[i] = {i};
    for (int d : inputs[size_t(i)]) {
      if (d < 0 || d == i) continue;
      place(d);
      // Both clusters are read after place(d), which may have merged i's own cluster into another
      // through a cycle.
      const int e = cluster[size_t(i)], g = cluster[size_t(d)];
      if (e == g) continue;
      const int dx = cell[size_t(i)].first - cell[size_t(d)].first - 1;
      const int dy = cell[size_t(i)].second - cell[size_t(d)].second;
      int shift = dy;
      // Tries rows in the order dy, dy - 1, dy + 1, dy - 2 and so on. It ends because finite
      // clusters no longer overlap once they are far enough apart.
      for (int k = 1; !fits(e, g, dx, shift); k++) {
        shift = dy - k;
        if (fits(e, g, dx, shift)) break;
        shift = dy + k;
      }
      merge(e, g, dx, shift);
    }
  }

  const std::vector<std::vector<int>>& inputs;
  std::vector<int> cluster;
  std::vector<std::pair<int, int>> cell;
  std::map<int, std::vector<int>> members;  // by founder, so in slot order
};

TEST(NNLayout, SmartMatchesTheRecursiveReferenceOnRandomNetworks) {
  // A fixed seed lets a failing round be run again.
  std::mt19937 random(5);
  for (int round = 0; round < 20; round++) {
    const std::vector<std::vector<int>> inputs = randomNetwork(200, random);
    EXPECT_EQ(smart(inputs), RecursiveReference(inputs).run()) << "round " << round;
  }
}

}  // namespace
