// desktop/render/effects/watermark_shader.cpp - the overlay program's instances and its extra matrix.
#include "desktop/render/effects/watermark_shader.h"

WatermarkShader* WatermarkShader::instance(bool vertexColours) {
  // Never released: they live for the whole run.
  static WatermarkShader* plain = nullptr;
  static WatermarkShader* coloured = nullptr;
  WatermarkShader*& slot = vertexColours ? coloured : plain;
  if (!slot) slot = new WatermarkShader(vertexColours ? "watermark-vc" : "watermark");
  return slot;
}

void WatermarkShader::applyUniforms() {
  GLCProgram::applyUniforms();
  if (uniforms) static_cast<Uniforms*>(uniforms)->u_texmat2.setMatrix4(overlayMatrix.m);
}
