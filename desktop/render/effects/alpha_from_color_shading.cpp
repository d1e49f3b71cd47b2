// desktop/render/effects/alpha_from_color_shading.cpp - the alpha-from-colour program.
#include "desktop/render/effects/alpha_from_color_shading.h"

AlphaFromColorShading::AlphaFromColorShading() : GLCProgram2D(FEATURE_TEXTURE) { setFragmentShader(FRAGMENT_SHADER); }

AlphaFromColorShading* AlphaFromColorShading::instance() {
  static AlphaFromColorShading* program = new AlphaFromColorShading();
  return program;
}
