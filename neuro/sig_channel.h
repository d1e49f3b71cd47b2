// neuro/sig_channel.h - SigChannel, one named signal channel with its adaptive hash grid.
//
// Aggregated reception scans every source. Radius queries (receiveSet,
// receiveSingle) use a spatial hash grid once the channel holds 11 or more
// sources; its cell size follows twice the mean query radius, re-examined
// every 100 queries, and its bucket count the number of occupied cells.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <vector>

class SigChannels;
class SigSource;
class SigVector;

struct SigGridCell {
  int32_t bucket;
  int32_t ix, iy, iz;
  std::vector<SigSource*> sources;
  SigGridCell* next = nullptr;
  SigGridCell* previous = nullptr;
};

class SigChannel {
 public:
  // No flavor filtering at or above this filter width.
  static constexpr double kNoFilter = 1e90;
  // What script queries pass for no filter.
  static constexpr double kNoFilterValue = 1e99;
  static constexpr int kGridMinSources = 11;
  static constexpr double kInitialCellSize = 5.0;
  // Smallest cell size: a mean radius of 0 (or NaN) must not make the cell size 0.
  static constexpr double kMinCellSize = 0.01;

  SigChannel(SigChannels* registry, const SString& name);
  SigChannel(const SigChannel&) = delete;
  SigChannel& operator=(const SigChannel&) = delete;
  ~SigChannel();

  void add(SigSource* source);
  void remove(SigSource* source);

  // position null: no distance limit nor attenuation; owner null: nobody excluded.
  double receive(const Pt3D* position, const void* owner, double maxDistance, double flavor, double filter);
  void receiveSet(SigVector& out, const Pt3D* position, const void* owner, double maxDistance, double flavor,
                  double filter);
  SigSource* receiveSingle(const Pt3D* position, const void* owner, double maxDistance, double flavor,
                           double filter);

  // Moves a source to the cell of its position (when the grid is active and it lists it).
  void updateCellOf(SigSource* source);

  SigChannels* getRegistry() const { return registry; }
  const SString& getName() const { return name; }
  int getSourceCount() const { return sources.size(); }
  SigSource* getSource(int i) const { return sources[i]; }
  bool isGridActive() const { return gridActive; }
  int getBucketCount() const { return bucketCount; }
  double getCellSize() const { return cellSize; }
  int getOccupiedCells() const { return occupiedCells; }
  int getQueryCount() const { return queryCount; }

 private:
  // Calls visit(source, refresh flag) for every candidate of a radius query.
  template <class Visit>
  void visitCandidates(const Pt3D* position, double maxDistance, Visit visit);
  bool noteQueryRadius(double radius);
  bool prepareGrid();
  void rebuildGrid(int buckets, double size);
  void clearGrid();
  void cellOf(const Pt3D& p, int32_t& ix, int32_t& iy, int32_t& iz) const;
  int32_t bucketOf(int32_t ix, int32_t iy, int32_t iz) const;
  SigGridCell* findCell(int32_t ix, int32_t iy, int32_t iz, bool create);
  void placeInCell(SigSource* source);
  void takeOutOfCell(SigSource* source);
  void bumpStamp();

  SListTempl<SigSource*> sources;
  SigChannels* registry;
  SString name;
  double radiusSum = 0;
  int32_t queryCount = 0;
  std::vector<SigGridCell*> buckets;
  int32_t bucketCount = 0;
  double cellSize = kInitialCellSize;
  uint32_t gridStamp = 0;
  int32_t occupiedCells = 0;
  bool gridActive = false;
};
