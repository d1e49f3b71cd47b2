// tests/desktop/scene/creature_display_view_test.cpp - a creature drawn through the display in a 3D view: its body and shadow where its parts are.
#include "desktop/scene/creature_display.h"

#include "desktop/scene/c_mesh.h"
#include "desktop/scene/view3df.h"
#include "sim/camera/simple_camera.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/desktop/scene/creature_world.h"
#include "tests/desktop/scene/scene_gl_fixture.h"

namespace {

constexpr uint32_t kGround = 0x808080;
constexpr float kGroundHeight = -0.5f;  // below the shadows, which lie at the ground's height

uint32_t brightness(uint32_t colour) { return (colour >> 16 & 255) + (colour >> 8 & 255) + (colour & 255); }
// Lit from the side, the red post is dark, but still of the body's hue.
bool isRed(uint32_t colour) {
  const uint32_t r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
  return r >= 32 && r > 3 * g && r > 3 * b;
}

// A one-stick creature with red posts at its parts above a grey ground, seen obliquely from above by a 200 × 200 view.
class CreatureInView : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    creature = born("m:Vstyle=\"mark(color=0xFF0000)\"\np:0,0,2\np:2,0,2\nj:0,1\n", "Red");
    ASSERT_NE(creature, nullptr);
    ASSERT_GT(simulator->getMechWorld().getSurfaceCount(), 0);
    root.addChild(groundQuad());
    display = new CreatureDisplay(&simulator->getMechWorld(), &style);
    root.addChild(display);
    camera.setDistance(12);
    camera.setRotation(Pt3D(0, -0.9, 0.3));
    view = new View3DF;
    view->camera = &camera;
    view->root = &root;
    view->setRect(0, 0, 200, 200);
  }
  void TearDown() override {
    keepWindowOfFailedTest();
    root.removeChildren(true);
    if (view) view->decref();
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    CreatureWorld::TearDown();
  }

  static INode3D* groundQuad() {
    CMesh* mesh = new CMesh;
    const float w = 7, z = kGroundHeight;
    mesh->positions = {{-w, -w, z}, {w, -w, z}, {-w, w, z}, {w, w, z}};
    mesh->normals.assign(4, {0, 0, 1});
    mesh->texCoords = {0, 0, 1, 0, 0, 1, 1, 1};
    mesh->primitive = GL_TRIANGLE_STRIP;
    auto* material = new CMaterial;
    material->lighting = false;
    material->color[0] = material->color[1] = material->color[2] = 128;
    auto* node = new CMeshNode3D(mesh, material);
    node->noCull = true;
    mesh->decref();
    material->decref();
    return node;
  }

  void drawFrame() {
    camera.setTarget(creature->getBody()->getPart(0)->pos);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view->draw();
    ASSERT_TRUE(view->projection.valid);
  }
  uint32_t colourAt(const Pt3D& p) {
    int out[2] = {};
    EXPECT_EQ(view->projection.project(p, out), 1);
    return WindowPixels::colourAt(out[0], out[1]);
  }
  Pt3D onGround(const Pt3D& p) { return Pt3D(p.x, p.y, kGroundHeight); }

  // Each part's post shows red; the middle of the stick's shadow is darker than the ground beside it.
  void expectBodyAndShadow(const char* when) {
    MechObject& body = *creature->getBody();
    const Pt3D& a = body.getPart(0)->pos;
    const Pt3D& b = body.getPart(1)->pos;
    for (const Pt3D* p : {&a, &b})
      EXPECT_TRUE(isRed(colourAt(*p))) << when << std::hex << " 0x" << colourAt(*p);
    const Pt3D middle = (a + b) * 0.5;
    const Pt3D shadow(middle.x, middle.y, -0.15);
    const uint32_t beside = colourAt(onGround(middle + Pt3D(0, 3, 0)));
    EXPECT_EQ(beside, kGround) << when;
    EXPECT_LT(brightness(colourAt(shadow)), brightness(beside)) << when << std::hex << " 0x" << colourAt(shadow);
  }

  Creature* creature = nullptr;
  SimpleCamera camera;
  INode3D root;
  CreatureDisplay* display = nullptr;
  View3DF* view = nullptr;
};

TEST_F(CreatureInView, TheBodyAndItsShadowFollowThePartsAsTheWorldSteps) {
  for (int i = 0; i < 3; i++) simulator->getMechWorld().step();
  drawFrame();
  ASSERT_EQ(display->childCount(), 1);
  expectBodyAndShadow("first frame");
  ASSERT_TRUE(style.shadowMaterial) << "made on first use, kept in the style";
  CMaterial* shadows = style.shadowMaterial.get();
  creature->getBody()->move(Pt3D(2, 1, 0));
  simulator->getMechWorld().step();
  drawFrame();
  expectBodyAndShadow("moved");
  EXPECT_EQ(style.shadowMaterial.get(), shadows) << "shared, not made again";
}

}  // namespace
