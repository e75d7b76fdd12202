"""SVG sources of the start-up and home pictures: the loading screen, the village and its six
buildings (the farm also full of coins), the top bar, the sound and music switches, the mission
board and the six tutorial pages. Each entry maps a picture name to its SVG text."""
import math

from artlib.svgdoc import FONT, INK, grad, svg


def rect(x, y, w, h, fill, r=0, stroke=INK, sw=5, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g" %s/>' % (
        x, y, w, h, r, fill, stroke, sw, extra)


def poly(points, fill, stroke=INK, sw=5):
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (
        " ".join("%g,%g" % p for p in points), fill, stroke, sw)


def circle(cx, cy, r, fill, stroke=INK, sw=5, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g" %s/>' % (cx, cy, r, fill, stroke, sw, extra)


def path(d, fill, stroke=INK, sw=5, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round" %s/>' % (
        d, fill, stroke, sw, extra)


def label(x, y, text, size, fill="#fff", stroke=INK, sw=6, anchor="middle"):
    return ('<text x="%g" y="%g" font-size="%d" %s text-anchor="%s" fill="%s" stroke="%s" stroke-width="%d" '
            'paint-order="stroke" stroke-linejoin="round">%s</text>' % (x, y, size, FONT, anchor, fill, stroke, sw, text))


def star(cx, cy, r, fill, stroke=INK, sw=4, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.pi * i / points - math.pi / 2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, stroke, sw)


def coin(cx, cy, r, sw=4):
    return (circle(cx, cy, r, "#f6c22c", sw=sw) + circle(cx, cy, r * 0.68, "none", "#c98a12", sw * 0.8) +
            label(cx, cy + r * 0.35, "$", int(r * 1.0), "#fff3b0", "#c98a12", 2))


def diamond(cx, cy, r, sw=4):
    return (poly([(cx, cy - r), (cx + r * 0.85, cy - r * 0.2), (cx, cy + r), (cx - r * 0.85, cy - r * 0.2)], "#5ad1f2", sw=sw) +
            poly([(cx - r * 0.85, cy - r * 0.2), (cx + r * 0.85, cy - r * 0.2), (cx, cy + r)], "#2aa5d6", sw=sw * 0.6))


def window(x, y, w, h, lit="#ffe68a"):
    return rect(x, y, w, h, lit, 4, sw=4) + path("M%g %gV%g M%g %gH%g" % (x + w / 2, y, y + h, x, y + h / 2, x + w), "none", INK, 3)


def shadow(cx, cy, rx, ry=16):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#000" opacity="0.18"/>' % (cx, cy, rx, ry)


# ---- the village -------------------------------------------------------------------------

def home_background():
    defs = grad("sky", "#7cc8f5", "#d9f1ff") + grad("grass", "#8fd16a", "#5aa845") + grad("far", "#a7dc8a", "#86c46c")
    body = '<rect width="640" height="1136" fill="url(#sky)"/>'
    body += '<circle cx="520" cy="180" r="70" fill="#fff4b0" opacity="0.9"/>'
    body += path("M0 640 Q160 520 320 600 T640 560 V1136 H0Z", "url(#far)", "none", 0)
    body += path("M0 720 Q200 640 420 700 T640 680 V1136 H0Z", "url(#grass)", "none", 0)
    body += path("M250 1136 Q300 900 330 720 L360 720 Q380 900 470 1136Z", "#e8d3a0", "none", 0)
    for x, y in [(60, 760), (580, 800), (120, 980), (540, 1040), (40, 1100)]:
        body += circle(x, y, 26, "#4e9a3c", "none", 0) + circle(x + 22, y + 6, 20, "#5fae48", "none", 0)
    for x, y in [(200, 820), (430, 900), (90, 880), (600, 940)]:
        body += circle(x, y, 6, "#ffd6e8", "none", 0) + circle(x + 14, y + 8, 5, "#fff", "none", 0)
    return svg(640, 1136, body, defs)


def cloud():
    body = path("M30 80 Q10 80 12 60 Q14 40 40 42 Q46 14 80 18 Q108 4 128 32 Q160 26 166 56 Q186 62 178 80Z",
                "#ffffff", "#cfe6f5", 4)
    return svg(190, 100, body)


def plate():
    body = rect(6, 10, 188, 52, "#b9804a", 14, sw=5) + rect(14, 16, 172, 40, "#d39a5c", 10, "none", 0)
    body += circle(22, 36, 4, "#6b4423", "none", 0) + circle(178, 36, 4, "#6b4423", "none", 0)
    return svg(200, 70, body)


def tower():
    """Building 1, the ranking tower: a tall purple tower crowned with a golden trophy."""
    b = shadow(130, 292, 100)
    b += rect(60, 110, 140, 180, "#8b6fd6", 6)
    b += "".join(rect(60 + i * 28, 92, 20, 24, "#8b6fd6", 3, sw=4) for i in range(5))
    b += rect(60, 110, 140, 16, "#6d52b8", 0, sw=4)
    b += path("M105 290 V240 Q130 214 155 240 V290", "#4a3a7a")
    b += window(80, 140, 30, 36) + window(150, 140, 30, 36)
    b += path("M130 132 L130 100", "none", INK, 5)
    b += path("M102 30 H158 Q160 70 130 78 Q100 70 102 30Z", "#ffd23e") + rect(118, 76, 24, 10, "#e8a91e", 2, sw=4)
    b += rect(108, 84, 44, 12, "#ffd23e", 3, sw=4)
    b += path("M102 38 Q82 38 86 54 Q90 64 104 62 M158 38 Q178 38 174 54 Q170 64 156 62", "none", INK, 4)
    b += star(130, 50, 10, "#fff6c0", sw=3)
    b += path("M200 160 L236 172 L200 186Z", "#e84a5f") + path("M200 150 V200", "none", INK, 4)
    b += path("M60 160 L24 172 L60 186Z", "#e84a5f") + path("M60 150 V200", "none", INK, 4)
    return svg(260, 310, b)


def arena():
    """Building 2, the stage arena: a round blue stadium with pennants."""
    b = shadow(130, 292, 118)
    b += path("M16 150 Q130 110 244 150 V270 Q130 300 16 270Z", "#4f8fe0")
    b += path("M16 150 Q130 190 244 150", "none", INK, 5)
    b += path("M16 150 Q130 110 244 150 Q130 170 16 150Z", "#a8d2ff", INK, 4)
    for i in range(7):
        x = 34 + i * 32
        b += path("M%g %g V%g" % (x, 176 + abs(3 - i) * 3, 262 + abs(3 - i) * 5), "none", "#2f6cb8", 6)
    b += path("M95 285 V230 Q130 200 165 230 V285", "#24477a")
    b += label(130, 268, "VS", 30, "#ffd23e", INK, 5)
    for x, c in [(40, "#ff6b6b"), (130, "#ffd23e"), (220, "#6bdc8a")]:
        b += path("M%g 140 V70" % x, "none", INK, 4) + path("M%g 72 L%g 86 L%g 100Z" % (x, x + 34, x), c, INK, 4)
    return svg(260, 310, b)


def barn():
    """Building 3, the farm: a red barn with a golden field and a coin on its roof."""
    b = shadow(130, 292, 120)
    b += rect(8, 240, 244, 50, "#e9c45a", 10) + "".join(
        path("M%g 282 Q%g 252 %g 244" % (18 + i * 20, 22 + i * 20, 26 + i * 20), "none", "#b88a1e", 4) for i in range(12))
    b += poly([(40, 130), (130, 60), (220, 130), (220, 250), (40, 250)], "#d8463f")
    b += poly([(30, 136), (130, 52), (230, 136), (216, 142), (130, 72), (44, 142)], "#f3f0e6", sw=4)
    b += rect(90, 170, 80, 80, "#b02f2a", 4)
    b += path("M90 170 L170 250 M170 170 L90 250", "none", "#f3f0e6", 6)
    b += rect(110, 100, 40, 40, "#f3f0e6", 4, sw=4)
    b += coin(130, 120, 14, 3)
    return svg(260, 310, b)


def coin_pile():
    """What lies before the farm when its storage is full."""
    b = path("M10 110 Q80 20 150 110Z", "#f6c22c") + path("M20 100 Q80 40 140 100", "none", "#c98a12", 3)
    for x, y in [(40, 98), (70, 84), (100, 92), (120, 104), (56, 70), (86, 58), (30, 108)]:
        b += coin(x, y, 15, 3)
    b += star(130, 40, 12, "#fffbd0", "#f6c22c", 3) + star(26, 50, 8, "#fffbd0", "#f6c22c", 3)
    return svg(160, 120, b)


def boutique():
    """Building 4, the role gallery: a pink boutique with a striped awning and a costume."""
    b = shadow(130, 292, 110)
    b += rect(36, 120, 188, 170, "#f4a6c6", 6)
    b += rect(26, 70, 208, 54, "#ffffff", 10)
    b += "".join(rect(26 + i * 34.6, 70, 17.3, 54, "#e64c8a", 0, "none", 0) for i in range(6))
    b += rect(26, 70, 208, 54, "none", 10)
    b += "".join(path("M%g 124 q17 22 34.6 0" % (26 + i * 34.6), "#e64c8a", INK, 4) for i in range(6))
    b += rect(56, 160, 90, 100, "#bfe9ff", 6)
    b += circle(101, 182, 12, "#ffd9b5", sw=4) + path("M82 250 L88 200 Q101 192 114 200 L120 250Z", "#7a5cff", INK, 4)
    b += rect(160, 180, 46, 110, "#9b4a6e", 4)
    b += circle(196, 236, 4, "#ffd23e", "none", 0)
    b += rect(70, 30, 120, 40, "#ffd23e", 10) + label(130, 60, "ROLES", 24, "#fff", INK, 5)
    return svg(260, 310, b)


def cottage():
    """Building 5, the friends' cottage: a green cottage with a heart sign and a chimney."""
    b = shadow(130, 292, 110)
    b += rect(170, 50, 30, 70, "#9b8574", 3)
    b += '<circle cx="186" cy="34" r="10" fill="#fff" opacity="0.8"/><circle cx="200" cy="18" r="8" fill="#fff" opacity="0.6"/>'
    b += rect(44, 150, 172, 140, "#7cc86a", 6)
    b += poly([(24, 156), (130, 66), (236, 156)], "#8a5a3c")
    b += path("M24 156 L130 66 L236 156", "none", "#6b4423", 8)
    b += path("M110 290 V226 Q130 206 150 226 V290", "#6b4423")
    b += window(62, 184, 36, 36, "#ffe9a0") + window(162, 184, 36, 36, "#ffe9a0")
    b += path("M130 148 C118 130 96 138 104 154 L130 176 L156 154 C164 138 142 130 130 148Z", "#ff5c7a", INK, 4)
    b += circle(78, 276, 12, "#ff9fb5", sw=3) + circle(182, 276, 12, "#ffd23e", sw=3)
    return svg(260, 310, b)


def academy():
    """Building 6, the skill academy: an orange hall with a dome and an open book."""
    b = shadow(130, 292, 112)
    b += rect(30, 150, 200, 140, "#f39a3d", 6)
    b += path("M70 150 Q70 80 130 76 Q190 80 190 150Z", "#ffd23e")
    b += path("M130 76 V50", "none", INK, 4) + star(130, 44, 10, "#fff6c0", sw=3)
    b += rect(20, 140, 220, 20, "#e07a22", 4, sw=4)
    for x in (52, 96, 164, 208):
        b += rect(x - 8, 166, 16, 124, "#fff0d8", 3, sw=4)
    b += path("M112 290 V236 Q130 220 148 236 V290", "#7a3e12")
    b += path("M96 112 Q113 102 130 112 Q147 102 164 112 V138 Q147 128 130 138 Q113 128 96 138Z", "#ffffff", INK, 4)
    b += path("M130 112 V138", "none", INK, 3)
    return svg(260, 310, b)


# ---- the home screen's buttons -------------------------------------------------------------

def round_button(fill, icon, size=120):
    r = size / 2
    b = circle(r, r + 3, r - 6, "#000", "none", 0, 'opacity="0.2"')
    b += circle(r, r, r - 6, fill, sw=5) + icon
    return svg(size, size + 6, b)


def speaker(on):
    b = path("M36 58 H52 L74 38 V102 L52 82 H36Z", "#ffffff", INK, 5)
    if on:
        b += path("M86 54 Q96 70 86 86 M96 44 Q114 70 96 96", "none", INK, 6)
    else:
        b += path("M86 56 L110 84 M110 56 L86 84", "none", "#e84a5f", 8)
    return svg(140, 140, circle(70, 70, 62, "#ffd23e" if on else "#bdb6c4", sw=5) + b)


def note(on):
    b = path("M58 96 V44 L96 36 V86", "none", INK, 7)
    b += circle(50, 96, 12, "#ffffff", sw=5) + circle(88, 88, 12, "#ffffff", sw=5)
    if not on:
        b += path("M40 40 L104 104", "none", "#e84a5f", 9)
    return svg(140, 140, circle(70, 70, 62, "#7fd4ff" if on else "#bdb6c4", sw=5) + b)


def pill_button(w, h, top, bottom, text, size=30):
    defs = grad("g", top, bottom)
    b = rect(4, 8, w - 8, h - 10, "#000", h / 2 - 8, "none", 0, 'opacity="0.2"')
    b += rect(4, 4, w - 8, h - 12, "url(#g)", h / 2 - 8)
    b += rect(16, 10, w - 32, (h - 12) * 0.32, "#ffffff", 10, "none", 0, 'opacity="0.25"')
    if text:
        b += label(w / 2, h / 2 + size * 0.3, text, size)
    return svg(w, h, b, defs)


def icon_button(kind):
    icons = {
        "Coins": coin(60, 54, 26) + label(60, 108, "FREE", 20, "#fff", INK, 5),
        "Event": rect(36, 30, 48, 56, "#fff8e0", 6, sw=4) + path("M44 46 H76 M44 58 H76 M44 70 H66", "none", INK, 4) +
        star(84, 34, 14, "#ffd23e", sw=3),
        "Games": rect(28, 40, 64, 40, "#fff", 14, sw=4) + circle(46, 60, 6, INK, "none", 0) + path("M70 54 V66 M64 60 H76", "none", INK, 4),
        "Forum": path("M30 36 H90 V76 H56 L40 92 V76 H30Z", "#fff", INK, 4) + path("M42 50 H78 M42 62 H68", "none", INK, 4),
        "Fan": path("M60 88 C40 70 24 60 30 44 C36 30 54 32 60 46 C66 32 84 30 90 44 C96 60 80 70 60 88Z", "#ff5c7a", INK, 4),
    }
    fills = {"Coins": "#6bdc8a", "Event": "#ff9a3d", "Games": "#7a5cff", "Forum": "#4f8fe0", "Fan": "#ffd23e"}
    return round_button(fills[kind], icons[kind])


# ---- the loading screen -------------------------------------------------------------------

def loading_background():
    defs = grad("sky", "#2b2d6e", "#7a5cff") + grad("hill", "#5aa845", "#2f7a36")
    b = '<rect width="640" height="1136" fill="url(#sky)"/>'
    for i in range(40):
        x, y = (i * 157 + i * i * 13) % 640, (i * 233 + i * i * 7) % 760
        b += circle(x, y, 2 + i % 3, "#ffffff", "none", 0, 'opacity="%.2f"' % (0.3 + (i % 5) * 0.12))
    b += path("M0 1010 Q200 940 380 1000 T640 980 V1136 H0Z", "url(#hill)", "none", 0)
    b += path("M0 1060 Q240 1010 460 1050 T640 1040 V1136 H0Z", "#3d8c3e", "none", 0)
    return svg(640, 1136, b, defs)


def loading_title():
    b = label(260, 96, "VANTORIX", 92, "#ffd23e", INK, 14)
    b += label(260, 146, "true or false?", 34, "#ffffff", INK, 8)
    return svg(520, 170, b)


def loading_pads():
    b = rect(10, 30, 150, 60, "#6bdc8a", 16) + label(85, 74, "TRUE", 32)
    b += rect(200, 30, 150, 60, "#ff6b6b", 16) + label(275, 74, "FALSE", 32)
    return svg(360, 100, b)


def jumper():
    b = shadow(50, 112, 30, 8)
    b += circle(50, 44, 30, "#ffd9b5") + circle(40, 40, 4, INK, "none", 0) + circle(60, 40, 4, INK, "none", 0)
    b += path("M38 54 Q50 64 62 54", "none", INK, 4)
    b += path("M20 34 Q50 -4 80 34 Q50 20 20 34Z", "#7a5cff", INK, 4)
    b += path("M30 74 H70 L64 104 H36Z", "#4f8fe0", INK, 4)
    return svg(100, 120, b)


def dot(colour):
    return svg(36, 36, circle(18, 18, 13, colour, sw=4))


def message_box():
    b = rect(6, 10, 508, 330, "#000", 30, "none", 0, 'opacity="0.25"')
    b += rect(6, 6, 508, 326, "#fff8e8", 30, sw=6) + rect(6, 6, 508, 70, "#7a5cff", 30, sw=6)
    b += rect(9, 50, 502, 26, "#7a5cff", 0, "none", 0)
    b += label(260, 56, "Update needed", 36)
    return svg(520, 340, b)


# ---- the top bar --------------------------------------------------------------------------

def top_bar():
    defs = grad("bar", "#4b3b8f", "#2f2560")
    b = rect(-10, -10, 660, 118, "url(#bar)", 24, sw=6)
    b += rect(10, 84, 620, 8, "#ffffff", 4, "none", 0, 'opacity="0.12"')
    return svg(640, 110, b, defs)


def level_badge():
    b = star(60, 60, 54, "#ffd23e", sw=5, points=8, inner=0.8) + circle(60, 60, 36, "#ff9a3d", sw=4)
    b += label(60, 30, "LV", 20, "#fff", INK, 4)
    return svg(120, 120, b)


def counter_pill(kind):
    b = rect(30, 12, 200, 50, "#1e1840", 25, "#000", 3, 'opacity="0.9"')
    b += coin(34, 37, 28, 4) if kind == "coin" else diamond(34, 37, 28, 4)
    return svg(240, 74, b)


def sign_in_card():
    b = rect(6, 10, 588, 390, "#000", 30, "none", 0, 'opacity="0.25"')
    b += rect(6, 6, 588, 386, "#fff8e8", 30, sw=6)
    b += label(300, 70, "Welcome, new player!", 40, "#7a5cff", INK, 6)
    return svg(600, 400, b)


def check_box(ticked):
    b = rect(6, 6, 52, 52, "#ffffff", 10, sw=5)
    if ticked:
        b = path("M16 32 L28 46 L50 16", "none", "#2fa84f", 9)
    return svg(64, 64, b)


def facebook_button():
    return pill_button(440, 96, "#5b7fd6", "#3b5aa8", "")


# ---- the mission board ----------------------------------------------------------------------

def board():
    b = rect(6, 14, 588, 706, "#000", 36, "none", 0, 'opacity="0.25"')
    b += rect(6, 6, 588, 706, "#fff3dc", 36, sw=6)
    b += rect(6, 6, 588, 100, "#ff9a3d", 36, sw=6) + rect(9, 70, 582, 36, "#ff9a3d", 0, "none", 0)
    b += path("M6 106 H594", "none", INK, 6)
    b += label(300, 76, "MISSIONS", 50)
    return svg(600, 720, b)


def mission_row():
    b = rect(4, 4, 532, 152, "#ffffff", 20, sw=4)
    b += rect(380, 20, 136, 120, "#fff3dc", 16, "#e0c9a0", 3)
    return svg(540, 160, b)


def bar_back():
    return svg(340, 30, rect(3, 3, 334, 24, "#e6dccb", 12, sw=3))


def bar_fill():
    return svg(334, 24, rect(0, 0, 334, 24, "#6bdc8a", 12, "none", 0) + rect(8, 3, 318, 7, "#fff", 4, "none", 0, 'opacity="0.4"'))


def stamp():
    b = circle(40, 40, 34, "#6bdc8a", sw=5) + path("M22 40 L36 54 L60 26", "none", "#fff", 9)
    return svg(80, 80, b)


def close_button():
    b = circle(40, 40, 34, "#e84a5f", sw=5) + path("M26 26 L54 54 M54 26 L26 54", "none", "#fff", 9)
    return svg(80, 80, b)


def reward_frame():
    return svg(90, 90, rect(5, 5, 80, 80, "#f4e9ff", 18, "#7a5cff", 4))


def coin_icon():
    return svg(70, 70, coin(35, 35, 28, 4))


def diamond_icon():
    return svg(70, 70, diamond(35, 35, 28, 4))


def card_picture(w, h, fill="#fff8e8", r=26):
    b = rect(6, 10, w - 12, h - 14, "#000", r, "none", 0, 'opacity="0.22"')
    b += rect(6, 6, w - 12, h - 14, fill, r, sw=5)
    return svg(w, h, b)


def farm_sign():
    b = rect(10, 6, 180, 92, "#8a5a3c", 16, sw=5) + rect(20, 14, 160, 50, "#5e3b22", 10, "none", 0)
    b += rect(22, 70, 156, 24, "#2f2560", 12, sw=3)
    b += circle(36, 82, 8, "#fff", INK, 2) + path("M36 77 V82 H40", "none", INK, 2)
    return svg(200, 104, b)


def home_pictures():
    return {
        "HomeBG": home_background(), "Cloud": cloud(), "Plate": plate(),
        "Tower": tower(), "Arena": arena(), "Barn": barn(), "CoinPile": coin_pile(),
        "Boutique": boutique(), "Cottage": cottage(), "Academy": academy(), "FarmSign": farm_sign(),
        "SoundOn": speaker(True), "SoundOff": speaker(False), "MusicOn": note(True), "MusicOff": note(False),
        "BtnEvent": icon_button("Event"), "BtnCoins": icon_button("Coins"), "BtnForum": icon_button("Forum"),
        "BtnFan": icon_button("Fan"), "BtnGames": icon_button("Games"),
        "TopBar": top_bar(), "LevelBadge": level_badge(), "CoinPill": counter_pill("coin"),
        "DiamondPill": counter_pill("diamond"), "SignInCard": card_picture(600, 170), "SignInSmall": card_picture(400, 110),
        "Check": check_box(False), "CheckTick": check_box(True),
        "BtnFacebook": pill_button(270, 80, "#5b7fd6", "#3b5aa8", ""), "BtnGuest": pill_button(270, 80, "#7ee08f", "#3fae55", ""),
        "Board": board(), "MissionRow": svg(540, 160, rect(4, 4, 532, 152, "#4b3b8f", 20, sw=4) +
                                            rect(384, 16, 136, 128, "#2f2560", 16, "none", 0)),
        "BarBack": bar_back(), "BarFill": bar_fill(), "Stamp": stamp(), "Close": close_button(),
        "RewardFrame": reward_frame(), "CoinIcon": coin_icon(), "DiamondIcon": diamond_icon(),
        "PageDot": svg(24, 24, circle(12, 12, 8, "#ffffff", INK, 3)),
    }


def loading_pictures():
    return {"LoadingBG": loading_background(), "Title": loading_title(), "Pads": loading_pads(), "Jumper": jumper(),
            "Dot1": dot("#ffd23e"), "Dot2": dot("#6bdc8a"), "Dot3": dot("#ff6b6b"), "MessageBox": message_box(),
            "Update": pill_button(260, 96, "#7ee08f", "#3fae55", "")}
