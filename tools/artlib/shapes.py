"""The outlined shapes the match's and the gallery's pictures are drawn from, so that their
panels look alike: outlined labels, rounded boxes, stars, coins, diamonds, ray fans, and whole
cards, bars and ribbon banners."""
import math

from artlib.svgdoc import FONT, INK, grad, svg


def label(x, y, text, size, fill="#fff", stroke=INK, sw=6, anchor="middle"):
    return ('<text x="%d" y="%d" font-size="%d" %s text-anchor="%s" fill="%s" stroke="%s" stroke-width="%d" '
            'paint-order="stroke" stroke-linejoin="round">%s</text>' % (x, y, size, FONT, anchor, fill, stroke, sw, text))


def rounded(x, y, w, h, r, fill, stroke=INK, sw=6, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g" %s/>' % (
        x, y, w, h, r, fill, stroke, sw, extra)


def star(cx, cy, r, fill, stroke=INK, sw=4, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.pi * i / points - math.pi / 2
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (
        " ".join(pts), fill, stroke, sw)


def coin(cx, cy, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#ffcc33" stroke="#a8720a" stroke-width="%g"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#e8a21a" stroke-width="%g"/>'
            % (cx, cy, r, r * 0.16, cx, cy, r * 0.62, r * 0.12))


def card(w, h, fill, border, r=22, sw=6, shine=True):
    body = rounded(sw / 2, sw / 2, w - sw, h - sw, r, fill, border, sw)
    if shine:
        body += rounded(sw + 6, sw + 6, w - 2 * sw - 12, (h - 2 * sw) * 0.35, r * 0.7, "#ffffff", "none", 0, 'opacity="0.25"')
    return svg(w, h, body)


def bar(w, h, top, bottom, border="none", sw=0):
    defs = grad("b", top, bottom)
    return svg(w, h, rounded(sw / 2, sw / 2, w - sw, h - sw, h / 2 - 1, "url(#b)", border, sw)
               + rounded(h / 3, 3, w - 2 * h / 3, h / 3, h / 6, "#ffffff", "none", 0, 'opacity="0.35"'), defs)


def banner(text, fill, dark, w=560, h=200, size=84):
    ribbon = ('<path d="M20 60 L 70 40 L 70 160 L 20 180 L 44 120 Z" fill="%s" stroke="%s" stroke-width="6"/>'
              '<path d="M%d 60 L %d 40 L %d 160 L %d 180 L %d 120 Z" fill="%s" stroke="%s" stroke-width="6"/>'
              % (dark, INK, w - 20, w - 70, w - 70, w - 20, w - 44, dark, INK))
    return svg(w, h, ribbon + rounded(60, 30, w - 120, 140, 30, fill, INK, 7) + label(w // 2, 100 + size // 3, text, size, "#ffffff", INK, 10))


def diamond(cx, cy, r):
    return ('<path d="M%g %g L %g %g L %g %g L %g %g Z" fill="#6fe3ff" stroke="#1d7ea6" stroke-width="4" stroke-linejoin="round"/>'
            % (cx - r, cy - r * 0.3, cx, cy - r, cx + r, cy - r * 0.3, cx, cy + r))


def ray_fan(cx, cy, r, count, spread, fill, extra=""):
    """`count` rays from (cx, cy) out to r, evenly around, each `spread` radians wide."""
    out = []
    for i in range(count):
        a0 = math.pi * 2 * i / count
        a1 = a0 + spread
        out.append('<path d="M%d %d L %.1f %.1f L %.1f %.1f Z" fill="%s"%s/>' % (
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1), fill, extra))
    return "".join(out)
