// desktop/render/effects/mixed_texture_shading.h - MixedTextureShading, a program that blends two textures by u_mix.
#pragma once

#include "desktop/render/gl/glc_program.h"

class MixedTextureShading : public GLCProgram {
 public:
  struct Uniforms : StandardUniforms {
    explicit Uniforms(GLProgramGL* owner) : StandardUniforms(owner) {}
    GLUniform u_mix{this, "u_mix", "uniform mediump float u_mix;\n"};
  };
  MixedTextureShading(GLCTarget* target, const ShaderSource& source) : GLCProgram(target, source) {}
  Uniforms* createUniformTable() override { return new Uniforms(this); }
  void applyUniforms() override;

  float mix = 0;  // 0 the first texture, 1 the second
};
