// desktop/scene/body_texture_pair.cpp - choosing the body textures of a colour and putting them into a material.
#include "desktop/scene/body_texture_pair.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/scene/c_material.h"
#include <cmath>
#include <cstdio>

namespace {

// 0, 1 or 2; the boundaries themselves belong to the middle level.
int levelOf(float scaled) { return scaled < 0.25f ? 0 : scaled > 0.75f ? 2 : 1; }

std::string textureName(const int levels[3]) {
  char name[16];
  std::snprintf(name, sizeof name, "body_%c%c%c", '0' + levels[0], '0' + levels[1], '0' + levels[2]);
  return name;
}

// NaN and values outside 0..1 would pick no texture or a mix beyond 1.
float unitRange(float c) { return c > 0 ? (c < 1 ? c : 1) : 0; }

}  // namespace

void BodyTexturePair::setFromColour(float red, float green, float blue) {
  const float channels[3] = {red, green, blue};
  float errors[3];
  int levels[3];
  float largest = 0;
  for (int i = 0; i < 3; i++) {
    const float scaled = powf(unitRange(channels[i]), 0.7f);
    levels[i] = levelOf(scaled);
    errors[i] = float(levels[i]) * 0.5f - scaled;
    largest = std::fmax(largest, std::fabs(errors[i]));
  }
  first = textureName(levels);
  if (largest <= 0.01f) {
    mix = 0;
    return;
  }
  mix = 2 * largest;
  // Along the error, scaled so the largest error moves a little more than half a level.
  int beyond[3];
  for (int i = 0; i < 3; i++) beyond[i] = levelOf(float(levels[i]) * 0.5f - errors[i] / (1.999f * largest));
  second = textureName(beyond);
}

void BodyTexturePair::applyTo(CMaterial& material) const {
  if (first.empty()) return;
  material.setTexture(0, first, 0);
  if (mix <= 0) return;
  material.setTexture(1, second, 0);
  const char* programName = material.shininess < 1 ? "mixedtex_diffuse" : "mixedtex_shine";
  material.setProgram(dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program(programName)));
  material.shaderParams[0] = mix;
}
