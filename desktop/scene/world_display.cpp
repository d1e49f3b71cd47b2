// desktop/scene/world_display.cpp - building the world's ground, water and sky box meshes, and the ray query.
#include "desktop/scene/world_display.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/sky_box.h"
#include "desktop/scene/visual_style.h"
#include "foundation/containers/function_callback_node.h"
#include "sim/world/block_surface.h"
#include "sim/world/world.h"
#include "sim/world/zylo_surface.h"
#include <GL/glew.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Turns the world's surface into child meshes and answers ray queries on it. A change of world or
// style only drops the children; the next prepare runs build, which adds the sky box, then either
// the style's model or the ground for the world's type, then water, and sets visibility last. The
// ground builders and lowestGround share `surface`, `mapWidth` and `mapHeight`, which readSurface
// must refresh before they are used. Rays go to the world's surface and not to the meshes, so they
// work before anything is built.
void onChanged(void* display, intptr_t) { static_cast<WorldDisplay*>(display)->invalidate(); }

// Drawn ground is lowered by this much while the water level is not: a block of height 1 appears
// at 0.8. Flat ground has the offset in its vertices, blocks and height fields in their node's
// position.
constexpr float kGroundDepth = -0.2f;
// 16-bit indices reach this many vertices.
constexpr int kMaxMeshVertices = 65536;

CountedRef<CMaterial> makeMaterial(const char* texture) {
  auto m = CountedRef<CMaterial>::adopt(new CMaterial);
  if (texture) m->setTexture(0, texture);
  return m;
}

// The node takes over the new mesh.
CMeshNode3D* meshNode(CMesh* mesh, const CountedRef<CMaterial>& material) {
  CMeshNode3D* node = new CMeshNode3D(mesh, material.get());
  // Gives up the creator's reference, which leaves the node as the mesh's owner. It has to follow
  // the node's construction, or the mesh could be gone before the node holds it.
  mesh->decref();
  return node;
}

Matrix4 scaleMatrix(float f) {
  Matrix4 m;
  m.scale({f, f, f});
  return m;
}

// Each vertex's x and y after the matrix become its texture coordinates.
void setPlanarTexCoords(CMesh& mesh, const Matrix4& matrix) {
  mesh.texCoords.resize(2 * mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); i++) {
    // With a scale of 0.05, a vertex at x = 40 gets 2, so one texture width spans 20 units.
    // Heights have no influence as long as the matrix only scales.
    const Vec3f t = matrix.transformPoint(mesh.positions[i]);
    mesh.texCoords[2 * i] = t.x;
    mesh.texCoords[2 * i + 1] = t.y;
  }
  mesh.dirty = true;
}

// The corners go round the quad, which is split along a-c into two triangles. All six vertices are
// written out without indices, so neighbouring quads keep their own hard-edged normals.
void addQuad(CMesh& mesh, const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, const Vec3f& normal) {
  for (const Vec3f& p : {a, b, c, c, d, a}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
  }
}

// A four-corner fan facing up.
CMesh* horizontalSquare(float size, float z) {
  CMesh* mesh = new CMesh;
  mesh->primitive = GL_TRIANGLE_FAN;
  mesh->positions = {{0, 0, z}, {size, 0, z}, {size, size, z}, {0, size, z}};
  mesh->normals.assign(4, Vec3f{0, 0, 1});
  return mesh;
}

Vec3f normalised(const Vec3f& v) {
  const float length = std::sqrt(v.dot(v));
  // A zero vector has no direction; it becomes straight up instead of a division by zero.
  return length > 0 ? v * (1.0f / length) : Vec3f{0, 0, 1};
}

// The block map as the cells of a block surface.
struct BlockMap {
  ZyloSurface* surface;
  // No bounds check here: callers keep to cells 1 to width - 2 and 1 to height - 2, so that the
  // neighbours one step away are still on the map. The cast holds for a block world only.
  const MapBlock& at(int i, int j) const { return *static_cast<const MapBlock*>(surface->getMapCell(i, j)); }
  double z(int i, int j) const { return at(i, j).z; }
  // Types the display knows nothing of are drawn flat.
  int type(int i, int j) const {
    const int t = at(i, j).type;
    return t == MapBlock::WEST_EAST_SLOPE || t == MapBlock::NORTH_SOUTH_SLOPE ? t : MapBlock::HORIZONTAL;
  }
};

struct BlockMeshes {
  CMesh* raised;
  CMesh* groundLevel;
  CMesh* walls;
};

// Adds the top of one cell and the walls on its two lower-index sides. A wall between two drawn
// cells therefore comes from the one with the higher index and is not added twice. Cell 1 starts
// at coordinate 0, because the outer ring of the map is not drawn.
void buildBlockCell(const BlockMap& map, int i, int j, float dx, float dy, BlockMeshes& meshes) {
  const float x0 = float(i - 1) * dx, x1 = float(i) * dx, y0 = float(j - 1) * dy, y1 = float(j) * dy;
  const int type = map.type(i, j);
  const double z = map.z(i, j);
  // Top corner heights at (x0, y0), (x1, y0), (x1, y1), (x0, y1).
  double h[4] = {z, z, z, z};
  Vec3f normal{0, 0, 1};
  CMesh* top = meshes.raised;
  if (type == MapBlock::WEST_EAST_SLOPE) {
    // A slope ignores its own height and joins its two neighbours. With 0 to the west, 4 to the
    // east and dx = 10, the normal is (-4, 0, 10) before scaling, leaning towards the low side.
    const double zl = map.z(i - 1, j), zr = map.z(i + 1, j);
    h[0] = h[3] = zl;
    h[1] = h[2] = zr;
    normal = normalised({float(zl - zr), 0, dx});
  } else if (type == MapBlock::NORTH_SOUTH_SLOPE) {
    const double zb = map.z(i, j - 1), zt = map.z(i, j + 1);
    h[0] = h[1] = zb;
    h[2] = h[3] = zt;
    normal = normalised({0, float(zb - zt), dy});
  } else if (std::fabs(z) < 0.01) {
    // Flat cells at height zero go to a mesh of their own, because buildBlocks draws that mesh a
    // second time as a mask. Slopes stay in the raised mesh even where they touch zero.
    top = meshes.groundLevel;
  }
  addQuad(*top, {x0, y0, float(h[0])}, {x1, y0, float(h[1])}, {x1, y1, float(h[2])}, {x0, y1, float(h[3])}, normal);

  // The neighbour's edge heights, at the two ends of the shared edge.
  auto neighbourEdge = [&](int ni, int nj, int sameType, int ai, int aj, int bi, int bj, double own0, double& n0,
                           double& n1) {
    // Three cases: a neighbour sloping along the shared edge has the heights of the cells before
    // and after it at the two ends; one sloping across the edge takes its height there from this
    // cell, so a flat cell needs no wall; a flat one has its own height at both ends.
    const int t = map.type(ni, nj);
    if (t == sameType) {
      n0 = map.z(ai, aj);
      n1 = map.z(bi, bj);
    } else if (t != MapBlock::HORIZONTAL) {
      n0 = n1 = own0;
    } else {
      n0 = n1 = map.z(ni, nj);
    }
  };
  // The wall faces the lower side, judged by the sum of the end heights. Own 3 and 3 against 1 and
  // 1 gives 6 > 2, so -1, towards the lower-index neighbour.
  auto side = [](double own0, double own1, double n0, double n1) { return own0 + own1 > n0 + n1 ? -1.0f : 1.0f; };

  double n0, n1;
  // Along y0, towards (i, j - 1).
  neighbourEdge(i, j - 1, MapBlock::WEST_EAST_SLOPE, i - 1, j - 1, i + 1, j - 1, h[0], n0, n1);
  // One differing end is enough for a wall; it then tapers to nothing at the other end.
  if (n0 != h[0] || n1 != h[1])
    addQuad(*meshes.walls, {x1, y0, float(h[1])}, {x0, y0, float(h[0])}, {x0, y0, float(n0)}, {x1, y0, float(n1)},
            {0, side(h[0], h[1], n0, n1), 0});
  // Along x0, towards (i - 1, j).
  neighbourEdge(i - 1, j, MapBlock::NORTH_SOUTH_SLOPE, i - 1, j - 1, i - 1, j + 1, h[0], n0, n1);
  if (n0 != h[0] || n1 != h[3])
    addQuad(*meshes.walls, {x0, y0, float(h[0])}, {x0, y1, float(h[3])}, {x0, y1, float(n1)}, {x0, y0, float(n0)},
            {side(h[0], h[3], n0, n1), 0, 0});
}

// Textures with alpha make their mesh nodes drawn after the opaque scene.
void markTransparentMeshes(INode3D* node) {
  if (auto* mesh = dynamic_cast<CMeshNode3D*>(node)) {
    CMaterial* material = mesh->getMaterial();
    if (CTexture* texture = material ? material->textures[0].get() : nullptr) {
      // The order counts: hasAlpha is read only after the reload.
      texture->reloadNow();
      if (texture->hasAlpha) mesh->transparent = true;
    }
  }
  for (int i = 0; i < node->childCount(); i++) markTransparentMeshes(node->getChild(i));
}

// The plain average of the unit normals of the faces at each grid vertex, as the whole field has them.
std::vector<Vec3f> heightFieldNormals(const std::vector<Vec3f>& grid, int n, int m) {
  std::vector<Vec3f> sums(grid.size());
  std::vector<int> counts(grid.size(), 0);
  auto face = [&](size_t a, size_t b, size_t c) {
    const Vec3f f = (grid[b] - grid[a]).cross(grid[c] - grid[a]);
    const float length = std::sqrt(f.dot(f));
    // A face without area has no normal and is left out of the average; the negated test also
    // drops NaN lengths.
    if (!(length > 0)) return;
    for (size_t v : {a, b, c}) {
      // The cross product grows with the face's area. Dividing by its length gives large and small
      // faces the same weight.
      sums[v] = sums[v] + f * (1.0f / length);
      counts[v]++;
    }
  };
  for (int j = 1; j < m; j++)
    for (int i = 1; i < n; i++) {
      // Corners run a, b along the row, then c above b and d above a. With n = 3 the first cell is
      // 0, 1, 4, 3.
      const size_t a = size_t(j - 1) * size_t(n) + size_t(i - 1), b = a + 1, c = b + size_t(n), d = a + size_t(n);
      face(a, b, c);
      face(c, d, a);
    }
  // Vertices that no face with area touches would divide by zero; they get a fixed unit vector.
  for (size_t v = 0; v < sums.size(); v++) sums[v] = counts[v] ? sums[v] * (1.0f / float(counts[v])) : Vec3f{1, 0, 0};
  return sums;
}

}  // namespace

WorldDisplay::MaskingMeshNode::MaskingMeshNode(CMeshNode3D& source) : CMeshNode3D(source.getMesh(), source.getMaterial()) {
  name = source.name;
  // The transform is copied once, so the source must already be in its final position.
  setTransform(source.localMatrix());
}

void WorldDisplay::MaskingMeshNode::draw() {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  CMeshNode3D::draw();
  // The colour mask is global GL state; left off, it would blank whatever is drawn next.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

WorldDisplay::WorldDisplay(World* world, VisualStyle* style) : world(world), style(style) {
  noCull = true;
  flags |= 8;
  if (world) worldChangedNode = world->changeCallbacks.add(new FunctionCallbackNode(onChanged, this));
  if (style) styleChangedNode = style->changed.add(new FunctionCallbackNode(onChanged, this));
}

WorldDisplay::~WorldDisplay() {
  built = false;
  skyBoxNode = nullptr;
  removeChildren(true);
  // The callback nodes carry a pointer to this display, so they must be gone before it is, or the
  // next change would call into a dead object.
  if (world) world->changeCallbacks.remove(worldChangedNode);
  if (style) style->changed.remove(styleChangedNode);
}

bool WorldDisplay::prepare() {
  if (!built) build();
  return true;
}

void WorldDisplay::invalidate() {
  built = false;
  // The sky box is one of the children being removed. A pointer left behind would make buildSkyBox
  // delete it again.
  skyBoxNode = nullptr;
  removeChildren(true);
}

void WorldDisplay::setSkyBox(const std::string& name) {
  if (name == skyBoxName) return;
  skyBoxName = name;
  if (!built) return;
  buildSkyBox();
  // A hidden sky box stays hidden when it is replaced.
  applyVisibility();
}

void WorldDisplay::setVisibleParts(int bits) {
  if (bits == visibleParts) return;
  visibleParts = bits;
  applyVisibility();
}

// A slash is looked for first: "a/b/c" names three faces, leaves the rest empty, and parts after
// the sixth are ignored. Otherwise the first underscore gives way to a digit, so "sky_day" becomes
// "sky1day" to "sky6day". A plain name serves all six faces.
std::array<std::string, 6> WorldDisplay::skyBoxFaceNames(const std::string& name) {
  std::array<std::string, 6> faces;
  if (name.find('/') != std::string::npos) {
    size_t start = 0;
    for (std::string& face : faces) {
      // After the last part, start is one past the end of the name, where substr would throw.
      if (start > name.size()) break;
      const size_t end = std::min(name.find('/', start), name.size());
      face = name.substr(start, end - start);
      start = end + 1;
    }
  } else if (const size_t underscore = name.find('_'); underscore != std::string::npos) {
    for (int k = 0; k < 6; k++) faces[size_t(k)] = name.substr(0, underscore) + char('1' + k) + name.substr(underscore + 1);
  } else {
    faces.fill(name);
  }
  return faces;
}

void WorldDisplay::build() {
  removeChildren(true);
  built = true;
  skyBoxNode = nullptr;
  buildSkyBox();
  // This style's model replaces both ground and water, whatever the world's type. Without a model
  // only the sky box is left.
  if (style && style->getName() == "vandor") {
    if (INode3D* model = ModelCache::getModel("vandor")) {
      markTransparentMeshes(model);
      addChild(model);
    }
    applyVisibility();
    return;
  }
  const int type = world ? world->getType() : World::TYPE_NONE;
  const float size = world ? float(world->getSize()) : 0;
  if (type == World::TYPE_BLOCKS)
    buildBlocks(size);
  else if (type == World::TYPE_HEIGHT_FIELD)
    buildHeightField(size);
  else if (type == World::TYPE_FLAT)
    buildFlatGround(size);
  // Water must stand more than 0.1 above the lowest ground to be drawn. With the lowest block at
  // -3, a level of -2.95 adds none and -2 does.
  const double threshold =
      (type == World::TYPE_BLOCKS || type == World::TYPE_HEIGHT_FIELD) ? lowestGround() + 0.1 : 0.1;
  if (world && threshold < world->getWaterLevel()) buildWater(size, float(world->getWaterLevel()));
  applyVisibility();
}

void WorldDisplay::buildSkyBox() {
  if (skyBoxNode) {
    removeChild(skyBoxNode);
    delete skyBoxNode;
    skyBoxNode = nullptr;
  }
  if (skyBoxName.empty()) return;
  SkyBox* box = new SkyBox;
  box->noCull = true;
  box->depth = 0.999999f;
  const std::array<std::string, 6> f = skyBoxFaceNames(skyBoxName);
  Matrix4 rotation;
  rotation.rotate(1.5707964f, {1, 0, 0});
  // The names come as top, front, right, back, left, bottom; they are passed as front, back,
  // right, left, top, bottom.
  box->build({f[1], f[3], f[2], f[4], f[0], f[5]}, 20, 0, 1, SkyBox::CLOSED, 0, &rotation);
  addChild(box, 0);
  box->addFlags(kEnvironmentLayer, false);
  skyBoxNode = box;
}

void WorldDisplay::buildFlatGround(float size) {
  CMesh* mesh = horizontalSquare(size, kGroundDepth);
  setPlanarTexCoords(*mesh, scaleMatrix(0.05f));
  CMeshNode3D* node = meshNode(mesh, makeMaterial("niceground"));
  node->addFlags(kEnvironmentLayer, false);
  addChild(node);
}

// Without a world or surface the sizes become 0, so nothing from an earlier build is used by
// mistake.
bool WorldDisplay::readSurface() {
  surface = world ? world->getSurface() : nullptr;
  mapWidth = surface ? surface->getMapXSize() : 0;
  mapHeight = surface ? surface->getMapYSize() : 0;
  return surface != nullptr;
}

void WorldDisplay::buildHeightField(float size) {
  // Fewer than two heights a side make no cell (and would divide by zero).
  if (!readSurface() || mapWidth < 2 || mapHeight < 2) return;
  const int n = mapWidth, m = mapHeight;
  // n heights span n - 1 cells: size 100 with 5 heights gives steps of 25.
  const float dx = size / float(n - 1), dy = size / float(m - 1);
  std::vector<Vec3f> grid(size_t(n) * size_t(m));
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++)
      grid[size_t(j) * size_t(n) + size_t(i)] = {float(i) * dx, float(j) * dy,
                                                 float(*static_cast<double*>(surface->getMapCell(i, j)))};
  const std::vector<Vec3f> normals = heightFieldNormals(grid, n, m);
  // Large fields are cut into tiles whose vertices fit 16-bit indices; normals come from the whole field.
  int tileW = n - 1, tileH = m - 1;
  if (size_t(n) * size_t(m) > size_t(kMaxMeshVertices)) {
    tileW = std::min(n - 1, 255);
    // Vertices outnumber cells by one each way. A tile 255 cells wide has 256 vertices a row, so
    // 65536 / 256 - 1 = 255 rows of cells; its 65536 vertices end at index 65535, the last that
    // fits.
    tileH = std::max(1, kMaxMeshVertices / (tileW + 1) - 1);
  }
  const CountedRef<CMaterial> material = makeMaterial("niceground");
  for (int j0 = 0; j0 < m - 1; j0 += tileH)
    for (int i0 = 0; i0 < n - 1; i0 += tileW) {
      // Adjoining tiles repeat their border vertices, so no gap opens. With n = 301 the first tile
      // covers columns 0 to 255 and the next starts at 255 with 46 columns.
      const int w = std::min(tileW, n - 1 - i0) + 1, h = std::min(tileH, m - 1 - j0) + 1;
      CMesh* mesh = new CMesh;
      for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
          const size_t v = size_t(j0 + j) * size_t(n) + size_t(i0 + i);
          mesh->positions.push_back(grid[v]);
          mesh->normals.push_back(normals[v]);
        }
      for (int j = 1; j < h; j++)
        for (int i = 1; i < w; i++) {
          // Indices count within the tile, so the row step is w and not n.
          const auto a = uint16_t((j - 1) * w + i - 1), b = uint16_t(a + 1), c = uint16_t(b + w), d = uint16_t(a + w);
          mesh->indices.insert(mesh->indices.end(), {a, b, c, c, d, a});
        }
      // Positions are still those of the whole field, so the texture runs on across tile borders.
      setPlanarTexCoords(*mesh, scaleMatrix(0.05f));
      CMeshNode3D* node = meshNode(mesh, material);
      node->setPosition({0, 0, kGroundDepth});
      addChild(node);
    }
}

void WorldDisplay::buildBlocks(float size) {
  // The outer ring is not drawn: fewer than three cells a side leave nothing (and would divide by zero).
  if (!readSurface() || mapWidth < 3 || mapHeight < 3) return;
  // Two cells per direction belong to the undrawn ring: 12 cells over a size of 100 make 10 steps
  // of 10.
  const float dx = size / float(mapWidth - 2), dy = size / float(mapHeight - 2);
  BlockMeshes meshes{new CMesh, new CMesh, new CMesh};
  const BlockMap map{surface};
  for (int j = 1; j <= mapHeight - 2; j++)
    for (int i = 1; i <= mapWidth - 2; i++) buildBlockCell(map, i, j, dx, dy, meshes);
  setPlanarTexCoords(*meshes.raised, scaleMatrix(0.05f));
  setPlanarTexCoords(*meshes.groundLevel, scaleMatrix(0.05f));
  Matrix4 wallTex;
  wallTex.rotate(90, {1, 0, 0});
  wallTex.rotate(45, {0, 0, 1});
  wallTex.scale({0.3f, 0.3f, 0.3f});
  setPlanarTexCoords(*meshes.walls, wallTex);

  const CountedRef<CMaterial> ground = makeMaterial("niceground");
  CMeshNode3D* groundLevel = meshNode(meshes.groundLevel, ground);
  CMeshNode3D* raised = meshNode(meshes.raised, ground);
  CMeshNode3D* walls = meshNode(meshes.walls, makeMaterial("pebbles"));
  for (CMeshNode3D* node : {groundLevel, raised, walls}) node->setPosition({0, 0, kGroundDepth});
  // Made after the positions are set, because its constructor copies the transform. It shares mesh
  // and material with groundLevel.
  MaskingMeshNode* masking = new MaskingMeshNode(*groundLevel);
  // Assigned, not added, so that the mask is in the masking layer alone.
  masking->flags = kMaskingLayer;
  groundLevel->addFlags(kEnvironmentLayer, false);
  for (CMeshNode3D* node : {static_cast<CMeshNode3D*>(masking), groundLevel, raised, walls}) addChild(node);
}

void WorldDisplay::buildWater(float size, float level) {
  CMesh* water = horizontalSquare(size, level);
  // The surface can also be seen from below.
  water->twoSided = true;
  setPlanarTexCoords(*water, scaleMatrix(0.17f));
  const CountedRef<CMaterial> waterMaterial = makeMaterial("waves");
  const uint8_t tint[4] = {51, 136, 255, 128};
  std::copy(tint, tint + 4, waterMaterial->color);
  CMeshNode3D* surfaceNode = meshNode(water, waterMaterial);
  surfaceNode->transparent = true;
  addChild(surfaceNode);
  // The outline is left out when the water is at or below zero.
  if (!(level > 0)) return;

  const float h = level + 1, low = kGroundDepth;
  CMesh* outline = new CMesh;
  outline->primitive = GL_LINES;
  const Vec3f c[4] = {{0, 0, h}, {size, 0, h}, {size, size, h}, {0, size, h}};
  // Vertices go in pairs, one pair per line: four top edges, the modulo closing the ring, then
  // four uprights. At level 5 the box reaches from -0.2 to 6.
  for (int k = 0; k < 4; k++) outline->positions.insert(outline->positions.end(), {c[k], c[(k + 1) % 4]});
  for (const Vec3f& top : {c[0], c[3], c[2], c[1]}) outline->positions.insert(outline->positions.end(), {top, {top.x, top.y, low}});
  const CountedRef<CMaterial> outlineMaterial = makeMaterial(nullptr);
  const uint8_t black[4] = {0, 0, 0, 254};
  std::copy(black, black + 4, outlineMaterial->color);
  outlineMaterial->lighting = false;
  addChild(meshNode(outline, outlineMaterial));
}

double WorldDisplay::lowestGround() {
  if (!readSurface()) return 0;
  const int type = world->getType();
  double lowest = DBL_MAX;
  if (type == World::TYPE_BLOCKS) {
    // Such a map gets no ground mesh. The huge value keeps build's water test from passing, so no
    // water is drawn either.
    if (mapWidth < 3 || mapHeight < 3) return DBL_MAX;
    const BlockMap map{surface};
    for (int j = 1; j <= mapHeight - 2; j++)
      for (int i = 1; i <= mapWidth - 2; i++) lowest = std::min(lowest, map.z(i, j));
  } else if (type == World::TYPE_HEIGHT_FIELD) {
    if (mapWidth < 2 || mapHeight < 2) return DBL_MAX;
    for (int j = 1; j < mapHeight; j++)
      for (int i = 1; i < mapWidth; i++) lowest = std::min(lowest, *static_cast<double*>(surface->getMapCell(i, j)));
  } else {
    return 0;
  }
  return lowest;
}

// New children know nothing of visibleParts, so this has to run after each change to the subtree.
// With visibleParts = 2 the sky box is hidden and everything else shown.
void WorldDisplay::applyVisibility() {
  for (int i = 0; i < childCount(); i++) {
    INode3D* child = getChild(i);
    child->visible = (visibleParts & (child == skyBoxNode ? 1 : 2)) != 0;
  }
}

int WorldDisplay::intersect(const Vec3f& origin, const Vec3f& direction, Hit& hit) {
  ZyloSurface* ground = world ? world->getSurface() : nullptr;
  // Hidden ground cannot be hit.
  if (!(visibleParts & 2) || !ground) return NO_HIT;
  Pt3D point;
  const double distance = ground->ray(Pt3D(origin.x, origin.y, origin.z), Pt3D(direction.x, direction.y, direction.z),
                                      &point, 100);
  // A negative distance means no hit; the negated test turns NaN away as well.
  if (!(distance >= 0)) return NO_HIT;
  hit.node = this;
  hit.distance = float(distance);
  hit.point = {float(point.x), float(point.y), float(point.z)};
  return HIT;
}
