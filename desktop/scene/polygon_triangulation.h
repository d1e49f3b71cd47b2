// desktop/scene/polygon_triangulation.h - triangulatePolygon, ear clipping that cuts off the sharpest corner first.
#pragma once

#include "desktop/scene/c_mesh_builder.h"
#include <vector>

// Fewer than three points add nothing; three add (0, 2, 1).
void triangulatePolygon(CMeshBuilder& builder, std::vector<Vec3f> points);

// Any polygon offering pointCount() and point(index) as three floats.
template <class Polygon>
void triangulatePolygon(CMeshBuilder& builder, const Polygon& polygon) {
  std::vector<Vec3f> points;
  for (int i = 0; i < int(polygon.pointCount()); i++) points.push_back(Vec3f(polygon.point(i)));
  triangulatePolygon(builder, std::move(points));
}
