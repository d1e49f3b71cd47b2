// tests/desktop/render/gl/glc_program_test.cpp - GLCProgram's standard table and attributes, its masks and its factory.
#include "desktop/render/gl/glc_program.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/gl_program_factory.h"
#include "desktop/render/gl/glc_target.h"
#include "tests/foundation/memory_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Texts = ShaderLoaderGL::VertexAndFragmentSource;

// Builds a source in memory as if it had been loaded from a file. The fragment shader uses u_color
// and no other standard uniform, which the location checks below rely on.
ShaderSource sourceWith(std::map<std::string, std::string> attributes) {
  auto s = std::make_shared<Texts>();
  s->attributes = std::move(attributes);
  s->vertex = "attribute vec4 a_vert;\nvoid main() { gl_Position = u_projmodmat * a_vert; }\n";
  s->fragment = "void main() { gl_FragColor = u_color; }\n";
  return s;
}

TEST(GLCPrograms, TheStandardTableAndAttributesInTheirOrder) {
  auto* program = new GLCProgram(nullptr, 0);
  EXPECT_EQ(program->target, &GLCTarget::instance()) << "no target: the process-wide one";
  // The table can be made before the program has linked or even has a source. The caller owns the
  // result.
  std::unique_ptr<GLCProgram::StandardUniforms> table(program->createUniformTable());
  // The total length catches a change in any declaration, even one in the middle that the prefix
  // and suffix checks do not see.
  EXPECT_EQ(table->declarations.size(), 636u);
  const char* names[] = {"u_modmat",   "u_projmodmat", "u_projmat",  "u_rotmat",   "u_rotmatinv",
                         "u_lightdir", "u_tex",        "u_tex2",     "u_tex3",     "u_color",
                         "u_ambient",  "u_diffuse",    "u_texmat",   "u_fogstart", "u_fogend",
                         "u_fogcolor", "u_speccolor",  "u_shininess", "u_alphathreshold", "u_clipPlane"};
  ASSERT_EQ(table->entries.size(), 20u);
  for (size_t i = 0; i < 20; i++) EXPECT_STREQ(table->entries[i].first, names[i]) << i;
  // rfind with position 0 looks only at the start of the string, so this is a prefix test. The 34
  // characters in the next check are the length of the last declaration, newline included.
  EXPECT_EQ(table->declarations.rfind("uniform highp mat4 u_modmat;\nuniform highp mat4 u_projmodmat;\n", 0), 0u);
  EXPECT_EQ(table->declarations.substr(table->declarations.size() - 34), "uniform mediump vec4 u_clipPlane;\n");
  const char* attributes[] = {"a_vert", "a_norm", "a_color", "a_texcoord", "a_tang"};
  ASSERT_EQ(program->attributes.size(), 5u);
  for (size_t i = 0; i < 5; i++) EXPECT_STREQ(program->attributes[i].first, attributes[i]) << i;
  // An entry points at the location field inside the program itself, so it is valid only while the
  // program lives.
  EXPECT_EQ(program->attributes[4].second, &program->a_tang.location);
  program->decref();
}

// The attribute is read as a leading decimal number: "5 trailing" gives 5, while text without
// digits or a missing attribute gives 0.
TEST(GLCPrograms, TheMaskComesFromTheSourceAttribute) {
  struct Case {
    std::map<std::string, std::string> attributes;
    int features;
  };
  const Case cases[] = {{{}, 0}, {{{"glcompat_attrs", "1029"}}, 1029}, {{{"glcompat_attrs", "5 trailing"}}, 5},
                        {{{"glcompat_attrs", "x"}}, 0}, {{{"other", "7"}}, 0}};
  for (const Case& c : cases) {
    auto* program = new GLCProgram(nullptr, sourceWith(c.attributes));
    EXPECT_EQ(program->features, c.features);
    // Nothing is drawn here, so the link has to be asked for before the locations mean anything.
    program->ensureLinked();
    EXPECT_EQ(program->status, GLProgram::LINKED);
    EXPECT_GE(program->table()->u_color.location, 0);
    // The uniform is in the table but not used by the shader, so it gets no location.
    EXPECT_EQ(program->table()->u_fogcolor.location, -1);
    // Replaces the mask read from the source, and works on a linked program too.
    program->setFeatures(3);
    EXPECT_EQ(program->features, 3);
    program->decref();
  }
}

// The presence of glcompat_attrs decides which class the factory makes, and its value becomes the
// mask.
TEST(GLCPrograms, TheFactoryAndNamedShadersMakeThemForCompatibleSources) {
  GLProgram* plain = GLProgramFactoryBase::createProgram(sourceWith({}));
  EXPECT_EQ(dynamic_cast<GLCProgram*>(plain), nullptr) << "without glcompat_attrs: a plain GLProgramGL";
  EXPECT_NE(dynamic_cast<GLProgramGL*>(plain), nullptr);
  // createProgram hands over a reference, which the caller returns with decref. Programs from
  // GLNamedShaders are released through clear() instead.
  plain->decref();
  GLProgram* compat = GLProgramFactoryBase::createProgram(sourceWith({{"glcompat_attrs", "4"}}));
  ASSERT_NE(dynamic_cast<GLCProgram*>(compat), nullptr);
  EXPECT_EQ(static_cast<GLCProgram*>(compat)->features, 4);
  compat->decref();

  MemoryFileSystem fs;
  fs.files["shaders/flat.glsl"] =
      "glcompat_attrs = 2\n[VERTEX]\nattribute vec4 a_color;\nvarying vec4 v_color;\n"
      "void main() { gl_Position = u_projmodmat * a_vert; v_color = a_color; }\n"
      "[FRAGMENT]\nvarying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n";
  auto* named = dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program("flat"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->features, 2);
  // The number at the end of the name is the feature mask: glc_fixed_6 gives a program with
  // features 6.
  auto* variant = dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program("glc_fixed_6"));
  ASSERT_NE(variant, nullptr) << "variants can be asked for by name too";
  EXPECT_EQ(variant->features, 6);
  // Only flat.glsl was opened; the variant's source does not come from a file.
  EXPECT_EQ(fs.opened, 1);
  // The instance outlives the test, so its programs are removed here and later tests start without
  // them.
  GLNamedShaders::instance().clear();
}

TEST(GLCPrograms, InUseTheyExposeTheirTangentAttribute) {
  GLCTarget target;
  auto* program = new GLCProgram(&target, sourceWith({{"glcompat_attrs", "512"}}));
  target.useProgram(program);
  ASSERT_EQ(program->status, GLProgram::LINKED);
  // A pointer to the program's own member is exposed even when its location is -1, so whoever
  // reads it has to check the location.
  EXPECT_EQ(target.currentTangentAttribute, &program->a_tang);
  EXPECT_EQ(program->a_tang.location, -1) << "the source declares no a_tang";
  // Must come before decref: the exposed pointer leads into the program and would dangle once that
  // is deleted.
  target.useProgram(nullptr);
  EXPECT_EQ(target.currentTangentAttribute, nullptr);
  program->decref();
  glUseProgram(0);
}

}  // namespace
