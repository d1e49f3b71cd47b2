// desktop/scene/body_texture_pair.h - BodyTexturePair, the two body textures and the mixing factor that approximate a colour.
//
// There are 27 body textures, "body_RGB" with each digit 0, 1 or 2: the
// channel's level 0, 0.5 or 1 on a c^0.7 scale. A colour gets the nearest
// one as first; when it lies clearly between levels, a second texture one
// step beyond it in the direction of the error and a mix (0 = the first
// only) that the "mixedtex_" programs blend by.
#pragma once

#include <string>

class CMaterial;

struct BodyTexturePair {
  // Channels 0..1 (values outside are clamped). A colour on the levels leaves second as it was and mix 0.
  void setFromColour(float red, float green, float blue);
  // Nothing when first is empty. Else slot 0 = first; when mix > 0 also slot 1 =
  // second, the program "mixedtex_diffuse" (shininess below 1) or
  // "mixedtex_shine", and the mix as the first shader parameter.
  void applyTo(CMaterial& material) const;

  std::string first;  // empty: none
  std::string second;
  float mix = 0;
};
