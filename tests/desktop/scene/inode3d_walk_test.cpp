// tests/desktop/scene/inode3d_walk_test.cpp - the per-frame walk through the current render pass: masks, culling, visibility, prepare, deferral and what reaches the screen.
#include "desktop/scene/inode3d.h"

#include "tests/desktop/scene/scene_gl_fixture.h"
#include <string>

namespace {

// Records each draw into a shared log, and can refuse its prepare.
class Probe : public INode3D {
 public:
  // The camera looks along −z, so the default place is 10 in front of it. The log is held by
  // reference and has to outlive the probe.
  Probe(const char* id, std::string& log, const Vec3f& at = {0, 0, -10}) : log(log) {
    name = id;
    setPosition(at);
    setBounds({0, 0, 0}, 1);
  }
  bool prepare() override { return prepared; }
  void draw() override {
    log += name;
    // Read during the draw, while the node's own matrix, if it pushed one, is still on the stack.
    modelviewDepth = GLCTarget::instance().modelviewStack.depth;
    INode3D::draw();
  }
  // The sphere stays at radius 1 when children are added. The base class would build it from the
  // children and so change what is culled.
  void computeBounds() override { bounds = {{0, 0, 0}, 1}; }
  std::string& log;
  bool prepared = true;
  int modelviewDepth = 0;
};

using SceneWalk = SceneGL;

// The letters stand for a node, its child and its grandchild, one below the other. The log shows
// which were drawn and in what order. A node that fails its mask, its culling or its prepare()
// takes its whole subtree with it.
TEST_F(SceneWalk, MasksCullingVisibilityAndPrepareDecideWhatIsDrawn) {
  struct Case {
    const char* what;
    void (*setUp)(RenderPass& pass, Probe& node, Probe& child);
    const char* drawn;
  };
  const Case cases[] = {
      {"plain", [](RenderPass&, Probe&, Probe&) {}, "ncg"},
      {"not in the include mask", [](RenderPass& p, Probe&, Probe&) { p.includeMask = 16; }, ""},
      {"bits 17 with 1 excluded",
       [](RenderPass& p, Probe& n, Probe&) {
         // Bit 16 satisfies the include mask but bit 1 meets the exclude mask, and exclusion wins.
         n.flags = 17;
         p.includeMask = 16;
         p.excludeMask = 1;
       },
       ""},
      {"bits 17 under include 16",
       [](RenderPass& p, Probe& n, Probe&) {
         // The masks are tested on each node for itself. The node passes through bit 16, but its
         // child still has only the default 1 and is left out with everything below it.
         n.flags = 17;
         p.includeMask = 16;
       },
       "n"},
      {"flags 0", [](RenderPass&, Probe& n, Probe&) { n.flags = 0; }, ""},
      {"invisible child with its subtree", [](RenderPass&, Probe&, Probe& c) { c.visible = false; }, "n"},
      {"behind the camera", [](RenderPass&, Probe& n, Probe&) { n.setPosition({0, 0, 10}); }, ""},
      {"behind the camera, culling off",
       [](RenderPass& p, Probe& n, Probe&) {
         n.setPosition({0, 0, 10});
         p.culling = 0;
       },
       "ncg"},
      {"behind the camera, noCull",
       [](RenderPass&, Probe& n, Probe&) {
         // The children sit at the node's origin, so they are behind the camera as well. noCull
         // spares the node alone, while culling = 0 on the pass spares them all.
         n.setPosition({0, 0, 10});
         n.noCull = true;
       },
       "n"},  // its children are still culled
      {"prepare refuses", [](RenderPass&, Probe& n, Probe&) { n.prepared = false; }, ""},
      {"child prepare refuses", [](RenderPass&, Probe&, Probe& c) { c.prepared = false; }, "n"},
  };
  for (const Case& c : cases) {
    // The pass is shared by all cases and some change it, so it is reset each time. The nodes are
    // made anew and need no reset.
    pass.includeMask = 1;
    pass.excludeMask = 0;
    pass.culling = 1;
    std::string log;
    Probe node("n", log);
    Probe* child = new Probe("c", log, {0, 0, 0});
    Probe* grandchild = new Probe("g", log, {0, 0, 0});
    node.addChild(child);
    child->addChild(grandchild);
    c.setUp(pass, node, *child);
    node.visitIfVisible();
    EXPECT_EQ(log, c.drawn) << c.what;
  }
}

TEST_F(SceneWalk, AnInvisibleRootIsNotWalked) {
  std::string log;
  Probe root("r", log);
  root.visible = false;
  root.visitIfVisible();
  EXPECT_EQ(log, "");
  root.visible = true;
  root.visitIfVisible();
  EXPECT_EQ(log, "r");
}

// Both transparent nodes are only collected during the walk. drawDeferred() then draws the one at
// −30 before the one at −5, although the tree has them the other way round, because blending needs
// what is behind to be there already.
TEST_F(SceneWalk, TransparentNodesAreDrawnAfterTheTreeFartherFirst) {
  std::string log;
  INode3D root;
  auto* near = new Probe("N", log, {0, 0, -5});
  auto* opaque = new Probe("o", log, {0, 0, -20});
  auto* far = new Probe("F", log, {0, 0, -30});
  near->transparent = far->transparent = true;
  root.addChild(near);
  root.addChild(opaque);
  root.addChild(far);
  root.visitIfVisible();
  EXPECT_EQ(log, "o") << "deferred during the walk";
  ASSERT_EQ(pass.deferred.size(), 2u);
  EXPECT_TRUE(pass.fartherThan(far, near));
  EXPECT_FALSE(pass.fartherThan(near, far));
  // A node is not farther than itself. A sort needs such a strict order, or its result is
  // undefined.
  EXPECT_FALSE(pass.fartherThan(far, far));
  pass.drawDeferred();
  EXPECT_EQ(log, "oFN");

  log.clear();
  pass.beginFrame();
  // With sorting off nothing is deferred at all: the transparent nodes are drawn in their turn
  // during the walk, and the list stays empty.
  pass.deferSorted = 0;
  root.visitIfVisible();
  EXPECT_EQ(log, "NoF") << "without sorting, tree order";
  EXPECT_TRUE(pass.deferred.empty());
}

TEST_F(SceneWalk, AnIdentityLocalPushesNoMatrix) {
  std::string log;
  Probe moved("m", log);
  Probe still("s", log);
  // This undoes the position set by the constructor, so the local matrix is the identity and the
  // push can be left out.
  still.setTransform(Matrix4());
  const int depth = GLCTarget::instance().modelviewStack.depth;
  moved.visit();
  still.visit();
  EXPECT_EQ(moved.modelviewDepth, depth + 1);
  EXPECT_EQ(still.modelviewDepth, depth);
  EXPECT_EQ(GLCTarget::instance().modelviewStack.depth, depth) << "every push popped";
}

// Draws a unit quad in its own frame, in its colour.
class Quad : public INode3D {
 public:
  Quad(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Vec3f& at) : colour{r, g, b, a} {
    // The corners lie √2 ≈ 1.414 from the middle, so a radius of 1.5 holds the whole quad and
    // culling cannot drop a visible part of it.
    setPosition(at);
    setBounds({0, 0, 0}, 1.5f);
  }
  void draw() override {
    static const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    GLCTarget& gl = GLCTarget::instance();
    gl.color4ub(colour[0], colour[1], colour[2], colour[3]);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.vertexPointer(3, GL_FLOAT, 0, corners);
    gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
  }
  void computeBounds() override { bounds = {{0, 0, 0}, 1.5f}; }
  uint8_t colour[4];
};

TEST_F(SceneWalk, ATransparentNodeBlendsOverWhatIsBehindIt) {
  GLCTarget::instance().enable(GL_BLEND);
  INode3D root;
  // The translucent red quad comes first in the tree and is nearer: deferred, it is drawn over the blue one.
  auto* glass = new Quad(255, 0, 0, 128, {0, 0, -4});
  glass->transparent = true;
  root.addChild(glass);
  root.addChild(new Quad(0, 0, 255, 255, {0, 0, -8}));
  root.addChild(new Quad(0, 255, 0, 255, {0, 0, -200}));  // beyond the far plane: culled
  root.visitIfVisible();
  pass.drawDeferred();
  const uint32_t middle = colourAt(32, 32);
  // Alpha 128 of 255 is about a half: red gives 255 · 128/255 = 128, and 255 · 127/255 = 127 of
  // the blue remains. Had the glass been drawn first, the opaque blue would not show this mix.
  EXPECT_NEAR(int(middle >> 16), 128, 3) << "half red";
  EXPECT_NEAR(int(middle & 0xff), 127, 3) << "over blue";
  EXPECT_EQ(middle & 0xff00, 0u) << "the culled green quad is not drawn";
  // The glass spans 8 pixels each side of the middle, the blue quad behind it 4.
  const uint32_t edge = colourAt(32 + 6, 32);
  // Six pixels from the middle is inside the glass but outside the blue quad, so the red lies over
  // black.
  EXPECT_NEAR(int(edge >> 16), 128, 3);
  EXPECT_EQ(edge & 0xff, 0u) << "only the glass reaches out there";
  EXPECT_EQ(colourAt(2, 2), 0u) << "nothing outside the quads";
}

TEST_F(SceneWalk, LoadWorldModelviewIsTheViewTimesTheWorld) {
  lookFrom({0, 0, 5}, {0, 0, -1});
  INode3D parent;
  parent.setPosition({1, 0, 0});
  auto* child = new INode3D;
  child->setPosition({0, 2, 0});
  parent.addChild(child);
  child->loadWorldModelview();
  float m[16];
  // OpenGL stores matrices by columns, so elements 12 to 14 are the translation: 1 from the
  // parent, 2 from the child, and 0 − 5 for the camera standing at z = 5.
  GLCTarget::instance().getFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_FLOAT_EQ(m[12], 1);
  EXPECT_FLOAT_EQ(m[13], 2);
  EXPECT_FLOAT_EQ(m[14], -5) << "the camera 5 back";
}

}  // namespace
