// desktop/scene/decorations/linka.cpp - the rope's parabola through both ends, its rebuild rule and its pixel-thin drawing.
#include "desktop/scene/decorations/linka.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/decorations/wind_decoration_internal.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {

// Computes a sagging rope between two ends and rebuilds it lazily. Changing the length or an end
// only makes tick differ from the wind's; the next prepare or pointAt notices that through
// windMovedOn and calls rebuild. rebuild stores the ends for the bounds and writes the points into
// a mesh of the rope's own, which pointAt interpolates and draw shows with a width that depends on
// distance.
float manhattan(const Vec3f& a, const Vec3f& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

// Opaque black, lit, untextured: for every rope without a material of its own.
CMaterial* sharedRopeMaterial() {
  static CountedRef<CMaterial> material = [] {
    CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
    m->color[0] = m->color[1] = m->color[2] = 0;
    m->color[3] = 255;
    return m;
  }();
  return material.get();
}

}  // namespace

Linka::Linka(INode3D* a, const Vec3f& offA, INode3D* b, const Vec3f& offB, int points, float len)
    : nodeA(a), nodeB(b), offsetA(offA), offsetB(offB), pointCount(points), tick(wind().tick - 1) {
  // Two is the least that works: rebuild divides by pointCount - 1 and pointAt needs a segment to
  // interpolate.
  if (pointCount < 2) {
    logPrintf("Linka", "Linka", LOG_WARN, "a rope needs at least 2 points, %d given: using 2", int(points));
    pointCount = 2;
  }
  CMesh* mesh = getMesh();
  mesh->primitive = GL_LINE_STRIP;
  mesh->variantFlag = true;
  setLength(len);
}

Vec3f Linka::endPoint(INode3D* node, const Vec3f& offset) {
  return node ? node->worldMatrix().transformPoint(offset) : offset;
}

// windMovedOn tests only for inequality, so one less than the current tick is enough to force a
// rebuild.
void Linka::markForRebuild() { tick = wind().tick - 1; }

void Linka::setLength(float len) {
  if (len < 0) {
    setLengthFactor(-len);
    return;
  }
  length = len;
  markForRebuild();
}

void Linka::setLengthFactor(float f) {
  // Measured once, now: with ends 100 apart, a factor of 1.2 sets 120, and the length does not
  // follow the ends afterwards.
  const Vec3f d = endPoint(nodeB, offsetB) - endPoint(nodeA, offsetA);
  length = f * std::sqrt(d.dot(d));
  markForRebuild();
}

void Linka::setEnd(int index, INode3D* node, const Vec3f& offset) {
  if (index != 0 && index != 1) {
    logPrintf("Linka", "setEnd", LOG_ERROR, "end %d does not exist: a rope has ends 0 and 1", index);
    return;
  }
  (index == 0 ? nodeA : nodeB) = node;
  (index == 0 ? offsetA : offsetB) = offset;
  markForRebuild();
}

Vec3f Linka::pointAt(float t) {
  // This takes the tick, so a prepare later in the same tick does not build the rope again.
  if (windMovedOn(tick, wind())) rebuild();
  const std::vector<Vec3f>& points = getMesh()->positions;
  if (points.empty()) return worldA;
  t = std::clamp(t, 0.0f, 1.0f);
  const float at = t * float(points.size() - 1);
  // At t = 1 the index would be the last point, with none after it. With 10 points, i is held at 8
  // and f becomes 1, which gives points[9] exactly.
  const size_t i = std::min(size_t(at), points.size() - 2);
  const float f = at - float(i);
  return points[i] * (1 - f) + points[i + 1] * f;
}

bool Linka::prepare() {
  if (windMovedOn(tick, wind())) rebuild();
  return true;
}

void Linka::rebuild() {
  const Vec3f a = endPoint(nodeA, offsetA), b = endPoint(nodeB, offsetB);
  // Compares with the ends of the previous rebuild, so it has to run before they are overwritten.
  if (manhattan(a, worldA) > 100 || manhattan(b, worldB) > 100) invalidateBounds();
  worldA = a;
  worldB = b;
  const Vec3f d = b - a;
  const float span = std::sqrt(d.x * d.x + d.z * d.z);
  const float straight = std::sqrt(d.dot(d));
  CMesh* mesh = privateMesh(*this);
  std::vector<Vec3f>& points = mesh->positions;
  points.resize(size_t(pointCount));
  const float last = float(pointCount - 1);
  // The parabola divides by the horizontal span, so a nearly vertical rope is drawn straight
  // instead.
  if (span > 1) {
    // A parabola through both ends that sags more the longer the rope.
    const float k = straight <= length ? std::sqrt(6 * length / straight - 6) / (2 * span) : 0;
    // The slope makes the curve rise by exactly d.y at s = span. For level ends 100 apart and a
    // length of 106, k is 0.003 and the slope -0.3, so the middle hangs 7.5 below the ends. A rope
    // no longer than the distance has k = 0 and runs straight.
    const float slope = (d.y - k * span * span) / span;
    for (int i = 0; i < pointCount; i++) {
      const float s = span * float(i) / last;
      points[size_t(i)] = {a.x + d.x * float(i) / last, k * s * s + slope * s + a.y, a.z + d.z * float(i) / last};
    }
    // k * span * span / 4 is the sag at mid-span. With the 7.5 above and a ratio of 0.05, the
    // limit is 5, so the length drops from 106 to 105.894, which shows at the next rebuild.
    if (straight < length && shrinkRatio > 0 && k * span * span / 4 > shrinkRatio * span) length *= 0.999f;
  } else {
    for (int i = 0; i < pointCount; i++) points[size_t(i)] = a + d * (float(i) / last);
  }
  mesh->dirty = true;
}

void Linka::draw() {
  if (!visible) return;
  RenderPass* pass = RenderPass::current();
  if (!pass) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.disable(GL_LIGHTING);
  gl.disable(GL_TEXTURE_2D);
  CMaterial* material = getMaterial() ? getMaterial() : sharedRopeMaterial();
  CMaterial::apply(material);
  if (transparent) gl.enable(GL_BLEND);
  // Thinner with distance; a distant rope fades instead of vanishing at one pixel.
  const float detail = RenderPass::detailFactor > 0 ? RenderPass::detailFactor : 1;
  // With width 3 and detail 1, a pixel size of 10 gives w = 0.3, drawn one pixel wide at alpha 76
  // when transparent; at 40, w is 0.075 and the strip is skipped.
  const float w = width / std::max(4.0f, pass->pixelSizeAt(this) / detail);
  if (w > 0.1f) {
    if (!transparent || w >= 1) {
      glLineWidth(std::max(1.0f, w));
    } else {
      glLineWidth(1);
      gl.color4ub(0, 0, 0, GLubyte(w * 255));
    }
    getMesh()->draw();
  }
  INode3D::draw();
  // Line width is global GL state, so it is put back for whatever draws next.
  glLineWidth(1);
}

void Linka::computeBounds() {
  const Vec3f lo{std::min(worldA.x, worldB.x), std::min(worldA.y, worldB.y), std::min(worldA.z, worldB.z)};
  const Vec3f hi{std::max(worldA.x, worldB.x), std::max(worldA.y, worldB.y), std::max(worldA.z, worldB.z)};
  bounds = BoundingSphere::fromBox(lo, hi);
}
