// tests/desktop/scriptgui/model_image_test.cpp - GUI.newModel: the body shown, grid and diagram, selection events, projection and drawn pictures.
#include "desktop/scriptgui/model_image.h"

#include "canvas/neuro_diagram.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/inode3d_canvas.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "desktop/scriptgui/obj3d.h"
#include "model/geno.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs model views inside a script GUI and checks them from three sides: what scripts read back,
// the scene nodes under the view's root, and the pixels of a drawn frame. Most actions go in as
// script text through run(), while model() fetches the native view for inspection. A projection
// exists only once a frame was drawn with something to show, so tests of it call draw() first. The
// backslashes in these genotypes are doubled because the text is pasted into a script literal,
// where the script turns each pair into a line end.
const char* const twoParts = "//0\\np:0,0,0\\np:1,1,0\\np:1,2,0\\nj:0,1\\nj:1,2\\n";
// A neuron: the network diagram has something to show.
const char* const withNeuron = "//0\\np:0,0,0\\np:1,1,0\\np:1,2,0\\nj:0,1\\nj:1,2\\nn:p=0\\n";

// Adds to the script GUI fixture a window to draw in and a model cache of its own. Both are shared
// by native code outside the fixture, so each test sets them up afresh and TearDown() puts them
// back.
class ModelImageTest : public ScriptGUITest {
 protected:
  void SetUp() override {
    ScriptGUITest::SetUp();
    window.begin();
    ModelCache::clear();
    ModelCache::setModelDirectory(std::string(ZYLO_DATA_DIR) + "/desktop/meshes/");
    ModelCache::addLoader(ModelLoader::loadFromFile);
    moreObjects.push_back(&Obj3D::getStaticParam());
    // The helper functions work on `kept`, the value a test stores with keep(). A later run() can
    // thus reach the same object again.
    start(std::string(printEvents) + "function showKept() { GUI.get(\"m\").image = kept; }\n"
                                     "function deleteKept() { kept.delete(); }\nfunction keptChildren() { return kept.children; }\n"
                                     "function keptParent() { return kept.parent; }\n"
                                     "function keptAdd(o) { kept.add(o); }\n");
  }
  // The base class goes first and the window ends last, so that the cache is emptied while the
  // window still stands.
  void TearDown() override {
    ScriptGUITest::TearDown();
    ModelCache::purgeUnused();
    ModelCache::clear();
    ModelCache::setModelDirectory("");
    clipReset();
    window.end();
  }
  // The cast is unchecked: the name must belong to an existing element made by GUI.newModel.
  ModelImage* model(const char* name) { return static_cast<ModelImage*>(element(name)->control); }
  // The genotype lands between quotes in the script, so it must hold no bare quote.
  void newModel(const char* genotype) { run(std::string("GUI.newModel(\"m\", \"") + genotype + "\");"); }
  // One frame of the view alone, over a cleared window.
  void draw(ModelImage* view) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The pixel checks count on this rectangle: 200 by 200 from the corner at 0, 0.
    view->setRect(0, 0, 200, 200);
    view->draw();
  }
  // Samples every fourth pixel in both directions, so the result counts samples: 200 by 200 pixels
  // give at most 50 * 50 = 2500. The upper bounds are exclusive.
  static int litPixels(int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; y += 4)
      for (int x = x0; x < x1; x += 4) lit += WindowPixels::colourAt(x, y) != 0;
    return lit;
  }

  WindowPixels window;
};

double angleBetween(const Pt3D& a, const Pt3D& b) {
  const double c = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.length() * b.length());
  // Rounding can push the cosine of two parallel vectors just past 1, where acos gives NaN; the
  // clamp prevents it. Neither vector may have length zero, as the line above divides by both
  // lengths.
  return std::acos(std::min(1.0, std::max(-1.0, c)));
}

TEST_F(ModelImageTest, AnInvalidGenotypeShowsNothingUntilATextWriteGivesAValidOne) {
  {
    // Takes the messages about the bad genotype, whose joint names part 5 although there is just
    // one part. The block ends the capture before the valid text is tried.
    LogCapture quiet;
    newModel("//0\\np:\\nj:0,5\\n");
  }
  ModelImage* view = model("m");
  EXPECT_FALSE(view->showsSomething());
  run("p(GUI.get(\"m\").text); p(GUI.get(\"m\").selected);");
  EXPECT_EQ(printed(), (Lines{"", "-1"}));
  // Nothing shown: no frame, and the trackball stays where it was.
  const Orient before = view->getTrackball().getOrient();
  draw(view);
  EXPECT_FALSE(view->projection.valid);
  EXPECT_EQ(angleBetween(before.x, view->getTrackball().getOrient().x), 0);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0);

  run(std::string("GUI.get(\"m\").text = \"") + twoParts + "\";");
  ASSERT_TRUE(view->getCreature()) << log.text();
  ASSERT_TRUE(view->getBody());
  EXPECT_EQ(view->getBody()->getParent(), view->getRootNode());
  run("p(GUI.get(\"m\").text);");
  // Real line ends here: the script literal has already turned the escapes into them.
  EXPECT_EQ(printed(), (Lines{"//0\np:0,0,0\np:1,1,0\np:1,2,0\nj:0,1\nj:1,2\n"}));
  // The first frame makes one whole spin step: 0.03 radians about the third axis.
  EXPECT_EQ(view->getTrackball().getSpin().z, ModelImage::INITIAL_SPIN);
  draw(view);
  EXPECT_TRUE(view->projection.valid);
  const Orient after = view->getTrackball().getOrient();
  // A turn about the third axis moves the first axis by the full angle and leaves the third in
  // place, so the two checks together fix both angle and axis.
  EXPECT_NEAR(angleBetween(before.x, after.x), 0.03, 1e-9);
  EXPECT_NEAR(angleBetween(before.z, after.z), 0, 1e-9);
}

// Pictures of bodies: red marks inside the view's rectangle, nothing outside it, with or without a shadow.
TEST_F(ModelImageTest, ABodyIsDrawnInsideTheView) {
  for (bool shadow : {false, true}) {
    // Made without a GUI element, hence the explicit reference taken below and the direct call of
    // setGenotype() with real line ends.
    ModelImage view(gui->getVisualStyle(), simulator.get());
    view.shadow = shadow;
    view.setGenotype(Geno(SString("//0\nm:Vstyle=\"mark(color=0xFF0000)\"\np:0,0,0\np:1,1,0\nj:0,1\n")));
    ASSERT_TRUE(view.getBody()) << log.text();
    view.incref();  // held by the test, not released to zero by the GUI
    // Obliquely from above: the marks of this look lie flat.
    view.getTrackball().setRotation(Pt3D(0, -0.9, 0.3));
    draw(&view);
    ASSERT_TRUE(view.projection.valid);
    int red = 0;
    for (int y = 0; y < 200; y += 2)
      for (int x = 0; x < 200; x += 2) {
        const uint32_t c = WindowPixels::colourAt(x, y);
        // Red must reach 32 and exceed three times the green. A grey such as 0x808080 fails, since
        // 128 is not above 384, so shadow or background greys don't count as marks.
        red += (c >> 16 & 255) >= 32 && (c >> 16 & 255) > 3 * (c >> 8 & 255);
      }
    EXPECT_GT(red, 20) << "shadow " << shadow << " lit " << litPixels(0, 0, 200, 200) << " at centre " << std::hex
                       << WindowPixels::colourAt(100, 100);
    // Looks from pixel 204 on, a few pixels past the view's edge at 200. draw() cleared the whole
    // window first, so anything lit here was drawn by the view.
    EXPECT_EQ(litPixels(204, 0, 300, 200), 0) << "nothing outside the view, shadow " << shadow;
    EXPECT_EQ(litPixels(0, 204, 200, 300), 0) << "shadow " << shadow;
  }
}

TEST_F(ModelImageTest, ModeBitsShowGridAndNetworkOnlyForABodyWithNeurons) {
  struct Case {
    const char* genotype;
    int mode;
    bool grid, diagram;
  };
  // Bit 1 of the mode asks for the grid and bit 2 for the network diagram, so 3 asks for both. The
  // last row asks for both on a body without neurons and gets the grid alone.
  const Case cases[] = {
      {withNeuron, 3, true, true},  {withNeuron, 1, true, false}, {withNeuron, 2, false, true},
      {withNeuron, 0, false, false}, {twoParts, 3, true, false},
  };
  for (const Case& c : cases) {
    newModel(c.genotype);
    // Mode 3 comes first so that the second write must also hide what the first one showed, as in
    // going from 3 to 0.
    run("GUI.get(\"m\").mode = 3; GUI.get(\"m\").mode = " + std::to_string(c.mode) + ";");
    ModelImage* view = model("m");
    ASSERT_TRUE(view->getCreature()) << c.genotype << log.text();
    // A part of the view that was never made counts as hidden, just like one that exists but is
    // invisible.
    EXPECT_EQ(view->getGrid() && view->getGrid()->visible, c.grid) << c.genotype << " mode " << c.mode;
    const bool diagramShown = view->getDiagramNode() && view->getDiagramNode()->visible;
    EXPECT_EQ(diagramShown, c.diagram) << c.genotype << " mode " << c.mode;
    if (diagramShown) {
      // Compared by address: the diagram must show the model of the very creature in the view, not
      // an equal copy.
      EXPECT_EQ(view->getDiagram()->getModel(), &view->getCreature()->getModel());
      EXPECT_EQ(view->getDiagramNode()->getParent(), view->getRootNode());
    }
    // Every pass uses the name "m" again, so the old element has to go first.
    run("GUI.removeElement(\"m\");");
  }
}

TEST_F(ModelImageTest, TheGridIsASquareOfTheBoxBasesDiagonalUnderTheBody) {
  newModel(twoParts);
  run("GUI.get(\"m\").mode = 1;");
  ModelImage* view = model("m");
  MechObject* mech = view->getCreature()->getBody();
  const Pt3D lo = mech->boxLow, size = mech->boxHigh - mech->boxLow;
  // The part centres span 1 in x and 2 in y, and each part reaches 1 beyond its centre on both
  // sides: 1 + 2 = 3 and 2 + 2 = 4.
  ASSERT_NEAR(size.x, 3, 1e-9) << "parts of size 1";
  ASSERT_NEAR(size.y, 4, 1e-9);
  CMeshNode3D* grid = view->getGrid();
  ASSERT_TRUE(grid);
  CMesh* mesh = grid->getMesh();
  // GL_LINES takes two positions for each line, so 40 positions are 20 lines.
  EXPECT_EQ(mesh->positions.size(), 40u);
  EXPECT_EQ(mesh->primitive, GL_LINES);
  EXPECT_TRUE(grid->noCull);
  for (uint8_t channel : grid->getMaterial()->color) EXPECT_EQ(channel, 128);
  EXPECT_FALSE(grid->getMaterial()->lighting);
  const Matrix4& m = grid->localMatrix();
  // The mesh is a unit square that the node's matrix scales and moves. A 3 by 4 base has a
  // diagonal of 5, so the corners lie 2.5 either side of the base's centre, which is 1.5 and 2
  // from its low corner.
  const struct {
    Vec3f unit;
    double x, y;
  } corners[] = {{{0, 0, 0}, -2.5, -2.5}, {{1, 1, 0}, 2.5, 2.5}, {{1, 0, 0}, 2.5, -2.5}};
  for (const auto& c : corners) {
    const Vec3f p = m.transformPoint(c.unit);
    EXPECT_NEAR(p.x, lo.x + 1.5 + c.x, 1e-5);
    EXPECT_NEAR(p.y, lo.y + 2 + c.y, 1e-5);
    EXPECT_NEAR(p.z, lo.z, 1e-5);
  }
}

TEST_F(ModelImageTest, AScriptObjectShowsWithoutGridOrDiagramAndNothingOnceDeleted) {
  newModel(withNeuron);
  run("GUI.get(\"m\").mode = 3; keep(Obj3D.newEmpty()); showKept();");
  ModelImage* view = model("m");
  ASSERT_TRUE(view->getObjectNode()) << log.text();
  EXPECT_FALSE(view->getCreature());
  // The mode was set while the creature was still shown, so both nodes exist. Showing an object
  // hides them and doesn't remove them, which is why they can be dereferenced here.
  EXPECT_FALSE(view->getGrid()->visible);
  EXPECT_FALSE(view->getDiagramNode()->visible);
  EXPECT_TRUE(view->showsSomething());
  // The script frees the node: the view lets go of it.
  run("deleteKept();");
  EXPECT_FALSE(view->getObjectNode()) << log.text();
  EXPECT_FALSE(view->showsSomething());
  // The root must not keep an empty entry where the freed node hung.
  EXPECT_EQ(view->getRootNode()->indexOfChild(nullptr), -1);
  draw(view);
  EXPECT_FALSE(view->projection.valid);
  // A node that the view gave back stays the scripts': no leak and no double free.
  run("keep(Obj3D.newEmpty()); showKept(); GUI.get(\"m\").text = \"" + std::string(twoParts) +
      "\"; p(keptChildren());");
  // A count of 0 shows that the handle still reaches a live node after the text replaced it; a
  // stale handle would read null.
  EXPECT_EQ(printed(), (Lines{"0"}));
}

// The view's root is in reach of the object's handle, but only the object is the scripts'.
TEST_F(ModelImageTest, ScriptsCannotFreeTheViewsOwnNodes) {
  newModel(withNeuron);
  run("GUI.get(\"m\").mode = 3; keep(Obj3D.newEmpty()); showKept();");
  ModelImage* view = model("m");
  INode3D* root = view->getRootNode();
  ASSERT_TRUE(view->getObjectNode()) << log.text();
  // A snapshot of the root's children in order, compared with the list after all the refused
  // calls.
  std::vector<INode3D*> own;
  for (int i = 0; i < root->childCount(); i++) own.push_back(root->getChild(i));
  ASSERT_GE(own.size(), 3u) << "grid, diagram and the object";
  for (int i = 0; i < root->childCount(); i++) {
    // The shown object belongs to the scripts, so deleting it would be allowed and would shift the
    // indexes of this loop.
    if (root->getChild(i) == view->getObjectNode()) continue;
    LogCapture refused;
    run("keptParent().get(" + std::to_string(i) + ").delete();");
    EXPECT_TRUE(refused.has("Obj3D", "delete", LOG_ERROR)) << i << refused.text();
  }
  {
    LogCapture refused;
    // The refusal of the first call doesn't stop the script: the second is still reached and logs
    // its own error.
    run("keptParent().deleteChildren(); keptParent().add(Obj3D.newEmpty());");
    EXPECT_TRUE(refused.has("Obj3D", "deleteChildren", LOG_ERROR));
    EXPECT_TRUE(refused.has("Obj3D", "add", LOG_ERROR));
  }
  std::vector<INode3D*> now;
  for (int i = 0; i < root->childCount(); i++) now.push_back(root->getChild(i));
  EXPECT_EQ(now, own);
  draw(view);
  // Beneath their own object, scripts may still add nodes.
  run("keptAdd(Obj3D.newEmpty()); p(keptChildren());");
  EXPECT_EQ(printed(), (Lines{"1"}));
}

TEST_F(ModelImageTest, SelectingAPartReachesTheHandlerOnALaterFrame) {
  newModel(twoParts);
  run("GUI.get(\"m\").selected = 1;");
  EXPECT_EQ(printed(), Lines{}) << "not at once";
  // The write only queues the report; the handler runs when the queued calls do.
  guiRunCalls();
  EXPECT_EQ(printed(), (Lines{"m null"}));
  run("p(GUI.get(\"m\").selected);");
  EXPECT_EQ(printed(), (Lines{"1"}));
  // The number given to "selected" is the part's index in the model, and the mark is set on the
  // part itself.
  EXPECT_TRUE(model("m")->getCreature()->getModel().getPart(1)->flags & ModelSelection::kSelectedFlag);
  // Removed before its frame: the queued report goes with it.
  run("GUI.get(\"m\").selected = 0; GUI.removeElement(\"m\");");
  guiRunCalls();
  EXPECT_EQ(printed(), Lines{});
}

TEST_F(ModelImageTest, EnabledRebuildsTheBodyWithTheMappingFlag) {
  newModel(twoParts);
  ModelImage* view = model("m");
  EXPECT_EQ(view->getCreature()->getModel().getMap().entryCount(), 0);
  run("GUI.get(\"m\").enabled = 1; p(GUI.get(\"m\").enabled);");
  EXPECT_EQ(printed(), (Lines{"1"}));
  // The creature is fetched from the view again, because the rebuild replaces it and a pointer
  // taken earlier would dangle.
  ASSERT_TRUE(view->getCreature());
  EXPECT_GT(view->getCreature()->getModel().getMap().entryCount(), 0);
  EXPECT_TRUE(view->getBody());
}

TEST_F(ModelImageTest, ProjectToScreenAnswersOnlyForModelViewers) {
  newModel(twoParts);
  run("GUI.newLabel(\"l\", \"\");");
  ModelImage* view = model("m");
  // Without a drawn frame the view has no valid projection to answer from.
  draw(view);
  const ExtValue point(Pt3D_Ext::newObject(Pt3D(0, 0, 0)));
  ExtValue result;
  // The return value tells whether the first argument is a model viewer at all; the point itself
  // comes in `result`. A viewer that shows nothing therefore returns true with a null result, as
  // checked at the end.
  EXPECT_TRUE(ModelImage::projectToScreen(ExtValue(element("m")->makeValue()), point, result));
  Pt3D_Ext* xy = Pt3D_Ext::fromObject(result, false);
  ASSERT_TRUE(xy);
  int expected[2];
  ASSERT_TRUE(view->project3D(view->getBody(), Pt3D(0, 0, 0), expected));
  EXPECT_EQ(xy->point.x, expected[0]);
  EXPECT_EQ(xy->point.y, expected[1]);
  // Screen points come as an XYZ object with z left at 0.
  EXPECT_EQ(xy->point.z, 0);
  EXPECT_FALSE(ModelImage::projectToScreen(ExtValue(element("l")->makeValue()), point, result));
  EXPECT_FALSE(ModelImage::projectToScreen(ExtValue(3), point, result));
  run("GUI.get(\"m\").text = \"\";");
  EXPECT_TRUE(ModelImage::projectToScreen(ExtValue(element("m")->makeValue()), point, result));
  EXPECT_TRUE(result.isNull()) << "nothing shown";
}

TEST_F(ModelImageTest, DocumentImagesOfCreaturesAreModelViewers) {
  struct Case {
    const char* prefix;
    const char* name;
    bool made, shadow, body;
  };
  // The first two names are genotypes with slashes, colon and line ends percent-encoded. A prefix
  // that isn't known gives no control at all.
  const Case cases[] = {
      {"creature", "%2F%2F0%0Ap%3A%0A", true, false, true},
      {"creatureshadow", "%2F%2F0%0Ap%3A%0A", true, true, true},
      {"picture", "x", false, false, false},
  };
  for (const Case& c : cases) {
    GUIControl* made = gui->makeImage(c.prefix, c.name);
    EXPECT_EQ(made != nullptr, c.made) << c.prefix;
    auto* view = dynamic_cast<ModelImage*>(made);
    if (!made) continue;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shadow, c.shadow) << c.prefix;
    EXPECT_EQ(view->getCreature() != nullptr, c.body) << c.prefix << log.text();
    // The caller owns the reference that makeImage() returns, and here no parent control takes it
    // over.
    made->decref();
  }
}

// The text view's documents take their body pictures from the script GUI.
TEST_F(ModelImageTest, AnHTMLTextViewShowsACreaturePicture) {
  // Lives only in this test's body, while GUI elements last until TearDown(). The text view must
  // therefore be removed before the body ends.
  DefaultBoxFont font(10);
  run("var t = GUI.newTextview(\"t\", \"\"); t.setRect(0, 0, 300, 300); t.mode = 1;"
      "t.text = \"<img src=creatureshadow:%2F%2F0%0Ap%3A%0A width=50>\";");
  auto* view = element("t")->control;
  view->layoutIfNeeded();
  std::vector<GUIControl*> pending{view};
  ModelImage* picture = nullptr;
  // Searches the control tree from the text view down, without assuming how deep the document
  // nests its pictures. It stops at the first model viewer.
  while (!pending.empty() && !picture) {
    GUIControl* c = pending.back();
    pending.pop_back();
    // Laid out before its children are read, since a control may create them only during layout.
    c->layoutIfNeeded();
    picture = dynamic_cast<ModelImage*>(c);
    for (GUIControl* child : c->getChildren()) pending.push_back(child);
  }
  EXPECT_TRUE(picture) << log.text();
  if (picture) {
    EXPECT_TRUE(picture->shadow);
    EXPECT_TRUE(picture->getCreature());
  }
  run("GUI.removeElement(\"t\");");  // before its font
}

}  // namespace
