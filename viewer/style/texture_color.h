// viewer/style/texture_color.h - the average colour of a texture, and a state coloured with it in place of its texture.
//
// Both issue GL calls: a GL context must be current.
#pragma once

#include <cstdint>

class ssgSimpleState;
class ssgTexture;

// Per channel, the sum over the texels divided by the width, then by the
// height (integer divisions). False without texture, GL name or texels.
bool textureAverageColor(ssgTexture* texture, uint8_t rgb[3]);

// Colours state with the texture's average a in place of the texture:
// diffuse a (times the current diffuse when the state uses its colour
// material and diffuse), ambient a times the current ambient likewise (else
// 0.2 a), emission a times the current one unless the state ignores it (then
// black); colour material off. False, state unchanged, when the average
// cannot be read.
bool applyTextureColor(ssgSimpleState* state, ssgTexture* texture);
