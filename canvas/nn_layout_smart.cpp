// canvas/nn_layout_smart.cpp - the "Smart" network layout: clusters grown along the inputs on an integer grid, then packed.
//
// Placing a neuron founds a one-cell cluster; each of its inputs is placed
// first, and the input's cluster is merged into the neuron's one so that the
// input lands one column to the left, in the same grid row if free, else in
// the nearest free row (below before above). The walk along the inputs uses
// an explicit stack: evolved networks hold chains of thousands of neurons.
// Clusters keep an occupancy bitmap of their bounds, rebuilt only after their
// bounds changed, and collisions are tested only where the bounds overlap.
// A merge moves the smaller member list: cells are kept relative to their
// cluster's origin, so the larger side moves as a whole by shifting its
// origin, and a long chain costs n log n moves instead of n squared.
#include "canvas/nn_layout.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class LayoutCluster;

struct Cell {
  LayoutCluster* cluster = nullptr;
  int x = 0, y = 0;  // relative to the cluster's origin
};

class LayoutCluster {
 public:
  explicit LayoutCluster(int founder) : founder(founder), members{founder} {}

  // True when other shifted by (dx, dy) has no occupied cell in common with this cluster.
  bool fits(LayoutCluster& other, int dx, int dy, const std::vector<Cell>& cells);
  // Joins other, shifted by (dx, dy), to this cluster: the result keeps this
  // cluster's grid and slot; other's slot is cleared. Returns the cluster
  // object that holds the result (this or other); the caller frees the one left empty.
  LayoutCluster* merge(LayoutCluster& other, int dx, int dy, std::vector<Cell>& cells,
                       std::vector<LayoutCluster*>& slots);
  int cellX(const Cell& c) const { return c.x + originX; }
  int cellY(const Cell& c) const { return c.y + originY; }

  int width() const { return maxX - minX; }
  int height() const { return maxY - minY; }

  int founder;
  std::vector<int32_t> members;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int originX = 0, originY = 0;

 private:
  void buildBitmap(const std::vector<Cell>& cells);
  void mark(const Cell& c) { bitmap[size_t(cellX(c) - minX) + size_t(bitmapWidth) * size_t(cellY(c) - minY)] = 1; }
  bool occupied(int x, int y) const {
    return bitmap[size_t(x - minX) + size_t(bitmapWidth) * size_t(y - minY)] != 0;
  }

  // Of the bounds, row-major; a new cluster is its one occupied cell; emptied when the bounds change.
  std::vector<uint8_t> bitmap{1};
  int bitmapWidth = 1;
};

void LayoutCluster::buildBitmap(const std::vector<Cell>& cells) {
  if (!bitmap.empty()) return;
  bitmapWidth = maxX - minX + 1;
  bitmap.assign(size_t(bitmapWidth) * size_t(maxY - minY + 1), 0);
  for (int m : members) mark(cells[size_t(m)]);
}

bool LayoutCluster::fits(LayoutCluster& other, int dx, int dy, const std::vector<Cell>& cells) {
  const int x0 = std::max(minX, dx + other.minX), x1 = std::min(maxX, dx + other.maxX);
  if (x0 > x1) return true;
  const int y0 = std::max(minY, dy + other.minY), y1 = std::min(maxY, dy + other.maxY);
  if (y0 > y1) return true;
  buildBitmap(cells);
  other.buildBitmap(cells);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      if (occupied(x, y) && other.occupied(x - dx, y - dy)) return false;
  return true;
}

LayoutCluster* LayoutCluster::merge(LayoutCluster& other, int dx, int dy, std::vector<Cell>& cells,
                                    std::vector<LayoutCluster*>& slots) {
  const int newMinX = std::min(minX, dx + other.minX), newMinY = std::min(minY, dy + other.minY);
  const int newMaxX = std::max(maxX, dx + other.maxX), newMaxY = std::max(maxY, dy + other.maxY);
  LayoutCluster* into = this;
  LayoutCluster* from = &other;
  int fromX = other.originX + dx, fromY = other.originY + dy;  // the moved cells' origin in the result
  bool sameBounds = newMinX == minX && newMinY == minY && newMaxX == maxX && newMaxY == maxY;
  if (other.members.size() > members.size()) {
    sameBounds = newMinX == dx + other.minX && newMinY == dy + other.minY && newMaxX == dx + other.maxX &&
                 newMaxY == dy + other.maxY;
    // other keeps its members and takes this cluster's place and grid.
    into = &other;
    from = this;
    fromX = originX;
    fromY = originY;
    other.originX += dx;
    other.originY += dy;
    slots[size_t(founder)] = &other;
    slots[size_t(other.founder)] = nullptr;
    std::swap(founder, other.founder);
  } else {
    slots[size_t(other.founder)] = nullptr;
  }
  into->minX = newMinX;
  into->minY = newMinY;
  into->maxX = newMaxX;
  into->maxY = newMaxY;
  // Within unchanged bounds the bitmap stays valid with the moved cells marked.
  if (!sameBounds) into->bitmap.clear();
  for (int m : from->members) {
    into->members.push_back(m);
    Cell& c = cells[size_t(m)];
    c = Cell{into, c.x + fromX - into->originX, c.y + fromY - into->originY};
    if (!into->bitmap.empty()) into->mark(c);
  }
  from->members = {};
  from->bitmap = {};
  return into;
}

class SmartLayout {
 public:
  explicit SmartLayout(NNLayoutState& state)
      : state(state), n(state.getElementCount()), cells(size_t(n)), slots(size_t(n), nullptr) {}

  void run() {
    if (n < 1) return;
    for (int i = 0; i < n; i++) place(i);
    LayoutCluster* p = packClusters();
    for (int m : p->members) {
      const Cell& c = cells[size_t(m)];
      state.setGeometry(m, 70 * p->cellX(c), -70 * p->cellY(c), 50, 50);
    }
  }

 private:
  struct Frame {
    int element, inputCount, next;
    int pending;  // the input being placed, or -1
  };

  LayoutCluster* found(int element) {
    clusters.push_back(std::make_unique<LayoutCluster>(element));
    LayoutCluster* c = clusters.back().get();
    cells[size_t(element)] = Cell{c, 0, 0};
    slots[size_t(element)] = c;
    return c;
  }

  // Depth first along the inputs; each input is joined once its own inputs are.
  void place(int root) {
    if (cells[size_t(root)].cluster) return;
    found(root);
    std::vector<Frame> stack{{root, state.getInputCount(root), 0, -1}};
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.pending >= 0) {
        join(f.element, f.pending);
        f.pending = -1;
        continue;
      }
      if (f.next >= f.inputCount) {
        stack.pop_back();
        continue;
      }
      const int d = state.getInput(f.element, f.next++);
      if (d < 0 || d >= n || d == f.element) continue;
      if (cells[size_t(d)].cluster) {
        join(f.element, d);
        continue;
      }
      f.pending = d;
      found(d);
      stack.push_back(Frame{d, state.getInputCount(d), 0, -1});
    }
  }

  // Puts input d one column left of element i: in i's row, else the nearest free row.
  void join(int i, int d) {
    LayoutCluster* e = cells[size_t(i)].cluster;
    LayoutCluster* g = cells[size_t(d)].cluster;
    if (!g) g = found(d);
    if (e == g) return;
    const int dx = e->cellX(cells[size_t(i)]) - g->cellX(cells[size_t(d)]) - 1;
    const int dy = e->cellY(cells[size_t(i)]) - g->cellY(cells[size_t(d)]);
    int shift = dy;
    // Once the rows tried no longer overlap, a fit is certain.
    for (int k = 1; !e->fits(*g, dx, shift, cells); k++) {
      shift = dy - k;
      if (e->fits(*g, dx, shift, cells)) break;
      shift = dy + k;
    }
    e->merge(*g, dx, shift, cells, slots);
  }

  // Lines the other clusters up in rows above the first (when it is wider
  // than tall) or in columns to its right, starting a new row or column
  // against the grown bounds whenever one grows past the first's extent.
  LayoutCluster* packClusters() {
    size_t v = 0;
    while (!slots[v]) v++;
    LayoutCluster* p = slots[v++];
    while (v < slots.size()) {
      const int pMinX = p->minX, pMinY = p->minY, pMaxX = p->maxX, pMaxY = p->maxY;
      const bool wide = pMaxX - pMinX > pMaxY - pMinY;
      int running = wide ? pMinX : pMinY;
      for (; v < slots.size(); v++) {
        LayoutCluster* r = slots[v];
        if (!r) continue;
        const int dx = wide ? running - r->minX : pMaxX + 2 - r->minX;
        const int dy = wide ? pMaxY + 2 - r->minY : running - r->minY;
        running += (wide ? r->width() : r->height()) + 2;
        // Beyond the bounds read at the start of the pass, the place is always free.
        assert(p->fits(*r, dx, dy, cells));
        p = p->merge(*r, dx, dy, cells, slots);
        if (running > (wide ? pMaxX : pMaxY)) {
          v++;
          break;
        }
      }
    }
    return p;
  }

  NNLayoutState& state;
  const int n;
  std::vector<Cell> cells;
  std::vector<LayoutCluster*> slots;  // the cluster each element founded, until merged away
  std::vector<std::unique_ptr<LayoutCluster>> clusters;
};

}  // namespace

void layoutSmart(NNLayoutState& state) { SmartLayout(state).run(); }
