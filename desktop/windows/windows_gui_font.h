// desktop/windows/windows_gui_font.h - createFont, the edition's GUI fonts drawn by GDI.
#pragma once

class SGFont;

namespace windows {

// A GUI font of the "-font=" face (default "Arial"): glyph atlas 256 wide,
// space as its one direct glyph, the GUI's common characters preloaded,
// line height ascent + 2 * padding + descent. Null (logged) when GDI cannot
// make the face; the caller then keeps the font it had.
SGFont* createFont(int pixelHeight, bool bold, int padding, bool outline);

}  // namespace windows
