// desktop/render/gl/glc_program_ext.h - GLCProgramExt, a program that also gets the camera position and the inverse view matrix.
#pragma once

#include "desktop/render/gl/glc_program.h"

class GLCProgramExt : public GLCProgram {
 public:
  struct Uniforms : StandardUniforms {
    explicit Uniforms(GLProgramGL* owner) : StandardUniforms(owner) {}
    GLUniform u_campos{this, "u_campos", "uniform mediump vec3 u_campos;\n"};
    GLUniform u_viewmatinv{this, "u_viewmatinv", "uniform mediump mat4 u_viewmatinv;\n"};
  };
  GLCProgramExt(GLCTarget* target, const ShaderSource& source) : GLCProgram(target, source) {}
  Uniforms* createUniformTable() override { return new Uniforms(this); }
  // The camera uniforms come from the current surface's camera; without one
  // (drawing outside a 3D view) they are left as they were.
  void applyUniforms() override;
};
