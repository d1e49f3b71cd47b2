// desktop/render/gl/glc_program.h - GLCProgram, a program fed by the fixed-function emulation's recorded state.
//
// Its uniform table declares the standard uniforms (put in front of both
// shaders when they compile) and it registers the five standard attributes,
// so a source only writes main functions over those names. Its feature mask
// decides what the target uploads (GLCTarget::applyState): a program from a
// source takes the mask from the source's "glcompat_attrs" attribute, 0
// without one (then only the matrices, u_color, the clip plane when it is on
// and a_vert are fed). Derived programs return tables derived from
// StandardUniforms, so the standard entries always come first.
#pragma once

#include "desktop/render/gl/gl_attribute.h"
#include "desktop/render/gl/gl_program_gl.h"
#include "desktop/render/gl/glc_compat_constants.h"

class GLCTarget;

class GLCProgram : public GLProgramGL, public GLCompatConstants {
 public:
  struct StandardUniforms : GLUniformTable {
    explicit StandardUniforms(GLProgramGL* owner) : GLUniformTable(owner) {}
    GLUniform u_modmat{this, "u_modmat", "uniform highp mat4 u_modmat;\n"};
    GLUniform u_projmodmat{this, "u_projmodmat", "uniform highp mat4 u_projmodmat;\n"};
    GLUniform u_projmat{this, "u_projmat", "uniform mediump mat4 u_projmat;\n"};
    GLUniform u_rotmat{this, "u_rotmat", "uniform mediump mat3 u_rotmat;\n"};
    GLUniform u_rotmatinv{this, "u_rotmatinv", "uniform mediump mat3 u_rotmatinv;\n"};
    GLUniform u_lightdir{this, "u_lightdir", "uniform mediump vec3 u_lightdir;\n"};
    GLUniform u_tex{this, "u_tex", "uniform sampler2D u_tex;\n"};
    GLUniform u_tex2{this, "u_tex2", "uniform sampler2D u_tex2;\n"};
    GLUniform u_tex3{this, "u_tex3", "uniform sampler2D u_tex3;\n"};
    GLUniform u_color{this, "u_color", "uniform mediump vec4 u_color;\n"};
    GLUniform u_ambient{this, "u_ambient", "uniform mediump vec4 u_ambient;\n"};
    GLUniform u_diffuse{this, "u_diffuse", "uniform mediump vec4 u_diffuse;\n"};
    GLUniform u_texmat{this, "u_texmat", "uniform mediump mat4 u_texmat;\n"};
    GLUniform u_fogstart{this, "u_fogstart", "uniform mediump float u_fogstart;\n"};
    GLUniform u_fogend{this, "u_fogend", "uniform mediump float u_fogend;\n"};
    GLUniform u_fogcolor{this, "u_fogcolor", "uniform mediump vec4 u_fogcolor;\n"};
    GLUniform u_speccolor{this, "u_speccolor", "uniform mediump vec4 u_speccolor;\n"};
    GLUniform u_shininess{this, "u_shininess", "uniform mediump float u_shininess;\n"};
    GLUniform u_alphathreshold{this, "u_alphathreshold", "uniform mediump float u_alphathreshold;\n"};
    GLUniform u_clipPlane{this, "u_clipPlane", "uniform mediump vec4 u_clipPlane;\n"};
  };

  // target null: GLCTarget::instance. A GL program without shaders and the
  // given mask; derived programs attach their shaders afterwards.
  GLCProgram(GLCTarget* target, int mask);
  // The mask from the source's "glcompat_attrs" (decimal), then its texts.
  GLCProgram(GLCTarget* target, const ShaderSource& source);
  // The source loaded by name; an unloadable name gives a program whose link fails.
  GLCProgram(GLCTarget* target, const std::string& sourceName);

  // Exposes a_tang to the target while in use.
  void beginUse() override;
  // Disables the located attribute arrays and hides a_tang again.
  void endUse() override;
  // The target's state upload.
  void applyUniforms() override;
  StandardUniforms* createUniformTable() override { return new StandardUniforms(this); }

  // Null until the first link.
  StandardUniforms* table() const { return static_cast<StandardUniforms*>(uniforms); }
  GLCTarget* compatTarget() const;
  void setFeatures(int mask) { features = mask; }

  int features = 0;
  // Registered in this order; located at link.
  GLAttribute a_vert{this, "a_vert"};
  GLAttribute a_norm{this, "a_norm"};
  GLAttribute a_color{this, "a_color"};
  GLAttribute a_texcoord{this, "a_texcoord"};
  GLAttribute a_tang{this, "a_tang"};
};
