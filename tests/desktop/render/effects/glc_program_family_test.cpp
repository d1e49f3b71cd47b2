// tests/desktop/render/effects/glc_program_family_test.cpp - the special-purpose programs: their uniform tables, the blur pair, depth of field's texture units.
#include "desktop/render/effects/alpha_from_color_shading.h"

#include "desktop/base/frozen_file_system.h"
#include "desktop/render/effects/blur_shader.h"
#include "desktop/render/effects/dof_shading.h"
#include "desktop/render/effects/mixed_texture_shading.h"
#include "desktop/render/effects/post_processing.h"
#include "desktop/render/effects/watermark_shader.h"
#include "desktop/render/gl/glc_class_key_factory.h"
#include "desktop/render/gl/glc_program_ext.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/render_tex.h"
#include "foundation/files/virt_file.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the smallest source the factory can choose a program type from: the attribute named
// class_ plus the key decides, and the name only labels it.
std::shared_ptr<ShaderLoaderGL::VertexAndFragmentSource> source(const char* classKey) {
  auto s = std::make_shared<ShaderLoaderGL::VertexAndFragmentSource>();
  s->name = std::string("test_") + classKey;
  s->attributes[std::string("class_") + classKey] = "1";
  s->attributes["glcompat_attrs"] = "4";
  // Both shader texts use uniforms, u_projmodmat and u_color, that they do not declare themselves.
  s->vertex = "attribute vec4 a_vert;\nvoid main()\n{\ngl_Position = u_projmodmat * a_vert;\n}\n";
  s->fragment = "void main()\n{\ngl_FragColor = u_color;\n}\n";
  return s;
}

TEST(GLCProgramFamily, TablesBlurPairAndDepthOfFieldUnits) {
  // The declaration texts: the standard ones and one line per added uniform.
  GLCProgram2D plain(GLCompatConstants::FEATURE_TEXTURE);
  // createUniformTable hands over a new table that the caller must delete, so each one goes
  // straight into a unique_ptr.
  std::unique_ptr<GLUniformTable> standard(plain.createUniformTable());
  std::unique_ptr<GLUniformTable> dof(DOFShading::instance()->createUniformTable());
  BlurShader blur("quickblurh");
  std::unique_ptr<GLUniformTable> blurTable(blur.createUniformTable());
  WatermarkShader watermark("watermark");
  std::unique_ptr<GLUniformTable> watermarkTable(watermark.createUniformTable());
  GLCClassKeyFactory classKeys(&GLCTarget::instance());
  GLProgram* mixed = classKeys.create(source("mixedtexture"));
  GLProgram* ext = classKeys.create(source("glcprogramext"));
  // A class key the factory does not know gives null and no default program, so callers have to
  // check the result.
  EXPECT_EQ(classKeys.create(source("other")), nullptr);
  // These assertions come before the static casts below, which would be undefined on a null
  // pointer or another type.
  ASSERT_NE(dynamic_cast<MixedTextureShading*>(mixed), nullptr);
  ASSERT_NE(dynamic_cast<GLCProgramExt*>(ext), nullptr);
  std::unique_ptr<GLUniformTable> mixedTable(static_cast<MixedTextureShading*>(mixed)->createUniformTable());
  std::unique_ptr<GLUniformTable> extTable(static_cast<GLCProgramExt*>(ext)->createUniformTable());
  struct Case {
    const GLUniformTable* table;
    size_t length, entries;
  };
  // The length covers the whole declaration text, so a changed name or even a space shows up. The
  // blur table, for example, has 668 - 636 = 32 characters and one entry more than the standard
  // one.
  for (const Case& c : {Case{standard.get(), 636, 20}, Case{dof.get(), 788, 25}, Case{blurTable.get(), 668, 21},
                        Case{watermarkTable.get(), 668, 21}, Case{mixedTable.get(), 665, 21},
                        Case{extTable.get(), 702, 22}}) {
    EXPECT_EQ(c.table->declarations.size(), c.length);
    EXPECT_EQ(c.table->entries.size(), c.entries);
  }
  EXPECT_EQ(std::string(extTable->entries.back().first), "u_viewmatinv");
  // The factory's programs are counted references held by this test. Their tables are separate
  // objects and are freed on their own.
  mixed->decref();
  ext->decref();

  // The programs link and draw; alpha from colour takes the texture's red as alpha.
  EXPECT_EQ(AlphaFromColorShading::instance(), AlphaFromColorShading::instance());
  GLCTarget& gl = GLCTarget::instance();
  gl.useProgram(AlphaFromColorShading::instance());
  // The status is read after useProgram, the call that puts the program into use.
  EXPECT_EQ(AlphaFromColorShading::instance()->status, GLProgram::LINKED);
  gl.useProgram(nullptr);

  // ensure twice makes each program once; the programs come from the built-in files.
  VirtFILE::selectFileSystem(&builtInFileSystem());
  BlurShaderPair pair;
  pair.ensure();
  BlurShader* h = pair.horizontal.get();
  BlurShader* v = pair.vertical.get();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  pair.ensure();
  // Comparing addresses shows that the second ensure kept the programs; new ones would also pass a
  // check for null.
  EXPECT_EQ(pair.horizontal.get(), h);
  EXPECT_EQ(pair.vertical.get(), v);

  // Depth of field binds the stage's depth texture on unit 1 while in use and empties it afterwards.
  PostProcessing stage;
  stage.targets[0] = std::make_unique<RenderTex>();
  // Both flags are set before resize, which creates the buffers and has to know that depth is
  // wanted as a texture.
  stage.targets[0]->withDepth = stage.targets[0]->depthAsTexture = true;
  stage.targets[0]->resize(16, 16);
  ASSERT_NE(stage.targets[0]->depthTexture, 0u);
  DOFShading* program = DOFShading::instance();
  // The program is a shared instance that gets a plain pointer to a local object. It is set before
  // useProgram, which reads the depth texture from it.
  program->stage = &stage;
  gl.useProgram(program);
  EXPECT_EQ(program->status, GLProgram::LINKED);
  GLint bound = 0, active = 0;
  // GL reports the texture binding of the active unit only, so unit 1 is selected for the query.
  // Unit 0 is selected again at once, because these direct calls bypass the unit that GLCTarget
  // remembers.
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(GLuint(bound), stage.targets[0]->depthTexture);
  gl.useProgram(nullptr);
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(active, GL_TEXTURE0);
  // GL's active unit and the target's own record must agree; if they differed, a later texture
  // could be bound on the wrong unit.
  EXPECT_EQ(gl.activeTextureUnit, GLenum(GL_TEXTURE0));
  // Cleared before stage goes out of scope, as the shared program lives on and would keep a
  // dangling pointer.
  program->stage = nullptr;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  // The selected file system is global, so it is reset for the tests that run later in this
  // binary.
  VirtFILE::selectFileSystem(nullptr);
}

}  // namespace
