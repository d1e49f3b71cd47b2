// tests/desktop/app/linux/x_create_window_test.cpp - the program's window carries its icons, process id and host, read back from the X server.
#include "tests/desktop/app/linux/animora_child.h"
#include "tests/foundation/temp_dir.h"
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
// After gtest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A property's 32-bit values (longs on the client side); empty when the window has none of that type.
std::vector<unsigned long> cardinals(Display* display, Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32)
    values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
  if (data) XFree(data);
  return values;
}

// The top-level window whose _NET_WM_PID is pid; 0 when there is none yet.
Window windowOf(Display* display, pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; i++) {
      const std::vector<unsigned long> p = cardinals(display, children[i], "_NET_WM_PID");
      if (p.size() == 1 && p[0] == static_cast<unsigned long>(pid)) found = children[i];
    }
    if (children) XFree(children);
  }
  return found;
}

TEST(ZyloticaAnimoraWindow, CarriesTheIconsTheProcessIdAndTheHostName) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  TempDir dir;
  const std::string home = dir.path() + "/home", res = dir.path() + "/res";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(res);
  const pid_t child = startAnimoraChild({ZYLOTICA_ANIMORA_PATH, "-d" + home, "-D" + res}, "/dev/null");
  ASSERT_GT(child, 0);
  Window window = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!window && std::chrono::steady_clock::now() < deadline && waitpid(child, nullptr, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    window = windowOf(display, child);
  }
  std::vector<unsigned long> icon;
  std::string machine;
  if (window) {
    icon = cardinals(display, window, "_NET_WM_ICON");
    XTextProperty text;
    if (XGetWMClientMachine(display, window, &text)) {
      machine.assign(reinterpret_cast<char*>(text.value), text.nitems);
      XFree(text.value);
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  ASSERT_NE(window, 0u) << "no window with the program's process id";

  ASSERT_EQ(icon.size(), 3590u);
  size_t at = 0;
  for (unsigned long side : {16ul, 32ul, 48ul}) {
    ASSERT_EQ(icon[at], side);
    ASSERT_EQ(icon[at + 1], side);
    const unsigned long* pixels = &icon[at + 2];
    // Xlib hands 32-bit values back sign-extended: the alpha is the top byte of the low 32 bits.
    auto alpha = [&](size_t i) { return (pixels[i] & 0xffffffffu) >> 24; };
    EXPECT_EQ(alpha(0), 0u) << "a corner is transparent at " << side;
    EXPECT_EQ(alpha(side * side / 2 + side / 2), 0xffu) << "the middle is opaque at " << side;
    at += 2 + side * side;
  }
  char host[101] = {};
  ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
  EXPECT_EQ(machine, host);
}

}  // namespace
