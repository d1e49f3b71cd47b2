// tests/desktop/scene/world_display_test.cpp - the world's ground, water, basin outline and sky box as built meshes, their visibility and the ray query.
#include "desktop/scene/world_display.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/sky_box.h"
#include "desktop/scene/visual_style.h"
#include "sim/physics/mech_world.h"
#include "sim/world/block_surface.h"
#include "sim/world/world.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The display reads the world and the style and builds its children in prepare. Setters of the
// world and the style drop what was built, but cells written through height() or block() go
// unnoticed, so such tests call invalidate, mostly through rebuild.
class WorldDisplayTest : public SceneGL {
 protected:
  // Null when the child is some other kind of node. Indices follow the build order: a sky box
  // comes first if there is one, then the ground, then water and outline.
  CMeshNode3D* mesh(int i) { return dynamic_cast<CMeshNode3D*>(display.getChild(i)); }
  void rebuild() {
    display.invalidate();
    display.prepare();
  }
  // The surface adds its border to the map of the text (two cells for heights, four for blocks);
  // the cells are then written directly.
  void useMap(int type, int width, int height) {
    world.setType(type);
    // The text holds the inner cells alone. A 5 x 5 block map is written as "m 1 1 0", and so is a
    // 3 x 3 height field.
    const int border = type == World::TYPE_BLOCKS ? 4 : 2;
    const int w = width - border, h = height - border;
    world.setMap(SString(
        ("m " + std::to_string(w) + " " + std::to_string(h) + " " + std::string(size_t(w * h), '0')).c_str()));
    // These checks end the helper, not the calling test. They guard the sizes that the tests rely
    // on when they index cells.
    ASSERT_NE(world.getSurface(), nullptr);
    ASSERT_EQ(world.getSurface()->getMapXSize(), width);
    ASSERT_EQ(world.getSurface()->getMapYSize(), height);
  }
  // The surface hands out untyped cells, so the accessor has to match the type given to useMap:
  // height() for height fields and block() for blocks.
  double& height(int i, int j) { return *static_cast<double*>(world.getSurface()->getMapCell(i, j)); }
  MapBlock& block(int i, int j) { return *static_cast<MapBlock*>(world.getSurface()->getMapCell(i, j)); }

  // Declaration order matters: the world is built on mech, and the display on the world and the
  // style. Destruction runs the other way round, so the display goes first.
  MechWorld mech;
  World world{mech};
  VisualStyle style;
  WorldDisplay display{&world, &style};
};

float minZ(const CMesh& m) {
  // The start value is far outside the heights used here. A mesh without vertices would return it
  // unchanged and fail the comparison.
  float z = 1e9f;
  for (const Vec3f& p : m.positions) z = std::min(z, p.z);
  return z;
}
float maxZ(const CMesh& m) {
  float z = -1e9f;
  for (const Vec3f& p : m.positions) z = std::max(z, p.z);
  return z;
}

TEST_F(WorldDisplayTest, FlatWorldWaterAndOutlineByLevel) {
  struct Case {
    double level;
    bool water, outline;
  };
  // Water has to stand clearly above the ground to be shown: 0.05 is not enough, 1 is. Water and
  // outline appear and vanish together.
  const Case cases[] = {{1, true, true}, {0.05, false, false}, {-1, false, false}};
  world.setSize(20);
  for (const Case& c : cases) {
    world.setWaterLevel(c.level);
    // No invalidate is needed here, because setWaterLevel has already dropped the previous build.
    display.prepare();
    ASSERT_TRUE(display.isBuilt());
    // The floor is there in every case, so the count is 3 with water and 1 without.
    ASSERT_EQ(display.childCount(), 1 + int(c.water) + int(c.outline)) << c.level;
    const CMesh& floor = *mesh(0)->getMesh();
    EXPECT_EQ(floor.positions.size(), 4u);
    EXPECT_FLOAT_EQ(minZ(floor), -0.2f);
    EXPECT_FLOAT_EQ(maxZ(floor), -0.2f);
    // The third vertex is the far corner of a world of size 20. The floor lies 0.2 below zero.
    EXPECT_FLOAT_EQ(floor.positions[2].x, 20);
    EXPECT_FLOAT_EQ(floor.positions[2].y, 20);
    EXPECT_TRUE(mesh(0)->flags & WorldDisplay::kEnvironmentLayer);
    if (!c.water) continue;
    CMeshNode3D* water = mesh(1);
    EXPECT_TRUE(water->transparent);
    EXPECT_TRUE(water->getMesh()->twoSided);
    EXPECT_FLOAT_EQ(minZ(*water->getMesh()), 1);
    EXPECT_FLOAT_EQ(maxZ(*water->getMesh()), 1);
    const uint8_t* tint = water->getMaterial()->color;
    EXPECT_EQ(std::vector<int>(tint, tint + 4), (std::vector<int>{51, 136, 255, 128}));
    const CMesh& outline = *mesh(2)->getMesh();
    // GL_LINES takes vertices in pairs, so 16 of them make 8 separate lines. They reach from the
    // floor at -0.2 up to 2, above the water at 1.
    EXPECT_EQ(outline.positions.size(), 16u);
    EXPECT_EQ(outline.primitive, GL_LINES);
    EXPECT_FLOAT_EQ(minZ(outline), -0.2f);
    EXPECT_FLOAT_EQ(maxZ(outline), 2);
    EXPECT_FALSE(mesh(2)->getMaterial()->lighting);
  }
}

TEST_F(WorldDisplayTest, HeightFieldWaterThresholdIgnoresFirstRowAndColumn) {
  useMap(World::TYPE_HEIGHT_FIELD, 3, 3);  // the smallest a text gives
  // The cells at -5 lie far below both levels tried, so water would show at 2.05 if they counted.
  // Just the cells at 2 count, and 2.05 is too little above them while 2.2 is enough.
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 3; i++) height(i, j) = (i == 0 || j == 0) ? -5 : 2;
  for (const auto& [level, water] : {std::pair{2.05, false}, std::pair{2.2, true}}) {
    world.setWaterLevel(level);
    display.prepare();
    ASSERT_GE(display.childCount(), 1);
    // Three children are the field, the water and the outline.
    EXPECT_EQ(display.childCount(), water ? 3 : 1) << level;
    const CMesh& field = *mesh(0)->getMesh();
    // Nine shared vertices, and 2 x 2 squares of two triangles each: 4 * 6 = 24 indices.
    EXPECT_EQ(field.positions.size(), 9u);
    EXPECT_EQ(field.indices.size(), 24u);
    // The height field is lowered by moving its node, whereas the flat floor has the -0.2 in its
    // vertices.
    EXPECT_FLOAT_EQ(mesh(0)->getPosition().z, -0.2f);
  }
}

TEST_F(WorldDisplayTest, LargeHeightFieldIsCutIntoMeshesWithinSixteenBitIndices) {
  // 300 * 260 = 78000 vertices, more than the 65536 that a 16-bit index can address, so one mesh
  // cannot hold them.
  const int n = 300, m = 260;
  useMap(World::TYPE_HEIGHT_FIELD, n, m);
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++) height(i, j) = (i * 7 + j * 3) % 5;
  // A level below all the ground keeps water and outline away, so each child is a piece of the
  // field and can be counted as one.
  world.setWaterLevel(-1);
  rebuild();
  ASSERT_GT(display.childCount(), 1);
  size_t indices = 0;
  for (int k = 0; k < display.childCount(); k++) {
    const CMesh& part = *mesh(k)->getMesh();
    EXPECT_LE(part.positions.size(), 65536u);
    EXPECT_EQ(part.normals.size(), part.positions.size());
    for (uint16_t i : part.indices) ASSERT_LT(i, part.positions.size());
    indices += part.indices.size();
  }
  // Six indices for each of the 299 * 259 squares, 464646 in total. A gap or an overlap where the
  // field is cut would change the sum.
  EXPECT_EQ(indices, size_t(6) * (n - 1) * (m - 1));
}

TEST_F(WorldDisplayTest, BlockCellsSplitIntoGroundLevelAndRaised) {
  world.setSize(30);
  useMap(World::TYPE_BLOCKS, 5, 5);
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++) block(i, j) = {0, MapBlock::HORIZONTAL};
  // Both cells are above zero, but 0.005 still counts as ground level while 0.02 counts as raised.
  block(1, 1).z = 0.005;
  block(2, 1).z = 0.02;
  world.setWaterLevel(-1);
  rebuild();
  // The children are the masking node, the ground-level tops, the raised tops and the walls. The
  // masking node shares its mesh with the ground-level node, so a change to that mesh shows in
  // both.
  ASSERT_EQ(display.childCount(), 4);
  auto* masking = dynamic_cast<WorldDisplay::MaskingMeshNode*>(display.getChild(0));
  ASSERT_NE(masking, nullptr);
  EXPECT_EQ(masking->flags, 32u);
  EXPECT_EQ(masking->getMesh(), mesh(1)->getMesh());
  EXPECT_TRUE(mesh(1)->flags & WorldDisplay::kEnvironmentLayer);
  const CMesh& groundLevel = *mesh(1)->getMesh();
  const CMesh& raised = *mesh(2)->getMesh();
  // The 5 x 5 map has 3 x 3 inner cells. Eight of them at six vertices each make 48.
  EXPECT_EQ(groundLevel.positions.size(), 48u);  // all inner cells but (2, 1)
  ASSERT_EQ(raised.positions.size(), 6u);        // (2, 1) only
  for (const Vec3f& p : raised.positions) {
    EXPECT_FLOAT_EQ(p.z, 0.02f);
    // The outer ring of the map takes no room in the world: 30 / 3 = 10 a cell. Cell (2, 1) is the
    // second inner one in x and the first in y, so it covers 10 to 20 and 0 to 10.
    EXPECT_TRUE(p.x == 10 || p.x == 20) << p.x;  // three inner cells a side, each S / 3 wide
    EXPECT_TRUE(p.y == 0 || p.y == 10) << p.y;
  }
}

TEST_F(WorldDisplayTest, WallNormalPointsFromHigherToLowerCell) {
  // Unknown block types are drawn as flat cells.
  for (int type : {int(MapBlock::HORIZONTAL), 7}) {
    useMap(World::TYPE_BLOCKS, 5, 5);
    for (int j = 0; j < 5; j++)
      for (int i = 0; i < 5; i++) block(i, j) = {1, MapBlock::HORIZONTAL};
    // The one high cell is surrounded by cells of height 1, so the walls in the mesh are its own
    // four.
    block(2, 2) = {3, type};
    rebuild();
    ASSERT_EQ(display.childCount(), 4);
    const CMesh& walls = *mesh(3)->getMesh();
    // One wall on each side of the high cell; walls come cell by cell, row by row.
    ASSERT_EQ(walls.positions.size(), 24u) << type;
    // In row order: the wall towards the row before (-y), the two in the cell's own row (-x, then
    // +x), and the one towards the row after (+y). Each normal points away from the high cell.
    const Vec3f expected[] = {{0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int k = 0; k < 4; k++) {
      for (int v = 0; v < 6; v++) {
        const Vec3f n = walls.normals[size_t(6 * k + v)];
        EXPECT_FLOAT_EQ(n.x, expected[k].x) << type << " wall " << k;
        EXPECT_FLOAT_EQ(n.y, expected[k].y) << type << " wall " << k;
      }
    }
    // A wall spans just the step, from the lower cell's top to the higher one's, and does not go
    // down to the floor.
    EXPECT_FLOAT_EQ(minZ(walls), 1);
    EXPECT_FLOAT_EQ(maxZ(walls), 3);
  }
}

TEST(WorldDisplaySkyBox, FaceNames) {
  using Faces = std::array<std::string, 6>;
  struct Case {
    std::string name;
    Faces faces;
  };
  // A trailing underscore is replaced by the numbers 1 to 6, and a plain name serves for all six
  // faces. A name with slashes is a list that fills the faces in order: a shorter list leaves the
  // rest unnamed, and entries after the sixth are dropped.
  const Case cases[] = {
      {"field_", {"field1", "field2", "field3", "field4", "field5", "field6"}},
      {"sky", {"sky", "sky", "sky", "sky", "sky", "sky"}},
      {"a/b/c", {"a", "b", "c", "", "", ""}},
      {"a/b/c/d/e/f/g", {"a", "b", "c", "d", "e", "f"}},
      {"", {"", "", "", "", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WorldDisplay::skyBoxFaceNames(c.name), c.faces) << c.name;
}

TEST_F(WorldDisplayTest, SkyBoxReplacedAloneWhileBuilt) {
  display.prepare();
  EXPECT_EQ(display.getSkyBoxNode(), nullptr);  // no name, no sky box
  ASSERT_EQ(display.childCount(), 1);
  // Remembered to show further down that a new sky box leaves the ground's node in place instead
  // of rebuilding it.
  INode3D* floor = display.getChild(0);
  display.setSkyBox("field_");
  INode3D* sky = display.getSkyBoxNode();
  ASSERT_NE(dynamic_cast<SkyBox*>(sky), nullptr);
  // The sky box is put in front of the ground, which moves the floor from index 0 to 1.
  EXPECT_EQ(display.getChild(0), sky);
  EXPECT_TRUE(sky->flags & WorldDisplay::kEnvironmentLayer);
  // Setting the same name again keeps the existing node.
  display.setSkyBox("field_");
  EXPECT_EQ(display.getSkyBoxNode(), sky);
  display.setSkyBox("sky");
  // The new node may be given the address of the old one, so comparing the two pointers would
  // prove nothing.
  EXPECT_NE(display.getSkyBoxNode(), nullptr);
  ASSERT_EQ(display.childCount(), 2);
  EXPECT_EQ(display.getChild(1), floor);
  // The value 2 leaves out the sky's bit, so a sky box set afterwards has to start out hidden.
  display.setVisibleParts(2);
  display.setSkyBox("field_");
  EXPECT_FALSE(display.getSkyBoxNode()->visible);
}

TEST_F(WorldDisplayTest, VisiblePartsAndRayQueries) {
  struct Case {
    int bits;
    bool sky, rest;
  };
  // Bit 1 shows the sky box and bit 2 the rest of the world.
  const Case cases[] = {{3, true, true}, {2, false, true}, {1, true, false}, {0, false, false}};
  display.setSkyBox("sky");
  display.prepare();
  ASSERT_EQ(display.childCount(), 2);
  for (const Case& c : cases) {
    display.setVisibleParts(c.bits);
    EXPECT_EQ(display.getChild(0)->visible, c.sky) << c.bits;
    EXPECT_EQ(display.getChild(1)->visible, c.rest) << c.bits;
    RayIntersection::Hit hit;
    // Straight down from 5 above zero. With the sky box alone visible there is no hit, so the sky
    // does not answer rays, and neither does a hidden ground.
    const int result = display.intersect({10, 10, 5}, {0, 0, -1}, hit);
    EXPECT_EQ(result, c.rest ? RayIntersection::HIT : RayIntersection::NO_HIT) << c.bits;
    if (result == RayIntersection::HIT) {
      // The hit names the display as a whole, not the child mesh that the ray met.
      EXPECT_EQ(hit.node, &display);
      EXPECT_NEAR(hit.point.x, 10, 1e-4);
      EXPECT_GT(hit.distance, 0);
    }
  }
  // A rebuild keeps the chosen parts.
  display.setVisibleParts(1);
  // The rebuild makes new nodes, so their visibility has to come from the choice stored in the
  // display.
  rebuild();
  EXPECT_TRUE(display.getChild(0)->visible);
  EXPECT_FALSE(display.getChild(1)->visible);
}

TEST_F(WorldDisplayTest, WorldOrStyleChangeDropsTheSubtree) {
  display.prepare();
  ASSERT_TRUE(display.isBuilt());
  // The setter drops the children at once, without waiting for the next prepare. Pointers to them
  // must not be kept across such a change.
  world.setWaterLevel(3);
  EXPECT_FALSE(display.isBuilt());
  EXPECT_EQ(display.childCount(), 0);
  display.prepare();
  EXPECT_EQ(display.childCount(), 3);
  style.setName("other");
  EXPECT_FALSE(display.isBuilt());
}

// "vandor": two mesh nodes, the first with a texture that has alpha. The cache
// never destroys its prototypes, so the test keeps this one.
std::unique_ptr<INode3D> vandorPrototype;
// Answers null for other names. The root is owned by vandorPrototype, and the returned pointer is
// merely lent to the cache, so it has to outlive the cache's use of it.
INode3D* vandorModel(const std::string& name) {
  if (name != "vandor") return nullptr;
  INode3D* root = new INode3D;
  vandorPrototype.reset(root);
  for (bool withAlpha : {true, false}) {
    auto material = CountedRef<CMaterial>::adopt(new CMaterial);
    auto texture = CountedRef<CTexture>::adopt(new CTexture(0, false));
    // Marked as loaded by hand, so the alpha flag holds although there is no image behind the
    // texture.
    texture->loaded = true;
    texture->hasAlpha = withAlpha;
    material->setTextureObject(0, texture.get());
    root->addChild(new CMeshNode3D(nullptr, material.get()));
  }
  return root;
}

TEST_F(WorldDisplayTest, VandorStyleShowsTheModelInsteadOfTheGround) {
  // Starts from an empty cache, so no model left from elsewhere can answer in place of the loader
  // added here.
  ModelCache::clear();
  ModelCache::addLoader(vandorModel);
  // At this level an ordinary style would add water and an outline. With the model there are just
  // two children, the sky box and the model.
  world.setWaterLevel(3);
  display.setSkyBox("sky");
  style.setName("vandor");
  display.prepare();
  ASSERT_EQ(display.childCount(), 2);
  EXPECT_EQ(display.getChild(0), display.getSkyBoxNode());
  INode3D* model = display.getChild(1);
  ASSERT_EQ(model->childCount(), 2);
  // The loader does not set transparent on its nodes. It follows from the texture's alpha when the
  // display takes the model in.
  EXPECT_TRUE(model->getChild(0)->transparent);
  EXPECT_FALSE(model->getChild(1)->transparent);
  // The cache is cleared before the prototype is deleted, because it would otherwise be left with
  // a pointer to a deleted node.
  ModelCache::clear();
  vandorPrototype.reset();
}

// Cleared to grey: an unlit black face shows too.
uint32_t drawAndRead(INode3D& node, RenderPass& pass) {
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLCTarget::instance().enable(GL_DEPTH_TEST);
  // The order is fixed: prepare builds the meshes, visit walks them, and drawDeferred draws what
  // the walk put off. The pixel is read after that, from the middle of the 64 x 64 window.
  node.prepare();
  node.visit();
  pass.drawDeferred();
  GLCTarget::instance().disable(GL_DEPTH_TEST);
  return WindowPixels::colourAt(32, 32);
}

// Colours are packed as 0xRRGGBB, so red is the top byte and blue the lowest.
int red(uint32_t c) { return int(c >> 16) & 255; }
int blue(uint32_t c) { return int(c) & 255; }

TEST_F(WorldDisplayTest, WaterTintsTheFloorSeenFromAbove) {
  world.setSize(20);
  // Looks straight down on the middle of a world 20 wide, so the pixel read shows the floor, or
  // the water above it.
  lookFrom({10, 10, 30}, {10, 10, 0});
  world.setWaterLevel(-1);
  const uint32_t dry = drawAndRead(display, pass);
  world.setWaterLevel(1);
  const uint32_t wet = drawAndRead(display, pass);
  // 0x808080 is the grey of the clear, which would remain if nothing covered the pixel.
  EXPECT_NE(dry, 0x808080u) << "the floor is drawn";
  // Compares how far blue exceeds red in each picture, not the brightness. The water's tint has
  // 255 blue against 51 red, so it widens that difference.
  EXPECT_GT(blue(wet) - red(wet), blue(dry) - red(dry)) << std::hex << dry << " " << wet;
}

TEST_F(WorldDisplayTest, BlockWallsShowAtASteps) {
  // Seen from the low side along +x at the height of the step, the tops are edge-on: the wall, two high
  // and half the window tall at this distance, is the one thing that covers a strip of pixels.
  world.setSize(30);
  // Cells are 10 wide, so the cell raised below covers 10 to 20 in x and y. The camera stands 10
  // in front of its near wall and in line with its middle.
  lookFrom({0, 15, 1.8f}, {10, 15, 1.8f});
  std::vector<uint32_t> frames[2];
  for (int k = 0; k < 2; k++) {
    useMap(World::TYPE_BLOCKS, 5, 5);
    for (int j = 0; j < 5; j++)
      for (int i = 0; i < 5; i++) block(i, j) = {1, MapBlock::HORIZONTAL};
    // The first frame keeps the cell level with its neighbours and the second raises it to 3. The
    // two frames differ in nothing else.
    block(2, 2).z = k ? 3 : 1;
    world.setWaterLevel(-1);
    display.invalidate();  // the cells were written behind the world's back
    drawAndRead(display, pass);
    // Every second pixel in both directions, 32 * 32 = 1024 samples a frame, taken in the same
    // order so that equal indices mean equal places.
    for (int y = 0; y < 64; y += 2)
      for (int x = 0; x < 64; x += 2) frames[k].push_back(WindowPixels::colourAt(x, y));
  }
  int changed = 0;
  for (size_t i = 0; i < frames[0].size(); i++) changed += frames[0][i] != frames[1][i];
  EXPECT_GT(changed, 20) << "of " << frames[0].size() << " pixels";
}

}  // namespace
