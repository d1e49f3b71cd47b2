#!/usr/bin/env python3
"""Draws the desktop programs' small GUI textures into data/desktop/textures.

Run from the tree's top: python3 tools/make_textures.py
Each picture is a plain RGBA drawing made from shapes; nothing is copied.
Most are white shapes on transparent: the GUI tints them with its colours.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("data", "desktop", "textures")


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(data)


def cover(d):
    """Alpha 0..1 of a signed distance in pixels (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def white(a):
    return (255, 255, 255, 255 * a)


def coverage(inside, x, y, n=4):
    """Alpha 0..1 of a shape given by a point test, sampled n x n in the pixel."""
    hits = sum(inside(x - 0.5 + (i + 0.5) / n, y - 0.5 + (j + 0.5) / n) for i in range(n) for j in range(n))
    return hits / (n * n)


def stroke(d, inset, half):
    """Alpha of a line half wide on each side, its middle inset inside a shape's edge of distance d."""
    return cover(abs(d + inset) - half)


def disc(size):
    """A white disc filling a size x size picture."""
    return lambda x, y: white(cover(math.hypot(x - size / 2, y - size / 2) - (size / 2 - 1)))


def rounded_outline(x, y):
    return white(stroke(rounded_box(x, y, 32, 32, 31, 31, 16), 1.5, 1.5))


def rounded_outline_fill(x, y):
    return white(cover(rounded_box(x, y, 32, 32, 31, 31, 16)))


def goggles_shape(x, y, w, h):
    """Distance to a goggle outline: a rounded body with a notch for the nose."""
    body = rounded_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 4)
    nose = math.hypot(x - w / 2, y - h) - h / 4
    return max(body, -nose)


def vr_outline(x, y):
    return white(stroke(goggles_shape(x, y, 128, 64), 2, 2))


def vr_goggles(x, y):
    d = goggles_shape(x, y - 8, 64, 32) if 8 <= y <= 56 else 99
    lens = min(math.hypot(x - 20, y - 22), math.hypot(x - 44, y - 22)) - 7
    if d < 0 and lens < 0:
        return (40, 60, 90, 255)
    return (230, 230, 230, 255 * cover(d)) if d < 0.5 else (0, 0, 0, 0)


def danger_icon(x, y):
    # A rounded triangle with an exclamation mark.
    cx, top, bottom = 32, 6, 58
    half = (y - top) / (bottom - top) * 28
    inside = top <= y <= bottom and abs(x - cx) <= half
    if not inside:
        return (0, 0, 0, 0)
    mark = (abs(x - cx) < 3.5 and 20 <= y <= 42) or math.hypot(x - cx, y - 50) < 3.5
    return (20, 20, 20, 255) if mark else (250, 200, 30, 255)


def pad_body(x, y, w, h):
    grips = min(math.hypot(x - w * 0.22, y - h * 0.62) - h * 0.36, math.hypot(x - w * 0.78, y - h * 0.62) - h * 0.36)
    body = rounded_box(x, y, w / 2, h * 0.4, w * 0.36, h * 0.26, h * 0.15)
    return min(grips, body)


def gamepad(x, y):
    w, h = 256, 160
    if pad_body(x, y, w, h) > 0:
        return (0, 0, 0, 0)
    sticks = min(math.hypot(x - w * 0.359, y - h * 0.475), math.hypot(x - w * 0.641, y - h * 0.475)) - w * 0.07
    cross = (abs(x - w * 0.186) < 7 and abs(y - h * 0.2875) < 22) or (abs(x - w * 0.186) < 22 and abs(y - h * 0.2875) < 7)
    buttons = min(math.hypot(x - w * bx, y - h * by) for bx, by in
                  ((0.82, 0.394), (0.887, 0.2875), (0.75, 0.2875), (0.818, 0.175))) - 9
    if sticks < 0 or cross or buttons < 0:
        return (40, 40, 44, 255)
    return (150, 150, 160, 255)


def ipad_keyboard(x, y):
    w, h = 256, 108
    if rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8) > 0:
        return (0, 0, 0, 0)
    key = w / 16.5
    col, row = (x - 6) / key, (y - 6) / ((h - 12) / 5)
    inx, iny = col - math.floor(col), row - math.floor(row)
    if 0 <= col < 16 and 0 <= row < 5 and 0.1 < inx < 0.9 and 0.12 < iny < 0.88:
        return (245, 245, 245, 255)
    return (120, 120, 126, 255)


def crosshair(x, y):
    # A ring, four arms reaching past it and a dot: the centre shows at a glance.
    r = math.hypot(x - 32, y - 32)
    ring = abs(r - 20) - 1.5
    arms = min(max(abs(x - 32) - 1.5, abs(abs(y - 32) - 19) - 12),
               max(abs(y - 32) - 1.5, abs(abs(x - 32) - 19) - 12))
    dot = r - 2.5
    return white(cover(min(ring, arms, dot)))


def placeholder(x, y):
    # Shown while a picture loads: invisible in the GUI, plain white under a material's colour.
    return (255, 255, 255, 0)


def focus_ring(x, y):
    # The control's edge lies a quarter in from the picture's edge; the ring hugs it from outside.
    return white(stroke(rounded_box(x, y, 32, 32, 28, 28, 18), 4, 3))


def nav_bar(x, y):
    # Opaque, lighter at the top: the bar's tint gives the colour.
    shade = 255 - 50 * y / 32
    if y < 1:
        shade = 255
    return (shade, shade, shade, 255)


def back_button(x, y):
    # A button pointing left: the nine-part corners keep the point whatever the width.
    def inside(px, py):
        point = 3 <= px <= 30 and abs(py - 32) <= min(28, (px - 3) / 19 * 28)
        return point or rounded_box(px, py, 40, 32, 22, 28, 10) < 0
    return white(coverage(inside, x, y))


def glass_bar(x, y):
    # A row's sheen: brighter on the upper half, a light line at the top.
    if y < 1:
        return white(0.6)
    return white(0.35 - 0.2 * y / 32 if y < 32 else 0.08)


def button_border(x, y):
    d = rounded_box(x, y, 32, 32, 31, 31, 20)
    edge = stroke(d, 1.5, 1.5)
    grey = 255 - 120 * edge
    return (grey, grey, grey, 255 * cover(d))


def chevron(x, y):
    # ">" of a row that opens a page, twice as tall as wide.
    def inside(px, py):
        return abs(abs(py - 32) - (26 - px) * 1.2) < 5 and 6 <= px <= 26 and abs(py - 32) < 22
    return white(coverage(inside, x, y))


def check_shape(px, py):
    """A tick across a 64 x 64 box."""
    def near(ax, ay, bx, by):
        t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay))
    return min(near(18, 33, 28, 44), near(28, 44, 47, 21)) - 4


def box_edge(x, y):
    return stroke(rounded_box(x, y, 32, 32, 28, 28, 10), 2, 2)


def check_box(x, y):
    return white(box_edge(x, y))


def check_in_box(x, y):
    return white(max(box_edge(x, y), cover(check_shape(x, y))))


def scroll_bar(x, y):
    # Dark with a light rim: seen over light and dark content alike.
    d = rounded_box(x, y, 4, 16, 4, 16, 4)
    rim = stroke(d, 0.75, 0.75)
    grey = 255 * rim
    return (grey, grey, grey, 255 * cover(d) * (0.5 + 0.3 * rim))


def scroll_bar_bright(x, y):
    return white(0.8 * cover(rounded_box(x, y, 4, 16, 4, 16, 4)))


def across(pixel):
    """The same drawing turned from vertical to horizontal."""
    return lambda x, y: pixel(y, x)


def slider_track(x, y):
    # A filled track with a firmer rim, so the fill line over it reads as separate.
    d = math.hypot(x - 16, y - 16) - 15
    return white(cover(d) * (0.7 + 0.3 * stroke(d, 1, 1)))


def heart(x, y):
    # Red with a light spot: the particles draw it untinted.
    def inside(px, py):
        u, v = (px - 32) / 28, (30 - py) / 28
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    a = coverage(inside, x, y)
    spot = max(0.0, 1 - math.hypot(x - 20, y - 18) / 9)
    return (230 + 25 * spot, 40 + 200 * spot, 70 + 180 * spot, 255 * a)


def bubble_beak(x, y):
    # Points left at the target; the right side lies under the bubble.
    def inside(px, py):
        return px >= 2 and abs(py - 32) <= 31 * ((px - 2) / 78) ** 0.8
    return white(coverage(inside, x, y))


def bubble_mask(x, y):
    return white(cover(rounded_box(x, y, 32, 32, 31, 31, 20)))


def square_shadow(x, y):
    # A white square on a soft shadow; the nine-part border is the shadow's quarter.
    d = rounded_box(x, y, 32, 32, 20, 20, 2)
    if d < 0:
        return white(cover(d))
    return (0, 0, 0, 90 * math.exp(-(d / 5) ** 2))


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def sticks(lines, width):
    """White sticks of a width, each (ax, ay, bx, by), with round ends."""
    return lambda x, y: white(cover(min(segment(x, y, *line) for line in lines) - width / 2))


# The show pictures of the show chooser, "menu_show_" and the show's name.
# Evolution: a stick creature branching upward, generation after generation.
EVOLUTION_TREE = [(32, 58, 32, 38), (32, 38, 18, 24), (32, 38, 46, 24), (18, 24, 10, 8), (18, 24, 26, 8),
                  (46, 24, 38, 8), (46, 24, 54, 8)]
# Examples: three small creatures side by side.
EXAMPLE_CREATURES = [(6, 50, 16, 34), (16, 34, 22, 50), (26, 50, 32, 26), (32, 26, 38, 50), (32, 26, 32, 12),
                     (42, 50, 50, 40), (50, 40, 58, 50), (50, 40, 50, 28), (50, 28, 58, 22)]
# A genotype: two strands wound round each other.
GENOTYPE_STRANDS = [(8 + i * 6, 32 + s * 18 * math.sin(i * 0.7), 14 + i * 6, 32 + s * 18 * math.sin((i + 1) * 0.7))
                    for i in range(8) for s in (1, -1)]


def inset(pixel, scale):
    """The 64 x 64 drawing shrunk about its middle, so the chooser's frame leaves it whole."""
    return lambda x, y: pixel(32 + (x - 32) / scale, 32 + (y - 32) / scale)


def welcome_mark(x, y):
    # An "i" in a ring.
    ring = abs(math.hypot(x - 32, y - 32) - 26) - 3
    letter = min(segment(x, y, 32, 28, 32, 46) - 4, math.hypot(x - 32, y - 18) - 4.5)
    return white(cover(min(ring, letter)))


# The share page's buttons, drawn in a colour of their own: they lie on the light bubble untinted.
SHARE_BLUE = (40, 90, 160)


def in_colour(alpha, colour=SHARE_BLUE):
    return colour + (255 * alpha,)


def share_www(x, y):
    # A globe: its rim, the equator, two parallels and a meridian's ellipse.
    r = math.hypot(x - 32, y - 32)
    if r > 29:
        return in_colour(cover(r - 29))
    rim = abs(r - 26.5) - 2.5
    lines = min(abs(y - 32), abs(abs(y - 32) - 13)) - 1.5
    meridian = abs(math.hypot((x - 32) * 2.2, y - 32) - 26) - 3
    return in_colour(cover(min(rim, lines, meridian)))


def share_social(x, y):
    # A speech bubble with three dots in it.
    body = rounded_box(x, y, 32, 28, 27, 19, 9)
    tail = segment(x, y, 18, 44, 12, 56) - 4
    dots = min(math.hypot(x - cx, y - 28) for cx in (20, 32, 44)) - 4
    shape = min(body, tail)
    return in_colour(cover(shape) * (1 - cover(dots)))


def tip_jar(coin):
    # A jar with its lid and a coin going into it; coin: the coin's colour.
    def pixel(x, y):
        jar = rounded_box(x, y, 32, 40, 20, 20, 8)
        lid = rounded_box(x, y, 32, 17, 16, 4, 2)
        coin_d = math.hypot(x - 32, y - 6) - 5.5
        if coin_d < 0.5:
            return coin + (255 * cover(coin_d),)
        glass = max(jar, -(rounded_box(x, y, 32, 40, 16, 16, 6)))
        return in_colour(cover(min(glass, lid)) + 0.25 * cover(jar) * (1 - cover(glass)))
    return pixel


def coins(count):
    # A stack of count gold coins, one per tip size.
    def pixel(x, y):
        d = min(rounded_box(x, y, 32, 56 - 9 * i, 20, 4.5, 4) for i in range(count))
        rim = min(abs(rounded_box(x, y, 32, 56 - 9 * i, 20, 4.5, 4)) - 1 for i in range(count))
        shade = 0.75 if rim < 0 else 1.0
        return (int(235 * shade), int(185 * shade), int(50 * shade), 255 * cover(d))
    return pixel


def extracted_genes(x, y):
    # The two wound strands of a genotype, in the share colour.
    return in_colour(cover(min(segment(x, y, *line) for line in GENOTYPE_STRANDS) - 2))


def empty_bottle(x, y):
    # A bottle's outline with a cork.
    body = rounded_box(x, y, 32, 42, 16, 18, 7)
    neck = rounded_box(x, y, 32, 18, 6, 8, 2)
    glass = abs(min(body, neck)) - 2
    cork = rounded_box(x, y, 32, 8, 5, 4, 1.5)
    if cork < 0.5:
        return (150, 100, 60, 255 * cover(cork))
    return in_colour(cover(glass))


# Each picture: file, width, height, the drawing.
PICTURES = [
    ("circle.png", 64, 64, disc(64)),
    ("rounded-outline.png", 64, 64, rounded_outline),
    ("rounded-outline-fill.png", 64, 64, rounded_outline_fill),
    ("vr-outline.png", 128, 64, vr_outline),
    ("vr-goggles.png", 64, 64, vr_goggles),
    ("danger-icon.png", 64, 64, danger_icon),
    ("gamepad.png", 256, 160, gamepad),
    ("ipad-keyboard.png", 256, 108, ipad_keyboard),
    ("crosshair.png", 64, 64, crosshair),
    ("faketex.png", 8, 8, placeholder),
    ("rounded.png", 64, 64, disc(64)),
    ("dot.png", 16, 16, disc(16)),
    ("focusring.png", 64, 64, focus_ring),
    ("navbar.png", 32, 32, nav_bar),
    ("backbutton.png", 64, 64, back_button),
    ("horiz-glass-bar.png", 16, 64, glass_bar),
    ("gray-button-border.png", 64, 64, button_border),
    ("submenu-indicator.png", 32, 64, chevron),
    ("checkmarkbox.png", 64, 64, check_box),
    ("checkmarkinbox.png", 64, 64, check_in_box),
    ("vertscroll.png", 8, 32, scroll_bar),
    ("vertscroll-bright.png", 8, 32, scroll_bar_bright),
    ("horizscroll.png", 32, 8, across(scroll_bar)),
    ("horizscroll-bright.png", 32, 8, across(scroll_bar_bright)),
    ("slider-bg-2.png", 32, 32, slider_track),
    ("slider-bg-line.png", 32, 32, disc(32)),
    ("balloonheart.png", 64, 64, heart),
    ("bubbleczubek.png", 80, 64, bubble_beak),
    ("bubblemask.png", 64, 64, bubble_mask),
    ("whitesquareshadow.png", 64, 64, square_shadow),
    ("menu_show_evolution.png", 64, 64, inset(sticks(EVOLUTION_TREE, 5), 0.7)),
    ("menu_show_examples.png", 64, 64, inset(sticks(EXAMPLE_CREATURES, 4), 0.7)),
    ("menu_show_genotype.png", 64, 64, inset(sticks(GENOTYPE_STRANDS, 4), 0.7)),
    ("menu_show_welcome.png", 64, 64, inset(welcome_mark, 0.7)),
    ("share_www.png", 64, 64, share_www),
    ("share_fb.png", 64, 64, share_social),
    ("share_tip.png", 64, 64, tip_jar((225, 180, 40))),
    ("share_tip_2.png", 64, 64, tip_jar((230, 60, 90))),
    ("extract.png", 64, 64, extracted_genes),
    ("bottle-empty.png", 64, 64, empty_bottle),
] + [("shopid_tip%d.png" % n, 64, 64, coins(n)) for n in range(1, 6)]


def main():
    for name, w, h, pixel in PICTURES:
        png(name, w, h, pixel)


if __name__ == "__main__":
    main()
