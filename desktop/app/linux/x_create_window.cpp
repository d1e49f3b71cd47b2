// desktop/app/linux/x_create_window.cpp - the program's own XCreateWindow: the window toolkit's window gets our icon, pid and host.
//
// Linked into the program itself and exported, so the toolkit's call lands
// here first; the window system library's function does the work.
#include "desktop/app/linux/window_icon.h"
#include "foundation/log/log.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using CreateWindowFn = Window (*)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int, int,
                                  unsigned int, Visual*, unsigned long, XSetWindowAttributes*);

void setWindowProperties(Display* display, Window window) {
  const std::vector<unsigned long>& icon = windowIconData();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
  const unsigned long pid = static_cast<unsigned long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[101] = {};
  if (gethostname(host, sizeof(host) - 1) != 0) return;
  char* names[1] = {host};
  XTextProperty machine;
  if (!XStringListToTextProperty(names, 1, &machine)) return;
  XSetWMClientMachine(display, window, &machine);
  XFree(machine.value);
}

}  // namespace

Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                     unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                     unsigned long valueMask, XSetWindowAttributes* attributes) {
  static const auto next = reinterpret_cast<CreateWindowFn>(dlsym(RTLD_NEXT, "XCreateWindow"));
  if (!next) {
    logPrintf("XCreateWindow", "XCreateWindow", LOG_ERROR, "the window system's XCreateWindow was not found");
    return 0;
  }
  const Window window =
      next(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual, valueMask, attributes);
  if (window) setWindowProperties(display, window);
  return window;
}
