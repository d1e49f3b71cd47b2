// desktop/scene/c_mesh_tangents.cpp - CMesh::computeTangents, the mesh's triangles seen through the tangent-space generator's callbacks.
#include "desktop/scene/c_mesh.h"

#include "desktop/scene/mesh_triangle_iterator.h"
#include "desktop/scene/tangent_space.h"
#include <array>

namespace {

// Lists a mesh's triangles so that the tangent generator can ask for them by face and corner. The
// context's userData carries this struct to the callbacks, which read positions, normals and
// texture pairs and write four tangent floats per vertex. The callbacks index without checks, so
// computeTangents sizes the tangents and compares the list lengths before it starts the generator.
struct MeshFaces {
  CMesh& mesh;
  std::vector<std::array<int32_t, 3>> faces;  // vertex numbers, in iterator order
};

MeshFaces& facesOf(const TangentSpaceContext* context) { return *static_cast<MeshFaces*>(context->userData); }

// The number found here indexes positions and normals directly; vertex 5 has its texture pair at
// 10 and 11 and its tangent at 20 to 23.
size_t vertexOf(const TangentSpaceContext* context, int face, int corner) {
  return size_t(facesOf(context).faces[size_t(face)][size_t(corner)]);
}

// The entries are matched to the interface's members by position, so their order must follow its
// declaration.
const TangentSpaceInterface kMeshInterface = {
    [](const TangentSpaceContext* c) { return int(facesOf(c).faces.size()); },
    [](const TangentSpaceContext*, int) { return 3; },
    [](const TangentSpaceContext* c, float out[3], int face, int corner) {
      const Vec3f& p = facesOf(c).mesh.positions[vertexOf(c, face, corner)];
      out[0] = p.x, out[1] = p.y, out[2] = p.z;
    },
    [](const TangentSpaceContext* c, float out[3], int face, int corner) {
      const Vec3f& n = facesOf(c).mesh.normals[vertexOf(c, face, corner)];
      out[0] = n.x, out[1] = n.y, out[2] = n.z;
    },
    [](const TangentSpaceContext* c, float out[2], int face, int corner) {
      const float* t = &facesOf(c).mesh.texCoords[2 * vertexOf(c, face, corner)];
      out[0] = t[0], out[1] = t[1];
    },
    // Where corners share a vertex the last one written wins.
    [](const TangentSpaceContext* c, const float tangent[3], float sign, int face, int corner) {
      float* t = &facesOf(c).mesh.tangents[4 * vertexOf(c, face, corner)];
      t[0] = tangent[0], t[1] = tangent[1], t[2] = tangent[2], t[3] = sign;
    },
    nullptr,
};

}  // namespace

// Without a normal and a texture pair at every vertex the tangents stay 0.
void CMesh::computeTangents() {
  const size_t n = positions.size();
  if (n == 0) return;
  // Assigned before the length check, so that tangents of an earlier run are gone even when the
  // check ends the method.
  tangents.assign(4 * n, 0.0f);
  dirty = true;
  if (normals.size() != n || texCoords.size() != 2 * n) return;
  MeshFaces data{*this, {}};
  int t[3];
  for (MeshTriangleIterator it(*this); !it.atEnd(); it.next()) {
    it.current(t);
    data.faces.push_back({t[0], t[1], t[2]});
  }
  TangentSpaceContext context;
  context.interface = &kMeshInterface;
  // data is a local that the callbacks reach by pointer, so it has to stay in place until generate
  // returns.
  context.userData = &data;
  TangentSpace::generate(context);
}
