#!/usr/bin/env python3
"""Draws the logo and the two shape legends as PNG files next to this script.

Only the standard library is used: each drawing is a set of strokes along
sampled curves, rasterised with analytic anti-aliasing (coverage falls off over
one pixel at the stroke's edge), and written as an 8-bit RGBA PNG.

    python3 resources/draw_images.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname (os.path.abspath (__file__))

DARK_BLUE = (0x19, 0x52, 0x80)
ORANGE = (0xE5, 0x80, 0x2E)


#==============================================================================
class Canvas:
    """A single-colour drawing: one coverage value (0..1) per pixel."""

    def __init__ (self, width, height):
        self.width = width
        self.height = height
        self.coverage = [0.0] * (width * height)

    def stroke (self, points, thickness, clip = None):
        """Strokes the polyline through points with round joins and round ends.

        clip is an optional (x0, x1) range of pixel-centre x values outside of
        which this stroke leaves the pixels alone, to cut ends square.
        """
        radius = thickness * 0.5
        reach = radius + 0.5

        for (ax, ay), (bx, by) in zip (points, points[1:]):
            x0 = max (0, int (math.floor (min (ax, bx) - reach)))
            x1 = min (self.width - 1, int (math.ceil (max (ax, bx) + reach)))
            y0 = max (0, int (math.floor (min (ay, by) - reach)))
            y1 = min (self.height - 1, int (math.ceil (max (ay, by) + reach)))

            dx, dy = bx - ax, by - ay
            lengthSquared = dx * dx + dy * dy

            for py in range (y0, y1 + 1):
                cy = py + 0.5
                row = py * self.width

                for px in range (x0, x1 + 1):
                    cx = px + 0.5

                    if clip is not None and not (clip[0] <= cx <= clip[1]):
                        continue

                    t = 0.0 if lengthSquared == 0.0 else ((cx - ax) * dx + (cy - ay) * dy) / lengthSquared
                    t = min (1.0, max (0.0, t))
                    distance = math.hypot (cx - (ax + t * dx), cy - (ay + t * dy))
                    # A one-pixel ramp centred on the stroke's edge approximates the
                    # pixel's area coverage.
                    value = min (1.0, max (0.0, reach - distance))

                    if value > self.coverage[row + px]:
                        self.coverage[row + px] = value

    def opaqueBounds (self):
        xs, ys = [], []

        for i, value in enumerate (self.coverage):
            if value > 0.0:
                xs.append (i % self.width)
                ys.append (i // self.width)

        return min (xs), max (xs), min (ys), max (ys)


#==============================================================================
def chunk (kind, data):
    body = kind + data
    return struct.pack (">I", len (data)) + body + struct.pack (">I", zlib.crc32 (body) & 0xFFFFFFFF)


def writePng (path, canvas, colour):
    red, green, blue = colour
    raw = bytearray()

    for y in range (canvas.height):
        raw.append (0)  # no row filter: the drawings are mostly empty rows

        for x in range (canvas.width):
            alpha = int (round (canvas.coverage[y * canvas.width + x] * 255.0))
            raw += bytes ((red, green, blue, alpha) if alpha > 0 else (0, 0, 0, 0))

    header = struct.pack (">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    density = struct.pack (">IIB", 2835, 2835, 1)  # 72 dots per inch
    software = b"Software\0Lumod draw_images.py"

    with open (path, "wb") as f:
        f.write (b"\x89PNG\r\n\x1a\n")
        f.write (chunk (b"IHDR", header))
        f.write (chunk (b"pHYs", density))
        f.write (chunk (b"tEXt", software))
        f.write (chunk (b"IDAT", zlib.compress (bytes (raw), 9)))
        f.write (chunk (b"IEND", b""))


#==============================================================================
def sampled (function, x0, x1, steps):
    return [(x0 + (x1 - x0) * i / steps, function (x0 + (x1 - x0) * i / steps)) for i in range (steps + 1)]


def cubic (p0, p1, p2, p3, steps = 60):
    points = []

    for i in range (steps + 1):
        t = i / steps
        u = 1.0 - t
        points.append ((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                        u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))

    return points


def drawLegend():
    """Three glyphs, top to bottom: Gaussian dip, cosine trough, straight line."""
    canvas = Canvas (57, 64)
    centre = canvas.width * 0.5

    # Gaussian dip, rows 0 to 18: flat along the top edge, a narrow rounded bottom.
    thickness, top, bottom, sigma = 3.4, 1.7, 17.3, 6.2
    gauss = lambda x: top + (bottom - top) * math.exp (-0.5 * ((x - centre) / sigma) ** 2)
    canvas.stroke (sampled (gauss, -4.0, canvas.width + 4.0, 260), thickness)

    # Cosine trough, rows 22 to 41: from the upper corners down to a wide rounded bottom.
    thickness, top, bottom, left, right = 4.0, 24.0, 40.0, 2.0, 55.0
    trough = lambda x: top + (bottom - top) * 0.5 * (1.0 - math.cos (2.0 * math.pi * (x - left) / (right - left)))
    canvas.stroke (sampled (trough, left - 2.0, right + 2.0, 200), thickness, clip = (left, right))

    # Straight line, rows 45 to 63: from the upper left down to the lower right.
    canvas.stroke ([(4.7, 46.4), (52.3, 62.6)], 2.4)

    return canvas


def drawLogo():
    """One thick stroke: a rise to a high crest, a trough, a lower crest, a steep fall."""
    canvas = Canvas (640, 480)
    points = []

    for segment in (((109, 255), (112, 150), (140, 83), (187, 83)),
                    ((187, 83), (245, 83), (258, 264), (315, 264)),
                    ((315, 264), (370, 264), (380, 127), (426, 127)),
                    ((426, 127), (470, 127), (495, 250), (502, 408))):
        points += cubic (*segment)[(1 if points else 0):]

    canvas.stroke (points, 40.0)
    return canvas


#==============================================================================
def main():
    legend = drawLegend()
    writePng (os.path.join (HERE, "lumodFunctionSymbols.png"), legend, DARK_BLUE)
    writePng (os.path.join (HERE, "lumodFunctionSymbolsAlt.png"), legend, ORANGE)

    logo = drawLogo()
    writePng (os.path.join (HERE, "lumodlogo.png"), logo, DARK_BLUE)

    for name, canvas in (("legend", legend), ("logo", logo)):
        print ("%s: x %d..%d, y %d..%d" % ((name,) + canvas.opaqueBounds()))


if __name__ == "__main__":
    main()
