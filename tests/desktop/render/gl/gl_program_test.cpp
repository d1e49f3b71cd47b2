// tests/desktop/render/gl/gl_program_test.cpp - programs compiled by Mesa: drawing, failures, binding and context resets.
#include "desktop/render/gl/gl_program_gl.h"

#include "desktop/render/gl/gl_attribute.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/gl_shader_gl.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using glwindow::readPixel;

// u_fill is used but not declared here: the declaration comes from the program's uniform table and
// is put before the fragment text. The attribute line and the [FRAGMENT] header are indented, so
// the parser has to accept leading blanks.
const char* kQuadShader =
    " glcompat_attrs = 5 \n"
    "[VERTEX]\n"
    "attribute vec2 a_pos;\n"
    "void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n"
    "  [FRAGMENT]\n"
    "void main() { gl_FragColor = u_fill; }\n";

// Every name is declared or built in, so this text also compiles in a program from the registry,
// which has no FillProgram table to add declarations.
const char* kGreenShader =
    "[VERTEX]\n"
    "attribute vec2 a_pos;\n"
    "void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n"
    "[FRAGMENT]\n"
    "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

// Corners in triangle strip order: lower left, lower right, upper left, upper right. GL keeps the
// address and reads it only at the draw call, so the array has to outlive glVertexAttribPointer.
const GLfloat kFullWindow[8] = {-1, -1, 1, -1, -1, 1, 1, 1};

// A program class with a uniform of its own and one attribute, counting its uses.
class FillProgram : public GLProgramGL {
 public:
  // The uniform attaches itself to the table through this, with the GLSL line that declares it.
  // That line is what makes u_fill known to the shader text.
  struct Table : GLUniformTable {
    explicit Table(GLProgramGL* owner) : GLUniformTable(owner) {}
    GLUniform fill{this, "u_fill", "uniform mediump vec4 u_fill;\n"};
  };
  FillProgram(GLTarget* target, const ShaderSource& source) : GLProgramGL(target, source) {}
  GLUniformTable* createUniformTable() override { return new Table(this); }
  void beginUse() override { begun++; }
  void endUse() override { ended++; }
  // The cast holds because createUniformTable makes nothing but a Table. Call it only once the
  // program has its uniforms; the test here does so after linking.
  Table& table() { return *static_cast<Table*>(uniforms); }

  GLAttribute pos{this, "a_pos"};
  int begun = 0, ended = 0;
};

// Starts at -1, which no program has, so a query that wrote nothing is not mistaken for "program 0
// is bound".
GLint boundProgram() {
  GLint current = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  return current;
}

void clearToBlack() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

class Programs : public ::testing::Test {
 protected:
  // The loader turns the name "quad" into this path, so makeFill needs the entry before it runs.
  void SetUp() override { fs.files["shaders/quad.glsl"] = kQuadShader; }
  // Using no program leaves GL's own binding as it was, so program 0 has to be bound separately;
  // otherwise the next test would start with this one's program.
  void TearDown() override {
    target.use(nullptr);
    glUseProgram(0);
  }
  // The caller owns the one reference of the new program and gives it back through release. A
  // given fragment text replaces that half before the first link, while the vertex half stays the
  // one from the file.
  FillProgram* makeFill(const char* fragment = nullptr) {
    ShaderSource source = GLProgram::loadSource("quad");
    auto* program = new FillProgram(&target, source);
    if (fragment) program->setFragmentShader(fragment);
    return program;
  }
  // The target holds no reference: a program leaves it before it goes.
  void release(GLProgram* program) {
    if (target.activeProgram == program) target.use(nullptr);
    program->decref();
  }

  MemoryFileSystem fs;
  GLTargetGL target;
};

TEST_F(Programs, AProgramFromAFileDrawsTheColourOfItsUniform) {
  FillProgram* program = makeFill();
  // Creating a program does not link it; the first use does.
  EXPECT_EQ(program->status, GLProgram::NOT_LINKED);
  clearToBlack();
  // use answers the program that was active before, which is none on a fresh target.
  EXPECT_EQ(target.use(program), nullptr);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  EXPECT_EQ(boundProgram(), GLint(program->program));
  EXPECT_EQ(program->begun, 1);
  EXPECT_GE(program->table().fill.location, 0);
  // Locations exist only after linking, so this has to hold before setPointer sends the array to
  // one.
  ASSERT_GE(program->pos.location, 0);
  // Green 0.5 becomes 127.5 of 255, which may be stored as 127 or 128; that is why only green is
  // compared with a tolerance below.
  const GLfloat orange[4] = {1, 0.5f, 0, 1};
  program->table().fill.set4fv(orange);
  program->pos.setPointer(2, GL_FLOAT, GL_FALSE, 0, kFullWindow);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // An enabled array is state of the context, not of the program, and would otherwise stay on for
  // later draws.
  program->pos.disable();
  for (auto [x, y] : {std::pair{32, 32}, std::pair{1, 1}, std::pair{62, 62}}) {
    glwindow::Pixel p = readPixel(x, y);
    EXPECT_EQ(p.r, 255) << x << "," << y;
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 0);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  release(program);
}

TEST_F(Programs, ANamedProgramFromTheRegistryDraws) {
  fs.files["shaders/green.glsl"] = kGreenShader;
  auto* program = dynamic_cast<GLProgramGL*>(GLNamedShaders::instance().program("green"));
  ASSERT_NE(program, nullptr);
  clearToBlack();
  target.use(program);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  GLint pos = program->attribLocation("a_pos");
  ASSERT_GE(pos, 0);
  // The answer for an unknown name is negative, so it must be checked before the cast to GLuint,
  // where -1 would become a huge index.
  EXPECT_EQ(program->attribLocation("a_missing"), -1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "a missing name leaves no error behind";
  glVertexAttribPointer(GLuint(pos), 2, GL_FLOAT, GL_FALSE, 0, kFullWindow);
  glEnableVertexAttribArray(GLuint(pos));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(GLuint(pos));
  glwindow::Pixel p = readPixel(20, 40);
  EXPECT_EQ(p.r, 0);
  EXPECT_EQ(p.g, 255);
  EXPECT_EQ(p.b, 0);
  // There is no decref here, because the reference belongs to the registry. The target leaves the
  // program first, so that it does not go on pointing at it after clear().
  target.use(nullptr);
  GLNamedShaders::instance().clear();
}

TEST_F(Programs, ABrokenShaderIsLoggedAndItsProgramBindsNothing) {
  FillProgram* good = makeFill();
  // Only the fragment half is broken, so the two shaders end with different states while the
  // program as a whole fails.
  FillProgram* broken = makeFill("void main() { gl_FragColor = no_such_thing; }\n");
  LogCapture log;
  target.use(good);
  ASSERT_EQ(good->status, GLProgram::LINKED);
  target.use(broken);
  EXPECT_EQ(broken->status, GLProgram::FAILED);
  // The old program is ended even though the new one cannot begin.
  EXPECT_EQ(good->ended, 1);
  EXPECT_EQ(boundProgram(), 0) << "a failed program binds program 0";
  EXPECT_EQ(broken->begun, 0);
  EXPECT_EQ(broken->fragmentShader->status, GLShaderGL::FAILED);
  EXPECT_EQ(broken->vertexShader->status, GLShaderGL::COMPILED);

  EXPECT_TRUE(log.has("", "", LOG_WARN, "COMPILATION ERROR:"));
  bool sourceLogged = false;
  const std::string prefix = GLShaderGL::kPrefix;
  EXPECT_EQ(prefix.size(), 56u);
  // rfind with position 0 matches only at the very start, so this picks the entries that begin
  // with the prefix, not those that merely contain it.
  for (const LogCapture::Entry& e : log.entries())
    if (e.level == LOG_WARN && e.text.rfind(prefix, 0) == 0) {
      sourceLogged = true;
      EXPECT_NE(e.text.find("uniform mediump vec4 u_fill;\nvoid main() { gl_FragColor = no_such_thing; }"),
                std::string::npos)
          << "the prefix, the uniform declarations, then the shader's own text";
    }
  EXPECT_TRUE(sourceLogged);
  EXPECT_TRUE(log.has("", "", LOG_ERROR, "LINK ERROR:"));

  // Not retried: using it again binds nothing and compiles nothing.
  target.use(good);
  // begun is still 0 here, so a failed program gets endUse without a beginUse before it. A
  // subclass must not rely on the two coming in pairs.
  EXPECT_EQ(broken->ended, 1) << "switching away still ends it";
  size_t logged = log.entries().size();
  target.use(broken);
  EXPECT_EQ(log.entries().size(), logged);
  EXPECT_EQ(broken->begun, 0);
  // A new fragment shader makes it link again.
  broken->setFragmentShader("void main() { gl_FragColor = u_fill; }\n");
  EXPECT_EQ(broken->status, GLProgram::NOT_LINKED);
  // broken is still the active program, and using the active one again begins nothing, so another
  // program has to come in between before the new shader gets its link.
  target.use(good);
  target.use(broken);
  EXPECT_EQ(broken->status, GLProgram::LINKED);
  EXPECT_EQ(broken->begun, 1);
  release(good);
  release(broken);
}

TEST_F(Programs, UsingTheActiveProgramAgainOrNoneChangesNoBinding) {
  FillProgram* program = makeFill();
  target.use(program);
  GLint bound = boundProgram();
  EXPECT_EQ(target.use(program), program);
  EXPECT_EQ(program->begun, 1);
  EXPECT_EQ(program->ended, 0);
  EXPECT_EQ(target.use(nullptr), program);
  EXPECT_EQ(program->ended, 1);
  EXPECT_EQ(boundProgram(), bound) << "none leaves GL's binding alone";
  EXPECT_EQ(target.activeProgram, nullptr);
  release(program);
}

TEST_F(Programs, AContextResetReleasesEveryProgram) {
  FillProgram* program = makeFill();
  // The reset is expected to clear the shared target's active program, so the program is used
  // there and not on the fixture's own target.
  GLTarget& shared = GLCTarget::instance();
  shared.use(program);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  ASSERT_NE(program->program, 0u);
  GLProgram::releaseAllGL();
  EXPECT_EQ(program->status, GLProgram::NOT_LINKED);
  EXPECT_EQ(program->program, 0u);
  EXPECT_EQ(program->vertexShader, nullptr);
  EXPECT_EQ(shared.activeProgram, nullptr);
  // After a reset a program object cannot be revived: whoever needs it has to create a new one.
  program->ensureLinked();
  EXPECT_EQ(program->status, GLProgram::FAILED) << "a released program is thrown away, not linked again";
  glUseProgram(0);
  release(program);
}

}  // namespace
