// tests/desktop/render/gl/glc_drawing_test.cpp - quads drawn through the emulated target under Mesa, read back as pixels.
#include "desktop/render/gl/glc_target.h"

#include "desktop/render/gl/glc_program.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;
using glwindow::Pixel;
using glwindow::readPixel;

// The quad covers (8, 8) to (56, 56) of the 64 × 64 window, z = -0.5 in eye space.
const GLfloat kQuad[12] = {8, 8, -0.5f, 56, 8, -0.5f, 8, 56, -0.5f, 56, 56, -0.5f};
// The same quad wound clockwise: GL sees its back.
const GLfloat kQuadBack[12] = {56, 8, -0.5f, 8, 8, -0.5f, 56, 56, -0.5f, 8, 56, -0.5f};
// The corners follow the order of kQuad: lower left, lower right, upper left, upper right. An
// array that is fed beside the quad needs one entry for each of the four vertices in that order.
const GLfloat kTexCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
const GLubyte kGreenBytes[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
// These normals point along +z at the viewer, which is where the light shines from by default, so
// N·L is 1. The ones in kNormalsAway give -1.
const GLfloat kNormalsToLight[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
const GLfloat kNormalsAway[12] = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};

// Works on GL directly and leaves texture 0 bound, so a target's own record of its bound texture
// is not touched. The caller owns the returned name and has to delete it.
GLuint oneTexel(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  const GLubyte texel[4] = {r, g, b, a};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture would
  // count as incomplete. GL_NEAREST makes it usable as it is.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// A fresh target over the whole window in pixel coordinates, the window cleared to black.
class Drawing : public ::testing::Test {
 public:
  // Runs once for the fixture and again for each case of the table test, so everything a case
  // could have changed on the target is replaced by a new object here.
  void SetUp() override {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target = std::make_unique<GLCTarget>();
    target->matrixMode(GL_PROJECTION);
    // One unit is one pixel, so vertex positions can be compared with the pixels read back. The
    // quad's z of -0.5 lies inside the -1 to 1 depth range.
    target->ortho(0, kWidth, 0, kHeight, -1, 1);
    // The model-view stack stays selected: a case's translatef moves the quad and not the
    // projection.
    target->matrixMode(GL_MODELVIEW);
    target->vertexPointer(3, GL_FLOAT, 0, kQuad);
    target->enableClientState(GL_VERTEX_ARRAY);
  }
  void TearDown() override {
    // The caller's program is ended first, while the target and its arrays still exist. Then the
    // variants go, and glUseProgram(0) clears what GL itself still has in use.
    target->useProgram(nullptr);
    target->releaseFixedPrograms();
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The list is not emptied, so a later call passes names that are already deleted. GL ignores
    // those silently.
    for (GLuint t : textures) glDeleteTextures(1, &t);
  }
  // Does all that the texture bit depends on: a non-zero texture bound through the target,
  // GL_TEXTURE_2D enabled and the coordinate array enabled. With one of them missing the mask
  // stays without FEATURE_TEXTURE.
  void texture(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    textures.push_back(oneTexel(r, g, b, a));
    target->bindTexture(GL_TEXTURE_2D, textures.back());
    target->enable(GL_TEXTURE_2D);
    target->texCoordPointer(2, GL_FLOAT, 0, kTexCoords);
    target->enableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  void draw() { target->drawArrays(GL_TRIANGLE_STRIP, 0, 4); }

  std::unique_ptr<GLCTarget> target;
  std::vector<GLuint> textures;
};

struct Spot {
  int x, y;
  int r, g, b;  // -1: any
};

// Each case is checked at three stages: the recorded state gives the expected mask, the draw picks
// the variant stored under that mask, and the pixels show the feature's effect. A failure at an
// earlier stage usually explains the later ones.
TEST_F(Drawing, EachFeatureShowsInThePixels) {
  struct Case {
    const char* note;
    // Applied on top of what SetUp recorded, so a case states only its difference from a plain
    // quad.
    std::function<void(Drawing&, GLCTarget&)> set;
    int mask;
    std::vector<Spot> spots;
  };
  // In the first case (4, 4) lies outside the quad, which begins at 8, and has to keep the black
  // of the clear.
  const Case cases[] = {
      {"a red quad", [](Drawing&, GLCTarget& t) { t.color4f(1, 0, 0, 1); }, 0, {{32, 32, 255, 0, 0}, {4, 4, 0, 0, 0}}},
      {"colour bytes divided by 255",
       [](Drawing&, GLCTarget& t) {
         // Red is set as the current colour on purpose: if the array were not read, the pixel
         // would come out red instead of green.
         t.color4f(1, 0, 0, 1);
         t.colorPointer(4, GL_UNSIGNED_BYTE, 0, kGreenBytes);
         t.enableClientState(GL_COLOR_ARRAY);
       },
       GLCTarget::FEATURE_COLOR_ARRAY,
       {{32, 32, 0, 255, 0}}},
      {"the texel", [](Drawing& d, GLCTarget&) { d.texture(0, 0, 255, 255); }, GLCTarget::FEATURE_TEXTURE,
       {{20, 40, 0, 0, 255}}},
      {"the texel tinted by the colour",
       [](Drawing& d, GLCTarget& t) {
         // Texel and colour are multiplied channel by channel: white (1, 1, 1) times green (0, 1,
         // 0) leaves green.
         d.texture(255, 255, 255, 255);
         t.color4f(0, 1, 0, 1);
       },
       GLCTarget::FEATURE_TEXTURE,
       {{32, 32, 0, 255, 0}}},
      {"alpha below the threshold is discarded",
       [](Drawing& d, GLCTarget& t) {
         // An alpha of 64 is 64 / 255 = 0.25, below the threshold of 0.5. The fragment is dropped
         // and the cleared black stays.
         d.texture(255, 255, 255, 64);
         t.setAlphaThreshold(0.5f);
         t.enable(GL_ALPHA_TEST);
       },
       GLCTarget::FEATURE_TEXTURE | GLCTarget::FEATURE_ALPHA_TEST,
       {{32, 32, 0, 0, 0}}},
      {"alpha above the threshold is kept",
       [](Drawing& d, GLCTarget& t) {
         // Here alpha is 192 / 255 = 0.75 and passes. Nothing enables blending, so the alpha does
         // not dim the colour that is written.
         d.texture(255, 255, 255, 192);
         t.setAlphaThreshold(0.5f);
         t.enable(GL_ALPHA_TEST);
       },
       GLCTarget::FEATURE_TEXTURE | GLCTarget::FEATURE_ALPHA_TEST,
       {{32, 32, 255, 255, 255}}},
      {"fog halfway blends the RGB halfway",
       [](Drawing&, GLCTarget& t) {
         t.color4f(1, 0, 0, 1);
         const GLfloat blue[4] = {0, 0, 1, 1};
         t.fogfv(GL_FOG_COLOR, blue);
         // The quad is 0.5 in front of the eye, so the fog factor is (1 - 0.5) / (1 - 0) = 0.5.
         // Half red plus half blue is 127.5 in both channels, expected as 128 within the
         // tolerance.
         t.fogf(GL_FOG_START, 0);
         t.fogf(GL_FOG_END, 1);
         t.enable(GL_FOG);
       },
       GLCTarget::FEATURE_FOG,
       {{32, 32, 128, 0, 128}}},
      {"the clip plane keeps x >= 32",
       [](Drawing&, GLCTarget& t) {
         t.color4f(1, 0, 0, 1);
         // A point is kept when 1 * x - 32 >= 0. The model-view matrix is the identity, so x is in
         // pixels: the centre of pixel 31 gives 31.5 - 32 = -0.5 and is cut, that of pixel 33
         // gives 1.5 and stays.
         const GLdouble plane[4] = {1, 0, 0, -32};
         t.clipPlane(GL_CLIP_PLANE0, plane);
         t.enable(GL_CLIP_PLANE0);
       },
       GLCTarget::FEATURE_CLIP_PLANE,
       {{20, 32, 0, 0, 0}, {31, 32, 0, 0, 0}, {33, 32, 255, 0, 0}, {50, 20, 255, 0, 0}}},
      {"lit, facing the light",
       [](Drawing&, GLCTarget& t) {
         // GL_LIGHTING together with a normal array is enough for the lit variant; GL_LIGHT0 is
         // not enabled. Full diffuse light plus the ambient 0.2 goes past 1 and is clamped to 255.
         t.enable(GL_LIGHTING);
         t.normalPointer(GL_FLOAT, 0, kNormalsToLight);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING,
       {{32, 32, 255, 255, 255}}},
      {"lit, facing away: the default ambient only",
       [](Drawing&, GLCTarget& t) {
         t.enable(GL_LIGHTING);
         // N·L is -1 and counts as 0, so the diffuse part vanishes. What remains is the ambient
         // 0.2 * 255 = 51.
         t.normalPointer(GL_FLOAT, 0, kNormalsAway);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING,
       {{32, 32, 51, 51, 51}}},
      {"two-sided: the back of a quad lit from behind it",
       [](Drawing&, GLCTarget& t) {
         // The clockwise quad shows its back, for which two-sided lighting flips the normal: (0,
         // 0, -1) becomes (0, 0, 1), faces the light and is fully lit.
         t.vertexPointer(3, GL_FLOAT, 0, kQuadBack);
         t.enable(GL_LIGHTING);
         t.lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
         t.normalPointer(GL_FLOAT, 0, kNormalsAway);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING | GLCTarget::FEATURE_TWO_SIDED,
       {{32, 32, 255, 255, 255}}},
      {"one-sided: the same back gets the ambient only",
       [](Drawing&, GLCTarget& t) {
         // Same vertices and normals as in the case before, without GL_LIGHT_MODEL_TWO_SIDE. The
         // normal is not flipped, so the difference between 255 and 51 comes from that flag alone.
         t.vertexPointer(3, GL_FLOAT, 0, kQuadBack);
         t.enable(GL_LIGHTING);
         t.normalPointer(GL_FLOAT, 0, kNormalsAway);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING,
       {{32, 32, 51, 51, 51}}},
      {"specular added to a black quad",
       [](Drawing&, GLCTarget& t) {
         // A black colour cancels the ambient and diffuse parts, so the pixel shows the specular
         // part alone.
         t.color4f(0, 0, 0, 1);
         // No colour channel is zero here, because a zero product of light and material can leave
         // the specular bit off.
         const GLfloat shine[4] = {0.5f, 1, 0.25f, 1};
         t.materialfv(GL_FRONT, GL_SPECULAR, shine);
         // Anything raised to the power 0 is 1, so the specular colour is added whole whatever the
         // angle: 0.5, 1 and 0.25 give 128, 255 and 64.
         t.materialf(GL_FRONT, GL_SHININESS, 0);
         t.enable(GL_LIGHTING);
         t.normalPointer(GL_FLOAT, 0, kNormalsToLight);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING | GLCTarget::FEATURE_SPECULAR,
       {{32, 32, 128, 255, 64}}},
      {"lit from the side by a turned light",
       [](Drawing&, GLCTarget& t) {
         // Normalised, the direction is (0, 0.707, 0.707). Its product with the normal (0, 0, 1)
         // is 0.707, and 0.707 * 255 = 180.
         const GLfloat position[4] = {0, 1, 1, 0};
         t.lightfv(GL_LIGHT0, GL_POSITION, position);
         // Without this the default ambient 0.2 would be added and the result would be about 231.
         const GLfloat noAmbient[4] = {0, 0, 0, 1};
         t.lightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
         t.enable(GL_LIGHTING);
         t.normalPointer(GL_FLOAT, 0, kNormalsToLight);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       GLCTarget::FEATURE_LIGHTING,
       {{32, 32, 180, 180, 180}}},
      {"moved by the model-view matrix",
       [](Drawing&, GLCTarget& t) {
         t.color4f(0, 1, 0, 1);
         // The quad now spans x from -22 to 26: pixel 10 is inside it and pixel 40, covered
         // before, is not. A matrix sets no feature bit, so the mask stays 0.
         t.translatef(-30, 0, 0);
       },
       0,
       {{10, 32, 0, 255, 0}, {40, 32, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    // A fresh target and a cleared window for each case; otherwise enables and pixels of the case
    // before would leak into this one.
    SetUp();
    c.set(*this, *target);
    EXPECT_EQ(target->fixedFeatureMask(), c.mask) << c.note;
    draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.note;
    // Read after the draw, since it is the draw that puts the variant for the current mask into
    // use.
    EXPECT_EQ(target->activeProgram, target->fixedPrograms[c.mask]) << c.note;
    for (const Spot& s : c.spots) {
      Pixel p = readPixel(s.x, s.y);
      // The tolerance of 2 absorbs halves such as 127.5, which may be rounded either way, and
      // small errors in the lighting arithmetic.
      EXPECT_NEAR(p.r, s.r, 2) << c.note << " at " << s.x << "," << s.y;
      EXPECT_NEAR(p.g, s.g, 2) << c.note << " at " << s.x << "," << s.y;
      EXPECT_NEAR(p.b, s.b, 2) << c.note << " at " << s.x << "," << s.y;
    }
    TearDown();
  }
}

// A program chosen by the caller gets only the state named in its features, whatever the target
// has enabled. The probe shader adds up the values that must not arrive, so a wrongly fed one
// shows as a colour.
TEST_F(Drawing, TheCallersProgramIsFedByItsOwnMask) {
  MemoryFileSystem fs;
  // Paints u_color, adds the fog colour and the light direction when they are
  // fed, and the colour array scaled by the clip plane (0 while it is off).
  fs.files["shaders/probe.glsl"] =
      "[VERTEX]\nattribute vec4 a_vert;\nattribute vec4 a_color;\nvarying vec4 v_seen;\n"
      "void main() { gl_Position = u_projmodmat * a_vert; v_seen = a_color; }\n"
      "[FRAGMENT]\nvarying vec4 v_seen;\n"
      "void main() { gl_FragColor = u_color + u_fogcolor + vec4(u_lightdir, 0.0) + v_seen * u_clipPlane; }\n";
  // Reference counted: the test holds the reference from new and gives it back with decref at the
  // end.
  auto* program = new GLCProgram(target.get(), std::string("probe"));
  EXPECT_EQ(program->features, 0) << "no glcompat_attrs";
  target->color4f(0, 0.5f, 0, 1);
  const GLfloat white[4] = {1, 1, 1, 1};
  // All of this is recorded but has no bit in the program's mask. White fog would raise all three
  // channels and the light direction (0, 0, 1) would raise blue.
  target->fogfv(GL_FOG_COLOR, white);
  target->enable(GL_FOG);
  target->enable(GL_LIGHTING);
  target->enableClientState(GL_NORMAL_ARRAY);
  target->normalPointer(GL_FLOAT, 0, kNormalsToLight);
  target->colorPointer(4, GL_UNSIGNED_BYTE, 0, kGreenBytes);
  target->enableClientState(GL_COLOR_ARRAY);
  target->useProgram(program);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  // A location of -1 would make the attribute query below a GL error, so the test stops here if
  // a_color was dropped by the linker.
  ASSERT_GE(program->a_color.location, 0);
  draw();
  Pixel p = readPixel(32, 32);
  EXPECT_EQ(p.r, 0) << "the fog colour and the light were not fed";
  // 0.5 * 255 = 127.5, hence the tolerance of 1.
  EXPECT_NEAR(p.g, 128, 1) << "u_color was";
  EXPECT_EQ(p.b, 0);
  // Starts at the value that fails, so a query that writes nothing cannot pass. The pixels cannot
  // show this one, as the colour array is multiplied by a clip plane of 0.
  GLint colorArrayOn = 1;
  glGetVertexAttribiv(GLuint(program->a_color.location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &colorArrayOn);
  EXPECT_EQ(colorArrayOn, 0) << "the colour array is not fed without its bit";
  GLint vertexArrayOn = 0;
  glGetVertexAttribiv(GLuint(program->a_vert.location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &vertexArrayOn);
  EXPECT_EQ(vertexArrayOn, 1);

  // The clip plane is fed whatever the mask, once it is on.
  GLint clipLocation = program->uniformLocation("u_clipPlane");
  ASSERT_GE(clipLocation, 0);
  // The nines are there to be overwritten, so a zero read below really came from GL.
  GLfloat fed[4] = {9, 9, 9, 9};
  glGetUniformfv(program->program, clipLocation, fed);
  EXPECT_EQ(fed[0], 0);
  const GLdouble plane[4] = {1, 2, 3, 4};
  target->clipPlane(GL_CLIP_PLANE0, plane);
  target->enable(GL_CLIP_PLANE0);
  // The new plane is looked up only after another draw, which is when the uniform is brought up to
  // date.
  draw();
  glGetUniformfv(program->program, clipLocation, fed);
  EXPECT_EQ(fed[0], 1);
  EXPECT_EQ(fed[3], 4);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // The program has to be out of use before decref, or the target would be left with a pointer to
  // it.
  target->useProgram(nullptr);
  GLint afterEnd = 1;
  glGetVertexAttribiv(GLuint(program->a_vert.location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &afterEnd);
  EXPECT_EQ(afterEnd, 0) << "endUse disables the arrays it fed";
  program->decref();
}

// Nothing provides a file of this name. The program has no vertex shader, yet using it and drawing
// must raise no GL error; the log entry is the only report of the failure.
TEST_F(Drawing, AProgramThatCannotBeLoadedStillLetsTheDrawThrough) {
  LogCapture log;
  auto* program = new GLCProgram(target.get(), std::string("nothere"));
  target->useProgram(program);
  EXPECT_EQ(program->vertexShader, nullptr);
  EXPECT_NE(program->status, GLProgram::NOT_LINKED) << "linked or failed as the driver decides, never retried";
  draw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_TRUE(log.has("GLProgram", "loadSource", LOG_ERROR, "\"nothere\" could not be loaded"));
  target->useProgram(nullptr);
  program->decref();
}

}  // namespace
