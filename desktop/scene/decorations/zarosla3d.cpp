// desktop/scene/decorations/zarosla3d.cpp - planting blades and leaning their tops downwind.
#include "desktop/scene/decorations/zarosla3d.h"

#include "desktop/scene/decorations/wind_decoration_internal.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include <cmath>
#include <numbers>

// Grows a patch of flat blades in one triangle mesh, four vertices to a blade: two feet, then the
// two tops above them. addBlade appends in that order, and prepare depends on it when, once per
// wind tick, it shifts the tops and leaves the feet alone.
Zarosla3D::Zarosla3D(float width, float height, CMaterial* material)
    : CMeshNode3D(nullptr, material), bladeWidth(width), bladeHeight(height) {
  getMesh()->primitive = GL_TRIANGLES;
}

void Zarosla3D::addBlade(const Vec3f& point) {
  CMesh* mesh = privateMesh(*this);
  const size_t first = mesh->positions.size();
  // Indices are 16-bit, so MAX_BLADES must not exceed 16384, whose last vertex is number 65535.
  if (first / 4 >= size_t(MAX_BLADES)) {
    logPrintf("Zarosla3D", "addBlade", LOG_ERROR, "a patch holds at most %d blades: blade not added", MAX_BLADES);
    return;
  }
  RandomGenerator& random = getRandomGenerator();
  // A random direction for the blade's width; the feet lie half a width to either side of point.
  const float a = float(random.nextUnit() * 2 * std::numbers::pi);
  const float u = float(random.nextUnit());
  const float r = bladeWidth / 2;
  const float cx = std::cos(a) * r, cz = std::sin(a) * r;
  // Varies the height from 0.75 to 1.25 of bladeHeight: 400 gives 300 to 500.
  const Vec3f raise{0, bladeHeight * (0.75f + 0.5f * u), 0};
  const Vec3f f0{point.x + cx, point.y, point.z + cz}, f1{point.x - cx, point.y, point.z - cz};
  mesh->positions.insert(mesh->positions.end(), {f0, f1, f0 + raise, f1 + raise});
  mesh->texCoords.insert(mesh->texCoords.end(), {0, 1, 1, 1, 0, 0, 1, 0});
  const auto f = static_cast<uint16_t>(first);
  mesh->indices.insert(mesh->indices.end(), {f, uint16_t(f + 1), uint16_t(f + 2), uint16_t(f + 1), uint16_t(f + 2),
                                             uint16_t(f + 3)});
  mesh->dirty = true;
  invalidateBounds();
}

bool Zarosla3D::prepare() {
  if (getMesh()->positions.empty()) return false;
  Szmatex& w = wind();
  if (!windMovedOn(tick, w)) return true;
  w.large.update();
  // Strength 500 and height 400 give q = 1; a sample of 0.35 then moves the top by half the
  // smoothed velocity.
  const float q = w.strength / 500 * bladeHeight / 400;
  CMesh* mesh = privateMesh(*this);
  std::vector<Vec3f>& v = mesh->positions;
  for (size_t b = 0; b + 3 < v.size(); b += 4) {
    const Vec3f& f0 = v[b];
    const Vec3f& f1 = v[b + 1];
    const float s = (w.large.sample(f0.x, f0.z) + 0.15f) * q;
    Vec3f& top0 = v[b + 2];
    Vec3f& top1 = v[b + 3];
    // Starts from the foot, not from the top's last place, so the lean does not build up over
    // ticks. y is left alone and keeps the blade's random height.
    top0.x = f0.x + w.large.smoothedVelocityX * s;
    top0.z = f0.z + w.large.smoothedVelocityY * s;
    // The second top repeats the offset between the feet, which keeps the blade's width.
    top1.x = top0.x + (f1.x - f0.x);
    top1.z = top0.z + (f1.z - f0.z);
  }
  mesh->dirty = true;
  return true;
}
