// neuro/sig_channel.cpp - SigChannel: attaching, reception and the adaptive hash grid.
#include "neuro/sig_channel.h"

#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "neuro/sig_vector.h"
#include <cmath>

namespace {

// Answers queries for the sources attached to a channel: their summed value, the set accepted, or
// the strongest one. The sum scans every source, while the other two take candidates from a hash
// grid when radius and source count allow it. The grid is built on demand, updated when the
// registry's stamp changes, and rebuilt when cell size or bucket count no longer fits. It only
// narrows the candidates; evaluate decides on each. Every source's gridCell must match the cell
// that lists it.
constexpr double kNoLimitValue = -1e99;
constexpr int kQueriesPerCheck = 100;
constexpr int kQueriesKept = 10;
// Cell coordinates stay well inside int32 (also for huge, infinite or NaN positions).
constexpr double kMaxCellCoordinate = 1e9;

// The value of one source for a query; false when it is rejected.
bool evaluate(SigSource* s, const Pt3D* p, const void* owner, double maxDistance, double flavor, double filter,
              bool refresh, double& a) {
  // A null owner excludes nothing.
  if (owner && owner == s->owner) return false;
  if (refresh) s->refreshIfNeeded();
  a = s->power;
  if (p) {
    double d = Pt3D(s->position - *p).length();
    if (d > maxDistance) return false;
    // Inside distance 1 the power is not divided, so it cannot grow without bound near the source.
    if (d >= 1) a /= d;
  }
  if (filter < SigChannel::kNoFilter) {
    // The value falls linearly with the flavour difference and is rejected once that reaches
    // filter: with filter 0.5 the scale is 2, so a difference of 0.25 halves the value.
    double scale = filter <= 0.001 ? 1000 : 1 / filter;
    double k = 1 - std::fabs((flavor - s->flavor) * scale);
    if (k <= 0) return false;
    a *= k;
  }
  return true;
}

int32_t clampedCell(double v) {
  double c = std::floor(v);
  if (!(c >= -kMaxCellCoordinate)) c = -kMaxCellCoordinate;  // also NaN
  if (c > kMaxCellCoordinate) c = kMaxCellCoordinate;
  return (int32_t)c;
}

}  // namespace

SigChannel::SigChannel(SigChannels* registry, const SString& name) : registry(registry), name(name) {}

// Detaching clears each source's channel pointer, so none is left pointing here. Each removal also
// advances the stamp, so a non-null registry must still be alive.
SigChannel::~SigChannel() {
  while (sources.size() > 0) remove(sources[sources.size() - 1]);
  clearGrid();
}

void SigChannel::bumpStamp() {
  if (registry) registry->advanceStamp();
}

// A source belongs to one channel at a time. It gets no cell here; the new stamp makes the next
// prepareGrid place it.
void SigChannel::add(SigSource* source) {
  if (source->channel) source->channel->remove(source);
  sources.push(source);
  source->channel = this;
  source->attached(this);
  bumpStamp();
}

void SigChannel::remove(SigSource* source) {
  if (source->channel != this) return;
  int i = sources.find(source);
  if (i >= 0) sources.remove(i);  // moves a position index at or after it back by one
  source->channel = nullptr;
  source->detached(this);
  bumpStamp();
  // Done at once, not at the next grid update, because the cell would otherwise keep a pointer to
  // a source that may be gone.
  if (source->gridCell) takeOutOfCell(source);
}

double SigChannel::receive(const Pt3D* position, const void* owner, double maxDistance, double flavor,
                           double filter) {
  double sum = 0, a;
  for (int i = 0; i < sources.size(); i++)
    if (evaluate(sources[i], position, owner, maxDistance, flavor, filter, true, a)) sum += a;
  return sum;
}

// Visits a superset of the sources in range; the flag passed to visit says whether the source must
// still be refreshed. noteQueryRadius has to precede prepareGrid, as it may rebuild the grid with
// another cell size.
template <class Visit>
void SigChannel::visitCandidates(const Pt3D* position, double maxDistance, Visit visit) {
  if (position && noteQueryRadius(maxDistance) && prepareGrid()) {
    Pt3D r(maxDistance, maxDistance, maxDistance);
    int32_t x0, y0, z0, x1, y1, z1;
    cellOf(*position - r, x0, y0, z0);
    cellOf(*position + r, x1, y1, z1);
    // A box of far more cells than sources (a radius far above the cell size)
    // is cheaper, with the same result, as a scan of the already refreshed sources.
    double boxCells = ((double)x1 - x0 + 1) * ((double)y1 - y0 + 1) * ((double)z1 - z0 + 1);
    // With 100 sources the limit is 464 cells: a box of 7*7*7 = 343 is walked, one of 8*8*8 = 512
    // is scanned.
    if (!(boxCells <= 4.0 * sources.size() + 64)) {
      for (int i = 0; i < sources.size(); i++) visit(sources[i], false);
      return;
    }
    for (int32_t iz = z0; iz <= z1; iz++)
      for (int32_t iy = y0; iy <= y1; iy++)
        for (int32_t ix = x0; ix <= x1; ix++) {
          SigGridCell* cell = findCell(ix, iy, iz, false);
          if (!cell) continue;
          for (SigSource* s : cell->sources) visit(s, false);
        }
    return;
  }
  for (int i = 0; i < sources.size(); i++) visit(sources[i], true);
}

void SigChannel::receiveSet(SigVector& out, const Pt3D* position, const void* owner, double maxDistance,
                            double flavor, double filter) {
  visitCandidates(position, maxDistance, [&](SigSource* s, bool refresh) {
    double a;
    if (evaluate(s, position, owner, maxDistance, flavor, filter, refresh, a)) out.add(s);
  });
}

SigSource* SigChannel::receiveSingle(const Pt3D* position, const void* owner, double maxDistance, double flavor,
                                     double filter) {
  SigSource* best = nullptr;
  double bestValue = kNoLimitValue;
  visitCandidates(position, maxDistance, [&](SigSource* s, bool refresh) {
    double a;
    // The low starting value lets negative powers win too, and on a tie the source visited first
    // stays.
    if (evaluate(s, position, owner, maxDistance, flavor, filter, refresh, a) && a > bestValue) {
      best = s;
      bestValue = a;
    }
  });
  return best;
}

bool SigChannel::noteQueryRadius(double radius) {
  if (registry && radius > registry->getWorldSize()) return false;
  queryCount++;
  radiusSum += radius;
  if (queryCount >= kQueriesPerCheck) {
    if (gridActive) {
      // A cell as wide as the average query box keeps the number of cells per query small. The
      // margins below prevent constant rebuilding: at cell size 10, only a mean above 15 or below
      // 6.6 triggers it.
      double m = 2 * radiusSum / queryCount;
      if (!(m >= kMinCellSize)) m = kMinCellSize;  // also NaN
      int c = occupiedCells, n = bucketCount;
      if (m > 1.5 * cellSize || m < 0.66 * cellSize || 2 * c + 3 < n || 2 * n + 3 < c) {
        // While this is false updateCellOf does nothing, so it cannot place a source that
        // rebuildGrid is about to place.
        gridActive = false;
        rebuildGrid(c > 1 ? c : 1, m);
        gridActive = true;
      }
    }
    queryCount = kQueriesKept;
    // Keeps the mean while giving old queries less weight: 100 queries with sum 500 become 10 with
    // sum 50. This works because kQueriesPerCheck is kQueriesKept squared.
    radiusSum /= kQueriesKept;
  }
  return true;
}

bool SigChannel::prepareGrid() {
  if (sources.size() < kGridMinSources) {
    if (gridActive) clearGrid();
    gridActive = false;
    return false;
  }
  uint32_t stamp = registry ? registry->getStamp() : 0;
  if (gridActive) {
    // Without a registry there is no stamp to compare, so the sources are gone through on each
    // query.
    if (registry && gridStamp == stamp) return true;
    for (int i = 0; i < sources.size(); i++) {
      SigSource* s = sources[i];
      if (s->fixedPosition) {
        // A fixed source needs a cell only once, after being added.
        if (!s->gridCell) placeInCell(s);
      } else if (!registry || s->refreshStamp != stamp) {
        if (s->refresh()) updateCellOf(s);
        s->refreshStamp = stamp;
      }
    }
    gridStamp = stamp;
    return true;
  }
  rebuildGrid((int)std::sqrt((double)sources.size()), cellSize);
  gridActive = true;
  gridStamp = stamp;
  return true;
}

void SigChannel::clearGrid() {
  // chain refers to the bucket slot itself, so the loop leaves every slot null and the table
  // reusable.
  for (SigGridCell*& chain : buckets) {
    while (chain) {
      SigGridCell* next = chain->next;
      for (SigSource* s : chain->sources) s->gridCell = nullptr;
      delete chain;
      chain = next;
    }
  }
  occupiedCells = 0;
}

void SigChannel::rebuildGrid(int count, double size) {
  clearGrid();
  buckets.assign((size_t)count, nullptr);
  bucketCount = count;
  cellSize = size;
  for (int i = 0; i < sources.size(); i++) {
    sources[i]->refreshIfNeeded();
    placeInCell(sources[i]);
  }
}

void SigChannel::cellOf(const Pt3D& p, int32_t& ix, int32_t& iy, int32_t& iz) const {
  ix = clampedCell(p.x / cellSize);
  iy = clampedCell(p.y / cellSize);
  iz = clampedCell(p.z / cellSize);
}

int32_t SigChannel::bucketOf(int32_t ix, int32_t iy, int32_t iz) const {
  // Unsigned arithmetic wraps, so negative coordinates hash without overflow. Cell (1, 2, 0) in 10
  // buckets gives 2079 % 10 = 9.
  uint32_t h = (uint32_t)ix + (uint32_t)iy * 1039u + (uint32_t)iz * 174763u;
  return (int32_t)(h % (uint32_t)bucketCount);
}

SigGridCell* SigChannel::findCell(int32_t ix, int32_t iy, int32_t iz, bool create) {
  // No buckets exist before the first rebuild, and bucketOf would divide by zero.
  if (bucketCount <= 0) return nullptr;
  int32_t b = bucketOf(ix, iy, iz);
  for (SigGridCell* c = buckets[b]; c; c = c->next)
    if (c->ix == ix && c->iy == iy && c->iz == iz) return c;
  if (!create) return nullptr;
  SigGridCell* cell = new SigGridCell{b, ix, iy, iz, {}, buckets[b], nullptr};
  if (cell->next) cell->next->previous = cell;
  buckets[b] = cell;
  occupiedCells++;
  return cell;
}

// The source must not be in a cell already, or it would be listed twice.
void SigChannel::placeInCell(SigSource* source) {
  int32_t ix, iy, iz;
  cellOf(source->position, ix, iy, iz);
  SigGridCell* cell = findCell(ix, iy, iz, true);
  if (!cell) return;
  cell->sources.push_back(source);
  source->gridCell = cell;
}

void SigChannel::takeOutOfCell(SigSource* source) {
  SigGridCell* cell = source->gridCell;
  source->gridCell = nullptr;
  for (auto it = cell->sources.begin(); it != cell->sources.end(); ++it)
    if (*it == source) {
      cell->sources.erase(it);
      break;
    }
  // Empty cells are deleted, so occupiedCells reflects the real load when the bucket count is
  // judged.
  if (!cell->sources.empty()) return;
  if (cell->previous)
    cell->previous->next = cell->next;
  else
    buckets[cell->bucket] = cell->next;
  if (cell->next) cell->next->previous = cell->previous;
  delete cell;
  occupiedCells--;
}

void SigChannel::updateCellOf(SigSource* source) {
  if (!gridActive || source->channel != this) return;
  int32_t ix, iy, iz;
  cellOf(source->position, ix, iy, iz);
  SigGridCell* cell = source->gridCell;
  // Moves within one cell cost only this comparison.
  if (cell && cell->ix == ix && cell->iy == iy && cell->iz == iz) return;
  if (cell) takeOutOfCell(source);
  placeInCell(source);
}
