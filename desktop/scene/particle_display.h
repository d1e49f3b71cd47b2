// desktop/scene/particle_display.h - ParticleDisplay, camera-facing squares of several particle kinds, depth-sorted together and drawn far to near.
//
// Custom is the scene node that knows the particle kinds. For each record type P
// a storage reads, Custom gives:
//   const P* records(const P*, int& count)   the records now (the pointer is a tag)
//   CMaterial* material(const P*)            the kind's material
//   Vec3f position(const P&), float halfSize(const P&), uint32_t colour(const P&)
// and keeps viewMatrix (16 floats, GL column order) current for the frame.
// The buffers grow to the largest particle count seen and never shrink.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/c_material.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class Custom>
class ParticleDisplay : public Custom {
 public:
  struct SortEntry {
    int32_t index = 0;
    int32_t storage = 0;
    float depth = 0;
  };

  class VParticleStorage {
   public:
    virtual ~VParticleStorage() = default;
    virtual int count() = 0;
    virtual void collect(int storage) = 0;  // appends one entry per particle at fillCursor
    virtual void draw() = 0;                // the run of its kind starting at drawCursor
  };

  template <class P>
  class ParticleStorageInterface : public VParticleStorage {
   public:
    explicit ParticleStorageInterface(ParticleDisplay& display) : display(display) {}
    int count() override {
      int n = 0;
      display.records(static_cast<const P*>(nullptr), n);
      return n;
    }
    void collect(int storage) override {
      int n = 0;
      const P* records = display.records(static_cast<const P*>(nullptr), n);
      for (int i = 0; i < n; i++) {
        // Never more than total: the counts were taken in this frame.
        if (display.fillCursor >= size_t(display.total)) return;
        display.sortList[display.fillCursor++] = {i, storage, display.depthOf(display.position(records[i]))};
      }
    }
    void draw() override {
      int n = 0;
      const P* records = display.records(static_cast<const P*>(nullptr), n);
      const int32_t kind = display.sortList[display.drawCursor].storage;
      display.positionCursor = 0;
      CMaterial::apply(display.material(static_cast<const P*>(nullptr)));
      while (display.remaining > 0 && display.sortList[display.drawCursor].storage == kind) {
        const SortEntry& entry = display.sortList[display.drawCursor];
        if (entry.index < n) {
          const P& p = records[entry.index];
          display.writeSquare(display.position(p), display.halfSize(p), display.colour(p));
        }
        display.remaining--;
        display.drawCursor++;
      }
      display.drawRun();
    }

   private:
    ParticleDisplay& display;
  };

  template <class... A>
  explicit ParticleDisplay(A&&... args) : Custom(std::forward<A>(args)...) {}

  // Sorts every storage's particles by depth and draws them in runs of one kind.
  void drawParticles() {
    int sum = 0;
    for (auto& s : storages) sum += s->count();
    if (sum <= 0) return;
    ensureCapacity(sum);
    fillCursor = 0;
    for (size_t k = 0; k < storages.size(); k++) storages[k]->collect(int(k));
    total = int32_t(fillCursor);
    std::sort(sortList.begin(), sortList.begin() + total,
              [](const SortEntry& a, const SortEntry& b) { return a.depth < b.depth; });
    const float* m = this->viewMatrix;
    right = {m[0], m[4], m[8]};
    up = {m[1], m[5], m[9]};
    GLCTarget& gl = GLCTarget::instance();
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.enableClientState(GL_COLOR_ARRAY);
    gl.disableClientState(GL_NORMAL_ARRAY);
    remaining = total;
    drawCursor = 0;
    while (remaining > 0) storages[size_t(sortList[drawCursor].storage)]->draw();
  }

  // Room for count particles; the texture coordinates are written only when the buffers grow.
  void ensureCapacity(int count) {
    total = count;
    const size_t vertices = 6 * size_t(count);
    if (positions.size() >= vertices) return;
    sortList.resize(size_t(count));
    positions.resize(vertices);
    colours.resize(vertices);
    texCoords.resize(2 * vertices);
    static const float kCorners[12] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    for (size_t v = 0; v < vertices; v++) {
      texCoords[2 * v] = kCorners[2 * (v % 6)];
      texCoords[2 * v + 1] = kCorners[2 * (v % 6) + 1];
    }
  }

  template <class P>
  void addStorage() {
    storages.push_back(std::make_unique<ParticleStorageInterface<P>>(*this));
  }
  void clearStorages() { storages.clear(); }
  int storageCount() const { return int(storages.size()); }
  VParticleStorage* getStorage(int i) const { return storages[size_t(i)].get(); }
  size_t bufferedParticles() const { return positions.size() / 6; }

 protected:
  // View-space z: larger is nearer the camera.
  float depthOf(const Vec3f& p) const {
    const float* m = this->viewMatrix;
    return m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  }

  void writeSquare(const Vec3f& p, float s, uint32_t colour) {
    const Vec3f r = right * s, u = up * s;
    const Vec3f corners[6] = {p - r - u, p + r - u, p + r + u, p - r - u, p + r + u, p - r + u};
    for (const Vec3f& c : corners) {
      positions[positionCursor] = c;
      colours[positionCursor++] = colour;
    }
  }

  void drawRun() {
    if (positionCursor == 0) return;
    GLCTarget& gl = GLCTarget::instance();
    gl.vertexPointer(3, GL_FLOAT, 0, positions.data());
    gl.texCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    gl.colorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
    gl.drawArrays(GL_TRIANGLES, 0, GLsizei(positionCursor));
  }

  int32_t total = 0;
  std::vector<SortEntry> sortList;
  size_t fillCursor = 0;
  size_t drawCursor = 0;
  int32_t remaining = 0;
  std::vector<Vec3f> positions;
  std::vector<uint32_t> colours;  // bytes red, green, blue, alpha in memory
  std::vector<float> texCoords;
  Vec3f right, up;
  size_t positionCursor = 0;
  std::vector<std::unique_ptr<VParticleStorage>> storages;
};
