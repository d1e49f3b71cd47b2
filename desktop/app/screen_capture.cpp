// desktop/app/screen_capture.cpp - reads the frame just drawn back into an image.
#include "desktop/app/screen_capture.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_screen.h"
#include "desktop/render/texture/texture_image.h"
#include <GL/glew.h>
#include <cstdlib>

// Renders a frame and copies its pixels into a new RGBA image whose buffer comes from malloc. The
// size is checked first, so a refused size draws nothing; a side above TextureImage::MAX_SIDE
// gives null too.
TextureImage* guiCaptureScreen() {
  const GUIScreen& screen = guiCurrentScreen();
  const int width = screen.width, height = screen.height;
  if (width <= 0 || height <= 0 || width > TextureImage::MAX_SIDE || height > TextureImage::MAX_SIDE) return nullptr;
  guiRender();
  // The cast comes first, so the whole product is computed in size_t and not in int.
  auto* pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * height * 4));
  if (!pixels) return nullptr;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  auto* image = new TextureImage;
  image->pixels = pixels;
  image->width = width;
  image->height = height;
  image->bytesPerPixel = 4;
  image->format = GL_RGBA;
  image->hasAlpha = true;
  return image;
}
