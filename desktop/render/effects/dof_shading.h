// desktop/render/effects/dof_shading.h - DOFShading, depth of field: the colour target sampled with a blur that grows away from a focal depth.
//
// The depth at the fragment becomes a blur amount 0..1, growing linearly from
// u_center towards u_near in front and u_far behind; times u_power it is the
// level-of-detail bias, so the colour target needs mipmaps.
#pragma once

#include "desktop/render/effects/glc_program_2d.h"

class PostProcessing;

class DOFShading : public GLCProgram2D {
 public:
  struct Uniforms : StandardUniforms {
    explicit Uniforms(GLProgramGL* owner) : StandardUniforms(owner) {}
    GLUniform u_depthtex{this, "u_depthtex", "uniform sampler2D u_depthtex;\n"};
    GLUniform u_near{this, "u_near", "uniform mediump float u_near;\n"};
    GLUniform u_far{this, "u_far", "uniform mediump float u_far;\n"};
    GLUniform u_center{this, "u_center", "uniform mediump float u_center;\n"};
    GLUniform u_power{this, "u_power", "uniform mediump float u_power;\n"};
  };
  static constexpr const char* FRAGMENT_SHADER =
      "varying vec2 v_texcoord;\n"
      "void main()\n{\n vec4 c=u_color;\nfloat z=texture2D(u_depthtex,v_texcoord).x;\n"
      "z=clamp((z<u_center) ? (u_center-z)/(u_center-u_near) : (z-u_center)/(u_far-u_center), 0.0, 1.0);\n"
      "c*=texture2D(u_tex,v_texcoord,z*u_power);\ngl_FragColor=c;\n}\n";

  DOFShading();
  // Made on first call, kept until exit.
  static DOFShading* instance();

  // The depth texture of the stage's drawn target on unit 1 and the stage's parameters.
  void beginUse() override;
  // Unit 1 empty and unit 0 active again.
  void endUse() override;
  Uniforms* createUniformTable() override { return new Uniforms(this); }

  PostProcessing* stage = nullptr;  // not owned; set by the stage before every use
};
