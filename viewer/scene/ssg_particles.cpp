// viewer/scene/ssg_particles.cpp - SSGParticles, the leaf that draws dust and energy particles as camera-facing squares.
#include "viewer/scene/ssg_particles.h"

#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/visual_style.h"
#include <algorithm>
#include <GL/gl.h>

namespace {

// The physics world's dust, tinted with the scene's dust colour and faded with age.
class DustStorage : public VParticleStorage {
 public:
  explicit DustStorage(SSGParticles& display) : display(display), world(display.getSimulator().getMechWorld()) {}
  int count() override { return world.getDustCount(); }
  void fillSortKeys(int storageNumber) override {
    const MechWorld::Dust* dust = world.getDust();
    for (int i = 0; i < count(); i++) display.addRecord(i, storageNumber, Pt3D(dust[i].x, dust[i].y, dust[i].z));
  }
  void drawRun() override {
    // The run starts at a record of this storage, because draw picks the storage from the current
    // record, so its number can be read from there.
    const int self = display.currentRecord()->storage;
    const MechWorld::Dust* dust = world.getDust();
    const uint32_t color = display.getDustColor();
    display.beginRun();
    // writeParticle moves the current record on, which is what advances this loop; it ends at the
    // first record of another storage or when none is left.
    while (const SSGParticles::Record* r = display.currentRecord()) {
      if (r->storage != self) break;
      const MechWorld::Dust& d = dust[r->index];
      // Each step of age takes 2 off the opacity: alpha 0.5 at age 20 gives 127 - 40 = 87, and at
      // age 64 the result of -1 is raised to 0 so that it can't wrap round to nearly opaque in the
      // byte.
      const int alpha = std::max(0, int(d.alpha * 255) - 2 * d.age);
      const uint8_t rgba[4] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(std::min(alpha, 255))};
      display.writeParticle(Pt3D(d.x, d.y, d.z), d.size, rgba);
    }
    display.endRun(display.getBuilder().sprites.getDustState());
  }

 private:
  SSGParticles& display;
  MechWorld& world;
};

// The energy particles of transfers between creatures, opaque white.
class EnergyStorage : public VParticleStorage {
 public:
  explicit EnergyStorage(SSGParticles& display)
      : display(display), particles(display.getSimulator().getEnergyParticles()) {}
  int count() override { return particles.getParticleCount(); }
  void fillSortKeys(int storageNumber) override {
    const EnergyParticles::Energy* e = particles.getParticles();
    for (int i = 0; i < count(); i++) display.addRecord(i, storageNumber, e[i].position);
  }
  void drawRun() override {
    const int self = display.currentRecord()->storage;
    const EnergyParticles::Energy* e = particles.getParticles();
    static const uint8_t white[4] = {255, 255, 255, 255};
    display.beginRun();
    while (const SSGParticles::Record* r = display.currentRecord()) {
      if (r->storage != self) break;
      display.writeParticle(e[r->index].position, display.energySize(e[r->index]), white);
    }
    display.endRun(display.getBuilder().sprites.getEnergyState());
  }

 private:
  SSGParticles& display;
  EnergyParticles& particles;
};

// One texture corner for each of the six vertices, in the order of sides in writeParticle: (-1,
// -1) gets (0, 0) and (1, 1) gets (1, 1). Change the two tables together.
constexpr float TEX_PATTERN[12] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};

}  // namespace

SSGParticles::SSGParticles(Simulator& simulator, GeomBuilder& builder, SSGViewScene* scene)
    : simulator(simulator), builder(builder), scene(scene) {
  setName("particles");
  ref();  // kept by its owner
  ssgSimpleState* own = new ssgSimpleState;
  // A translucent state makes the library draw this leaf after the opaque ones, so that the
  // particles blend over a finished scene.
  own->setTranslucent();
  setState(own);
  sgMakeIdentMat4(modelview);
  buildStorages();
}

// The storages refer back to this node, so they go first. The node itself is deleted only if no
// one else holds a reference.
void SSGParticles::release() {
  storages.clear();
  ssgDeRefDelete(this);
}

// A storage's number is its index here, so it depends on the switches: energy is 1 with dust shown
// and 0 without. Records hold these numbers, so the list must not change between filling the sort
// keys and drawing the runs.
void SSGParticles::buildStorages() {
  storages.clear();
  if (dustShown) storages.push_back(std::make_unique<DustStorage>(*this));
  if (energyShown) storages.push_back(std::make_unique<EnergyStorage>(*this));
}

void SSGParticles::recalcBSphere() {
  bsphere.setCenter(0, 0, 0);
  bsphere.setRadius(10000);
  bsphere_is_invalid = FALSE;
}

void SSGParticles::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  // Without a style both kinds stay as they are.
  if (const VisualStyle* style = builder.visualStyle) {
    if (style->dust != dustShown || style->energy != energyShown) {
      dustShown = style->dust;
      energyShown = style->energy;
      buildStorages();
    }
  }
  // Kept before the base class runs, because draw takes its sort depths and the squares' axes from
  // this matrix.
  sgCopyMat4(modelview, m);
  ssgLeaf::cull(f, m, test_needed);
}

void SSGParticles::reserve(int total) {
  records.clear();
  records.reserve(total);
  // The vertex array's size stands for all three, as they are resized together. After a frame of
  // 100 particles (1800 floats), one of 40 returns here and keeps the texture coordinates already
  // filled in.
  if (int(vertices.size()) >= total * 18) return;
  vertices.resize(total * 18);
  colors.resize(total * 24);
  texCoords.resize(total * 12);
  for (int p = 0; p < total; p++) std::copy(TEX_PATTERN, TEX_PATTERN + 12, texCoords.begin() + p * 12);
}

void SSGParticles::addRecord(int index, int storage, const Pt3D& p) {
  // The third column gives the eye-space z, which falls with distance ahead of the eye: with no
  // turn and a translation of -10, a particle at z = 3 gets -7 and one at z = -5 gets -15, so the
  // second is drawn first.
  const float depth = float(p.x * modelview[0][2] + p.y * modelview[1][2] + p.z * modelview[2][2] + modelview[3][2]);
  records.push_back({index, storage, depth});
}

// Builds two triangles around p in the plane of the right and up axes; s is half the side. The
// arrays are not checked here, so reserve must have made room for the whole frame.
void SSGParticles::writeParticle(const Pt3D& p, float s, const uint8_t rgba[4]) {
  const float sides[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  float* v = &vertices[written * 18];
  uint8_t* c = &colors[written * 24];
  for (int k = 0; k < 6; k++) {
    const float a = sides[k][0] * s, b = sides[k][1] * s;
    v[k * 3 + 0] = float(p.x) + a * right[0] + b * up[0];
    v[k * 3 + 1] = float(p.y) + a * right[1] + b * up[1];
    v[k * 3 + 2] = float(p.z) + a * right[2] + b * up[2];
    std::copy(rgba, rgba + 4, c + k * 4);
  }
  // written counts within the run and starts again at 0 for the next one, while left counts down
  // over the whole draw and selects the current record.
  written++;
  left--;
}

void SSGParticles::endRun(ssgSimpleState* state) {
  if (written == 0) return;
  if (state) state->apply();
  glVertexPointer(3, GL_FLOAT, 0, vertices.data());
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors.data());
  // GL has read the client arrays by the time this returns, so the next run may overwrite them
  // from the start.
  glDrawArrays(GL_TRIANGLES, 0, written * 6);
}

void SSGParticles::draw() {
  runs.clear();
  const uint32_t rgb = scene ? uint32_t(scene->dustcolor) : 0xFFFFFFu;
  // Swaps red and blue: 0x112233 becomes 0x332211, which puts red in the lowest byte, where
  // drawRun takes it first.
  dustColor = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  // Rows of the modelview are the eye's axes in world coordinates.
  sgSetVec3(right, modelview[0][0], modelview[1][0], modelview[2][0]);
  sgSetVec3(up, modelview[0][1], modelview[1][1], modelview[2][1]);
  energySizing.init(simulator.getEnergyParticles(), -1, -1);
  int total = 0;
  for (auto& s : storages) total += s->count();
  if (total == 0) return;
  reserve(total);
  for (int i = 0; i < int(storages.size()); i++) storages[i]->fillSortKeys(i);
  std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.depth < b.depth; });
  left = int(records.size());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // No normal pointer is set for the particles; left enabled, the array would be read through
  // whatever pointer was set last.
  glDisableClientState(GL_NORMAL_ARRAY);
  // Each drawRun uses up at least the record it was chosen by, so the loop ends. Sorted records of
  // storages 0, 0, 1, 0 give the three runs 0, 1, 0.
  while (const Record* r = currentRecord()) {
    runs.push_back(r->storage);
    storages[r->storage]->drawRun();
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}
