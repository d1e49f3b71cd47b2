// desktop/render/gl/glc_class_key_factory.cpp - the class-keyed programs and their own uniforms.
#include "desktop/render/gl/glc_class_key_factory.h"

#include "desktop/render/effects/mixed_texture_shading.h"
#include "desktop/render/gl/glc_program_ext.h"
#include "desktop/render/gl/render_surface.h"

// Picks a program class by a key among the source's attributes and uploads the uniforms those
// classes add. Only a key's presence counts, not its value; with both present the mixed texture
// wins, and null means neither was found. Each applyUniforms runs the base upload first, then its
// own.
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
  const RenderSurface* surface = RenderSurface::current();
  const Matrix4* cameraToWorld = surface ? surface->cameraToWorld() : nullptr;
  if (!cameraToWorld) return;
  auto* u = static_cast<Uniforms*>(uniforms);
  if (u->u_campos.location >= 0) {
    // The translation column of the column-major matrix is the camera's position in the world.
    const float p[3] = {cameraToWorld->m[12], cameraToWorld->m[13], cameraToWorld->m[14]};
    u->u_campos.set3fv(p);
  }
  if (u->u_viewmatinv.location >= 0) u->u_viewmatinv.setMatrix4(cameraToWorld->m);
}
