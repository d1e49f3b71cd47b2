// desktop/render/effects/dof_shading.cpp - the depth-of-field program's texture units and parameters.
#include "desktop/render/effects/dof_shading.h"

#include "desktop/render/effects/post_processing.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/render_tex.h"

DOFShading::DOFShading() : GLCProgram2D(FEATURE_TEXTURE) { setFragmentShader(FRAGMENT_SHADER); }

DOFShading* DOFShading::instance() {
  static DOFShading* program = new DOFShading();
  return program;
}

void DOFShading::beginUse() {
  GLCProgram::beginUse();
  GLCTarget& gl = *compatTarget();
  gl.activeTexture(GL_TEXTURE1);
  const RenderTex* target = stage ? stage->drawnTarget() : nullptr;
  gl.bindTexture(GL_TEXTURE_2D, target ? target->depthTexture : 0);
  // Uniforms can be set only once the program is linked and in use.
  if (auto* u = static_cast<Uniforms*>(uniforms); u && program != 0 && stage) {
    u->u_depthtex.set1i(1);
    u->u_near.set1f(stage->dofNear);
    u->u_far.set1f(stage->dofFar);
    u->u_center.set1f(stage->dofCenter);
    u->u_power.set1f(stage->dofPower);
  }
  gl.activeTexture(GL_TEXTURE0);
}

void DOFShading::endUse() {
  GLCTarget& gl = *compatTarget();
  gl.activeTexture(GL_TEXTURE1);
  gl.bindTexture(GL_TEXTURE_2D, 0);
  gl.activeTexture(GL_TEXTURE0);
  GLCProgram::endUse();
}
