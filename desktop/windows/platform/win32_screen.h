// desktop/windows/platform/win32_screen.h - DPI awareness and the screen's device context with its resolution.
#pragma once

namespace win32 {

struct DeviceContext;
using HDC = DeviceContext*;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Marks the process DPI-aware (kept for IsProcessDPIAware); always succeeds.
bool SetProcessDPIAware();
bool IsProcessDPIAware();
// Window null: the whole screen, from the X display of DISPLAY. Null when
// there is none or for any other window. Release it with ReleaseDC.
HDC GetDC(const void* window);
// LOGPIXELSX, LOGPIXELSY: dots per inch along the screen's width or
// height (96 when the display gives no size in millimetres); 0 for other
// indices or a null context.
int GetDeviceCaps(HDC dc, int index);
// 1 when released, 0 for a null context.
int ReleaseDC(const void* window, HDC dc);

}  // namespace win32
