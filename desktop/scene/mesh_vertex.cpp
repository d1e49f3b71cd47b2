// desktop/scene/mesh_vertex.cpp - copying, comparing, interpolating and mirroring mesh vertices.
#include "desktop/scene/mesh_vertex.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Assignment merges attributes instead of replacing them, so a reused vertex needs clear() first
// to lose an old normal, texture coordinate or colour. Interpolation starts from a
// copy-constructed vertex, which takes everything, and then blends the attributes that a's flags
// name. applyAxis() brings the six clip directions onto x, so interpolateAt() needs to cut only at
// an x value.
MeshVertex& MeshVertex::operator=(const MeshVertex& other) {
  position = other.position;
  if (other.hasNormal) {
    hasNormal = true;
    normal = other.normal;
  }
  if (other.hasTexCoord) {
    hasTexCoord = true;
    texCoord[0] = other.texCoord[0];
    texCoord[1] = other.texCoord[1];
  }
  if (other.hasColour) {
    hasColour = true;
    colour = other.colour;
  }
  return *this;
}

void MeshVertex::clear() {
  position = {};
  hasNormal = hasTexCoord = hasColour = false;
  normal = {};
  texCoord[0] = texCoord[1] = 0;
  colour = 0;
}

bool MeshVertex::samePosition(const MeshVertex& a, const MeshVertex& b) {
  const Vec3f d = a.position - b.position;
  return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) < 1e-10f;
}

MeshVertex MeshVertex::interpolateAt(const MeshVertex& a, const MeshVertex& b, float value) {
  // The ends are returned whole, which also keeps the division below away from an edge of zero
  // length in x.
  if (value <= a.position.x) return a;
  if (value >= b.position.x) return b;
  const float t = (value - a.position.x) / (b.position.x - a.position.x);
  MeshVertex out = a;
  out.position = {value, a.position.y + (b.position.y - a.position.y) * t,
                  a.position.z + (b.position.z - a.position.z) * t};
  if (a.hasNormal) {
    const Vec3f mix = a.normal + (b.normal - a.normal) * t;
    const float length = std::sqrt(mix.dot(mix));
    // Opposite normals mix to nothing: a's direction is kept rather than dividing by zero.
    if (length > 0) out.normal = mix * (1.0f / length);
  }
  if (a.hasTexCoord) {
    for (int i = 0; i < 2; i++) out.texCoord[i] = a.texCoord[i] + (b.texCoord[i] - a.texCoord[i]) * t;
  }
  if (a.hasColour) {
    // Colours blend in 256ths: t = 0.5 gives k = 128, so bytes 100 and 200 mix to 150.
    const int k = int(t * 256);
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const int from = int((a.colour >> shift) & 0xff), to = int((b.colour >> shift) & 0xff);
      const int byte = std::clamp((from * (256 - k) + to * k) / 256, 0, 255);
      mixed |= uint32_t(byte) << shift;
    }
    out.colour = mixed;
  }
  return out;
}

void MeshVertex::applyAxis(uint32_t axis) {
  Vec3f& p = position;
  switch (axis) {
    case 1: p.x = -p.x; break;
    case 2: std::swap(p.x, p.y); break;
    // The new vector is built before p is overwritten: (1, 2, 3) becomes (-2, -1, 3), and a second
    // pass restores it.
    case 3: p = {-p.y, -p.x, p.z}; break;
    case 4: std::swap(p.x, p.z); break;
    case 5: p = {-p.z, p.y, -p.x}; break;
    default: break;
  }
}
