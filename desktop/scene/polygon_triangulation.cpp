// desktop/scene/polygon_triangulation.cpp - cutting off corners until one triangle remains.
#include "desktop/scene/polygon_triangulation.h"

#include <cmath>

namespace {

// The cosine of the angle at p; a side of zero length counts as the sharpest corner,
// so coinciding points go first.
float cornerMeasure(const Vec3f& prev, const Vec3f& p, const Vec3f& next) {
  const Vec3f toNext = next - p, toPrev = prev - p;
  const float lengths = std::sqrt(toNext.dot(toNext)) * std::sqrt(toPrev.dot(toPrev));
  if (!(lengths > 0)) return 1;
  return toNext.dot(toPrev) / lengths;
}

}  // namespace

void triangulatePolygon(CMeshBuilder& builder, std::vector<Vec3f> points) {
  while (points.size() > 3) {
    const size_t n = points.size();
    // The earliest corner wins a tie; the first when all are straight.
    size_t sharpest = 0;
    float best = -1;
    for (size_t i = 0; i < n; i++) {
      const float measure = cornerMeasure(points[(i + n - 1) % n], points[i], points[(i + 1) % n]);
      if (measure > best) {
        best = measure;
        sharpest = i;
      }
    }
    builder.addTriangle(points[sharpest], points[(sharpest + n - 1) % n], points[(sharpest + 1) % n]);
    points.erase(points.begin() + long(sharpest));
  }
  if (points.size() == 3) builder.addTriangle(points[0], points[2], points[1]);
}
