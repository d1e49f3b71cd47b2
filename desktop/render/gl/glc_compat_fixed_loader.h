// desktop/render/gl/glc_compat_fixed_loader.h - GLCompatFixedLoader, the generated GLSL of the fixed-function variants.
//
// Answers every "glc_fixed_<mask>" name with a vertex and a fragment shader
// generated from the mask, and the attribute "glcompat_attrs" = the mask, so
// the variant becomes a GLCProgram with that mask. The texts hold only
// attributes, varyings and main: the program's table supplies the uniform
// declarations. Registered ahead of the shader files, so no file can replace
// a variant. FEATURE_VARIANT and FEATURE_TANGENT change neither text. Masks
// the emulation never chooses (specular, two-sided or normalize without
// lighting) give texts that do not compile; that failure is the program's.
//
// The meaning, in short: one directional light per vertex (diffuse × N·L +
// ambient, multiplied in), a Blinn specular added after it, the vertex colour
// given as bytes and divided by 255, linear fog in clip-space z blending the
// RGB only, the alpha test before lighting, and one clip plane evaluated per
// vertex in eye space and discarded per fragment below 0.
#pragma once

#include "desktop/render/gl/shader_loader.h"

class GLCompatFixedLoader : public ShaderLoader {
 public:
  // Null for any other name, so the next loader is asked.
  std::shared_ptr<Source> load(const std::string& name) override;

  // The process-wide instance (registered with priority 5).
  static GLCompatFixedLoader& instance();
};

// The two-sided lines follow frontFacingFallback(); the overloads with
// fallback given are the same texts for either answer.
std::string generateFixedVertexShader(int mask);
std::string generateFixedFragmentShader(int mask);
std::string generateFixedVertexShader(int mask, bool fallback);
std::string generateFixedFragmentShader(int mask, bool fallback);
