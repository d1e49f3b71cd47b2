// sim/world/block_surface.cpp - BlockSurface: reading the map, heights, contact points and rays over blocks.
#include "sim/world/block_surface.h"

#include "foundation/log/log.h"
#include "foundation/math/simple_random.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "sim/world/surface_map_text_internal.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The labels of type follow the order of MapBlock::Type (0, 1, 2), so a new type must be added in
// both places.
constexpr ParamEntry mapBlockTable[] = {
    {"MapBlock", 1, 2, "MapBlock", nullptr, 0, nullptr, nullptr, nullptr},
    {"z", 0, 0, "height", "f", offsetof(MapBlock, z), nullptr, nullptr, nullptr},
    {"type", 0, 0, "block type", "d 0 2 ~Horizontal~W/E Slope~N/S Slope", offsetof(MapBlock, type), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(mapBlockTable));

// Cell steps of a ray never need more than this; keeps index arithmetic far from overflow.
constexpr double RAY_INDEX_LIMIT = 1 << 30;

// Rounds down instead of toward zero, so -0.5 gives -1 and a point just west of the world isn't
// taken for block 0. The clamp comes before the cast because converting an out-of-range double to
// int is undefined.
int rayIndex(double q) { return static_cast<int>(std::clamp(std::floor(q), -RAY_INDEX_LIMIT, RAY_INDEX_LIMIT)); }

}  // namespace

// With sx = 3 and worldSize = 10 the array is 7 cells wide and covers 5 world blocks of cx = 2.
// The old map is dropped first, so every failure leaves no cells and the ground is the plane z =
// 0.
bool BlockSurface::setMap(const SString& text, double worldSize) {
  clear();
  SurfaceMapText map;
  if (!map.parse(text, "BlockSurface")) return false;
  allocate(map.sx + 4, map.sy + 4);
  size = worldSize;
  cx = size / (map.sx + 2);
  cy = size / (map.sy + 2);

  // Numbers are drawn column by column; swapping the loops would give another landscape for the
  // same seed. All blocks stay HORIZONTAL here, so there are no slopes to settle.
  if (map.kind == 'r') {
    map.seedRandom();
    for (int x = 2; x <= map.sx + 1; x++)
      for (int y = 2; y <= map.sy + 1; y++) cell(x, y).z = map.scaled(simpleRandom(10) - 5);
    return true;
  }

  // The user's blocks start at array cell (2, 2).
  bool read = map.readItems("BlockSurface", [&](int x, int y, const std::string& item) {
    // In an 'm' map the digit 7 stands for 7 - 5 = 2 before scaling. A lone "-" is tested first
    // and makes a slope even in an 'M' map, where "-3" is still a number. Slopes keep z = 0 until
    // settleSlopes runs.
    MapBlock& b = cell(x + 2, y + 2);
    double value = 0;
    if (item == "-")
      b.type = MapBlock::WEST_EAST_SLOPE;
    else if (item == "|")
      b.type = MapBlock::NORTH_SOUTH_SLOPE;
    else if (map.kind == 'm' && item[0] >= '0' && item[0] <= '9')
      b.z = map.scaled(item[0] - '0' - 5);
    else if (map.kind == 'M' && ExtValue::parseDouble(item.c_str(), value, false))
      b.z = map.scaled(value);
    else
      return false;
    return true;
  });
  if (!read) {
    clear();
    return false;
  }
  settleSlopes();
  return true;
}

// Works in place, so a slope sees its west or south neighbour already settled, but an east or
// north neighbour that is a slope still at 0. A row 2, -, -, 6 gives (0 + 2) / 2 = 1, then (6 + 1)
// / 2 = 3.5. The outermost cells are left out because they lack a neighbour.
void BlockSurface::settleSlopes() {
  for (int y = 1; y < ysize - 1; y++)
    for (int x = 1; x < xsize - 1; x++) {
      MapBlock& b = cell(x, y);
      if (b.type == MapBlock::WEST_EAST_SLOPE) {
        double east = cell(x + 1, y).z, west = cell(x - 1, y).z;
        b.z = (east + west) / 2;
        if (east == west) b.type = MapBlock::HORIZONTAL;
      } else if (b.type == MapBlock::NORTH_SOUTH_SLOPE) {
        double north = cell(x, y + 1).z, south = cell(x, y - 1).z;
        b.z = (north + south) / 2;
        if (north == south) b.type = MapBlock::HORIZONTAL;
      }
    }
}

Param* BlockSurface::getMapCellClass() {
  static Param cellClass(mapBlockTable);
  return &cellClass;
}

bool BlockSurface::mapOrTest(const Pt3D& p, Pt3D& contact, bool heightMode) {
  contact = p;
  double x = p.x, y = p.y;
  if (x < 0 || y < 0 || x > size || y > size || !cells) return flatGround(p, contact, heightMode);
  // x, y lie in [0, size] here, or are NaN; the far edges (x = size) belong to
  // the last world block, whose east and north neighbours are still in the array.
  int nx = xsize - 2, ny = ysize - 2;
  double fu = x / cx, fv = y / cy;
  // The negated tests also fail for NaN, which passes the comparisons above. The bound is nx + 1
  // because x = size gives fu = nx, perhaps slightly more after rounding.
  if (!(fu >= 0 && fu < nx + 1) || !(fv >= 0 && fv < ny + 1)) {
    logPrintf("BlockSurface", "map_or_test", LOG_ERROR, "inconsistent data (mapxy/blokxy)");
    return false;
  }
  // With nx = 5 and cx = 2, x = 10 gives fu = 5, held to u = 4; fx is then 1, the east edge of
  // that block.
  int u = std::min(static_cast<int>(fu), nx - 1), v = std::min(static_cast<int>(fv), ny - 1);
  const MapBlock& C = cell(u + 1, v + 1);
  const MapBlock& E = cell(u + 2, v + 1);
  const MapBlock& W = cell(u, v + 1);
  const MapBlock& N = cell(u + 1, v + 2);
  const MapBlock& S = cell(u + 1, v);
  double fx = fu - u, fy = fv - v;
  double XW = u * cx, XE = (u + 1) * cx, YS = v * cy, YN = (v + 1) * cy;

  // h is the ground height under p and e the rise across the block. A slope runs straight between
  // its neighbours' heights: W.z = 1, E.z = 3 and fx = 0.25 give h = 1.5.
  double h = C.z, e = 0;
  if (C.type == MapBlock::WEST_EAST_SLOPE) {
    e = E.z - W.z;
    h = W.z + fx * e;
  } else if (C.type == MapBlock::NORTH_SOUTH_SLOPE) {
    e = N.z - S.z;
    h = S.z + fy * e;
  }
  if (heightMode) {
    contact.z = h;
    return h > p.z;
  }

  double d = h - p.z;
  // A point exactly on the ground (d = 0) goes on as a contact, whereas height mode answers false
  // for it.
  if (d < 0) return false;
  // Close to the edge of a cliff the part is pushed out sideways, not up.
  bool xEdge = false;
  double dist = d;
  // An edge wins when it is nearer than the top and the block stands above that neighbour. For a
  // block from x = 0 to 2 with C.z = 3 and E.z = 0, a point at x = 1.8, z = 1 has d = 2 but only
  // 0.2 to the edge, so the contact is at x = 2, z = 1.
  if (d > XE - x && C.z > E.z) {
    contact.x = XE;
    contact.z = std::max(E.z, p.z);
    dist = XE - x;
    xEdge = true;
  } else if (d > x - XW && C.z > W.z) {
    contact.x = XW;
    contact.z = std::max(W.z, p.z);
    dist = x - XW;
    xEdge = true;
  }
  // dist already holds the sideways distance if an x edge was chosen, so a y edge replaces it only
  // when nearer still.
  if (dist > YN - y && C.z > N.z) {
    contact = Pt3D(p.x, YN, std::max(N.z, contact.z));
    return true;
  }
  if (dist > y - YS && C.z > S.z) {
    contact = Pt3D(p.x, YS, std::max(S.z, contact.z));
    return true;
  }
  if (xEdge) return true;

  // On a slope the contact moves along the slope's normal (on the axis the
  // block slopes along), but not past its downhill edge nor below the
  // neighbour there.
  auto slide = [&](double& along, double from, double length, double low, double high, double lowZ, double highZ) {
    double H = d * length / (e * e + length * length);
    along = from - e * H;
    contact.z = h - length * H;
    // The shift is always downhill, toward low when e > 0 and toward high otherwise, so one bound
    // is enough.
    if (e > 0) {
      along = std::max(along, low);
      contact.z = std::max(contact.z, lowZ);
    } else {
      along = std::min(along, high);
      contact.z = std::max(contact.z, highZ);
    }
  };
  if (C.type == MapBlock::WEST_EAST_SLOPE)
    slide(contact.x, p.x, cx, XW, XE, W.z, E.z);
  else if (C.type == MapBlock::NORTH_SOUTH_SLOPE)
    slide(contact.y, p.y, cy, YS, YN, S.z, N.z);
  else
    contact.z = h;
  return true;
}

// Walks from block to block. u and v name the block under c, and tx and ty hold the travel left to
// the next boundary on each axis. Each round tests the current block, then crosses the nearer
// boundary.
double BlockSurface::ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) {
  if (!cells) return -1;
  if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z) || std::isnan(d.x) || std::isnan(d.y) ||
      std::isnan(d.z)) {
    logPrintf("BlockSurface", "ray", LOG_ERROR, "inconsistent data (mapxy/blokxy)");
    return -1;
  }
  int nx = xsize - 2, ny = ysize - 2;
  int u = rayIndex(p.x / cx), v = rayIndex(p.y / cy);
  // Travel between two boundaries of one axis: cx = 2 and d.x = 0.5 give 4. The value 1e99 means
  // that the axis has no further crossing, and avoids dividing by zero.
  double tdx = std::fabs(d.x) > 1e-50 ? cx / std::fabs(d.x) : 1e99;
  double tdy = std::fabs(d.y) > 1e-50 ? cy / std::fabs(d.y) : 1e99;

  // First crossing per axis: from outside the world straight to its first or
  // last block, otherwise to the next block boundary.
  auto firstCrossing = [this](double pos, double dir, double cell, double td, int n, int at, int& step, double& t) {
    // The step lands on the border block in one go: at = -3 steps 3 to block 0, and at = 7 with n
    // = 5 steps -3 to block 4. A ray heading away gets 1e99.
    if (at < 0) {
      t = dir > 1e-50 ? (0 - pos) / dir : 1e99;
      step = -at;
    } else if (at >= n) {
      t = dir < -1e-50 ? (size - pos) / dir : 1e99;
      step = n - at - 1;
    } else {
      step = dir > 0 ? 1 : -1;
      double f = pos / cell - at;
      t = dir > 0 ? (1 - f) * td : f * td;
    }
  };
  int stepX, stepY;
  double tx, ty;
  firstCrossing(p.x, d.x, cx, tdx, nx, u, stepX, tx);
  firstCrossing(p.y, d.y, cy, tdy, ny, v, stepY, ty);

  double travelled = 0;
  Pt3D c = p;
  for (int i = 0, n = xsize + ysize + 4; i < n; i++) {
    double J = (u < 0 || u >= nx || v < 0 || v >= ny) ? 0 : cell(u + 1, v + 1).z;
    // Below the block's top: either the ray started inside the ground, giving 0, or it has just
    // run into the side of a higher block.
    if (c.z < J) {
      if (hit) *hit = c;
      return travelled;
    }
    bool landing = false;
    double K = 0;
    Pt3D at;
    if (c.z == J) {
      landing = true;
      at = c;
    } else if (d.z <= -1e-50) {
      landing = true;
      K = (J - c.z) / d.z;
      at = c + d * K;
    }
    // The landing counts only if it comes before both boundaries; otherwise the ray leaves this
    // block first and the next one decides.
    if (landing && K < tx && K < ty) {
      if (travelled + K > range) return -1;
      if (hit) *hit = at;
      return travelled + K;
    }
    if (tx < ty) {
      travelled += tx;
      ty -= tx;
      if (travelled >= range) return -1;
      c += d * tx;
      u += stepX;
      // The first step may have jumped several blocks; from here on each crossing moves by one.
      stepX = d.x > 0 ? 1 : -1;
      // Having left the world, the ray never crosses back.
      tx = ((u < 0 && d.x <= 0) || (u >= nx && d.x > 0)) ? 1e99 : tdx;
    } else {
      travelled += ty;
      tx -= ty;
      if (travelled >= range) return -1;
      c += d * ty;
      v += stepY;
      stepY = d.y > 0 ? 1 : -1;
      ty = ((v < 0 && d.y <= 0) || (v >= ny && d.y > 0)) ? 1e99 : tdy;
    }
  }
  return -1;
}
