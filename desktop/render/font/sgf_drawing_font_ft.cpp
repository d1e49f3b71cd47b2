// desktop/render/font/sgf_drawing_font_ft.cpp - faces, glyph loads and metrics from FreeType, one library handle counted by its fonts.
#include "desktop/render/font/sgf_drawing_font_ft.h"

#include "desktop/render/font/find_drawing_font.h"
#include "desktop/render/font/sgf_drawing_canvas_ft.h"
#include "desktop/render/font/utf8_text.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cstdio>

namespace {

// One library handle for the process, counted by its fonts.
FT_Library library = nullptr;
int libraryUsers = 0;

bool takeLibrary() {
  if (libraryUsers == 0 && FT_Init_FreeType(&library) != 0) {
    std::printf("libfreetype failed\n");
    return false;
  }
  libraryUsers++;
  return true;
}

void giveLibrary() {
  if (libraryUsers > 0 && --libraryUsers == 0) {
    FT_Done_FreeType(library);
    library = nullptr;
  }
}

// 26.6 to whole pixels, rounding down.
int32_t pixels26(FT_Pos v) { return static_cast<int32_t>(v >> 6); }

}  // namespace

SGFDrawingFont_FT::SGFDrawingFont_FT(const std::string& path, int size) : pixelSize(size) {
  holdsLibrary = takeLibrary();
  addFace(path, size);
}

SGFDrawingFont_FT::~SGFDrawingFont_FT() {
  for (FT_Face f : faces) FT_Done_Face(f);
  if (holdsLibrary) giveLibrary();
}

void SGFDrawingFont_FT::addFace(const std::string& path, int pixelSize) {
  FT_Face face = nullptr;
  if (!holdsLibrary || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::printf("libfreetype could not open \"%s\"", path.c_str());
    return;
  }
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  faces.push_back(face);
  facePaths.push_back(path);
  if (height == 0) {
    ascent = pixels26(face->size->metrics.ascender);
    descent = -pixels26(face->size->metrics.descender);
    height = ascent + descent;
  }
}

bool SGFDrawingFont_FT::loadGlyph(int32_t code, FT_Int32 flags) {
  for (size_t i = 0; i <= faces.size(); i++) {
    // Past the last face: one more that has it, when fontconfig knows one.
    if (i == faces.size() && !addFallbackFace(code)) break;
    FT_Face face = faces[i];
    currentFace = face;
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (!index) continue;
    FT_Error error = FT_Load_Glyph(face, index, flags);
    if (error)
      logPrintf("SGFDrawingFont_FT", "loadGlyph", LOG_ERROR, "FT_Load_Glyph \"%s\" 0x%x -> %d",
                face->family_name ? face->family_name : "", static_cast<unsigned>(code), error);
    return true;
  }
  // No face maps it: the first face's missing-glyph box, not a stale slot.
  if (!faces.empty()) {
    currentFace = faces.front();
    FT_Load_Glyph(currentFace, 0, flags);
  }
  return false;
}

bool SGFDrawingFont_FT::addFallbackFace(int32_t code) {
  // Control characters are in no font; each code point is asked about once.
  if (faces.empty() || code < 0x20 || static_cast<int>(lookedUp.size()) >= FALLBACK_LOOKUPS ||
      !lookedUp.insert(code).second)
    return false;
  char pattern[48];
  std::snprintf(pattern, sizeof pattern, ":charset=%x%s", static_cast<unsigned>(code), bold ? ":style=Bold" : "");
  const std::string path = findFontFile(pattern);
  if (path.empty() || std::find(facePaths.begin(), facePaths.end(), path) != facePaths.end()) return false;
  const size_t before = faces.size();
  addFace(path, pixelSize);
  if (faces.size() == before) return false;
  if (FT_Get_Char_Index(faces.back(), static_cast<FT_ULong>(code))) return true;
  // fontconfig's best answer lacks it after all: not worth a face.
  FT_Done_Face(faces.back());
  faces.pop_back();
  facePaths.pop_back();
  return false;
}

SGFGlyphMetrics SGFDrawingFont_FT::glyphMetrics(int32_t code, const char*) {
  SGFGlyphMetrics m;
  loadGlyph(code == CLUSTER_SEQUENCE ? REPLACEMENT_CHARACTER : code, FT_LOAD_DEFAULT);  // sequences as U+FFFD
  if (!currentFace) return m;
  m.advance = pixels26(currentFace->glyph->metrics.horiAdvance);
  m.bearing = pixels26(currentFace->glyph->metrics.horiBearingX);
  m.extent = m.advance - m.bearing;
  return m;
}

SGFDrawingCanvas* SGFDrawingFont_FT::newCanvas(int width, int height) { return new SGFDrawingCanvas_FT(width, height); }
