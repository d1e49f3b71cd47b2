// tests/desktop/windows/x_window_control.h - finding a program's window on the X server, pointing into it and asking it to close.
#pragma once

#include <cstring>
#include <dlfcn.h>
// Xlib defines None: include this after gtest.
#include <X11/Xlib.h>

// The top-level window of that title, or 0. Other programs' windows on the
// same server may close between the listing and a name's fetch: the error
// that gives is ignored here (Xlib's default handler would end the test).
inline Window findWindow(Display* display, const char* title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  XSync(display, False);
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window found = 0;
  for (unsigned i = 0; i < count && !found; i++) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  if (children) XFree(children);
  return found;
}

// What a window manager sends when the user closes a window. The window may
// be gone already (closing after an earlier request): that error is ignored.
inline void askToClose(Display* display, Window window) {
  XSync(display, False);
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XSetErrorHandler(previous);
}

// The pointer moved and clicked through the X server's XTest extension, as a
// user's mouse would; the library is looked up at run time (no headers needed).
class FakePointer {
 public:
  // Never unloaded: the extension leaves hooks in the display, called when it closes.
  explicit FakePointer(Display* display) : display(display) {
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_NODELETE);
    if (!library) return;
    motion = reinterpret_cast<MotionFn>(dlsym(library, "XTestFakeMotionEvent"));
    button = reinterpret_cast<ButtonFn>(dlsym(library, "XTestFakeButtonEvent"));
  }
  bool usable() const { return display && motion && button; }
  // The pointer to (x, y) of the window, counted from its top left corner, no button held.
  void moveTo(Window window, int x, int y) {
    int screenX = 0, screenY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
    motion(display, -1, screenX, screenY, 0);
    XSync(display, False);
  }
  // A left click at (x, y) of the window.
  void click(Window window, int x, int y) {
    moveTo(window, x, y);
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XSync(display, False);
  }

 private:
  using MotionFn = int (*)(Display*, int, int, int, unsigned long);
  using ButtonFn = int (*)(Display*, unsigned, Bool, unsigned long);
  Display* display;
  MotionFn motion = nullptr;
  ButtonFn button = nullptr;
};
