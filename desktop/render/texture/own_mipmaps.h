// desktop/render/texture/own_mipmaps.h - the program's own mipmap generator, for GLs whose mipmaps are not trusted.
#pragma once

#include <GL/glew.h>

// Halves the image in place (each side to at least 1): a 2 × 2 box average
// with rounding, rows packed at the new width from the start of the buffer.
// An odd last column or row is not sampled; a side of 1 repeats its edge.
// Bytes of GL_RGB or GL_RGBA, or GL_UNSIGNED_SHORT_5_6_5 pixels; anything
// else answers false and changes nothing.
bool downsampleHalf(int& width, int& height, void* pixels, GLenum format, GLenum type);
// With level 0 uploaded and bound: every further level down to 1 × 1,
// halved in place from pixels. False when the format cannot be halved.
bool buildOwnMipmaps(int width, int height, void* pixels, GLenum format, GLenum type);
