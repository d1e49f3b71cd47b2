// desktop/scene/decorations/wind_decoration_internal.h - what the wind-moved decorations share: the once-per-tick rule, the clamped time step, a private mesh.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/render_pass.h"
#include "desktop/scene/szmatex/szmatex.h"
#include <cmath>
#include <cstdint>

// True once per new wind tick: the node takes the tick and updates.
inline bool windMovedOn(int32_t& tick, const Szmatex& wind) {
  if (wind.tick == tick) return false;
  tick = wind.tick;
  return true;
}

// Seconds since the last step of the node, clamped to [0.001, 1]; the
// smoothing weight of the new value is this step (1 − step for the old one).
inline float decorationStep(float& lastTime) {
  const RenderPass* pass = RenderPass::current();
  const float now = pass ? pass->frameTime : lastTime;
  float dt = now - lastTime;
  lastTime = now;
  return dt < 0.001f ? 0.001f : (dt > 1 ? 1 : dt);
}

// The node's mesh, copied first when others share it, so rewriting it moves no other node.
inline CMesh* privateMesh(CMeshNode3D& node) {
  CMesh* mesh = node.getMesh();
  if (mesh->getRefCount() <= 1) return mesh;
  mesh = mesh->clone();
  node.setMesh(mesh);
  mesh->decref();
  return mesh;
}

// v scaled to unit length; a zero vector stays zero.
inline Vec3f unitOrZero(const Vec3f& v) {
  const float l2 = v.dot(v);
  return l2 > 0 ? v * (1 / std::sqrt(l2)) : v;
}
