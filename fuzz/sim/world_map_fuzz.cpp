// fuzz/sim/world_map_fuzz.cpp - a world map text read as blocks and as a height field, then heights, contacts and rays.
#include "fuzz/fuzz_support.h"
#include "foundation/math/pt3d.h"
#include "sim/world/block_surface.h"
#include "sim/world/ff_surface.h"
#include "sim/world/map_surface.h"
#include <cstdlib>
#include <cstring>

namespace {

// A random landscape costs time in proportion to its area times its bumps, so
// large ones only slow the search down; other large maps are cheap to read.
bool largeRandomMap(const char* text) {
  const char* separators = ", \t\n\r";
  const char* p = text + strspn(text, separators);
  if (*p != 'r') return false;
  p += strcspn(p, separators);
  long sides[2];
  for (long& side : sides) {
    p += strspn(p, separators);
    side = strtol(p, nullptr, 10);
    p += strcspn(p, separators);
  }
  return sides[0] > 64 || sides[1] > 64;
}

// Points in and around the world square of side 20, edges and corners included.
const Pt3D probes[] = {
    Pt3D(-1, 5, -1), Pt3D(0, 0, 0),      Pt3D(3.3, 7.1, 0.5), Pt3D(10, 10, -2), Pt3D(19.99, 0.01, 1),
    Pt3D(20, 20, -5), Pt3D(20, 3, 2),    Pt3D(25, 25, -1),    Pt3D(6.6667, 13.3333, 4),
};

void probe(ZyloSurface& surface) {
  Pt3D out;
  for (const Pt3D& p : probes) {
    surface.getHeight(p.x, p.y);
    surface.test(p, p, out);
    surface.ray(p + Pt3D(0, 0, 10), Pt3D(0.3, 0.1, -0.948683), &out, 1e99);
    surface.ray(p, Pt3D(1, 0, 0), &out, 30);
  }
  for (int x = -1; x <= surface.getMapXSize(); x += 3)
    for (int y = -1; y <= surface.getMapYSize(); y += 3) surface.getMapCell(x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  SString text = fuzzText(data, size);
  if (largeRandomMap(text.c_str())) return 0;
  BlockSurface blocks;
  MapSurface field;
  FFSurface flat;
  blocks.setMap(text, 20);
  field.setMap(text, 20);
  flat.setMap(text, 20);
  probe(blocks);
  probe(field);
  probe(flat);
  return 0;
}
