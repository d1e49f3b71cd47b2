// desktop/scene/decorations/choragiewka.cpp - the pennant's shape: a drooping run along the smoothed wind with flutter growing towards the tip.
#include "desktop/scene/decorations/choragiewka.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/decorations/wind_decoration_internal.h"
#include <cmath>

// Simulates a cloth strip of top and bottom vertex pairs whose buffers are sized once here and
// rewritten in place. prepare decides whether the pennant is large enough to show and, on a new
// wind tick, runs update, which lays the strip out from the staff and then derives the normals.
// draw relies on those vertices being in world coordinates already.
Choragiewka::Choragiewka(float l, float h) : length(l), height(h), hideDistance(l / 5) {
  CMesh* mesh = getMesh();
  mesh->positions.assign(size_t(2 * segments), Vec3f{});
  mesh->normals.assign(size_t(2 * segments), Vec3f{});
  mesh->primitive = GL_TRIANGLE_STRIP;
  mesh->twoSided = true;
  mesh->variantFlag = true;
  mesh->dirty = true;
}

bool Choragiewka::prepare() {
  RenderPass* pass = RenderPass::current();
  // Leaving before windMovedOn keeps the tick untaken, so a pennant that comes back into view is
  // still updated.
  if (pass && pass->pixelSizeAt(this) > hideDistance) return false;
  if (windMovedOn(tick, wind())) update();
  return true;
}

void Choragiewka::update() {
  Szmatex& w = wind();
  const float dt = decorationStep(lastTime);
  const Vec3f p = worldMatrix().getTranslation();
  // Trails the staff: a step of 0.1 keeps 0.9 of the old position. The lag feeds the next lines as
  // a wind against the motion, so a moved pennant streams behind.
  smoothedPosition = smoothedPosition * (1 - dt) + p * dt;
  w.large.update();
  const float n = w.large.sample(p.x, p.z);
  float l = w.large.smoothedVelocityX * (n + 1) - (p.x - smoothedPosition.x) * 0.5f;
  float m = w.large.smoothedVelocityY * (n + 1) - (p.z - smoothedPosition.z) * 0.5f;
  // Any wind gives a run shorter than 1 per unit of length; the rest of it droops.
  const float t = std::sqrt(l * l + m * m);
  float run = 0;
  if (t != 0) {
    // Squeezes any wind speed into 0 to 1: t = 100 gives about 0.46. Still air is skipped, as run
    // / t would divide by zero.
    run = 2 / (std::exp(-t / 100) + 1) - 1;
    l *= run / t;
    m *= run / t;
  }
  // The extra 0.00001 keeps the root's argument positive when run rounds to 1.
  const float droop = std::sqrt(1.00001f - run);

  CMesh* mesh = privateMesh(*this);
  std::vector<Vec3f>& v = mesh->positions;
  const Vec3f down{0, height, 0};
  const float s = length / float(segments - 1);
  w.small.update();
  Vec3f r = p;
  v[0] = p;
  v[1] = p - down;
  float b = 1;
  for (int k = 1; k < segments; k++) {
    r = r + Vec3f{l * s, -s * droop, m * s};
    b *= 0.6f;
    // Flutter grows from 16 at the first pair past the staff to about 39 at the tip. It is added
    // to top and not to r, so it does not pile up along the strip.
    const float g = (1 - b) * 40;
    const Vec3f top{r.x + w.small.sample(200 + r.x, r.z) * g, r.y + w.small.sample(r.x, 200 + r.z) * g,
                    r.z + w.small.sample(r.x, r.z - 200) * g};
    v[size_t(2 * k)] = top;
    v[size_t(2 * k + 1)] = top - down;
  }
  // Each normal comes from the neighbouring pairs on both sides, or from one side at the two ends.
  for (int k = 0; k < segments; k++) {
    const int before = k > 0 ? k - 1 : 0, after = k < segments - 1 ? k + 1 : segments - 1;
    const Vec3f along = v[size_t(2 * after)] - v[size_t(2 * before)];
    const Vec3f hanging = v[size_t(2 * k + 1)] - v[size_t(2 * k)];
    mesh->normals[size_t(2 * k)] = mesh->normals[size_t(2 * k + 1)] = unitOrZero(along.cross(hanging));
  }
  mesh->dirty = true;
}

void Choragiewka::draw() {
  if (!visible) return;
  RenderPass* pass = RenderPass::current();
  if (!pass) return;
  if (CMaterial* material = getMaterial()) CMaterial::apply(material);
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  // Replaces the node's matrix instead of multiplying it, or the staff's position would count
  // twice.
  gl.loadMatrixf(pass->frustum.view.m);
  getMesh()->draw();
  gl.popMatrix();
}

void Choragiewka::computeBounds() { bounds = BoundingSphere({0, 0, 0}, length); }
