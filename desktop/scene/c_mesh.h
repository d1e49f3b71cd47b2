// desktop/scene/c_mesh.h - CMesh, shared triangle geometry: per-vertex lists, 16-bit indices, uploaded into GL buffers on the first draw after a change.
//
// A changed mesh interleaves its lists into one of four layouts; lists that
// fit none are drawn straight from memory. Every non-empty per-vertex list
// holds one entry per position; code that changes the lists sets dirty.
// GUI thread only (the GL context's).
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/matrix4.h"
#include "desktop/scene/bounding_sphere.h"
#include "foundation/value/ref_counted.h"
#include <GL/glew.h>
#include <cstdint>
#include <vector>

class CMesh : public RefCount {
 public:
  // Layouts of the vertex buffer; NONE draws from the lists.
  enum Format { NONE = -1, POS_NORMAL_TEX = 0, POS_NORMAL_TEX_TANGENT = 1, POS_COLOR = 2, POS_TEX_COLOR = 3 };

  CMesh() = default;
  ~CMesh() override;

  // Of the positions' box; an empty mesh gets a sphere so large it is never culled.
  void computeBoundingSphere(BoundingSphere& out) const;
  // Positions by the whole matrix, normals by its 3×3 block (not renormalised).
  void transform(const Matrix4& matrix);
  void normalizeNormals();
  // For unindexed triangles only: each vertex gets its triangle's normal.
  void computeFlatNormals();
  // Lists, primitive and switches; not the tangents, no GL buffers.
  CMesh* clone() const;
  // Four floats per position (tangent, then sign); marks the buffers for upload.
  void computeTangents();
  void upload();
  void releaseGPU();
  void draw();

  // The stride of a layout in bytes.
  static int strideOf(int format);

  std::vector<Vec3f> positions;
  std::vector<Vec3f> normals;
  std::vector<uint32_t> colors;  // bytes red, green, blue, alpha in memory
  std::vector<float> texCoords;  // two per vertex
  std::vector<float> tangents;   // four per vertex
  std::vector<uint16_t> indices;
  int32_t format = NONE;
  int32_t drawCount = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  int32_t primitive = GL_TRIANGLES;
  bool twoSided = false;
  bool variantFlag = false;
  bool dirty = true;

 protected:
  // The lists but the tangents, the primitive and the two-sided switch.
  void copyGeometryInto(CMesh& copy) const;

 private:
  // Whether every index names a position (checked at upload).
  bool indicesValid = true;
  // The lists' pointers for a draw from memory; an array only when complete.
  void drawFromLists();
};
