// desktop/app/desktop_share.cpp - the desktop's share action: a printed line and a picture file.
#include "desktop/app/desktop_share.h"

#include "desktop/render/texture/texture_image.h"
#include "desktop/scriptgui/sharing.h"
#include "foundation/math/random_generator.h"
#include <cstdio>

namespace {

// Carries out a share request by dumping its picture to a PPM file and printing its fields, and
// answers which services are on offer. guiShare runs the request's hook first, so that a picture
// set there is used instead of a screenshot.
constexpr const char* SHARE_IMAGE_FILE = "guishare_test_image.ppm";

// The picture is stored bottom row first; the file shows the screen upright.
void writeShareImage(const TextureImage& image) {
  // The loop below steps four bytes a pixel through rows without gaps, so other layouts are not
  // written.
  if (!image.pixels || image.isSubImage() || image.bytesPerPixel != 4) return;
  FILE* file = std::fopen(SHARE_IMAGE_FILE, "wb");
  if (!file) return;
  std::fprintf(file, "P6\n# CREATOR: %s. mainGLUT guiShare()\n%d %d 255\n", "Zylotica Animora", image.width,
               image.height);
  for (int row = image.height - 1; row >= 0; row--) {
    const uint8_t* pixel = image.pixels + static_cast<size_t>(row) * image.width * 4;
    // Writes three of the four bytes, as a P6 pixel has no alpha.
    for (int x = 0; x < image.width; x++, pixel += 4) std::fwrite(pixel, 1, 3, file);
  }
  std::fclose(file);
}

}  // namespace

void guiShare(Sharing& request) {
  request.runPrepareHook();
  if (!request.picture) request.addScreenshot();
  if (request.picture) writeShareImage(*request.picture);
  std::printf("guiShare service=%d message=%s url=%s image=%s attach=%s\n", request.service, request.message.c_str(),
              request.url.c_str(), request.picture ? "+" : "", request.attachFile.c_str());
  // Comes last because the file and the printed line both still look at the picture.
  request.removeImage();
}

bool guiIsShareServiceAvailable(int service) {
  if (service == Sharing::SAVE) return true;
  // Each call draws a new word, so the answer for one service can differ between calls.
  return getRandomGenerator().nextWord() / 4294967296.0 > 0.5;
}
