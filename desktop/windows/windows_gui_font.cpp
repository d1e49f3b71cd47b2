// desktop/windows/windows_gui_font.cpp - a GDI font from the face option and a pixel size, then its atlas.
#include "desktop/windows/windows_gui_font.h"

#include "desktop/render/font/gui_font.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/windows/platform/win32_text.h"
#include "desktop/windows/sgf_drawing_font_win.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <string>

using namespace win32;

namespace windows {

SGFont* createFont(int pixelHeight, bool bold, int padding, bool outline) {
  const std::string face = guiFontFamilies.empty() ? "Arial" : guiFontFamilies;
  LOGFONTW logFont{};
  logFont.lfHeight = pixelHeight;
  logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  logFont.lfQuality = CLEARTYPE_QUALITY;
  // A longer name is cut to what the face field holds, never written past it.
  const std::u16string wide = utf8ToWide(face);
  std::copy_n(wide.begin(), std::min<size_t>(wide.size(), LF_FACESIZE - 1), logFont.lfFaceName);
  HFONT font = CreateFontIndirectW(&logFont);
  if (!font) {
    logPrintf("SGFont", "createFont", LOG_ERROR, "GDI has no font \"%s\" of %d pixels", face.c_str(), pixelHeight);
    return nullptr;
  }
  return SGFont::createFont(new SGFDrawingFont_Win(font), pixelHeight, ' ', ' ', padding, 1, outline,
                            GUI_PRELOAD);
}

}  // namespace windows
