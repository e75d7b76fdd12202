"""SVG sources of the match screens' pictures: the field and pads, the battle display, the
stage list, the match screen and the result panel. Each entry maps a picture name to its SVG."""
import math

from artlib.shapes import banner, bar, card, coin, diamond, label, ray_fan, rounded, star
from artlib.svgdoc import INK, grad, svg


def field_bg():
    defs = grad("sky", "#7fd0ff", "#d8f3ff") + grad("grass", "#8fd65a", "#5aa83a")
    body = ['<rect width="640" height="1136" fill="url(#sky)"/>']
    # clouds high up, behind the display
    for cx, cy, s in ((110, 1060, 1.0), (480, 1000, 1.3), (300, 860, 0.8)):
        body.append('<g fill="#ffffff" opacity="0.85" transform="translate(%d %d) scale(%g)">'
                    '<ellipse cx="0" cy="0" rx="60" ry="26"/><ellipse cx="-40" cy="8" rx="40" ry="20"/>'
                    '<ellipse cx="44" cy="10" rx="44" ry="20"/></g>' % (cx, 1136 - cy, s))
    body.append('<path d="M0 560 Q 120 500 240 540 T 470 520 T 640 540 V 1136 H 0 Z" fill="#6cc24a" opacity="0.6" transform="translate(0 0)"/>')
    body.append('<path d="M0 600 Q 160 560 330 590 T 640 580 V 1136 H 0 Z" fill="url(#grass)"/>')
    # the middle path where the figures stand before they jump
    body.append('<path d="M290 600 L 350 600 L 380 1136 L 260 1136 Z" fill="#e7c58a" stroke="#b48a4a" stroke-width="4"/>')
    for y in (700, 820, 960):
        body.append('<ellipse cx="320" cy="%d" rx="24" ry="6" fill="#c9a46a"/>' % y)
    # flowers for life
    for x, y, c in ((40, 640, "#ff6f91"), (610, 660, "#ffd23f"), (24, 1080, "#ffd23f"), (616, 1100, "#ff6f91")):
        body.append('<g transform="translate(%d %d)">%s<circle r="5" fill="#fff6c8"/></g>'
                    % (x, y, "".join('<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (dx, dy, c)
                                     for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0)))))
    return svg(640, 1136, "".join(body), defs)


# The outlines of the two pads: the left one soft and rounded, the right one angular with cut corners.
PAD_OUTLINE = {
    True: "M60 14 H 210 Q 250 14 254 54 L 266 390 Q 268 428 228 428 H 42 Q 2 428 4 390 L 16 54 Q 20 14 60 14 Z",
    False: "M40 14 H 230 L 256 40 L 266 400 L 240 428 H 30 L 4 400 L 14 40 Z",
}


def pad_shade(left):
    """The shade over the pad of a wrong answer, in the pad's own outline."""
    return svg(270, 440, '<path d="%s" fill="#140a28" opacity="0.47" stroke="#140a28" stroke-width="8" '
                         'stroke-opacity="0.47"/>' % PAD_OUTLINE[left])


def pad(left):
    w, h = 270, 440
    colour, dark, light = ("#4aa3ff", "#1e5fa8", "#bfe0ff") if left else ("#ff8a3d", "#b24a12", "#ffd3b0")
    defs = grad("p", light, colour)
    shape = '<path d="%s" fill="url(#p)" stroke="%s" stroke-width="8"/>' % (PAD_OUTLINE[left], dark)
    if left:  # a ring
        emblem = '<circle cx="135" cy="220" r="78" fill="none" stroke="#ffffff" stroke-width="30" opacity="0.75"/>'
    else:  # a cross
        emblem = ('<path d="M80 165 L 190 275 M190 165 L 80 275" stroke="#ffffff" stroke-width="32" '
                  'stroke-linecap="square" opacity="0.75"/>')
    rim = '<path d="M24 60 H 246" stroke="#ffffff" stroke-width="6" opacity="0.5"/>'
    return svg(w, h, shape + rim + emblem, defs)


def medal(n):
    fill = {1: "#ffd23f", 2: "#d9e1ea", 3: "#e0995a", 4: "#b8b0c8"}[n]
    return svg(48, 48, '<circle cx="24" cy="24" r="20" fill="%s" stroke="%s" stroke-width="4"/>' % (fill, INK)
               + label(24, 33, str(n), 24, INK, "none", 0))


def thunder():
    bolt = ('<path d="M120 0 L 40 230 L 110 230 L 60 440 L 220 170 L 140 170 L 200 0 Z" fill="#fff56a" '
            'stroke="#ff9f1a" stroke-width="10" stroke-linejoin="round"/>')
    glow = '<ellipse cx="135" cy="400" rx="120" ry="30" fill="#ffec6a" opacity="0.6"/>'
    return svg(270, 440, glow + bolt)


def badge(text, fill, dark, icon):
    body = '<g transform="translate(0 0)">%s%s%s</g>' % (
        rounded(6, 20, 388, 150, 75, fill, dark, 8), icon, label(250, 116, text, 46, "#ffffff", dark, 10))
    return svg(400, 190, body)


def tick(cx, cy):
    return ('<circle cx="%d" cy="%d" r="52" fill="#ffffff" stroke="#2f8f2f" stroke-width="6"/>'
            '<path d="M%d %d l 20 22 l 36 -44" stroke="#2f8f2f" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
            % (cx, cy, cx - 28, cy + 2))


def cross(cx, cy):
    return ('<circle cx="%d" cy="%d" r="52" fill="#ffffff" stroke="#b8322a" stroke-width="6"/>'
            '<path d="M%d %d l 44 44 M%d %d l -44 44" stroke="#b8322a" stroke-width="14" stroke-linecap="round"/>'
            % (cx, cy, cx - 22, cy - 22, cx + 22, cy - 22))


def icon_clock():
    return svg(40, 40, '<circle cx="20" cy="20" r="16" fill="#ffffff" stroke="%s" stroke-width="4"/>'
               '<path d="M20 10 V 20 H 28" stroke="%s" stroke-width="4" fill="none" stroke-linecap="round"/>' % (INK, INK))


def icon_question():
    return svg(40, 40, '<circle cx="20" cy="20" r="17" fill="#8c6ff0" stroke="%s" stroke-width="4"/>' % INK
               + label(20, 29, "?", 26, "#ffffff", "none", 0))


def icon_people():
    return svg(48, 40, '<circle cx="16" cy="13" r="8" fill="#5ab0ff" stroke="%s" stroke-width="3"/>'
               '<path d="M3 37 Q 16 18 29 37 Z" fill="#5ab0ff" stroke="%s" stroke-width="3"/>'
               '<circle cx="32" cy="13" r="8" fill="#ff8fb1" stroke="%s" stroke-width="3"/>'
               '<path d="M19 37 Q 32 18 45 37 Z" fill="#ff8fb1" stroke="%s" stroke-width="3"/>' % (INK, INK, INK, INK))


def icon_exp():
    return svg(44, 44, star(22, 23, 19, "#7fe0ff", "#1f6f9a", 3))


def icon_lock():
    return svg(72, 84, '<path d="M18 40 V 26 Q 18 6 36 6 Q 54 6 54 26 V 40" stroke="#5c5668" stroke-width="9" fill="none"/>'
               + rounded(6, 36, 60, 44, 10, "#ffc94a", "#8a6414", 5)
               + '<circle cx="36" cy="55" r="6" fill="#8a6414"/><rect x="33" y="56" width="6" height="14" fill="#8a6414"/>')


def icon_close():
    return svg(84, 84, '<circle cx="42" cy="42" r="36" fill="#ff6b5e" stroke="%s" stroke-width="6"/>'
               '<path d="M28 28 L 56 56 M56 28 L 28 56" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>' % INK)


def spinner():
    dots = []
    for i in range(8):
        a = math.pi * 2 * i / 8
        dots.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>' % (
            60 + 40 * math.cos(a), 60 + 40 * math.sin(a), 6 + i, 0.3 + 0.09 * i))
    return svg(120, 120, '<circle cx="60" cy="60" r="58" fill="#000000" opacity="0.35"/>' + "".join(dots))


def round_button(fill, dark, glyph):
    return svg(124, 124, '<circle cx="62" cy="62" r="54" fill="%s" stroke="%s" stroke-width="7"/>'
               '<ellipse cx="62" cy="38" rx="36" ry="16" fill="#ffffff" opacity="0.3"/>%s' % (fill, dark, glyph))


def glyph_home():
    return ('<path d="M30 64 L 62 34 L 94 64" stroke="#ffffff" stroke-width="10" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
            '<path d="M40 60 V 92 H 84 V 60" fill="#ffffff"/><rect x="55" y="72" width="14" height="20" fill="#3c7a2a"/>')


def glyph_again():
    return ('<path d="M88 58 A 28 28 0 1 1 72 36" stroke="#ffffff" stroke-width="10" fill="none" stroke-linecap="round"/>'
            '<path d="M64 22 L 88 34 L 66 50 Z" fill="#ffffff"/>')


def glyph_share():
    return ('<circle cx="42" cy="62" r="10" fill="#ffffff"/><circle cx="82" cy="38" r="10" fill="#ffffff"/>'
            '<circle cx="82" cy="86" r="10" fill="#ffffff"/><path d="M42 62 L 82 38 M42 62 L 82 86" stroke="#ffffff" stroke-width="7"/>')


def video_button(fill, dark, icon, text):
    return svg(240, 96, rounded(5, 5, 230, 86, 40, fill, dark, 7) + '<rect x="22" y="26" width="44" height="44" rx="8" fill="#ffffff"/>'
               '<path d="M36 36 L 58 48 L 36 60 Z" fill="%s"/>' % dark + icon + label(160, 60, text, 30, "#ffffff", dark, 6))


def burst():
    return svg(500, 500, ray_fan(250, 250, 250, 16, math.pi / 16, "#fff1a6", ' opacity="0.7"'))


def unlock_role():
    return svg(120, 120, rounded(6, 6, 108, 108, 24, "#ffe7f0", "#c2487a", 6)
               + '<ellipse cx="60" cy="70" rx="30" ry="32" fill="#5cc04a" stroke="%s" stroke-width="5"/>' % INK
               + '<circle cx="50" cy="64" r="5" fill="%s"/><circle cx="70" cy="64" r="5" fill="%s"/>' % (INK, INK)
               + star(92, 30, 16, "#ffd23f"))


def unlock_skill():
    return svg(120, 120, rounded(6, 6, 108, 108, 24, "#e6f0ff", "#3c62c2", 6)
               + '<path d="M66 16 L 34 66 L 58 66 L 48 104 L 88 48 L 62 48 Z" fill="#ffd23f" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK)


def unlock_stage():
    return svg(120, 120, rounded(6, 6, 108, 108, 24, "#eaffe0", "#3c8f2a", 6)
               + '<path d="M16 96 Q 60 70 104 96 Z" fill="#8fd65a" stroke="%s" stroke-width="4"/>' % INK
               + '<line x1="44" y1="92" x2="44" y2="24" stroke="%s" stroke-width="6"/>' % INK
               + '<path d="M46 26 L 92 40 L 46 56 Z" fill="#ff5a4f" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK)


def match_bg():
    defs = '<radialGradient id="r" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#5b5fd6"/><stop offset="1" stop-color="#22205a"/></radialGradient>'
    shine = ray_fan(320, 520, 1400, 20, 0.12, "#ffffff", ' opacity="0.05"')
    dots = "".join('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.5"/>' % (x, y, r)
                   for x, y, r in ((60, 120, 3), (580, 200, 2), (120, 980, 2), (520, 1040, 3), (600, 640, 2), (40, 700, 2)))
    return svg(640, 1136, '<rect width="640" height="1136" fill="url(#r)"/>' + shine + dots, defs)


def vs():
    return svg(180, 130, label(90, 100, "VS", 104, "#ffd23f", "#7a2a00", 14))


def search_card():
    return svg(180, 240, rounded(4, 4, 172, 232, 24, "#3b3f8f", "#9aa0ff", 6)
               + '<circle cx="90" cy="96" r="44" fill="#2a2d6a"/><path d="M40 200 Q 90 130 140 200 Z" fill="#2a2d6a"/>'
               + label(90, 114, "?", 64, "#9aa0ff", "none", 0))


def magnifier():
    return svg(84, 84, '<circle cx="34" cy="34" r="22" fill="#d8f0ff" fill-opacity="0.4" stroke="#ffffff" stroke-width="8"/>'
               '<path d="M50 50 L 74 74" stroke="#ffd23f" stroke-width="12" stroke-linecap="round"/>')


def you_tag():
    """The tag that marks the player's own card and figure, whatever role the opponents chose."""
    return svg(84, 40, rounded(3, 3, 78, 34, 17, "#ff5a4f", "#8a1f18", 4) + label(42, 29, "YOU", 24, "#ffffff",
                                                                                 "#8a1f18", 4))


def pictures():
    p = {
        "YouTag": you_tag(),
        "GameBG": field_bg(),
        "PadL": pad(True),
        "PadR": pad(False),
        "PadShadeL": pad_shade(True),
        "PadShadeR": pad_shade(False),
        "SubjectBanner": card(600, 72, "#ffb84a", "#8a4a0a", 36),
        "QuestionCard": card(600, 180, "#fffdf4", "#6b5a3a", 28),
        "TimeBack": bar(580, 36, "#5c4a2a", "#3a2e1a", "#2d2a32", 4),
        "TimeFill": bar(568, 24, "#9cf06a", "#3fae2a"),
        "PlayerPanel": card(150, 104, "#ffffff", "#5a6a8a", 18),
        "PlayerPanelSelf": card(150, 104, "#fff3c4", "#d08a00", 18),
        "Thunder": thunder(),
        "FeedRight": badge("Right!", "#4cc24a", "#236b22", tick(84, 95)),
        "FeedWrong": badge("Wrong!", "#ff5a4f", "#8a1f18", cross(84, 95)),
        "FeedStayRight": badge("Stayed", "#4cc24a", "#236b22", tick(84, 95)),
        "FeedStayWrong": badge("No jump", "#ff8a3d", "#8a3a0a", cross(84, 95)),
        "Ready": banner("Ready?", "#4aa3ff", "#1e5fa8"),
        "Go": banner("GO!", "#ff5a4f", "#8a1f18", size=110),
        "LevelPanel": card(600, 960, "#fff4dc", "#7a5020", 40),
        "LevelTitle": banner("Stages", "#ffb84a", "#8a4a0a", 420, 150, 64),
        "LevelBox": card(540, 150, "#ffffff", "#4a7a3a", 26),
        "LevelBoxOff": card(540, 150, "#cfcad6", "#7a7484", 26, shine=False),
        "Lock": icon_lock(),
        "Close": icon_close(),
        "Coin": svg(40, 40, coin(20, 20, 16)),
        "Clock": icon_clock(),
        "Question": icon_question(),
        "People": icon_people(),
        "Exp": icon_exp(),
        "Spinner": spinner(),
        "MatchBG": match_bg(),
        "CardSelf": card(300, 330, "#fff3c4", "#d08a00", 30),
        "Card": card(180, 240, "#ffffff", "#5a6a8a", 24),
        "CardSearch": search_card(),
        "Magnifier": magnifier(),
        "VS": vs(),
        "ResultPanel": card(580, 800, "#fff8e8", "#7a5020", 40),
        "WinBanner": banner("VICTORY!", "#ffb400", "#b26a00"),
        "LoseBanner": banner("Defeat", "#8a90a6", "#4a4f66"),
        "BtnHome": round_button("#5cc04a", "#2f6f22", glyph_home()),
        "BtnAgain": round_button("#4aa3ff", "#1e5fa8", glyph_again()),
        "BtnShare": round_button("#8c6ff0", "#4a2fa8", glyph_share()),
        "BtnVideoCoins": video_button("#ffb400", "#9a5a00", coin(96, 48, 14), "+ Coins"),
        "BtnVideoDiamond": video_button("#3fb8e0", "#16607a", diamond(96, 48, 14), "+ Gem"),
        "LevelUp": banner("LEVEL UP!", "#8c6ff0", "#4a2fa8", 520, 190, 72),
        "Burst": burst(),
        "StarBig": svg(90, 90, star(45, 47, 40, "#ffd23f", "#b27a00", 5)),
    }
    for n in range(1, 5):
        p["Place%d" % n] = medal(n)
    return p


def sheet_pictures():
    """Frames that code names (head pictures live in the role tool); these go into the sheet."""
    return {
        "Resources/UI/Result/Resulat-04.png": unlock_role(),
        "Resources/UI/Result/Resulat-05.png": unlock_skill(),
        "Resources/UI/Result/Resulat-06.png": unlock_stage(),
    }
