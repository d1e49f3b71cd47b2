// desktop/windows/platform/win32_gdi.h - the GDI text calls of the edition's glyph atlas, drawn with FreeType on this machine.
//
// Memory device contexts, fonts made from a LOGFONTW (faces found through
// fontconfig), text metrics and extents, DIB sections of 32-bit pixels and
// ExtTextOutW. Text is drawn as grey coverage blended from the background
// colour to the text colour; there is no ClearType colour fringe. Only the
// objects these calls make can be selected or deleted; others are refused.
#pragma once

#include <cstdint>

namespace win32 {

using HGDIOBJ = void*;
using HDC = void*;
using HFONT = void*;
using HBITMAP = void*;
using HBRUSH = void*;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 255) | (g & 255) << 8 | (b & 255) << 16; }

constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint8_t CLEARTYPE_QUALITY = 5;

struct LOGFONTW {
  int32_t lfHeight;  // > 0: cell height, < 0: character height, in pixels; 0: a default size
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;  // FW_BOLD and above ask for a bold face
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char16_t lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
  int32_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth, tmMaxCharWidth;
  int32_t tmWeight;
};

struct SIZE {
  int32_t cx, cy;
};

struct RECT {
  int32_t left, top, right, bottom;
};

constexpr uint32_t BI_RGB = 0;
constexpr unsigned DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;  // < 0: rows top-down
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed, biClrImportant;
};

struct RGBQUAD {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_BASELINE = 24;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int BLACK_BRUSH = 4;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr unsigned GDI_ERROR = 0xFFFFFFFF;

// Null when no face of the name (or a substitute fontconfig offers) can be opened.
HFONT CreateFontIndirectW(const LOGFONTW* font);
// reference must be null: a context of 32-bit memory bitmaps.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);
// A font or a bitmap; the one selected before (null the first time), or null when refused.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fonts and bitmaps; stock objects are kept.
bool DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
bool GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// cx: the sum of the advances; cy: the font's height.
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
// Only 32-bit BI_RGB bitmaps; bits receives the zeroed pixels, owned by the bitmap.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, unsigned usage, void** bits, void* section, uint32_t offset);
unsigned SetTextAlign(HDC dc, unsigned align);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// options, rect and dx must be 0 / null. (x, y) is the reference point of the text alignment.
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const RECT* rect, const char16_t* text, unsigned count,
                 const int* dx);

}  // namespace win32
