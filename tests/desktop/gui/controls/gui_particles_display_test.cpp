// tests/desktop/gui/controls/gui_particles_display_test.cpp - particle quads: corners, reserved room, and additive drawing read back under Mesa.
#include "desktop/gui/controls/gui_particles_display.h"

#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/test_support.h"
#include <cmath>
#include <numbers>

namespace {

using GUIParticles::Display;
using glwindow::kHeight;
using glwindow::kWidth;

// Compares one quad's four consecutive vertices with the wanted corners, in the order top left,
// top right, bottom left, bottom right for an unrotated square. The quad's number times four gives
// first, and the arrays must already reach first + 3, because the index isn't checked here.
void expectCorners(const Display& d, size_t first, const Vec2f (&want)[4], const char* what) {
  for (size_t i = 0; i < 4; i++) {
    EXPECT_NEAR(d.vertices[first + i].x, want[i].x, 1e-4) << what << " p" << i;
    EXPECT_NEAR(d.vertices[first + i].y, want[i].y, 1e-4) << what << " p" << i;
  }
}

TEST(ParticleQuads, ReserveWritesTextureCoordinatesAndTriangles) {
  Display d;
  d.reserve(2);
  ASSERT_EQ(d.vertices.size(), 8u);
  ASSERT_EQ(d.colours.size(), 8u);
  ASSERT_EQ(d.texCoords.size(), 8u);
  // Each quad becomes two triangles that share the diagonal between corners 1 and 2. The second
  // quad repeats the pattern with 4 added, so 0, 1, 2, 2, 1, 3 becomes 4, 5, 6, 6, 5, 7.
  EXPECT_EQ(d.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
  const Vec2f tex[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (size_t i = 0; i < 8; i++) {
    EXPECT_EQ(d.texCoords[i].x, tex[i % 4].x) << i;
    EXPECT_EQ(d.texCoords[i].y, tex[i % 4].y) << i;
  }
  // Reserving sizes the arrays but counts nothing as filled; each quad added later moves this
  // count on by four.
  EXPECT_EQ(d.filledVertices, 0);
}

TEST(ParticleQuads, CornersOfPlainAndRotatedSquares) {
  Display d;
  d.reserve(3);
  d.addQuad(10, 20, 0xff123456, 4);
  d.addRotatedQuad(10, 20, 0xff123456, 0, 4);
  d.addRotatedQuad(10, 20, 0xff123456, std::numbers::pi_v<float> / 2, 4);
  EXPECT_EQ(d.filledVertices, 12);
  // The position is the centre and the last argument the whole side: side 4 around (10, 20)
  // reaches 2 each way, so x runs 8 to 12 and y 18 to 22.
  expectCorners(d, 0, {{8, 18}, {12, 18}, {8, 22}, {12, 22}}, "addQuad");
  expectCorners(d, 4, {{8, 18}, {12, 18}, {8, 22}, {12, 22}}, "angle 0 as addQuad");
  // With y pointing down, a quarter turn takes an offset (x, y) to (-y, x). Corner p0 at (-2, -2)
  // goes to (2, -2), which is (12, 18) once the centre is added.
  expectCorners(d, 8, {{12, 18}, {12, 22}, {8, 18}, {8, 22}}, "a quarter turn: p0 from the top left to the top right");
  EXPECT_EQ(d.colours[0], d.colours[11]);
}

TEST(ParticleQuads, ColoursAreStoredInTheColourArraysByteOrder) {
  Display d;
  d.reserve(1);
  d.addQuad(0, 0, 0x80102030, 2);
  // The argument holds alpha in its top byte, then red, green and blue. Reading the stored value
  // byte by byte checks the memory order red, green, blue, alpha whatever the machine's own byte
  // order.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&d.colours[0]);
  EXPECT_EQ(bytes[0], 0x10);
  EXPECT_EQ(bytes[1], 0x20);
  EXPECT_EQ(bytes[2], 0x30);
  EXPECT_EQ(bytes[3], 0x80);
}

TEST(ParticleQuads, QuadsPastTheReservedOnesAreDropped) {
  Display d;
  d.reserve(1);
  d.addQuad(5, 5, 0xffffffff, 2);
  // Only one quad was reserved, so this one must neither grow the arrays nor overwrite the first,
  // whose left edge stays at 5 - 1 = 4.
  d.addQuad(50, 50, 0xffffffff, 2);
  EXPECT_EQ(d.filledVertices, 4);
  EXPECT_EQ(d.vertices.size(), 4u);
  EXPECT_NEAR(d.vertices[0].x, 4, 1e-6);
  d.reserve(0);
  EXPECT_TRUE(d.vertices.empty());
  EXPECT_TRUE(d.indices.empty());
  d.addQuad(5, 5, 0xffffffff, 2);
  EXPECT_EQ(d.filledVertices, 0);
}

TEST(ParticleQuads, ReserveIsBoundedBySixteenBitIndices) {
  // The capture has to exist before the call to reserve, or the warning would go by unrecorded.
  LogCapture log;
  Display d;
  d.reserve(Display::MAX_QUADS + 10);
  EXPECT_EQ(d.vertices.size(), size_t(4 * Display::MAX_QUADS));
  // The last index is the last corner of the last quad, 4 * MAX_QUADS - 1. At 65535 it is the
  // highest value a uint16_t holds, so one more quad would wrap round to the first vertices.
  EXPECT_EQ(d.indices.back(), 65535);
  EXPECT_TRUE(log.has("GUIParticles::Display", "reserve", LOG_WARN));
  // A negative count acts as zero and also clears what the previous call reserved.
  d.reserve(-3);
  EXPECT_TRUE(d.vertices.empty());
}

// The window cleared to black and a display over all of it.
class ParticleDrawing : public guitest::OnWindow<guitest::GUIFixture> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    display = new Display;
    display->setRect(0, 0, kWidth, kHeight);
    display->forceBlend = 1;  // no particle texture here to ask for blending
    root->addChild(display);
    // The root now holds the display, so the creating reference is given up and the member is only
    // a borrowed pointer.
    display->decref();
  }
  // Two 30-pixel squares of dark red, on x 5 .. 35 and 25 .. 55.
  void twoOverlapping() {
    // The squares share x 25 to 35, and both cover y 17 to 47. The tests sample x 15 and 45 for a
    // single square and x 30 for the overlap.
    display->reserve(2);
    display->addQuad(20, 32, 0xff600000, 30);
    display->addQuad(40, 32, 0xff600000, 30);
  }
  static int redAt(int x, int y) { return int(WindowDrawing::colourAt(x, y) >> 16); }

  Display* display = nullptr;
};

TEST_F(ParticleDrawing, AdditiveParticlesBrightenWhereTheyOverlap) {
  display->blendMode = Display::ADDITIVE;
  twoOverlapping();
  root->draw();
  EXPECT_NEAR(redAt(15, 32), 0x60, 2) << "one particle";
  // The sum 0x60 + 0x60 = 0xc0 stays below 0xff, so clamping can't hide a wrong result.
  EXPECT_NEAR(redAt(30, 32), 0xc0, 3) << "two particles add up";
  EXPECT_NEAR(redAt(45, 32), 0x60, 2);
  EXPECT_EQ(redAt(60, 32), 0);
  EXPECT_EQ(redAt(30, 10), 0) << "above both";
  // The blend factors are read after the draw because they are GL state that outlives it: an
  // additive display must put them back itself.
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA) << "the usual blending for the controls after";
}

TEST_F(ParticleDrawing, NormalBlendingPaintsOver) {
  twoOverlapping();
  root->draw();
  // Both squares are opaque, so the second replaces the first in the overlap instead of raising it
  // to 0xc0.
  EXPECT_NEAR(redAt(30, 32), 0x60, 2);
}

TEST_F(ParticleDrawing, ControlsAfterAnAdditiveDisplayBlendAsUsual) {
  display->blendMode = Display::ADDITIVE;
  twoOverlapping();
  // This control covers x 10 to 30 and y 50 to 60, below the squares, so the pixel read at (15,
  // 55) mixes only with the grey background.
  guitest::Recorder* after = add(root, "after", 10, 50, 20, 10);
  after->color = 0x80ffffff;
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  const uint32_t c = WindowDrawing::colourAt(15, 55);
  // White at alpha 0x80 over mid grey gives about 0.5 * 255 + 0.5 * 128 = 191, which is 0xbf.
  EXPECT_NEAR(int((c >> 8) & 0xff), 0xbf, 3) << "half white over grey mixes; added it would be 0xff";
}

TEST_F(ParticleDrawing, NothingReservedDrawsNothing) {
  display->blendMode = Display::ADDITIVE;
  display->reserve(0);
  root->draw();
  for (int x = 0; x < kWidth; x += 8) EXPECT_EQ(WindowDrawing::colourAt(x, 32), 0u) << x;
}

}  // namespace
