// desktop/render/texture/cut_texture_loader.cpp - reading the grid cell of a sub-image name.
#include "desktop/render/texture/cut_texture_loader.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include <cstring>

namespace {

// Turns a "cut" name into a view of one grid cell of another texture, with no pixels copied. The
// letters give the grid and the cell, CTexture::get supplies the parent, and a name or parent that
// does not qualify returns with the image untouched.
constexpr size_t kPrefixLength = 4;  // "cut("
constexpr size_t kCloseAt = 8;       // the ")" after the four letters
constexpr int kLastIndex = 25;

int count(char letter) { return int(static_cast<unsigned char>(letter)) - ('a' - 1); }

int index(char letter) {
  int code = int(static_cast<unsigned char>(letter));
  if (code < 'b') return 0;
  if (code >= 'z') return kLastIndex;
  return code - 'a';
}

}  // namespace

void loadCutTexture(const char* name, TextureImage& image) {
  // The length test comes before name[8] is read and leaves at least one character for the parent.
  if (std::strncmp(name, "cut(", kPrefixLength) != 0 || std::strlen(name) <= kCloseAt + 1 || name[kCloseAt] != ')')
    return;
  const int columns = count(name[4]), rows = count(name[5]);
  if (columns < 1 || rows < 1) return;
  CTexture* parent = CTexture::get(name + kCloseAt + 1, true);
  if (!parent || !parent->loaded) return;
  image.pixels = TextureImage::subImageMarker();
  image.parent = parent;
  // "cut(dbca)x" has 4 columns, 2 rows and cell (2, 0): offset (0.5, 0), scale (0.25, 0.5).
  image.texRect[0] = float(index(name[6])) / float(columns);
  image.texRect[1] = float(index(name[7])) / float(rows);
  image.texRect[2] = 1.0f / float(columns);
  image.texRect[3] = 1.0f / float(rows);
}
