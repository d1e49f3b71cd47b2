// desktop/render/effects/blur_shader.h - BlurShader, one axis of the two-pass blur, and BlurShaderPair, the two passes run twice over a target.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/base/float_vectors.h"
#include "desktop/render/gl/glc_program.h"

class RenderTex;

class BlurShader : public GLCProgram {
 public:
  struct Uniforms : StandardUniforms {
    explicit Uniforms(GLProgramGL* owner) : StandardUniforms(owner) {}
    GLUniform u_offset{this, "u_offset", "uniform mediump float u_offset;\n"};
  };
  // From the shader file of the name ("quickblurh" or "quickblurv").
  explicit BlurShader(const std::string& name) : GLCProgram(nullptr, name) {}
  Uniforms* createUniformTable() override { return new Uniforms(this); }
  // The texel step of the pass in texture coordinates, uploaded with the state.
  void applyUniforms() override;

  float offset = 0;
};

struct BlurShaderPair {
  static constexpr const char* HORIZONTAL = "quickblurh";
  static constexpr const char* VERTICAL = "quickblurv";

  // Makes each program that is still missing, once.
  void ensure();
  // Four passes (horizontal and vertical at firstOffset, then at secondOffset
  // texels) between target and temporary, which have the same size; the
  // result stays in target with its colour texture bound.
  void blur(RenderTex& temporary, RenderTex& target, const Rectf& rect, float firstOffset, float secondOffset);

  CountedRef<BlurShader> horizontal, vertical;
};
