// desktop/scene/mesh_smooth_normals.h - computeSmoothNormals, per-vertex normals averaged over the faces of an indexed mesh.
#pragma once

#include "desktop/scene/c_mesh.h"

// The plain average of the unit face normals, not renormalised; (1, 0, 0) where no face
// counts. Faces of zero area are left out. Meshes without indices are left alone.
void computeSmoothNormals(CMesh& mesh);
