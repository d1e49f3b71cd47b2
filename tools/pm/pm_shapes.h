// tools/pm/pm_shapes.h - simple closed shapes as .pm mesh records: spheres, boxes, cones and cylinders.
//
// Every shape has corner normals pointing outwards, texture coordinates
// wrapped once around it, and its triangles wound counter-clockwise from outside.
#pragma once

#include "tools/pm/pm_writer.h"

namespace pm {

// Centred on the origin; radii along x, y, z.
Mesh ellipsoid(const std::string& name, float rx, float ry, float rz, int stacks, int slices);
// Centred on the origin; full sizes along x, y, z.
Mesh box(const std::string& name, float sx, float sy, float sz);
// Along +y from y0 to y1, radius r0 at y0 and r1 at y1 (0 for a point), with its caps.
Mesh frustum(const std::string& name, float r0, float r1, float y0, float y1, int slices);
// The mesh moved by (x, y, z) and scaled by s, vertices only.
void moveMesh(Mesh& mesh, float x, float y, float z, float s = 1);

}  // namespace pm
