// desktop/render/gl/glc_class_key_factory.cpp - the class-keyed programs and their own uniforms.
#include "desktop/render/gl/glc_class_key_factory.h"

#include "desktop/render/effects/mixed_texture_shading.h"
#include "desktop/render/gl/glc_program_ext.h"

GLProgram* GLCClassKeyFactory::create(const ShaderSource& source) {
  if (source->attributes.count("class_mixedtexture")) return new MixedTextureShading(target, source);
  if (source->attributes.count("class_glcprogramext")) return new GLCProgramExt(target, source);
  return nullptr;
}

void MixedTextureShading::applyUniforms() {
  GLCProgram::applyUniforms();
  if (uniforms) static_cast<Uniforms*>(uniforms)->u_mix.set1f(mix);
}

void GLCProgramExt::applyUniforms() {
  GLCProgram::applyUniforms();
  if (!uniforms) return;
  auto* u = static_cast<Uniforms*>(uniforms);
  const float p[3] = {cameraPosition.x, cameraPosition.y, cameraPosition.z};
  u->u_campos.set3fv(p);
  u->u_viewmatinv.setMatrix4(viewMatrixInverse.m);
}
