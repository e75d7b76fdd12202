"""What every picture generator of the game shares: the ink colour of outlines, the bold font of
picture texts, an SVG document, a two-stop gradient and the drawing of a source to PNG."""
import subprocess

INK = "#2d2a32"
FONT = 'font-family="WenQuanYi Micro Hei, DejaVu Sans, sans-serif" font-weight="bold"'


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def grad(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, top, bottom))


def render(text, svg_path, png_path, width=None):
    """Writes an SVG source and draws it to PNG with rsvg-convert (librsvg2-bin), `width` pixels
    wide if given."""
    with open(svg_path, "w") as f:
        f.write(text)
    size = ["-w", str(width)] if width else []
    subprocess.run(["rsvg-convert"] + size + [svg_path, "-o", png_path], check=True)
