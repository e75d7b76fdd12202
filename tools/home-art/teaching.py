"""SVG sources of the six tutorial pages' pictures (520 x 400 each) and their words."""
from pictures import INK, circle, coin, label, path, poly, rect, shadow, star, svg

PAGES = [
    ("Read the statement",
     "Each round shows one statement. Is it true or false? Make up your mind before the clock runs out."),
    ("Jump to your answer",
     "Tap the left or the right half of the screen: your character jumps onto that answer pad."),
    ("Be quick",
     "A right answer scores more the sooner you give it. A wrong one scores nothing."),
    ("Beat your rivals",
     "Up to three rivals answer with you. Only first place wins the match and its coins."),
    ("Grow your farm",
     "The farm makes coins while you are away. Tap it to collect them before its barn is full."),
    ("Grow stronger",
     "Spend coins on stages, roles and skills, and finish missions for coins, diamonds and roles."),
]


def card(body):
    b = rect(4, 8, 512, 388, "#000", 28, "none", 0, 'opacity="0.18"')
    b += rect(4, 4, 512, 384, "#dff3ff", 28, sw=5) + body
    return svg(520, 400, b)


def pads(y=330):
    return (rect(40, y, 190, 50, "#6bdc8a", 14) + label(135, y + 36, "TRUE", 28) +
            rect(290, y, 190, 50, "#ff6b6b", 14) + label(385, y + 36, "FALSE", 28))


def person(x, y, colour="#4f8fe0", s=1.0):
    return ('<g transform="translate(%g %g) scale(%g)">' % (x, y, s) + shadow(0, 64, 26, 7) +
            circle(0, 0, 24, "#ffd9b5", sw=4) + circle(-8, -3, 3, INK, "none", 0) + circle(8, -3, 3, INK, "none", 0) +
            path("M-8 8 Q0 14 8 8", "none", INK, 3) + path("M-18 24 H18 L14 60 H-14Z", colour, INK, 4) + "</g>")


def page1():
    b = rect(50, 40, 420, 170, "#ffffff", 22)
    b += label(260, 110, "Honey never", 38, INK, "#fff", 0) + label(260, 160, "goes bad.", 38, INK, "#fff", 0)
    b += circle(452, 56, 34, "#ffd23e") + label(452, 70, "?", 44, "#fff", INK, 5)
    b += person(260, 250) + pads()
    return card(b)


def page2():
    b = pads()
    b += '<rect x="20" y="20" width="240" height="290" rx="20" fill="#6bdc8a" opacity="0.25"/>'
    b += path("M260 250 Q200 150 140 262", "none", "#7a5cff", 6, 'stroke-dasharray="12 10"')
    b += poly([(132, 250), (152, 262), (136, 276)], "#7a5cff", "#7a5cff", 3)
    b += person(135, 260)
    b += path("M88 120 Q78 70 98 60 Q116 56 118 84 L122 150 Q146 140 156 160 L150 200 Q124 214 96 196Z", "#ffd9b5", INK, 4)
    b += circle(104, 64, 18, "none", "#ffd23e", 4)
    b += label(140, 40, "tap here", 26, "#fff", INK, 6)
    return card(b)


def page3():
    b = circle(130, 190, 100, "#ffffff", sw=6) + path("M130 190 V120 M130 190 L180 216", "none", INK, 8)
    b += circle(130, 190, 8, INK, "none", 0)
    b += path("M130 90 A100 100 0 0 1 228 172 L130 190Z", "#6bdc8a", "none", 0, 'opacity="0.5"')
    # each caption above its number, so that no figure covers a word
    b += label(370, 150, "+200", 72, "#ffd23e", INK, 10) + label(370, 84, "fast", 26, INK, "#fff", 0)
    b += label(380, 260, "+60", 44, "#ffb070", INK, 8) + label(380, 210, "slow", 26, INK, "#fff", 0)
    b += rect(250, 300, 220, 50, "#ff6b6b", 14) + label(360, 336, "wrong: 0", 28)
    return card(b)


def page4():
    b = rect(190, 250, 140, 130, "#ffd23e") + label(260, 340, "1", 64, "#fff", INK, 8)
    b += rect(50, 290, 140, 90, "#c9d3e0") + label(120, 352, "2", 52, "#fff", INK, 8)
    b += rect(330, 310, 140, 70, "#e3a36b") + label(400, 362, "3", 46, "#fff", INK, 8)
    b += person(260, 170, "#7a5cff") + person(120, 212, "#ff6b6b", 0.9) + person(400, 232, "#6bdc8a", 0.85)
    b += poly([(236, 126), (244, 100), (260, 118), (276, 100), (284, 126)], "#ffd23e", INK, 4)
    for x, y in [(190, 70), (330, 80), (60, 140), (460, 160)]:
        b += star(x, y, 14, "#fff6c0", sw=3)
    return card(b)


def page5():
    b = rect(20, 300, 480, 80, "#e9c45a", 16)
    b += poly([(80, 150), (180, 80), (280, 150), (280, 310), (80, 310)], "#d8463f")
    b += rect(140, 200, 80, 110, "#b02f2a", 4) + path("M140 200 L220 310 M220 200 L140 310", "none", "#f3f0e6", 6)
    for x, y in [(320, 290), (350, 270), (380, 292), (340, 244), (410, 270), (372, 232)]:
        b += coin(x, y, 22, 4)
    b += rect(330, 40, 160, 100, "#ffffff", 18) + label(410, 86, "300", 40, "#f6c22c", INK, 6)
    b += label(410, 126, "barn full", 24, INK, "#fff", 0)
    b += path("M440 170 Q450 210 420 226", "none", INK, 5)
    return card(b)


def page6():
    b = rect(40, 60, 130, 200, "#f4a6c6", 18) + person(105, 130, "#7a5cff", 1.1) + label(105, 300, "roles", 30, INK, "#fff", 0)
    b += rect(195, 60, 130, 200, "#ffe0b0", 18)
    b += path("M230 190 L260 110 L290 190 M244 160 H276", "none", "#f39a3d", 12)
    b += poly([(260, 70), (285, 100), (235, 100)], "#6bdc8a", INK, 4) + label(260, 300, "skills", 30, INK, "#fff", 0)
    b += rect(350, 60, 130, 200, "#fff3dc", 18) + rect(375, 90, 80, 100, "#ffffff", 8, sw=4)
    b += path("M388 118 H442 M388 140 H442 M388 162 H426", "none", INK, 4) + star(455, 88, 20, "#ffd23e")
    b += label(415, 300, "missions", 30, INK, "#fff", 0)
    b += coin(120, 360, 18, 3) + coin(160, 360, 18, 3) + '<g transform="translate(360 360)">' + poly(
        [(0, -18), (16, -4), (0, 18), (-16, -4)], "#5ad1f2", INK, 3) + "</g>"
    return card(b)


PICTURES = [page1, page2, page3, page4, page5, page6]
