// desktop/windows/platform/win32_screen.cpp - the screen's resolution from the X display.
#include "desktop/windows/platform/win32_screen.h"

#include <X11/Xlib.h>
#include <cmath>

namespace win32 {

// Answers resolution queries through an X display connection. GetDC opens a new connection for
// each context, GetDeviceCaps computes from the default screen's size in pixels and millimetres,
// and ReleaseDC closes the connection and frees the context, which must not be used afterwards.
// The awareness flag is separate and changes none of these results.
struct DeviceContext {
  Display* display;
};

namespace {

bool dpiAware = false;
constexpr int DEFAULT_DPI = 96;

int dotsPerInch(int pixels, int millimetres) {
  if (millimetres <= 0) return DEFAULT_DPI;
  // 1920 pixels over 508 mm, which is 20 inches, give 96.
  return static_cast<int>(std::lround(pixels * 25.4 / millimetres));
}

}  // namespace

bool SetProcessDPIAware() {
  dpiAware = true;
  return true;
}

bool IsProcessDPIAware() { return dpiAware; }

HDC GetDC(const void* window) {
  if (window) return nullptr;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  return new DeviceContext{display};
}

int GetDeviceCaps(HDC dc, int index) {
  if (!dc) return 0;
  const int screen = DefaultScreen(dc->display);
  if (index == LOGPIXELSX) return dotsPerInch(DisplayWidth(dc->display, screen), DisplayWidthMM(dc->display, screen));
  if (index == LOGPIXELSY)
    return dotsPerInch(DisplayHeight(dc->display, screen), DisplayHeightMM(dc->display, screen));
  return 0;
}

int ReleaseDC(const void*, HDC dc) {
  if (!dc) return 0;
  XCloseDisplay(dc->display);
  delete dc;
  return 1;
}

}  // namespace win32
