// tests/desktop/render/gl/glc_program_ext_test.cpp - programs that see the camera: made by their file's key, their table, the camera of the surface being drawn.
#include "desktop/render/gl/glc_program_ext.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/foundation/memory_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// u_projmodmat is used without a declaration because the program's uniform table supplies the
// declarations.
constexpr const char* kVertex =
    "[VERTEX]\nattribute vec4 a_vert;\nvoid main() { gl_Position = u_projmodmat * a_vert; }\n";

// A shader file whose fragment writes colour; header: its key=value lines.
std::string shaderFile(const std::string& header, const char* colour) {
  // The header comes before the first section marker, and its lines must end in a newline so that
  // [VERTEX] starts a line of its own. The colour argument is pasted in as a GLSL expression.
  return header + kVertex + "[FRAGMENT]\nvoid main() { gl_FragColor = " + colour + "; }\n";
}

// A surface of the window's size seen through a camera at position.
struct CameraSurface : RenderSurface {
  explicit CameraSurface(const Vec3f& position) {
    setSize(glwindow::kWidth, glwindow::kHeight);
    camera.setTranslation(position);
  }
  // Hands out a pointer to the member, valid only as long as the surface lives.
  const Matrix4* cameraToWorld() const override { return &camera; }
  Matrix4 camera;
};

// Draws the whole window with program under surface (null: none) and reads its centre.
uint32_t drawnUnder(GLCProgram* program, RenderSurface* surface) {
  // The surface stays current after the return, so a caller that passes a local one has to set
  // another before it goes out of scope.
  RenderSurface::setCurrent(surface);
  GLCTarget& gl = GLCTarget::instance();
  const float w = glwindow::kWidth, h = glwindow::kHeight;
  // The target keeps the pointer and not a copy, so this array has to live until drawArrays has
  // run.
  const float quad[8] = {0, 0, w, 0, 0, h, w, h};
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, quad);
  gl.useProgram(program);
  gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Ending the use here makes the next call start the program again, under whichever surface is
  // current then.
  gl.useProgram(nullptr);
  gl.disableClientState(GL_VERTEX_ARRAY);
  // The shaders used here paint one colour all over, so the centre stands for the whole window.
  return WindowPixels::colourAt(glwindow::kWidth / 2, glwindow::kHeight / 2);
}

// Each channel within one step of the expected one (GL rounds either way).
bool closeTo(uint32_t colour, uint32_t expected) {
  // The shifts pick blue, green and red out of 0xRRGGBB; the byte above them is ignored.
  for (int shift : {0, 8, 16}) {
    // Converted to int because the difference may be negative, which would wrap around in unsigned
    // arithmetic.
    const int a = int(colour >> shift & 255), b = int(expected >> shift & 255);
    if (a - b > 1 || b - a > 1) return false;
  }
  return true;
}

class ProgramExtGL : public ::testing::Test {
 protected:
  void SetUp() override { window.begin(); }
  void TearDown() override {
    // The named programs live in a process-wide instance. They are dropped before the window ends,
    // and so the next test cannot get a program made from this test's files.
    GLNamedShaders::instance().clear();
    window.end();
  }
  WindowPixels window;
  // As a member it is there before SetUp and after TearDown, so shaders can be loaded at any point
  // of a test.
  MemoryFileSystem files;
};

// The presence of the key decides, not its value: some text and an empty value both give the
// extended class, and a file without the key gives a plain GLCProgram. The first file has no
// glcompat_attrs, so the key alone is enough.
TEST_F(ProgramExtGL, TheFileKeyMakesTheClassAndTheTableExtendsTheStandardOne) {
  files.files["shaders/keyed.glsl"] = shaderFile("class_glcprogramext = whatever\n", "u_color");
  files.files["shaders/keyedempty.glsl"] = shaderFile("class_glcprogramext =\nglcompat_attrs = 4\n", "u_color");
  files.files["shaders/unkeyed.glsl"] = shaderFile("glcompat_attrs = 4\n", "u_color");
  struct Case {
    const char* name;
    bool extended;
  };
  for (const Case& c : {Case{"keyed", true}, Case{"keyedempty", true}, Case{"unkeyed", false}}) {
    // The returned program belongs to GLNamedShaders; the test does not call decref on it.
    GLProgram* program = GLNamedShaders::instance().program(c.name);
    ASSERT_NE(program, nullptr) << c.name;
    EXPECT_EQ(dynamic_cast<GLCProgramExt*>(program) != nullptr, c.extended) << c.name;
    EXPECT_NE(dynamic_cast<GLCProgram*>(program), nullptr) << c.name << ": the next factory makes a plain one";
  }

  // The loop above has already shown that this name yields the extended class, which makes the
  // static_cast valid.
  auto* program = static_cast<GLCProgramExt*>(GLNamedShaders::instance().program("keyed"));
  // A separate table owned by the test, not the one the program itself uses.
  std::unique_ptr<GLUniformTable> table(program->createUniformTable());
  const char* lines[] = {
      "uniform highp mat4 u_modmat;",        "uniform highp mat4 u_projmodmat;",  "uniform mediump mat4 u_projmat;",
      "uniform mediump mat3 u_rotmat;",      "uniform mediump mat3 u_rotmatinv;", "uniform mediump vec3 u_lightdir;",
      "uniform sampler2D u_tex;",            "uniform sampler2D u_tex2;",         "uniform sampler2D u_tex3;",
      "uniform mediump vec4 u_color;",       "uniform mediump vec4 u_ambient;",   "uniform mediump vec4 u_diffuse;",
      "uniform mediump mat4 u_texmat;",      "uniform mediump float u_fogstart;", "uniform mediump float u_fogend;",
      "uniform mediump vec4 u_fogcolor;",    "uniform mediump vec4 u_speccolor;", "uniform mediump float u_shininess;",
      "uniform mediump float u_alphathreshold;", "uniform mediump vec4 u_clipPlane;", "uniform mediump vec3 u_campos;",
      "uniform mediump mat4 u_viewmatinv;"};
  std::string expected;
  for (const char* line : lines) expected += std::string(line) + "\n";
  EXPECT_EQ(table->declarations, expected);
  // The 20 standard entries come first and the two camera entries follow at 20 and 21, so the
  // standard positions do not shift.
  ASSERT_EQ(table->entries.size(), 22u);
  EXPECT_STREQ(table->entries[20].first, "u_campos");
  EXPECT_STREQ(table->entries[21].first, "u_viewmatinv");

  // A shader that never mentions the camera links; both camera entries stay unlocated.
  CameraSurface view({0.5f, 0.5f, 0.5f});
  // Set on the process-wide target, because drawnUnder draws through that one.
  GLCTarget::instance().color4ub(0, 255, 0, 255);
  EXPECT_EQ(drawnUnder(program, &view), 0x00FF00u);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  // Read only after the draw has linked the program, since that is when locations are looked up.
  // GL reports -1 for a uniform the shader does not use.
  auto* u = static_cast<GLCProgramExt::Uniforms*>(program->table());
  EXPECT_EQ(u->u_campos.location, -1);
  EXPECT_EQ(u->u_viewmatinv.location, -1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ProgramExtGL, TheCameraComesFromTheSurfaceBeingDrawnAndIsKeptOutsideAView) {
  files.files["shaders/campos.glsl"] = shaderFile("class_glcprogramext = 1\n", "vec4(u_campos, 1.0)");
  // Column 3 of the camera-to-world matrix holds its translation, so this shader has to show the
  // same colour as the one that reads u_campos.
  files.files["shaders/viewinv.glsl"] = shaderFile("class_glcprogramext = 1\n", "vec4(u_viewmatinv[3].xyz, 1.0)");
  // Positions double as colours: 0.2, 0.4, 0.6 times 255 is 51, 102, 153, or 0x336699. For the far
  // one, 0.1 gives 25.5 and 0.3 gives 76.5, which is why closeTo allows one step.
  CameraSurface near({0.2f, 0.4f, 0.6f}), far({0.8f, 0.1f, 0.3f});
  RenderSurface plain;
  plain.setSize(glwindow::kWidth, glwindow::kHeight);
  // The order of the draws matters. The near camera followed by the far one shows that the value
  // is renewed, and the two draws without a camera must then still show the far one.
  for (const char* name : {"campos", "viewinv"}) {
    auto* program = dynamic_cast<GLCProgramExt*>(GLNamedShaders::instance().program(name));
    ASSERT_NE(program, nullptr) << name;
    EXPECT_PRED2(closeTo, drawnUnder(program, &near), 0x336699u) << name;
    EXPECT_PRED2(closeTo, drawnUnder(program, &far), 0xCC1A4Du) << name;
    // Without a camera (no surface, or the GUI's own) the last camera stays.
    EXPECT_PRED2(closeTo, drawnUnder(program, nullptr), 0xCC1A4Du) << name;
    EXPECT_PRED2(closeTo, drawnUnder(program, &plain), 0xCC1A4Du) << name;
  }
  // The plain surface is a local and still current at this point, so the window's own surface is
  // put back before it is destroyed.
  RenderSurface::setCurrent(&window.surface);
}

}  // namespace
