// desktop/scene/c_mesh.cpp - mesh geometry helpers, the interleaved upload and drawing through the GL emulation.
#include "desktop/scene/c_mesh.h"

#include "desktop/render/gl/gl_attribute.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include <cmath>
#include <cstring>

namespace {

// Offsets of the parts within one vertex of each layout; -1 where the layout has none.
struct Layout {
  int stride, normal, texCoord, color, tangent;
};
// Indexed by CMesh::Format, so rows and enum values must keep the same order. A stride is the sum
// of its parts: 12 position + 12 normal + 8 texture coordinates = 32, and 16 more for the tangent
// = 48.
const Layout kLayouts[] = {
    {32, 12, 24, -1, -1},  // POS_NORMAL_TEX
    {48, 12, 24, -1, 32},  // POS_NORMAL_TEX_TANGENT
    {16, -1, -1, 12, -1},  // POS_COLOR
    {24, -1, 12, 20, -1},  // POS_TEX_COLOR
};

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* offset(int bytes) { return reinterpret_cast<const void*>(uintptr_t(bytes)); }

}  // namespace

CMesh::~CMesh() { releaseGPU(); }

int CMesh::strideOf(int f) { return f >= 0 && f < 4 ? kLayouts[f].stride : 0; }

void CMesh::computeBoundingSphere(BoundingSphere& out) const {
  // The inverted start values survive when there are no positions: the centre is then 0 and the
  // radius about 6.9e11. fmin and fmax also pass over NaN coordinates.
  Vec3f min{4e11f, 4e11f, 4e11f}, max{-4e11f, -4e11f, -4e11f};
  for (const Vec3f& p : positions) {
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
  }
  out = BoundingSphere::fromBox(min, max);
}

void CMesh::transform(const Matrix4& matrix) {
  for (Vec3f& p : positions) p = matrix.transformPoint(p);
  Matrix4 rotation;
  rotation.copyRotation(matrix);
  for (Vec3f& n : normals) n = rotation.transformVector(n);
  dirty = true;
}

void CMesh::normalizeNormals() {
  for (Vec3f& n : normals) {
    const float length = std::sqrt(n.dot(n));
    // A zero normal has no direction to keep.
    if (length > 0) n = n * (1.0f / length);
  }
  dirty = true;
}

void CMesh::computeFlatNormals() {
  // Indexed triangles may share a vertex, which can hold only one normal.
  if (!indices.empty() || primitive != GL_TRIANGLES) return;
  normals.assign(positions.size(), Vec3f{});
  for (size_t k = 0; k + 2 < positions.size(); k += 3) {
    // The second edge comes first in the product: (0,0,0), (1,0,0), (0,1,0) gives (0,0,-1). A
    // triangle without area gets a zero normal.
    const Vec3f n = (positions[k + 2] - positions[k]).cross(positions[k + 1] - positions[k]);
    const float length = std::sqrt(n.dot(n));
    const Vec3f unit = length > 0 ? n * (1.0f / length) : Vec3f{};
    normals[k] = normals[k + 1] = normals[k + 2] = unit;
  }
  dirty = true;
}

void CMesh::copyGeometryInto(CMesh& copy) const {
  copy.positions = positions;
  copy.normals = normals;
  copy.colors = colors;
  copy.texCoords = texCoords;
  copy.indices = indices;
  copy.primitive = primitive;
  copy.twoSided = twoSided;
}

// The copy starts with dirty true and no buffers, so its first draw uploads its own.
CMesh* CMesh::clone() const {
  auto* copy = new CMesh;
  copyGeometryInto(*copy);
  copy->variantFlag = variantFlag;
  return copy;
}

void CMesh::releaseGPU() {
  if (vertexBuffer != 0) {
    const GLuint buffers[2] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(indexBuffer != 0 ? 2 : 1, buffers);
  }
  // Zero ids make a second release do nothing and send draw to the lists.
  vertexBuffer = indexBuffer = 0;
}

void CMesh::upload() {
  releaseGPU();
  const size_t n = positions.size();
  // Lists are taken only at exactly one entry per position, so nothing is read past an end.
  const bool hasNormals = normals.size() == n, hasTex = texCoords.size() == 2 * n, hasColors = colors.size() == n;
  // Empty and wrongly sized lists are told apart: a normal list of the wrong length is neither
  // present nor absent, so no layout matches. Four positions with 8 texture floats, 4 normals and
  // no colours give POS_NORMAL_TEX; 16 tangent floats as well give the tangent layout.
  const bool noNormals = normals.empty(), noTex = texCoords.empty(), noColors = colors.empty();
  format = NONE;
  if (n > 0) {
    if (hasTex && hasNormals && noColors)
      format = tangents.size() == 4 * n ? POS_NORMAL_TEX_TANGENT : POS_NORMAL_TEX;
    else if (hasTex && noNormals && hasColors)
      format = POS_TEX_COLOR;
    else if (noTex && noNormals && hasColors)
      format = POS_COLOR;
  }
  drawCount = int32_t(indices.empty() ? n : indices.size());
  indicesValid = true;
  // One bad index rejects the whole mesh, since GL would read vertices past the end: with 4
  // positions, 3 is the highest allowed. The old buffers are already gone by now.
  for (uint16_t i : indices)
    if (i >= n) {
      logPrintf("CMesh", "upload", LOG_ERROR, "index %d is not below the %d positions: the mesh is not drawn", int(i),
                int(n));
      indicesValid = false;
      format = NONE;
      return;
    }
  // vertexBuffer stays 0 here, which is how draw knows to use drawFromLists.
  if (format == NONE) return;

  const Layout& layout = kLayouts[format];
  std::vector<unsigned char> interleaved(size_t(layout.stride) * n);
  for (size_t v = 0; v < n; v++) {
    // In POS_COLOR, vertex 2 starts at byte 32 and its colour at byte 44.
    unsigned char* at = &interleaved[v * size_t(layout.stride)];
    std::memcpy(at, &positions[v], 12);
    if (layout.normal >= 0) std::memcpy(at + layout.normal, &normals[v], 12);
    if (layout.texCoord >= 0) std::memcpy(at + layout.texCoord, &texCoords[2 * v], 8);
    if (layout.tangent >= 0) std::memcpy(at + layout.tangent, &tangents[4 * v], 16);
    if (layout.color >= 0) std::memcpy(at + layout.color, &colors[v], 4);
  }
  GLuint names[2] = {0, 0};
  glGenBuffers(indices.empty() ? 1 : 2, names);
  vertexBuffer = names[0];
  indexBuffer = names[1];
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size()), interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (!indices.empty()) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
}

void CMesh::draw() {
  GLCTarget& gl = GLCTarget::instance();
  // Must precede the dirty test: computeTangents marks the buffers for upload, so this same draw
  // already sends the tangents. Meshes drawn without a tangent-reading program never pay for them
  // here.
  if (gl.currentTangentAttribute && gl.currentTangentAttribute->location >= 0 && tangents.empty()) computeTangents();
  if (dirty) {
    // Cleared before the upload, so a mesh with a bad index is logged once per change and not on
    // every draw.
    dirty = false;
    upload();
  }
  if (!indicesValid || positions.empty()) return;
  gl.enableClientState(GL_VERTEX_ARRAY);
  if (twoSided) {
    gl.disable(GL_CULL_FACE);
    gl.lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
  } else {
    gl.enable(GL_CULL_FACE);
    gl.lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  }
  gl.setVariantFlag(variantFlag);
  if (vertexBuffer != 0) {
    const Layout& layout = kLayouts[format];
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.vertexPointer(3, GL_FLOAT, layout.stride, offset(0));
    // An array the layout lacks is switched off, or GL would go on reading it through the pointer
    // of an earlier mesh.
    auto arrayFor = [&](GLenum array, int at, auto setPointer) {
      if (at >= 0) {
        setPointer(at);
        gl.enableClientState(array);
      } else {
        gl.disableClientState(array);
      }
    };
    arrayFor(GL_NORMAL_ARRAY, layout.normal, [&](int at) { gl.normalPointer(GL_FLOAT, layout.stride, offset(at)); });
    arrayFor(GL_TEXTURE_COORD_ARRAY, layout.texCoord,
             [&](int at) { gl.texCoordPointer(2, GL_FLOAT, layout.stride, offset(at)); });
    arrayFor(GL_COLOR_ARRAY, layout.color,
             [&](int at) { gl.colorPointer(4, GL_UNSIGNED_BYTE, layout.stride, offset(at)); });
    if (layout.tangent >= 0) {
      gl.tangentPointer(GL_FLOAT, layout.stride, offset(layout.tangent));
      gl.tangentArray.enabled = true;
    }
    if (indexBuffer != 0) {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
      gl.drawElements(GLenum(primitive), drawCount, GL_UNSIGNED_SHORT, offset(0));
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
      gl.drawArrays(GLenum(primitive), 0, drawCount);
    }
    // drawFromLists passes real memory addresses, which GL would take for offsets if a buffer were
    // still bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  } else {
    drawFromLists();
  }
  // The flag is target-wide state and must not reach whatever is drawn next.
  gl.setVariantFlag(false);
}

// Expects no buffer bound. Stride 0 means tightly packed entries, and the lists must stay
// unchanged until the draw call returns.
void CMesh::drawFromLists() {
  GLCTarget& gl = GLCTarget::instance();
  const size_t n = positions.size();
  if (normals.size() == n) {
    gl.normalPointer(GL_FLOAT, 0, normals.data());
    gl.enableClientState(GL_NORMAL_ARRAY);
  } else {
    gl.disableClientState(GL_NORMAL_ARRAY);
  }
  if (texCoords.size() == 2 * n) {
    gl.texCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (tangents.size() == 4 * n) {
    gl.tangentPointer(GL_FLOAT, 0, tangents.data());
    gl.tangentArray.enabled = true;
  } else {
    gl.tangentArray.enabled = false;
  }
  // The exact size test keeps GL from reading past a short list; such an array is left out and the
  // mesh is still drawn.
  if (colors.size() == n) {
    gl.colorPointer(4, GL_UNSIGNED_BYTE, 0, colors.data());
    gl.enableClientState(GL_COLOR_ARRAY);
  } else {
    gl.disableClientState(GL_COLOR_ARRAY);
  }
  gl.vertexPointer(3, GL_FLOAT, 0, positions.data());
  if (indices.empty())
    gl.drawArrays(GLenum(primitive), 0, GLsizei(n));
  else
    gl.drawElements(GLenum(primitive), GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
}
