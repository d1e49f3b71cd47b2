// desktop/render/effects/watermark_shader.h - WatermarkShader, an image texture on unit 0 multiplied by an overlay texture on unit 1.
//
// The overlay's coordinates are the vertex positions through overlayMatrix
// ("u_texmat2"), so overlays of neighbouring images line up on the screen.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/render/gl/glc_program.h"

class WatermarkShader : public GLCProgram {
 public:
  struct Uniforms : StandardUniforms {
    explicit Uniforms(GLProgramGL* owner) : StandardUniforms(owner) {}
    GLUniform u_texmat2{this, "u_texmat2", "uniform mediump mat4 u_texmat2;\n"};
  };

  // From the shader source of that name ("watermark" or "watermark-vc").
  explicit WatermarkShader(const std::string& sourceName) : GLCProgram(nullptr, sourceName) {}

  // The process-wide instances, made on first use and kept for the whole run.
  static WatermarkShader* instance(bool vertexColours);

  // The standard state, then u_texmat2.
  void applyUniforms() override;
  Uniforms* createUniformTable() override { return new Uniforms(this); }

  Matrix4 overlayMatrix;
};
