// viewer/style/texture_color.cpp - the average colour of a texture, and a state coloured with it in place of its texture.
#include "viewer/style/texture_color.h"

#include "foundation/log/log.h"
#include <new>
#include <plib/ssg.h>
#include <vector>

namespace {

// The rows of a GL_RGB read, each padded to the pack alignment.
size_t packedImageBytes(GLint width, GLint height) {
  // The 4 is GL's own starting value, kept if the query writes nothing.
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  if (alignment < 1) alignment = 1;
  // Rounds the row up to a multiple of the alignment: with width 5 and alignment 4, 15 bytes
  // become (15 + 3) / 4 * 4 = 16. A buffer without this padding would be too short for what
  // glGetTexImage writes.
  size_t row = (static_cast<size_t>(width) * 3 + alignment - 1) / alignment * alignment;
  return row * static_cast<size_t>(height);
}

}  // namespace

// rgb is written only on success, so a caller must look at the result before reading it.
bool textureAverageColor(ssgTexture* texture, uint8_t rgb[3]) {
  if (!texture || texture->getHandle() == 0) return false;
  GLint previous = 0, width = 0, height = 0;
  // The library tracks the bound texture itself, so the binding is put back.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture->getHandle());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  bool ok = width > 0 && height > 0;
  std::vector<uint8_t> image;
  if (ok) {
    size_t bytes = packedImageBytes(width, height);
    try {
      image.resize(bytes);
    } catch (const std::bad_alloc&) {
      logPrintf("MaterialObject", "textureAverageColor", LOG_ERROR, "no memory for %d x %d texels", width, height);
      ok = false;
    }
  }
  if (ok) {
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    // Exact, because the size was made as row * height; it gives back the padded row, which is
    // what y has to step by.
    size_t row = image.size() / static_cast<size_t>(height);
    // 64 bits because a 32-bit sum overflows on large textures: 8192 x 4096 white texels already
    // add up to more than 2^32.
    uint64_t sum[3] = {0, 0, 0};
    for (GLint y = 0; y < height; y++)
      for (GLint x = 0; x < width; x++)
        for (int c = 0; c < 3; c++) sum[c] += image[y * row + x * 3 + c];
    // Four texels of 255, 255, 255 and 0 in a 2 x 2 texture give 765 / 2 = 382, then 382 / 2 =
    // 191.
    for (int c = 0; c < 3; c++) rgb[c] = static_cast<uint8_t>(sum[c] / width / height);
  }
  // Reached after a failure too, so the binding is restored on either path.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return ok;
}

bool applyTextureColor(ssgSimpleState* state, ssgTexture* texture) {
  uint8_t rgb[3];
  if (!state || !textureAverageColor(texture, rgb)) return false;
  float a[3];
  for (int c = 0; c < 3; c++) a[c] = static_cast<float>(rgb[c]) / 255.0f;
  // A nonzero getCareAbout is read as "the state leaves this attribute alone", the reverse of what
  // the call's name suggests.
  auto ignores = [state](int attribute) { return state->getCareAbout(attribute) != 0; };
  bool colourMaterial = !ignores(SSG_GL_COLOR_MATERIAL);
  auto scaled = [&a, state](GLenum which, float by[3]) {
    const float* current = state->getMaterial(which);
    for (int c = 0; c < 3; c++) by[c] = a[c] * current[c];
  };
  // All three colours are worked out before the first setMaterial, so the products use the state's
  // old material.
  float diffuse[3], ambient[3], emission[3];
  if (colourMaterial && !ignores(SSG_GL_DIFFUSE))
    scaled(GL_DIFFUSE, diffuse);
  else
    for (int c = 0; c < 3; c++) diffuse[c] = a[c];
  if (colourMaterial && !ignores(SSG_GL_AMBIENT))
    scaled(GL_AMBIENT, ambient);
  else
    for (int c = 0; c < 3; c++) ambient[c] = 0.2f * a[c];
  if (ignores(SSG_GL_EMISSION))
    for (int c = 0; c < 3; c++) emission[c] = 0;
  else
    scaled(GL_EMISSION, emission);
  state->setMaterial(GL_DIFFUSE, diffuse[0], diffuse[1], diffuse[2], 1.0f);
  state->setMaterial(GL_AMBIENT, ambient[0], ambient[1], ambient[2], 1.0f);
  state->setMaterial(GL_EMISSION, emission[0], emission[1], emission[2], 1.0f);
  // With colour material on, GL would take material colours from the current vertex colour and
  // override those just set.
  state->disable(GL_COLOR_MATERIAL);
  return true;
}
