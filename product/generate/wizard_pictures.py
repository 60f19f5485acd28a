#!/usr/bin/env python3
"""Draws the wizard's pictures of the demo product: the header strip (light
and dark), the side picture of the full-screen pages (light and dark) and the
add-ons picture. Python's standard library only: shapes are signed distance
fields, so every edge is smooth without supersampling, and the PNGs are
written with zlib. The results are committed; run this only to change them:

    python3 product/generate/wizard_pictures.py --write [--out FOLDER]

The header and side pictures are twice the size of the 96-DPI rectangles
that the window stretches them into, so they stay sharp up to 192 DPI.
"""
import argparse
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SETUP = ROOT / "setup"

SCALE = 2  # pixels of the stored picture per 96-DPI pixel

# --- colours -------------------------------------------------------------

LIGHT = {"background": (255, 255, 255), "accent": (222, 140, 51), "ink": (44, 44, 48)}
DARK = {"background": (38, 38, 38), "accent": (172, 103, 28), "ink": (236, 236, 236)}
# The mark glows brighter than the dark accent so it stands out on grey.
DARK_MARK = (236, 152, 62)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def vertical_gradient(top, bottom, y0, y1):
    def paint(x, y):
        return mix(top, bottom, min(max((y - y0) / (y1 - y0), 0.0), 1.0))
    return paint


# --- shapes: signed distance (negative inside) and a bounding box ---------

class Shape:
    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box  # x0, y0, x1, y1


def _union_box(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def union(*shapes):
    sdfs = [s.sdf for s in shapes]
    return Shape(lambda x, y: min(f(x, y) for f in sdfs), _union_box([s.box for s in shapes]))


def subtract(shape, cut):
    return Shape(lambda x, y: max(shape.sdf(x, y), -cut.sdf(x, y)), shape.box)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def sdf(x, y):
        t = min(max(((x - ax) * dx + (y - ay) * dy) / length2, 0.0), 1.0)
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return Shape(sdf, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    return union(*(capsule(*a, *b, r) for a, b in zip(points, points[1:])))


def round_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return Shape(sdf, (x0, y0, x1, y1))


def rounded_triangle(p0, p1, p2, radius):
    """A triangle with round corners that keeps the outline of the sharp one:
    the sharp triangle is shrunk by the radius before it is inflated."""
    def sharp(x, y):
        best, inside_sign = float("inf"), 1.0
        signs = []
        for (ax, ay), (bx, by) in ((p0, p1), (p1, p2), (p2, p0)):
            ex, ey = bx - ax, by - ay
            vx, vy = x - ax, y - ay
            t = min(max((vx * ex + vy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            best = min(best, math.hypot(vx - ex * t, vy - ey * t))
            signs.append(ex * vy - ey * vx)
        inside = all(s >= 0 for s in signs) or all(s <= 0 for s in signs)
        return -best if inside else best
    # Pull each corner towards the incentre so that inflating restores it.
    (ax, ay), (bx, by), (cx, cy) = p0, p1, p2
    la, lb, lc = math.dist(p1, p2), math.dist(p2, p0), math.dist(p0, p1)
    ix = (la * ax + lb * bx + lc * cx) / (la + lb + lc)
    iy = (la * ay + lb * by + lc * cy) / (la + lb + lc)
    inradius = abs(sharp(ix, iy))
    k = 1 - radius / inradius
    shrunk = [(ix + (px - ix) * k, iy + (py - iy) * k) for px, py in (p0, p1, p2)]
    p0, p1, p2 = shrunk
    xs, ys = [p[0] for p in shrunk], [p[1] for p in shrunk]
    return Shape(lambda x, y: sharp(x, y) - radius,
                 (min(xs) - radius, min(ys) - radius, max(xs) + radius, max(ys) + radius))


def arc(cx, cy, radius, half_angle, half_width):
    """An arc opening to the right (angles measured from the +x axis), with
    round ends."""
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (-half_angle, half_angle)]

    def sdf(x, y):
        if abs(math.atan2(y - cy, x - cx)) <= half_angle:
            return abs(math.hypot(x - cx, y - cy) - radius) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    reach = radius + half_width
    top = radius * math.sin(half_angle) + half_width
    return Shape(sdf, (cx + radius * math.cos(half_angle) - half_width, cy - top, cx + reach, cy + top))


def curve(x0, x1, f, half_width, y_min, y_max):
    """The graph of f between x0 and x1 as a stroke; the distance is the
    vertical one corrected by the slope, which is exact enough for gentle
    waves."""
    def sdf(x, y):
        if x < x0 or x > x1:
            return float("inf")
        h = 0.5
        slope = (f(x + h) - f(x - h)) / (2 * h)
        return abs(y - f(x)) / math.sqrt(1 + slope * slope) - half_width
    return Shape(sdf, (x0, y_min - half_width, x1, y_max + half_width))


# --- canvas ----------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA in floats; opaque when made with a background."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        if background is not None:
            self.fill(Shape(lambda x, y: -1.0, (0, 0, width, height)), background)

    def _cover(self, shape, coverage, paint, opacity):
        x0, y0, x1, y1 = shape.box
        for y in range(max(int(y0) - 2, 0), min(int(math.ceil(y1)) + 2, self.height)):
            row = y * self.width
            for x in range(max(int(x0) - 2, 0), min(int(math.ceil(x1)) + 2, self.width)):
                px, py = x + 0.5, y + 0.5
                a = coverage(shape.sdf(px, py), px, py)
                if a <= 0.0:
                    continue
                a *= opacity(px, py) if callable(opacity) else opacity
                if a <= 0.0:
                    continue
                r, g, b = paint(px, py) if callable(paint) else paint
                pixel = self.pixels[row + x]
                keep = 1.0 - a
                pixel[0] = r * a + pixel[0] * keep
                pixel[1] = g * a + pixel[1] * keep
                pixel[2] = b * a + pixel[2] * keep
                pixel[3] = a + pixel[3] * keep

    def fill(self, shape, paint, opacity=1.0):
        # One pixel of ramp across the edge: smooth but not soft.
        self._cover(shape, lambda d, x, y: min(max(0.5 - d, 0.0), 1.0), paint, opacity)

    def glow(self, shape, paint, radius, opacity=1.0):
        """A soft halo that fades out over radius pixels outside the shape."""
        grown = Shape(shape.sdf, (shape.box[0] - radius, shape.box[1] - radius,
                                  shape.box[2] + radius, shape.box[3] + radius))

        def coverage(d, x, y):
            if d <= 0:
                return 1.0
            t = d / radius
            return 0.0 if t >= 1 else (1 - t) * (1 - t)
        self._cover(grown, coverage, paint, opacity)

    def png(self, alpha):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for pixel in self.pixels[y * self.width:(y + 1) * self.width]:
                a = pixel[3]
                rgb = [c / a if a > 1e-6 else 0.0 for c in pixel[:3]]
                row.extend(int(min(max(c, 0.0), 255.0) + 0.5) for c in rgb)
                if alpha:
                    row.append(int(min(max(a, 0.0), 1.0) * 255 + 0.5))
            rows.append(bytes(row))
        return encode_png(self.width, self.height, rows, 4 if alpha else 3)


# --- PNG -------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered(row, previous, bpp):
    """Every PNG filter of one row; the caller keeps the one that looks most
    compressible (the smallest sum of signed bytes, as libpng does)."""
    n = len(row)
    sub = bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(n))
    up = bytes((row[i] - previous[i]) & 255 for i in range(n))
    average = bytes((row[i] - (((row[i - bpp] if i >= bpp else 0) + previous[i]) >> 1)) & 255 for i in range(n))
    paeth = bytes((row[i] - _paeth(row[i - bpp] if i >= bpp else 0, previous[i],
                                   previous[i - bpp] if i >= bpp else 0)) & 255 for i in range(n))
    return [(0, row), (1, sub), (2, up), (3, average), (4, paeth)]


def encode_png(width, height, rows, channels):
    raw = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        kind, data = min(_filtered(row, previous, channels),
                         key=lambda f: sum(b if b < 128 else 256 - b for b in f[1]))
        raw.append(kind)
        raw.extend(data)
        previous = row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# --- the Vexal mark and wordmark ----------------------------------------------

def mark_shapes(left, centre_y, size):
    """The play triangle with two sound waves; size is the triangle's height.
    Returns the triangle and the two arcs, so they can be painted apart."""
    s = size
    triangle = rounded_triangle((left, centre_y - 0.5 * s), (left, centre_y + 0.5 * s),
                                (left + 0.84 * s, centre_y), 0.11 * s)
    origin = left + 0.28 * s
    inner = arc(origin, centre_y, 0.80 * s, math.radians(44), 0.065 * s)
    outer = arc(origin, centre_y, 1.10 * s, math.radians(40), 0.065 * s)
    return triangle, inner, outer


def mark_width(size):
    return (0.28 + 1.10 + 0.065) * size


# Letters as strokes in a box one cap high (y grows downwards), with widths.
LETTERS = {
    "V": (0.84, [[(0, 0), (0.42, 1), (0.84, 0)]]),
    "E": (0.64, [[(0.64, 0), (0, 0), (0, 1), (0.64, 1)], [(0, 0.5), (0.54, 0.5)]]),
    "X": (0.80, [[(0, 0), (0.80, 1)], [(0.80, 0), (0, 1)]]),
    "A": (0.84, [[(0, 1), (0.42, 0), (0.84, 1)], [(0.2, 0.66), (0.64, 0.66)]]),
    "L": (0.60, [[(0, 0), (0, 1), (0.60, 1)]]),
}
LETTER_GAP = 0.34


def wordmark_width(cap):
    return cap * (sum(LETTERS[c][0] for c in "VEXAL") + LETTER_GAP * 4)


def wordmark(left, top, cap, stroke):
    """The name "VEXAL" in round-ended geometric strokes; the strokes stay inside the
    cap box, so left/top are where the ink starts."""
    half = stroke / 2
    inner = cap - stroke  # the stroke centres span this height
    shapes, x = [], left + half
    for letter in "VEXAL":
        width, strokes = LETTERS[letter]
        scale_x = (width * cap - stroke) / width
        for points in strokes:
            shapes.append(polyline([(x + px * scale_x, top + half + py * inner) for px, py in points], half))
        x += width * cap + LETTER_GAP * cap
    return union(*shapes)


# --- pictures ------------------------------------------------------------------

def header(palette, mark_colour):
    """640 x 53: the mark and the name on the left; the right part, where the
    window writes the page's title and description, stays plain."""
    width, height = 640 * SCALE, 53 * SCALE
    canvas = Canvas(width, height, palette["background"])
    # A faint wash of the accent behind the mark, gone before the text area.
    wash = vertical_gradient(palette["accent"], palette["accent"], 0, 1)
    canvas.fill(Shape(lambda x, y: -1.0, (0, 0, 300 * SCALE, height)), wash,
                lambda x, y: 0.10 * max(0.0, 1 - x / (260 * SCALE)) ** 2)

    size = 22 * SCALE
    left, centre = 16 * SCALE, 26 * SCALE
    triangle, inner, outer = mark_shapes(left, centre, size)
    canvas.fill(triangle, mark_colour)
    canvas.fill(inner, mark_colour, 0.75)
    canvas.fill(outer, mark_colour, 0.45)

    cap = 11 * SCALE
    text_left = left + mark_width(size) + 9 * SCALE
    canvas.fill(wordmark(text_left, centre - cap / 2, cap, 2.3 * SCALE), palette["ink"])
    return canvas


def wave(amplitude, wavelength, phase, centre, x_fade):
    def f(x):
        envelope = 0.55 + 0.45 * math.sin(x / x_fade * math.pi)
        return centre + amplitude * envelope * math.sin(2 * math.pi * x / wavelength + phase)
    return f


def side_picture(palette, dark):
    """188 x 435: the full-screen pages' picture, a panel with the mark, the
    name and sound waves; it joins the footer below it."""
    width, height = 188 * SCALE, 435 * SCALE
    if dark:
        top, bottom = (58, 52, 46), (30, 29, 28)
        mark_colour, ink, wave_colour = DARK_MARK, palette["ink"], DARK_MARK
    else:
        top, bottom = (236, 164, 84), (207, 119, 33)
        mark_colour, ink, wave_colour = (255, 255, 255), (255, 255, 255), (255, 255, 255)
    canvas = Canvas(width, height, vertical_gradient(top, bottom, 0, height))

    size = 62 * SCALE
    mark_left = (width - mark_width(size)) / 2 + 0.06 * size
    centre = 128 * SCALE
    triangle, inner, outer = mark_shapes(mark_left, centre, size)

    # Rings spreading from the mark, the faintest first.
    origin = mark_left + 0.28 * size
    for i, radius in enumerate((118, 150, 186, 226)):
        ring = subtract(circle(origin, centre, radius * SCALE), circle(origin, centre, radius * SCALE - 1.2 * SCALE))
        canvas.fill(ring, wave_colour, 0.10 - 0.02 * i)
    if dark:
        canvas.glow(triangle, palette["accent"], 60 * SCALE, 0.35)
    canvas.fill(triangle, mark_colour)
    canvas.fill(inner, mark_colour, 0.80)
    canvas.fill(outer, mark_colour, 0.55)

    cap = 17 * SCALE
    canvas.fill(wordmark((width - wordmark_width(cap)) / 2, 196 * SCALE, cap, 3.2 * SCALE), ink)

    # Three waves across the lower part, like a signal leaving the panel.
    for amplitude, wavelength, phase, opacity, line in ((26, 150, 0.0, 0.55, 1.6),
                                                        (18, 110, 1.9, 0.35, 1.2),
                                                        (34, 200, 3.7, 0.22, 1.0)):
        f = wave(amplitude * SCALE, wavelength * SCALE, phase, 352 * SCALE, width)
        canvas.fill(curve(0, width, f, line * SCALE / 2, 352 * SCALE - amplitude * SCALE,
                          352 * SCALE + amplitude * SCALE), wave_colour, opacity)
    return canvas


def puzzle_piece(x0, y0, side, knob):
    body = round_rect(x0, y0, x0 + side, y0 + side, side * 0.14)
    return union(body, circle(x0 + side / 2, y0, knob), circle(x0 + side, y0 + side / 2, knob))


def grown(shape, by):
    return Shape(lambda x, y: shape.sdf(x, y) - by, (shape.box[0] - by, shape.box[1] - by,
                                                       shape.box[2] + by, shape.box[3] + by))


def addons_picture(scale):
    """180 x 220: a card with a photo tile (the picture viewer) and an
    extension piece for the companion add-on. Transparent around the card's
    round corners, so it sits on the light and the dark page alike."""
    width, height = 180 * scale, 220 * scale
    canvas = Canvas(width, height)
    card_paint = vertical_gradient((238, 170, 92), (205, 116, 30), 0, height)
    canvas.fill(round_rect(0, 0, width, height, 16 * scale), card_paint)
    white, shadow = (255, 255, 255), (120, 60, 10)

    tx0, ty0, tx1, ty1 = 28 * scale, 30 * scale, 152 * scale, 122 * scale
    canvas.glow(round_rect(tx0, ty0 + 3 * scale, tx1, ty1 + 3 * scale, 10 * scale), shadow, 10 * scale, 0.22)
    canvas.fill(round_rect(tx0, ty0, tx1, ty1, 10 * scale), white)
    inset = 8 * scale
    scene = round_rect(tx0 + inset, ty0 + inset, tx1 - inset, ty1 - inset, 5 * scale)
    canvas.fill(scene, vertical_gradient((253, 236, 212), (250, 213, 168), ty0, ty1))
    canvas.fill(circle(tx0 + 36 * scale, ty0 + 26 * scale, 9 * scale), (236, 150, 56))

    def hills(peaks):
        ground = ty1 - inset

        def sdf(x, y):
            top = ground - sum(a * math.exp(-((x - c) / w) ** 2) for c, w, a in peaks)
            return max(top - y, scene.sdf(x, y))
        return Shape(sdf, scene.box)
    canvas.fill(hills([(tx0 + 84 * scale, 28 * scale, 46 * scale)]), (214, 126, 40))
    canvas.fill(hills([(tx0 + 34 * scale, 30 * scale, 28 * scale), (tx0 + 118 * scale, 14 * scale, 12 * scale)]),
                (176, 92, 20))

    # The extension piece over the tile's corner, cut out of it by a rim of
    # the card's colour so the two white shapes stay apart.
    piece = puzzle_piece(108 * scale, 100 * scale, 42 * scale, 8.5 * scale)
    canvas.glow(piece, shadow, 10 * scale, 0.22)
    canvas.fill(grown(piece, 3.5 * scale), card_paint)
    canvas.fill(piece, white)

    # The player's mark beside two lines standing for the add-on's name.
    triangle, inner, outer = mark_shapes(30 * scale, 182 * scale, 17 * scale)
    canvas.fill(triangle, white)
    canvas.fill(inner, white, 0.8)
    canvas.fill(outer, white, 0.55)
    canvas.fill(round_rect(66 * scale, 173 * scale, 150 * scale, 181 * scale, 4 * scale), white, 0.9)
    canvas.fill(round_rect(66 * scale, 186 * scale, 124 * scale, 192 * scale, 3 * scale), white, 0.55)
    return canvas


def pictures():
    return {
        "header.png": lambda: header(LIGHT, LIGHT["accent"]).png(alpha=False),
        "header_dark.png": lambda: header(DARK, DARK_MARK).png(alpha=False),
        "wizard_light.png": lambda: side_picture(LIGHT, dark=False).png(alpha=False),
        "wizard_dark.png": lambda: side_picture(DARK, dark=True).png(alpha=False),
        # The add-ons page draws its picture at the picture's own size, so
        # this one is stored at its 96-DPI size.
        "addons.png": lambda: addons_picture(1).png(alpha=True),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", action="store_true", help="write the pictures")
    parser.add_argument("--out", type=pathlib.Path, default=SETUP, help="folder to write into (default: product/setup)")
    parser.add_argument("names", nargs="*", help="only these pictures")
    args = parser.parse_args()
    if not args.write:
        parser.print_help()
        return
    for name, draw in pictures().items():
        if args.names and name not in args.names:
            continue
        data = draw()
        args.out.mkdir(parents=True, exist_ok=True)
        (args.out / name).write_bytes(data)
        print("wrote %s (%d bytes)" % (args.out / name, len(data)))


if __name__ == "__main__":
    main()
