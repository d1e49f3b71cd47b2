// sim/world/map_surface.cpp - MapSurface: reading the map, random landscapes, heights, contact points and rays.
#include "sim/world/map_surface.h"

#include "foundation/math/simple_random.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "sim/world/surface_map_text_internal.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr ParamEntry vertexTable[] = {
    {"MapBlock", 1, 1, "MapBlock", nullptr, 0, nullptr, nullptr, nullptr},
    {"z", 0, 0, "height", "f", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(vertexTable));

// (int)q for a cell index; NaN and values beyond the int range are clamped first.
int cellIndex(double q) {
  if (!(q > 0)) return 0;
  if (q >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(q);
}

double q() { return simpleRandom(9999) / 10000.0; }

}  // namespace

double MapSurface::vertex(int i, int j) const {
  if (i < 0 || i >= xsize || j < 0 || j >= ysize) return 0;
  return cell(i, j);
}

bool MapSurface::setMap(const SString& text, double worldSize) {
  clear();
  SurfaceMapText map;
  if (!map.parse(text, "MapSurface")) return false;
  allocate(map.sx + 2, map.sy + 2);
  size = std::max(1.0, worldSize);
  cx = size / (map.sx + 1);
  cy = size / (map.sy + 1);

  if (map.kind == 'r') {
    map.seedRandom();
    generateRandom();
    for (int j = 1; j <= map.sy; j++)
      for (int i = 1; i <= map.sx; i++) cell(i, j) = map.scaled(cell(i, j));
    return true;
  }

  // The user's values start at vertex (1, 1).
  bool read = map.readItems("MapSurface", [&](int i, int j, const std::string& item) {
    double value = 0;
    if (map.kind == 'm' && item[0] >= '0' && item[0] <= '9')
      value = item[0] - '0' - 5;
    else if (!(map.kind == 'M' && ExtValue::parseDouble(item.c_str(), value, false)))
      return false;
    cell(i + 1, j + 1) = map.scaled(value);
    return true;
  });
  if (!read) clear();
  return read;
}

void MapSurface::generateRandom() {
  size_t count = static_cast<size_t>(xsize) * ysize;
  std::fill(cells.get(), cells.get() + count, 0.0);
  std::unique_ptr<double[]> scratch(new double[count]);
  auto at = [this](int i, int j) { return i + static_cast<size_t>(j) * xsize; };
  int passes = static_cast<int>(q() * 4 + 1);
  // The bumps raise rectangles; adding each one cell by cell costs about the
  // square of the cell count on a large map, so each rectangle marks its four
  // corners in a difference grid, summed once per pass.
  size_t edgeCount = static_cast<size_t>(xsize + 1) * (ysize + 1);
  std::unique_ptr<double[]> corners(new double[edgeCount]);
  auto corner = [this](int i, int j) { return i + static_cast<size_t>(j) * (xsize + 1); };
  for (int pass = 0; pass < passes; pass++) {
    std::memcpy(scratch.get(), cells.get(), count * sizeof(double));
    std::fill(corners.get(), corners.get() + edgeCount, 0.0);
    int bumps = static_cast<int>(q() * xsize * ysize / 20);
    for (int b = 0; b <= bumps; b++) {
      int x1 = static_cast<int>((xsize - 2) * q());
      int x2 = static_cast<int>((xsize - 2) * q());
      int y1 = static_cast<int>((ysize - 2) * q());
      int y2 = static_cast<int>((ysize - 2) * q());
      double delta = q() * 4 - 2;
      if (x1 > x2 || y1 > y2) continue;
      corners[corner(x1 + 1, y1 + 1)] += delta;
      corners[corner(x2 + 2, y1 + 1)] -= delta;
      corners[corner(x1 + 1, y2 + 2)] -= delta;
      corners[corner(x2 + 2, y2 + 2)] += delta;
    }
    // Running sums along rows, then down columns, give each cell its bumps.
    for (int j = 0; j < ysize; j++)
      for (int i = 1; i < xsize; i++) corners[corner(i, j)] += corners[corner(i - 1, j)];
    for (int j = 1; j < ysize; j++)
      for (int i = 0; i < xsize; i++) corners[corner(i, j)] += corners[corner(i, j - 1)];
    for (int j = 0; j < ysize; j++)
      for (int i = 0; i < xsize; i++) scratch[at(i, j)] += corners[corner(i, j)];
    // The number of smoothing rounds is drawn, but every round reads only the
    // scratch copy and gives the same result, so one round is done.
    q();
    for (int j = 1; j < ysize - 1; j++)
      for (int i = 1; i < xsize - 1; i++) {
        double sum = 0;
        for (int dj = -1; dj <= 1; dj++)
          for (int di = -1; di <= 1; di++) sum += scratch[at(i + di, j + dj)];
        cells[at(i, j)] = (sum + 3 * scratch[at(i, j)]) / 12;
      }
  }
}

Param* MapSurface::getMapCellClass() {
  static Param cellClass(vertexTable);
  return &cellClass;
}

bool MapSurface::mapOrTest(const Pt3D& p, Pt3D& contact, bool heightMode, double* gradient) {
  contact = p;
  double x = p.x, y = p.y;
  if (x <= 0 || y <= 0 || x >= size || y >= size || !cells) {
    if (gradient) gradient[0] = gradient[1] = 0;
    return flatGround(p, contact, heightMode);
  }
  int i = cellIndex(x / cx), j = cellIndex(y / cy);
  double fx = x - i * cx, fy = y - j * cy;
  double h00 = vertex(i, j), h10 = vertex(i + 1, j), h01 = vertex(i, j + 1), h11 = vertex(i + 1, j + 1);
  double a, b;
  if (cy * fx > cx * fy) {  // below the diagonal
    a = h10 - h00;
    b = h11 - h10;
  } else {
    a = h11 - h01;
    b = h01 - h00;
  }
  double ga = a / cx, gb = b / cy;
  if (gradient) {
    gradient[0] = ga;
    gradient[1] = gb;
  }
  double h = h00 + fx * ga + fy * gb;
  if (heightMode) {
    contact.z = h;
    return h - p.z >= 0;
  }
  double d = h - p.z;
  if (d < 0) return false;
  double k = d / (ga * ga + gb * gb + 1);
  double X = std::clamp(fx - ga * k, 0.0, cx);
  double Y = std::clamp(fy - gb * k, 0.0, cy);
  // Keep the contact in the triangle the point is over.
  if ((fx > fy) != (X > Y)) X = Y = (X + Y) / 2;
  contact = Pt3D(i * cx + X, j * cy + Y, p.z + k);
  return true;
}

double MapSurface::ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) {
  Pt3D ground;
  if (mapOrTest(p, ground, true)) {
    if (hit) *hit = p;
    return 0;
  }
  double length = d.length();
  if (!(length > 0)) return -1;  // no direction
  Pt3D E = d * (range / length);
  Pt3D Q = p + E;
  double gradient[2];
  if (!mapOrTest(Q, ground, true, gradient)) return -1;
  Pt3D G(Q.x, Q.y, ground.z);
  Pt3D n(gradient[0], gradient[1], 1);
  double den = n * E;
  if (!(std::fabs(den) >= 1e-5)) return -1;
  double t = n * (G - p) / den;
  if (t > 1 || t < 0) return -1;
  if (hit) *hit = p + E * t;
  return t * range;
}
