#!/usr/bin/env python3
"""Draws the film strips of the default skins: a 64-frame knob and a two-frame switch, as
vertical strips of RGBA PNG frames. Usage: make-skin-images.py OUT_FOLDER"""
import math
import struct
import sys
import zlib

SIZE = 48   # knob frame, pixels
FRAMES = 64
SWITCH_W, SWITCH_H = 40, 22
SAMPLES = 4  # per pixel and axis


def png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def render(width, height, shade):
    """Rows of RGBA bytes; shade(x, y) gives (r, g, b, a) floats 0..1 or None, sampled."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        r, g, b, a = c
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(255 * acc[0] / acc[3]), round(255 * acc[1] / acc[3]), round(255 * acc[2] / acc[3]),
                        round(255 * alpha)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def knob_frame(position):
    centre = SIZE / 2
    angle = math.radians(-135 + 270 * position)  # from straight up, clockwise

    def shade(x, y):
        dx, dy = x - centre, y - centre
        r = math.hypot(dx, dy)
        if r > 22:
            return None
        # The value arc around the body.
        if r > 19:
            a = math.atan2(dx, -dy)
            if -math.radians(135) <= a <= angle:
                return (0.36, 0.72, 0.95, 1.0)
            return (0.22, 0.25, 0.30, 1.0)
        if r > 17:
            return None
        # The body with its pointer.
        ux, uy = math.sin(angle), -math.cos(angle)
        along = dx * ux + dy * uy
        across = abs(dx * uy - dy * ux)
        if 5 < along < 15 and across < 1.6:
            return (0.95, 0.95, 0.95, 1.0)
        light = 0.42 - 0.10 * (dy / 17)
        return (light * 0.9, light * 0.95, light, 1.0)
    return render(SIZE, SIZE, shade)


def switch_frame(on):
    def shade(x, y):
        radius = SWITCH_H / 2 - 1
        cy = SWITCH_H / 2
        left, right = radius + 1, SWITCH_W - radius - 1
        cx = min(max(x, left), right)
        if math.hypot(x - cx, y - cy) > radius:
            return None
        thumb = right if on else left
        if math.hypot(x - thumb, y - cy) < radius - 3:
            return (0.95, 0.95, 0.95, 1.0)
        return (0.36, 0.72, 0.95, 1.0) if on else (0.30, 0.33, 0.38, 1.0)
    return render(SWITCH_W, SWITCH_H, shade)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    knob = []
    for i in range(FRAMES):
        knob += knob_frame(i / (FRAMES - 1))
    png(folder + "/knob.png", SIZE, SIZE * FRAMES, knob)
    png(folder + "/switch.png", SWITCH_W, SWITCH_H * 2, switch_frame(False) + switch_frame(True))


if __name__ == "__main__":
    main()
