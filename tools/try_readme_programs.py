#!/usr/bin/env python3
"""tools/try_readme_programs.py BUILD - starts the desktop program, its Windows edition and the
classic viewer as the README starts them, one after another on the X server of $DISPLAY (make test
runs it under tools/with_xvfb.sh, which also selects Mesa's software GL), and checks what
a new user would see, by properties of screenshots (never by comparing with a stored picture):
the window shows a picture, not one colour; something in it moves on its own; a click on the menu
button opens a menu over a large part of it; and the program's log holds no error and no warning
but the missing sound device's. Each program gets a home and a copy of its resources of its own, so
what the build put beside it stays as it was. The waits poll for what they expect, with wide limits,
so a loaded machine only makes them longer."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 180  # for each expected picture; a sanitized build on a loaded machine starts slowly


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class Screen:
    """The X server's screen: the program's window, its pictures and a pointer that clicks in it."""

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(XWindowAttributes)]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display_name)
        self.root = self.x11.XDefaultRootWindow(self.display)

    def program_window(self):
        """(x, y, width, height) of the largest window shown on the screen, or None."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return None
        best = None
        for i in range(count.value):
            a = XWindowAttributes()
            if self.x11.XGetWindowAttributes(self.display, children[i], ctypes.byref(a)) and \
                    a.map_state == IS_VIEWABLE and (best is None or a.width * a.height > best[2] * best[3]):
                best = (a.x, a.y, a.width, a.height)
        if children:
            self.x11.XFree(children)
        return best

    def picture(self, area):
        """The area's pixels as a list of rows of (r, g, b); the part outside the screen is cut off."""
        x, y, w, h = area
        w, h = w + min(x, 0), h + min(y, 0)
        x, y = max(x, 0), max(y, 0)
        image = self.x11.XGetImage(self.display, self.root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        if not image:
            return []
        im = image.contents
        step = im.bits_per_pixel // 8
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        rows = []
        for row in range(im.height):
            line = data[row * im.bytes_per_line:row * im.bytes_per_line + im.width * step]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), step)])
        self.x11.XFree(im.data)
        self.x11.XFree(image)
        return rows

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)
        time.sleep(0.2)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.x11.XSync(self.display, 0)
        time.sleep(0.2)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XSync(self.display, 0)


def colour_count(picture):
    return len({pixel for row in picture for pixel in row})


def changed_share(before, after):
    """The share of pixels that differ between two pictures of one area."""
    if not before or len(before) != len(after):
        return 1.0
    total = sum(len(row) for row in before)
    changed = sum(1 for a, b in zip(before, after) for p, q in zip(a, b) if p != q)
    return changed / max(total, 1)


def wait_for(what, test, interval=0.5):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        result = test()
        if result:
            return result
        time.sleep(interval)
    raise AssertionError(what)


def log_faults(log_text):
    """Error and warning lines of a log, but the one that says sound is off."""
    return [line for line in log_text.splitlines()
            if ("[ERROR]" in line or "[WARN]" in line) and "Sound is off" not in line]


def try_program(name, command, cwd, menu_button, work):
    """Starts the command, checks its pictures, ends it; raises AssertionError with what failed."""
    log_path = os.path.join(work, name + ".log")
    environment = dict(os.environ, HOME=os.path.join(work, "user"))
    # A sanitized program is checked by its own tests; here only what it shows counts.
    environment["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    os.makedirs(environment["HOME"], exist_ok=True)
    with open(log_path, "w") as log:
        program = subprocess.Popen(command, cwd=cwd, env=environment, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        screen = Screen(os.environ["DISPLAY"])
        window = wait_for("no window opened", lambda: program.poll() is None and screen.program_window())
        wait_for("the window shows one colour", lambda: colour_count(screen.picture(window)) >= 50)
        last = [screen.picture(window)]

        def moved():
            now = screen.picture(window)
            share = changed_share(last[0], now)
            last[0] = now
            return share > 0

        wait_for("nothing in the window moves", moved, interval=1.0)
        before = screen.picture(window)
        x, y = menu_button(window)
        screen.click(x, y)
        wait_for("a click on the menu button opens no menu",
                 lambda: changed_share(before, screen.picture(window)) >= 0.05)
        if program.poll() is not None:
            raise AssertionError("the program ended with status %d" % program.returncode)
    finally:
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
            try:
                program.wait(30)
            except subprocess.TimeoutExpired:
                os.killpg(program.pid, signal.SIGKILL)
                program.wait()
    with open(log_path, errors="replace") as log:
        faults = log_faults(log.read())
    if faults:
        raise AssertionError("the log holds:\n  " + "\n  ".join(faults[:20]))


def resources_copy(source, work, name):
    target = os.path.join(work, name)
    shutil.copytree(source, target)
    return target


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bottom_right = lambda w: (w[0] + w[2] - 40, w[1] + w[3] - 40)  # the desktop programs' menu button
    top_left = lambda w: (max(w[0], 0) + 20, max(w[1], 0) + 8)  # the viewer's "Menu"
    failures = []
    with tempfile.TemporaryDirectory() as work:
        desktop = os.path.join(build, "desktop/app/linux")
        windows = os.path.join(build, "desktop/windows")
        programs = [
            ("zylotica-animora", [os.path.join(desktop, "zylotica-animora"),
                                  "-D" + resources_copy(os.path.join(desktop, "data"), work, "animora-data"),
                                  "-d" + os.path.join(work, "animora-home")], desktop, bottom_right),
            ("Vivarion", [os.path.join(windows, "Vivarion"),
                          "-D" + resources_copy(os.path.join(windows, "data"), work, "vivarion-data"),
                          "-d" + os.path.join(work, "vivarion-home")], windows, bottom_right),
            ("zylos-vandor", [os.path.join(build, "viewer/app/zylos-vandor"), "-Ddata",
                              "-d" + os.path.join(work, "vandor-home")], source, top_left),
        ]
        for name, command, cwd, menu_button in programs:
            try:
                try_program(name, command, cwd, menu_button, work)
                print("%s: a picture that moves, a menu that opens, a quiet log" % name)
            except AssertionError as failure:
                failures.append("%s: %s" % (name, failure))
                print("FAILED: %s: %s" % (name, failure), file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
