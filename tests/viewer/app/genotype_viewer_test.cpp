// tests/viewer/app/genotype_viewer_test.cpp - genotype viewer mode's objects: the network window, the "-v" lookups and which input gets a press.
#include "viewer/app/genotype_viewer.h"

#include "model/geno.h"
#include "tests/canvas/refresh_counter.h"
#include "tests/viewer/scene/glut_test_window.h"
#include "viewer/app/preconfigured_genetics.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class GenotypeViewerTest : public ::testing::Test {
 protected:
  GenotypeViewerTest() { SSGLoaderExt::initSceneGraph(); }
  // Declared before the viewer, so the genetics are installed when the viewer is built and are
  // still there while it is destroyed.
  PreconfiguredGenetics genetics;
  GenotypeViewer viewer{SString("standard")};
};

// Every body gets the "Body" window along the left edge, three quarters down; only a body with neurons the network.
TEST_F(GenotypeViewerTest, BodyWindowForEveryBodyNetworkWindowOnlyWithNeurons) {
  struct Case {
    const char* genotype;
    bool network;
  };
  const Case cases[] = {{"XXXX", false}, {"X[|G:1]", true}, {"//0\np:\n", false}};
  for (const Case& c : cases) {
    Geno geno(c.genotype);
    EXPECT_EQ(viewer.show(geno), 0) << c.genotype;
    EXPECT_NE(viewer.getScene().getModel(), nullptr) << c.genotype;
    EXPECT_EQ(viewer.isNetworkShown(), c.network) << c.genotype;
    EXPECT_TRUE(viewer.isBodyShown()) << c.genotype;
    EXPECT_NE(viewer.getBodyView().getModel(), nullptr) << c.genotype;
    // The body window is child 0 with or without a network, and the network window, if there is
    // one, is child 1. Other tests here fetch the windows by these indexes.
    EXPECT_EQ(viewer.getRoot().childCount(), c.network ? 2 : 1) << c.genotype;
    const CanvasWindow* body = viewer.getRoot().getChild(0);
    EXPECT_EQ(body->x, 0);
    // Integer arithmetic on the root's size: a root of 400 by 300 gives y 225 and width 100.
    EXPECT_EQ(body->y, viewer.getRoot().height * 3 / 4);
    EXPECT_EQ(body->width, viewer.getRoot().width / 4);
    // hide() has to undo all that show() did, model and slider included, as the next case counts
    // the root's children from nothing.
    viewer.hide();
    EXPECT_FALSE(viewer.isNetworkShown());
    EXPECT_FALSE(viewer.isBodyShown());
    EXPECT_EQ(viewer.getBodyView().getModel(), nullptr);
    EXPECT_EQ(viewer.getRoot().childCount(), 0);
    EXPECT_EQ(viewer.getScene().getModel(), nullptr);
    EXPECT_FALSE(viewer.getOverlay().getSlider().visible);
  }
}

TEST_F(GenotypeViewerTest, ParametersAreLookedUpInTheStyleWorldAndODE) {
  struct Case {
    const char* text;
    bool found;
  };
  const Case cases[] = {{"neurons=0", true}, {"simtype=1", true}, {"odeshape=1", true}, {"foo=1", false}};
  for (const Case& c : cases) {
    // The name's length excludes the '=', so "neurons=0" gives 7. The whole text is still passed,
    // which lets setParameter find the value behind the name.
    const int nameLength = int(std::strchr(c.text, '=') - c.text);
    EXPECT_EQ(viewer.setParameter(c.text, nameLength), c.found) << c.text;
  }
  // Finding the name is not enough: the value after the '=' must have arrived in the style.
  EXPECT_EQ(viewer.getStyle().neurons, 0);
}

TEST_F(GenotypeViewerTest, PressesGoToTheSliderThenTheWindowsThenTheCamera) {
  // Fixes the layout that the literal coordinates below depend on. At 400 by 300 the body window
  // covers x below 100 from y 225 down, so a press at 300, 100 misses it.
  viewer.resized(400, 300);
  Geno geno("X[|G:1]");
  viewer.show(geno);
  MouseInput& mouse = viewer.getMouse();
  const CanvasSlider& slider = viewer.getOverlay().getSlider();
  const int sliderRow = slider.y + slider.height / 2;

  // Right after show() the thumb is at the right end of the slider, so the press lands two pixels
  // inside that end.
  EXPECT_EQ(mouse.mouseDown(slider.width - 2, sliderRow, 1), 1) << "the slider's thumb";
  EXPECT_TRUE(slider.isDragging());
  // The release ends the drag; without it the slider would still be dragging when the next press
  // comes.
  mouse.mouseUp(slider.width - 2, sliderRow, 1);
  EXPECT_FALSE(slider.isDragging());

  SimpleCamera& camera = *viewer.getScene().getCamera();
  // The counter stands in for the camera's position: any change made by a drag shows as a
  // different number. Both drags below cover the same 30 pixels, so what differs is where they
  // start.
  const int32_t before = camera.changeCounter;
  EXPECT_NE(mouse.mouseDown(10, 10, 1), 0) << "the network window";
  mouse.mouseMove(40, 10, 1);
  mouse.mouseUp(40, 10, 1);
  EXPECT_EQ(camera.changeCounter, before) << "the window took the drag";

  EXPECT_NE(mouse.mouseDown(300, 100, 1), 0) << "nothing there but the model";
  mouse.mouseMove(330, 100, 1);
  mouse.mouseUp(330, 100, 1);
  EXPECT_NE(camera.changeCounter, before) << "the camera turned";
}

// The window only draws when asked: moving or resizing a window must ask at once, not wait for the next input.
TEST_F(GenotypeViewerTest, MovingOrResizingAWindowAsksTheProgramWindowToRedraw) {
  viewer.getView().resize(400, 300);  // as the program's window does before it tells the viewer
  viewer.resized(400, 300);
  Geno geno("X[|G:1]");
  viewer.show(geno);
  RefreshCounter window(&viewer.getView());
  const CanvasWindow* network = viewer.getRoot().getChild(1);
  const CanvasWindow* body = viewer.getRoot().getChild(0);
  struct Case {
    const char* what;
    int x, y;  // where the drag starts
  };
  // The starting points are worked out once, before either drag, from where the windows are first
  // laid out. The check after the loop relies on cases[0].x still being the old place.
  const Case cases[] = {
      {"moving the network window by its title", network->x + network->width - 5, network->y + 3},
      {"resizing the body window by its corner", body->x + body->width - 2, body->y + body->height - 2},
  };
  MouseInput& mouse = viewer.getMouse();
  for (const Case& c : cases) {
    viewer.getView().draw();  // what was asked before is drawn
    const int before = window.refreshes;
    ASSERT_NE(mouse.mouseDown(c.x, c.y, 1), 0) << c.what;
    mouse.mouseMove(c.x + 30, c.y + 20, 1);
    mouse.mouseUp(c.x + 30, c.y + 20, 1);
    // Only "more than before" is required, since the press, the move and the release may each ask
    // for a redraw.
    EXPECT_GT(window.refreshes, before) << c.what;
  }
  // The grabbed point was 5 pixels in from the right edge, so after a drag of 30 that same point
  // must be exactly 30 further right.
  EXPECT_EQ(network->x + network->width - 5, cases[0].x + 30) << "the window followed";
  viewer.hide();
}

// The PixelWindow base is constructed before the members, so what it sets up exists by the time
// the viewer is built.
struct GenotypeViewerPixels : PixelWindow {
  GenotypeViewerPixels() { SSGLoaderExt::initSceneGraph(); }
  PreconfiguredGenetics genetics;
  GenotypeViewer viewer{SString("standard")};
};

// The model is drawn lit; the windows over it must still show their own colours (the title tab's blue, red 50).
TEST_F(GenotypeViewerPixels, TheWindowsKeepTheirColoursOverTheLitModel) {
  viewer.getView().resize(W, H);
  viewer.resized(W, H);
  Geno geno("X[|G:1]");
  viewer.show(geno);
  // As the model's drawing leaves it: lit, and textured (a shadow's dark texture, say).
  GLuint dark = 0;
  glGenTextures(1, &dark);
  glBindTexture(GL_TEXTURE_2D, dark);
  // One opaque black texel. If texturing stayed on while the windows are drawn, OpenGL's default
  // modulate mode would multiply their colours by it: the tab's red of 50 would become 0 and no
  // pixel would be counted.
  const unsigned char black[4] = {0, 0, 0, 255};
  // The default minifying filter needs mipmaps. With just level 0 supplied the texture would be
  // incomplete, OpenGL would treat texturing as off, and the test would pass without testing
  // anything.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
  ssgSimpleState lit;
  // The state lives on the stack. Holding a reference keeps its count above zero, so the library
  // does not delete it; deRef() at the end lowers the count without deleting.
  lit.ref();
  lit.setTexture(dark);
  lit.enable(GL_TEXTURE_2D);
  lit.enable(GL_LIGHTING);
  lit.disable(GL_COLOR_MATERIAL);
  lit.apply();
  viewer.getView().draw();
  const CanvasWindow* network = viewer.getRoot().getChild(1);
  // Counts the pixels with a red of 45 to 55 in the window's top 12 rows. A low threshold leaves
  // room for whatever else is drawn in that strip.
  int tabBlue = 0;
  for (int y = network->y; y < network->y + 12; y++)
    for (int x = network->x; x < network->x + network->width; x++) tabBlue += std::abs(redAt(x, y) - 50) <= 5;
  EXPECT_GT(tabBlue, 10);
  viewer.hide();
  lit.deRef();
  glDeleteTextures(1, &dark);
}

TEST(GenotypeViewerLifetime, LoaderOptionsOfTheLibraryArePutBack) {
  SSGLoaderExt::initSceneGraph();
  ssgLoaderOptions* before = ssgGetCurrentOptions();
  {
    // The inner block ends the viewer's life before the last check. If its options stayed current,
    // later loads would go through a pointer to a destroyed object.
    PreconfiguredGenetics genetics;
    GenotypeViewer viewer{SString("standard")};
    EXPECT_NE(ssgGetCurrentOptions(), before);
  }
  EXPECT_EQ(ssgGetCurrentOptions(), before) << "no options of a viewer that is gone";
}

}  // namespace
