// tests/desktop/gui/controls/gui_image_test.cpp - image geometry, names and preferred sizes, borders, polygons, and images drawn under Mesa.
#include "desktop/gui/controls/gui_image.h"

#include "desktop/base/frozen_file_system.h"
#include "desktop/gui/controls/gui_border.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/render/effects/watermark_shader.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "foundation/files/virt_file.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <cstdlib>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Covers GUIImage::geometry alone, with no window or GL context: the numbers go in and the vertex,
// texture and index lists are compared.
TEST(GUIImageGeometry, ModesGiveTheirGridsStripsAndTiles) {
  // A nine-part 10 × 40 image with 8-pixel corners has corners of 5.
  GUIImage::Geometry g = GUIImage::geometry(GUIImage::NINE_PART, 10, 40, 0.25f, 8);
  // Sixteen vertices of two floats each, numbered row by row in a 4 × 4 grid, so vertex i starts
  // at element 2i. The size is asserted because the lines below index straight into the list.
  ASSERT_EQ(g.vertices.size(), 32u);
  EXPECT_EQ(g.vertices[2], 5);   // vertex 1: x = r
  EXPECT_EQ(g.vertices[4], 5);   // vertex 2: x = width - r
  EXPECT_EQ(g.vertices[9], 5);   // vertex 4: y = r
  EXPECT_EQ(g.vertices[17], 35);  // vertex 8: y = height - r
  // The texture cut stays at the given fraction even though the corner shrank from 8 to 5 pixels:
  // the cuts are at 0.25 and 1 − 0.25, and only the drawn size is limited by half the width.
  EXPECT_EQ(g.texCoords[2], 0.25f);
  EXPECT_EQ(g.texCoords[4], 0.75f);
  EXPECT_EQ(g.indices.size(), 24u);
  // Vertex 11 is the right end of the third row, so the second band of the strip begins at the
  // right edge.
  EXPECT_EQ(g.indices[9], 11);
  EXPECT_EQ(g.primitive, unsigned(GL_TRIANGLE_STRIP));
  g = GUIImage::geometry(GUIImage::NINE_PART_HOLLOW, 10, 40, 0.25f, 8);
  // The hollow variant walks around the frame. This slice goes down the right column, rows 1 to 3
  // of columns 3 and 2, and then turns into the bottom row. Repeating 14 makes triangles without
  // area, which lets one strip turn the corner and leave the centre out.
  EXPECT_EQ((std::vector<uint16_t>(g.indices.begin() + 8, g.indices.begin() + 16)),
            (std::vector<uint16_t>{7, 6, 11, 10, 15, 14, 14, 10}));

  // Vertices come in pairs across the bar, four floats per pair. The second pair's x is therefore
  // element 4 and its y element 5, and the third position is four elements further on.
  struct Bar {
    int mode;
    float w, h, s;
    size_t along;  // index of the second position along the bar
    float second, third;
  };
  // The cuts lie at s and length − s, here 30 and 100 − 30 = 70. A bar of 40 cannot hold two ends
  // of 30, so both are limited to half, and the cuts meet at 20.
  for (const Bar& b : {Bar{GUIImage::THREE_PART_HORIZONTAL, 100, 20, 30, 4, 30, 70},
                       Bar{GUIImage::THREE_PART_HORIZONTAL, 40, 20, 30, 4, 20, 20},
                       Bar{GUIImage::THREE_PART_VERTICAL, 20, 100, 30, 5, 30, 70}}) {
    g = GUIImage::geometry(b.mode, b.w, b.h, 0.3f, b.s);
    ASSERT_EQ(g.vertices.size(), 16u);
    EXPECT_EQ(g.vertices[b.along], b.second) << b.mode << " " << b.w;
    EXPECT_EQ(g.vertices[b.along + 4], b.third) << b.mode << " " << b.w;
    EXPECT_TRUE(g.indices.empty());
  }

  // Elements 4 and 5 belong to the far corner, where the coordinate counts tiles: 100 / 25 = 4
  // across and 50 / 10 = 5 down.
  g = GUIImage::geometry(GUIImage::TILED, 100, 50, 25, 10);
  EXPECT_EQ(g.texCoords[4], 4);
  EXPECT_EQ(g.texCoords[5], 5);
  g = GUIImage::geometry(GUIImage::TILED, 100, 50, 0, 0);
  EXPECT_EQ(g.texCoords[4], 1) << "no tile size: one tile, no division by zero";
  g = GUIImage::geometry(GUIImage::STRETCHED, 100, 50, 0, 0);
  // The corners run around the rectangle from (0, 0), which is why the far corner is the third
  // vertex in the tiled checks too.
  EXPECT_EQ(g.vertices, (std::vector<float>{0, 0, 100, 0, 100, 50, 0, 50}));
}

// A name splits only when there is text between an opening and a closing brace; empty braces or a
// missing closing brace leave the whole string as the texture name.
TEST(GUIImageNames, ProgramInBracesAndPreferredSizes) {
  LogCapture log;
  struct Case {
    const char* name;
    const char* texture;
    bool program;
  };
  // The program name does not resolve here (no such shader): only the split is checked.
  for (const Case& c : {Case{"{}tex", "{}tex", false}, Case{"{nope", "{nope", false}, Case{"plain", "plain", false},
                        Case{"{none}tex", "tex", false}}) {
    auto* image = new GUIImage(c.name);
    ASSERT_NE(image->texture.texture, nullptr) << c.name;
    EXPECT_EQ(image->texture.texture->name, c.texture) << c.name;
    EXPECT_EQ(bool(image->shader), c.program) << c.name;
    EXPECT_EQ(image->texture.texture->wrapS, GLenum(GL_CLAMP_TO_EDGE)) << c.name;
    image->decref();
  }
  auto* image = new GUIImage();
  struct Preferred {
    float aspect;
    Vec2f size;
  };
  // The shorter side is 1 and the longer follows from the aspect: 2 gives 2 × 1 and 0.5 gives 1 ×
  // 2. An aspect of 0 falls back to a square instead of dividing by it.
  for (const Preferred& p : {Preferred{2, {2, 1}}, Preferred{0.5f, {1, 2}}, Preferred{0, {1, 1}}}) {
    image->aspect = p.aspect;
    EXPECT_EQ(image->getPreferredSize().x, p.size.x) << p.aspect;
    EXPECT_EQ(image->getPreferredSize().y, p.size.y) << p.aspect;
  }
  image->decref();
  CTexture::loadPending(-1);
}

TEST(GUIBorderLayout, ContentKeepsItsAspectInsideTheBorder) {
  auto* content = new GUIImage();
  content->aspect = 1;
  auto* border = new GUIBorder(content);
  // The border holds its own reference, so the content stays usable through this pointer until the
  // border is released at the end.
  content->decref();
  border->borderFraction = 0.1f;
  border->borderWidth = 10;
  border->setRect(0, 0, 100, 60);
  border->layoutIfNeeded();
  // m = int(60 × 0.1) + 10 = 16, inner 68 × 28.
  EXPECT_EQ(content->getRect().x, 36);
  // The square content takes the 28 of the smaller inner side and is centred along the other one:
  // x = 16 + (68 − 28) / 2 = 36, while y stays at the margin.
  EXPECT_EQ(content->getRect().y, 16);
  EXPECT_EQ(content->getRect().width, 28);
  EXPECT_EQ(content->getRect().height, 28);
  // A tall inner area centres vertically; too little room places nothing.
  border->setRect(0, 0, 60, 100);
  // The margin follows the shorter side, so it is 16 again. The inner area is now 28 × 68, and y =
  // 16 + (68 − 28) / 2 = 36.
  border->layoutIfNeeded();
  EXPECT_EQ(content->getRect().x, 16);
  EXPECT_EQ(content->getRect().y, 36);
  // Here the margin is int(20 × 0.1) + 10 = 12, and two of them exceed the width of 20. The
  // content keeps the rectangle from the previous layout.
  border->setRect(0, 0, 20, 100);
  border->layoutIfNeeded();
  EXPECT_EQ(content->getRect().width, 28) << "unchanged";
  border->decref();
}

TEST(GUIPolygonShape, BoundsRectanglesAndTransforms) {
  GUIPolygon polygon;
  // The polygon lives on the stack although it is reference counted, so the test takes a reference
  // and never gives it back.
  polygon.incref();
  // A width of −1 marks bounds without a single vertex, as distinct from a shape of width 0.
  EXPECT_EQ(polygon.bounds().width, -1);
  polygon.addRect({10, 20}, {30, 25}, {0, 0}, {1, 1});
  ASSERT_EQ(polygon.vertices.size(), 6u);
  ASSERT_EQ(polygon.texCoords.size(), 6u);
  // A rectangle becomes two triangles of three vertices each, with texture coordinates in step
  // with the positions.
  EXPECT_EQ(polygon.vertices[2].y, 25);
  EXPECT_EQ(polygon.texCoords[4].x, 1);
  Rectf b = polygon.bounds();
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.width, 20);
  EXPECT_EQ(b.height, 5);
  Transform2D t;
  // The bounds must follow the transform: x goes from 10 to 10 + 5 = 15 and y from 20 to 20 − 20 =
  // 0.
  t.translate(5, -20);
  polygon.transform(t);
  b = polygon.bounds();
  EXPECT_EQ(b.x, 15);
  EXPECT_EQ(b.y, 0);
  polygon.clear();
  EXPECT_TRUE(polygon.vertices.empty() && polygon.texCoords.empty());
}

// A square texture of one colour (rgba bytes), cached under name.
CTexture* solidTexture(const char* name, uint32_t rgba, int side = 4) {
  TextureImage image;
  image.width = image.height = side;
  image.bytesPerPixel = 4;
  image.format = GL_RGBA;
  image.pixels = static_cast<uint8_t*>(std::malloc(size_t(side * side * 4)));
  // Red is taken from the top byte: 0x00ff00ff becomes the bytes 00, ff, 00, ff, opaque green. The
  // controls' colour values below have alpha on top instead.
  for (int i = 0; i < side * side; i++)
    for (int c = 0; c < 4; c++) image.pixels[i * 4 + c] = uint8_t(rgba >> (24 - 8 * c));
  return CTexture::setFromImage(name, image);
}

class ImageDrawing : public guitest::OnWindow<guitest::GUIFixture> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    // The file system choice is global state, made after the base set-up and undone in TearDown so
    // that it does not reach later tests.
    VirtFILE::selectFileSystem(&builtInFileSystem());
  }
  void TearDown() override {
    OnWindow::TearDown();
    VirtFILE::selectFileSystem(nullptr);
  }
  // GL counts pixel rows from the bottom and the GUI from the top, so y = 0 reads row kHeight − 1.
  static glwindow::Pixel at(int x, int y) { return glwindow::readPixel(x, kHeight - 1 - y); }
  template <class T>
  T* add(T* control, float x, float y, float w, float h) {
    // The root's reference keeps the control alive after the decref, so the returned pointer is
    // good as long as the control stays in the tree.
    control->setRect(x, y, w, h);
    root->addChild(control);
    control->decref();
    return control;
  }
};

TEST_F(ImageDrawing, ColoursTexturesOverlaysAndPolygons) {
  // The textures must be cached before the images are made, since the images ask for them by name.
  solidTexture("white4", 0xffffffff);
  solidTexture("green4", 0x00ff00ff);
  // A plain-colour image, a white texture tinted blue, a white texture under a green overlay.
  auto* plain = add(new GUIImage(), 0, 0, 16, 16);
  plain->color2 = 0xffff0000;
  auto* tinted = add(new GUIImage("white4"), 16, 0, 16, 16);
  tinted->color2 = 0xff0000ff;
  auto* overlaid = add(new GUIImage("white4"), 32, 0, 16, 16);
  overlaid->overlay.load("green4");
  // Alpha 0 draws only the children.
  auto* hidden = add(new GUIImage(), 48, 0, 16, 16);
  hidden->color2 = 0x00ffffff;
  auto* child = new GUIControl();
  child->color = 0xffffff00;
  // The child's rectangle is relative to its parent at x = 48, so it covers 52 to 60 across. The
  // sample at (56, 8) hits it, and the one at (49, 1) sees the parent alone.
  child->setRect(4, 4, 8, 8);
  hidden->addChild(child);
  child->decref();
  // A polygon: one triangle with per-vertex colours, all red.
  auto* polygon = add(new GUIPolygon(), 0, 32, 32, 32);
  polygon->primitive = GL_TRIANGLES;
  // Vertices are relative to the control at (0, 32). The sample (4, 36) is local (4, 4), inside
  // the slanted edge x + y = 32; (28, 60) is local (28, 28), beyond it.
  polygon->addVertex({0, 0});
  polygon->addVertex({32, 0});
  polygon->addVertex({0, 32});
  polygon->colours = {0xff0000ffu, 0xff0000ffu, 0xff0000ffu};  // bytes r, g, b, a in memory order
  // A nine-part image whose corners stay: white texture, the centre included.
  auto* nine = add(new GUIImage("white4"), 32, 32, 32, 32);
  nine->mode = GUIImage::NINE_PART;
  nine->sliceSize = 8;
  nine->sliceFraction = 0.25f;

  root->draw();
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  struct Expect {
    int x, y;
    int r, g, b;
    const char* what;
  };
  for (const Expect& e : {Expect{8, 8, 255, 0, 0, "plain colour"}, Expect{24, 8, 0, 0, 255, "tinted texture"},
                          Expect{40, 8, 0, 255, 0, "white under a green overlay"},
                          Expect{56, 8, 255, 255, 0, "the hidden image's child"},
                          Expect{49, 1, 0, 0, 0, "the hidden image itself"},
                          Expect{4, 36, 255, 0, 0, "polygon with vertex colours"},
                          Expect{28, 60, 0, 0, 0, "outside the triangle"},
                          Expect{48, 48, 255, 255, 255, "nine-part centre"},
                          Expect{33, 33, 255, 255, 255, "nine-part corner"}}) {
    const glwindow::Pixel p = at(e.x, e.y);
    EXPECT_NEAR(p.r, e.r, 3) << e.what;
    EXPECT_NEAR(p.g, e.g, 3) << e.what;
    EXPECT_NEAR(p.b, e.b, 3) << e.what;
  }
  // The watermark program was made and linked from its built-in source.
  EXPECT_EQ(WatermarkShader::instance(false)->status, GLProgram::LINKED);
  // Asserted because the next line reads through the pointer.
  ASSERT_NE(WatermarkShader::instance(false)->uniforms, nullptr);
  EXPECT_EQ(WatermarkShader::instance(false)->uniforms->declarations.size(), 668u);
  // Texture binds act on the active unit, so drawing with an overlay must leave unit 0 selected
  // for whatever binds next.
  EXPECT_EQ(GLCTarget::instance().activeTextureUnit, GLenum(GL_TEXTURE0));
  // The controls go before the cache is emptied, as they refer to its textures; emptying it keeps
  // these names from reaching other tests.
  root->removeAllChildren();
  CTexture::clearCache();
}

}  // namespace
