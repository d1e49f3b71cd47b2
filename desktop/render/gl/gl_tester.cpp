// desktop/render/gl/gl_tester.cpp - the sanity and texture tests, and the switches they decide.
#include "desktop/render/gl/gl_tester.h"

#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/own_mipmaps.h"
#include "foundation/log/log.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Draws small test images, reads back one pixel of each and turns the outcomes into switches for
// mipmap and texture size handling. Four sanity tests come first; the texture tests run, and the
// switches change, only when all four pass. Run owns the test texture and draws through the shared
// GLCTarget, TestImage supplies the checker patterns, and readMatches judges the result.
// applyResults reads the results by index, so the order of the test table is part of its meaning.
struct Color {
  uint8_t r, g, b;
};

constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kGrey{128, 128, 128}, kLightRed{255, 128, 128}, kLightGreen{128, 255, 128}, kLightBlue{128, 128, 255};

// Per channel: black and white average to 127.5, so 127 and 128 must both pass as grey, and
// filtering may round a little further.
constexpr int kTolerance = 5;
constexpr int kViewport = 16;
// Also the index of the first texture test in results and names.
constexpr int kSanityTests = 4;

// STANDARD has GL generate the smaller levels, OWN calls buildOwnMipmaps.
enum MipmapMode { NO_MIPMAPS = 0, STANDARD_MIPMAPS = 1, OWN_MIPMAPS = 2 };

struct TextureTest {
  const char* name;
  int width, height;
  Color odd, even;  // checker colours
  MipmapMode mode;
  // For a mipmapped checker this is the mean of both colours: blue and white give about 128, 128,
  // 255.
  Color expected;
};

// Tests 4 to 10, in order.
const TextureTest kTextureTests[] = {
    {"POT_Square_Mipmaps_Std", 16, 16, kBlack, kWhite, STANDARD_MIPMAPS, kGrey},
    {"POT_Square_Mipmaps_Own", 16, 16, kBlack, kWhite, OWN_MIPMAPS, kGrey},
    {"NPOT_Rect_Textures", 17, 19, kRed, kRed, NO_MIPMAPS, kRed},
    {"POT_Rect_Mipmaps_Std", 32, 16, kBlue, kWhite, STANDARD_MIPMAPS, kLightBlue},
    {"POT_Rect_Mipmaps_Own", 32, 16, kGreen, kWhite, OWN_MIPMAPS, kLightGreen},
    {"NPOT_Rect_Mipmaps_Std", 30, 17, kRed, kWhite, STANDARD_MIPMAPS, kLightRed},
    {"NPOT_Rect_Mipmaps_Own", 32, 24, kBlack, kWhite, OWN_MIPMAPS, kGrey},
};

struct TestImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA

  void checker(int w, int h, Color odd, Color even) {
    // Contents need no clearing at an unchanged size, as the loops below write every pixel.
    if (w != width || h != height) pixels.assign(size_t(w) * size_t(h) * 4, 0);
    width = w;
    height = h;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        // The lowest bit of x ^ y is set when one coordinate is odd and the other even: (0,0) and
        // (1,1) get even, (1,0) gets odd.
        const Color& c = ((x ^ y) & 1) ? odd : even;
        uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
      }
  }
};

bool near(uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= kTolerance; }

bool readMatches(const Color& expected) {
  glFlush();
  uint8_t p[4] = {};
  // Pixel (4,4) lies inside the quad, which covers 0 to 7 both ways; alpha is read but not
  // compared.
  glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return near(p[0], expected.r) && near(p[1], expected.g) && near(p[2], expected.b);
}

class Run {
 public:
  ~Run() {
    if (texture) {
      gl.bindTexture(GL_TEXTURE_2D, 0);
      glDeleteTextures(1, &texture);
    }
  }

  void makeTestTexture(TestImage& image, MipmapMode mode) {
    gl.bindTexture(GL_TEXTURE_2D, 0);
    // Each test starts with a new texture object, so no parameter or level of the previous one
    // carries over.
    if (texture) glDeleteTextures(1, &texture);
    glGenTextures(1, &texture);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    // Both modes are set in turn; GL_CLAMP_TO_EDGE comes last and stays in force.
    for (GLint wrap : {GL_REPEAT, GL_CLAMP_TO_EDGE}) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode == NO_MIPMAPS ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Has to be set before the upload, because GL generates the levels when level 0 is specified.
    if (mode == STANDARD_MIPMAPS) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (mode == OWN_MIPMAPS) buildOwnMipmaps(image.width, image.height, image.pixels.data(), GL_RGBA, GL_UNSIGNED_BYTE);
  }

  // The quad over pixels 0..7 of the 16 × 16 viewport.
  void drawQuad(bool textured) {
    // The 8 × 8 quad shrinks the mipmapped images, so their smaller levels are really sampled. A
    // 16 × 16 image is halved and uses level 1, where each texel averages two odd and two even
    // pixels; a 32 × 16 one is reduced by 4 along its width and uses level 2.
    static const GLfloat vertices[8] = {0, 0, 8, 0, 0, 8, 8, 8};
    static const GLfloat texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    gl.disable(GL_BLEND);
    if (textured) {
      gl.enable(GL_TEXTURE_2D);
      gl.bindTexture(GL_TEXTURE_2D, texture);
      gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
      gl.texCoordPointer(2, GL_FLOAT, 0, texCoords);
    } else {
      gl.disable(GL_TEXTURE_2D);
      gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Leaves position, and texture coordinates if textured, as the inputs, so the current colour
    // applies to the whole quad.
    gl.disableClientState(GL_NORMAL_ARRAY);
    gl.disableClientState(GL_COLOR_ARRAY);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.vertexPointer(2, GL_FLOAT, 0, vertices);
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

  GLCTarget& gl = GLCTarget::instance();
  GLuint texture = 0;
  TestImage image;
};

}  // namespace

void GLTester::verifyCapabilities() {
  report.clear();
  for (int i = 0; i < TEST_COUNT; i++) {
    results[i] = false;
    // A name still null at the end marks a test that did not run, and the report leaves it out.
    names[i] = nullptr;
  }
  {
    // Lives in its own block, so the test texture is unbound and deleted before the report is
    // written.
    Run run;
    GLCTarget& gl = run.gl;
    names[0] = "SanityCheck";
    glClearColor(255, 0, 0, 255);  // clamped by GL to red
    run.clear();
    results[0] = readMatches(kRed);
    names[1] = "SanityCheck2";
    // A second colour catches a readback that gives red whatever was drawn. White also stays the
    // clear colour for the tests below.
    glClearColor(255, 255, 255, 255);
    run.clear();
    results[1] = readMatches(kWhite);

    gl.matrixMode(GL_TEXTURE);
    gl.loadIdentity();
    glViewport(0, 0, kViewport, kViewport);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    // Together with the 16 × 16 viewport this makes one unit one pixel. The quad's vertices have z
    // 0, which is the near plane and still inside.
    gl.ortho(0, kViewport, 0, kViewport, 0, 100000);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    // The buffer is white from the last clear, so red can only come from the quad.
    gl.color4ub(255, 0, 0, 255);
    run.drawQuad(false);
    names[2] = "SanityCheck3";
    results[2] = readMatches(kRed);

    names[3] = "SanityCheck4";
    // One solid colour, so the outcome does not depend on filtering.
    run.image.checker(16, 16, kGreen, kGreen);
    run.makeTestTexture(run.image, NO_MIPMAPS);
    run.clear();
    gl.color4ub(255, 255, 255, 255);
    run.drawQuad(true);
    results[3] = readMatches(kGreen);

    // With basic drawing or readback broken, the texture results would say nothing about textures.
    if (results[0] && results[1] && results[2] && results[3]) {
      int i = kSanityTests;
      for (const TextureTest& t : kTextureTests) {
        names[i] = t.name;
        run.clear();
        gl.color4ub(255, 255, 255, 255);
        run.image.checker(t.width, t.height, t.odd, t.even);
        run.makeTestTexture(run.image, t.mode);
        run.drawQuad(true);
        results[i] = readMatches(t.expected);
        i++;
      }
    }
  }
  for (int i = 0; i < TEST_COUNT; i++)
    if (names[i]) report += std::string(names[i]) + ":" + (results[i] ? "OK" : "failed") + " ";
  logPrintf("GLTester", "verifyCapabilities", LOG_INFO, "%s", report.c_str());
}

// Maps results to switches. By index: 4 is the square standard mipmap test, 6 the plain
// non-power-of-two one, 7 and 8 the 32 × 16 pair, 9 and 10 the last pair, each with standard
// before own mipmaps.
void GLTester::applyResults() {
  const bool* r = results;
  // After a failed sanity test the switches keep their earlier values.
  if (!(r[0] && r[1] && r[2] && r[3])) return;
  GLTesterSwitches& s = glSwitches();
  s.noMipmaps = !r[4];
  // If 6 passes and only 9 fails, this stays false and the next switch becomes true; if 9 and 10
  // both fail, padding is chosen and the next stays false.
  s.padToPowerOfTwo = !r[6] || (!r[9] && !r[10]);
  s.standardMipmapsPowerOfTwoOnly = !r[9] && r[10];
  s.standardMipmapsSquareOnly = !r[7] && r[8];
  // Excludes the switch above: both need 7 to fail, and 8 decides between them.
  s.AVOID_NONSQUARE_MIPMAPS = !r[7] && !r[8];
  // These four are only ever set, never cleared.
  if (!r[4]) {
    s.avoidRenderTexMipmaps = true;
    s.atlasNoMipmaps = true;
  }
  if (s.AVOID_NONSQUARE_MIPMAPS) s.atlasNonSquareNoMipmaps = true;
  if (s.standardMipmapsSquareOnly) s.atlasOwnMipmapsNonSquare = true;
}

// Writes twelve lines, the six precisions for the fragment shader and then for the vertex shader,
// such as "frag high float r127/127 p23".
void GLTester::shaderPrecisionReport() {
  precisionReport.clear();
  struct Kind {
    GLenum shader;
    const char* name;
  };
  struct Precision {
    GLenum type;
    const char* name;
  };
  const Kind kinds[] = {{GL_FRAGMENT_SHADER, "frag"}, {GL_VERTEX_SHADER, "vert"}};
  const Precision precisions[] = {{GL_LOW_FLOAT, "low float"}, {GL_MEDIUM_FLOAT, "med float"},
                                  {GL_HIGH_FLOAT, "high float"}, {GL_LOW_INT, "low int"},
                                  {GL_MEDIUM_INT, "med int"},     {GL_HIGH_INT, "high int"}};
  char line[128];
  for (const Kind& k : kinds)
    for (const Precision& p : precisions) {
      GLint range[2] = {}, precision = 0;
      // Takes an older error out of the way, so that the check after the query sees the query's
      // own.
      glGetError();
      // GLEW leaves this function pointer null when the driver lacks the function, so it is tested
      // before the call and again below.
      if (glGetShaderPrecisionFormat) glGetShaderPrecisionFormat(k.shader, p.type, range, &precision);
      if (!glGetShaderPrecisionFormat || glGetError() != GL_NO_ERROR)
        std::snprintf(line, sizeof line, "%s %s precision not available\n", k.name, p.name);
      else
        std::snprintf(line, sizeof line, "%s %s r%d/%d p%d\n", k.name, p.name, range[0], range[1], precision);
      precisionReport += line;
    }
}
