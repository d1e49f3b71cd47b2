// desktop/render/effects/blur_shader.cpp - the blur passes.
#include "desktop/render/effects/blur_shader.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/render_tex.h"

void BlurShader::applyUniforms() {
  GLCProgram::applyUniforms();
  if (uniforms) static_cast<Uniforms*>(uniforms)->u_offset.set1f(offset);
}

void BlurShaderPair::ensure() {
  if (!horizontal) horizontal = CountedRef<BlurShader>::adopt(new BlurShader(HORIZONTAL));
  if (!vertical) vertical = CountedRef<BlurShader>::adopt(new BlurShader(VERTICAL));
}

void BlurShaderPair::blur(RenderTex& temporary, RenderTex& target, const Rectf& rect, float firstOffset,
                          float secondOffset) {
  GLCTarget& gl = GLCTarget::instance();
  struct Pass {
    RenderTex& destination;
    RenderTex& source;
    BlurShader* program;
    float offset;  // texels
    int size;
  };
  // Sizes 0 would make the step infinite; such a target draws nothing anyway.
  const int w = target.width > 0 ? target.width : 1, h = target.height > 0 ? target.height : 1;
  const Pass passes[4] = {{temporary, target, horizontal.get(), firstOffset, w},
                          {target, temporary, vertical.get(), firstOffset, h},
                          {temporary, target, horizontal.get(), secondOffset, w},
                          {target, temporary, vertical.get(), secondOffset, h}};
  for (const Pass& p : passes) {
    p.destination.bind(0);
    gl.useProgram(p.program);
    if (p.program) p.program->offset = p.offset / static_cast<float>(p.size);
    p.source.drawTexture(rect);
    p.destination.finish();
  }
  gl.useProgram(nullptr);
  gl.bindTexture(GL_TEXTURE_2D, target.colorTexture);
}
