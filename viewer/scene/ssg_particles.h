// viewer/scene/ssg_particles.h - SSGParticles, the leaf that draws dust and energy particles as camera-facing squares.
//
// Particles of both kinds are sorted together, farthest first, so their
// translucency blends right, and drawn in runs: each run is a stretch of
// consecutive records of one kind, drawn with that kind's sprite state from
// vertex arrays. The arrays only grow. The style's dust and energy switches
// decide which kinds have a storage; they are read at every cull.
#pragma once

#include "sim/energy/energy_particles.h"
#include "viewer/scene/particle_storage.h"
#include <cstdint>
#include <memory>
#include <plib/ssg.h>
#include <vector>

class GeomBuilder;
class SSGViewScene;
class Simulator;
class ssgSimpleState;

class SSGParticles : public ssgLeaf {
 public:
  struct Record {
    int index;    // in its storage
    int storage;  // its storage's number
    float depth;  // eye-space z: the smallest is the farthest
  };

  // None is owned; all outlive the node. Kept with one reference by its
  // owner, who ends it with release.
  SSGParticles(Simulator& simulator, GeomBuilder& builder, SSGViewScene* scene);
  void release();
  SSGParticles(const SSGParticles&) = delete;
  SSGParticles& operator=(const SSGParticles&) = delete;

  void cull(sgFrustum* f, sgMat4 m, int test_needed) override;
  void draw() override;
  // Never culled: a sphere around the whole world.
  void recalcBSphere() override;

  // For the storages: the sort and write state of the current draw.
  void addRecord(int index, int storage, const Pt3D& position);
  // The record being drawn, or null when none is left.
  const Record* currentRecord() const { return left > 0 ? &records[records.size() - left] : nullptr; }
  // Writes the current record's square and moves to the next record.
  void writeParticle(const Pt3D& position, float halfSize, const uint8_t rgba[4]);
  // Resets the write positions for a run.
  void beginRun() { written = 0; }
  // Draws the run written so far with state.
  void endRun(ssgSimpleState* state);

  // 0xAABBGGRR of the scene's dust colour, red in the lowest byte.
  uint32_t getDustColor() const { return dustColor; }
  Simulator& getSimulator() { return simulator; }
  GeomBuilder& getBuilder() { return builder; }
  float energySize(const EnergyParticles::Energy& e) const { return energySizing.forParticle(e); }

  // What the last draw did: the storage number of each run, in order.
  const std::vector<int>& lastRuns() const { return runs; }
  const std::vector<uint8_t>& getColors() const { return colors; }
  const std::vector<float>& getTexCoords() const { return texCoords; }
  int getStorageCount() const { return int(storages.size()); }
  int dustShown = 1, energyShown = 1;

  // ssgLeaf's geometry queries: the node reports none.
  float* getVertex(int) override { return nullptr; }
  float* getNormal(int) override { return nullptr; }
  float* getColour(int) override { return nullptr; }
  float* getTexCoord(int) override { return nullptr; }
  int getNumTriangles() override { return 0; }
  void getTriangle(int, short*, short*, short*) override {}
  int getNumLines() override { return 0; }
  void getLine(int, short*, short*) override {}
  void drawHighlight(sgVec4) override {}
  void drawHighlight(sgVec4, int) override {}
  void pick(int) override {}
  void transform(const sgMat4) override {}
  void draw_geometry() override {}
  void isect_triangles(sgSphere*, sgMat4, int) override {}
  void hot_triangles(sgVec3, sgMat4, int) override {}
  void los_triangles(sgVec3, sgMat4, int) override {}

 private:
  ~SSGParticles() override = default;
  void buildStorages();
  // Room for total particles; growing refills every texture coordinate.
  void reserve(int total);

  Simulator& simulator;
  GeomBuilder& builder;
  SSGViewScene* scene;
  sgMat4 modelview;
  uint32_t dustColor = 0;
  EnergyParticles::DisplaySize energySizing;
  std::vector<Record> records;
  std::vector<float> vertices;     // 6 x 3 per particle
  std::vector<uint8_t> colors;     // 6 x 4 per particle
  std::vector<float> texCoords;    // 6 x 2 per particle
  sgVec3 right = {1, 0, 0}, up = {0, 1, 0};
  int written = 0;  // particles written in the current run
  int left = 0;     // records left to draw
  std::vector<std::unique_ptr<VParticleStorage>> storages;
  std::vector<int> runs;
};
