#!/usr/bin/env python3
"""Draws the small textures of the VR screens into data/desktop/textures.

Run from the tree's top: python3 tools/make_vr_textures.py
Each picture is a plain RGBA drawing made from shapes; nothing is copied.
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


def circle(x, y):
    return white(cover(math.hypot(x - 32, y - 32) - 31))


def rounded_outline(x, y):
    d = rounded_box(x, y, 32, 32, 31, 31, 16)
    return white(cover(abs(d + 1.5) - 1.5))


def rounded_outline_fill(x, y):
    return white(cover(rounded_box(x, y, 32, 32, 31, 31, 16)))


def goggles_shape(x, y, w, h):
    """Distance to a goggle outline: a rounded body with a notch for the nose."""
    body = rounded_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 4)
    nose = math.hypot(x - w / 2, y - h) - h / 4
    return max(body, -nose)


def vr_outline(x, y):
    d = goggles_shape(x, y, 128, 64)
    return white(cover(abs(d + 2) - 2))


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


def main():
    png("circle.png", 64, 64, circle)
    png("rounded-outline.png", 64, 64, rounded_outline)
    png("rounded-outline-fill.png", 64, 64, rounded_outline_fill)
    png("vr-outline.png", 128, 64, vr_outline)
    png("vr-goggles.png", 64, 64, vr_goggles)
    png("danger-icon.png", 64, 64, danger_icon)
    png("gamepad.png", 256, 160, gamepad)
    png("ipad-keyboard.png", 256, 108, ipad_keyboard)
    png("crosshair.png", 64, 64, crosshair)


if __name__ == "__main__":
    main()
