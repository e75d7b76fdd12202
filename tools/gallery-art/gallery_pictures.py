"""SVG sources of the player's page, the role gallery and the skill building. Each entry maps a
picture path under content/ to its SVG. They are drawn from the match screens' shapes
(tools/artlib/shapes.py), so the panels look like the rest of the game."""
import math

from artlib.shapes import banner, bar, card, coin, diamond, label, ray_fan, rounded, star
from artlib.svgdoc import INK, grad, svg

RI = "Resources/UI/RoleInfo/"
SK = "Resources/UI/Skill/"


def icon_coin(size=56):
    return svg(size, size, coin(size / 2, size / 2, size / 2 - 4))


def icon_score(size=56):
    return svg(size, size, star(size / 2, size / 2 + 1, size / 2 - 4, "#ffd23f", "#a86a00", 4))


def icon_exp(size=56):
    h = size / 2
    return svg(size, size, '<circle cx="%g" cy="%g" r="%g" fill="#7fe0ff" stroke="#1f6f9a" stroke-width="4"/>' % (h, h, h - 4)
               + label(h, h + 8, "XP", int(size * 0.38), "#ffffff", "#1f6f9a", 4))


def icon_diamond(size=44):
    return svg(size, size, diamond(size / 2, size / 2, size / 2 - 3))


# The plus badges of the gallery: score, coins and experience, bright for owned roles and
# greyed for locked ones.
def plus_badge(kind, locked):
    fills = {"score": ("#ffe07a", "#b07800"), "coin": ("#ffd86b", "#a8720a"), "exp": ("#aef0ff", "#1f6f9a")}
    fill, dark = ("#d8d4de", "#6f6878") if locked else fills[kind]
    body = '<circle cx="32" cy="32" r="28" fill="%s" stroke="%s" stroke-width="5"/>' % (fill, dark)
    if kind == "score":
        body += star(32, 33, 18, "#ffffff" if locked else "#ffb000", dark, 3)
    elif kind == "coin":
        body += ('<circle cx="32" cy="32" r="17" fill="%s" stroke="%s" stroke-width="3"/>'
                 % ("#ffffff" if locked else "#ffcc33", dark)) + label(32, 40, "$", 22, dark, "none", 0)
    else:
        body += label(32, 41, "XP", 22, "#ffffff", dark, 4)
    body += '<circle cx="50" cy="14" r="11" fill="%s" stroke="%s" stroke-width="3"/>' % ("#bdb6c6" if locked else "#5cc04a", dark)
    body += '<path d="M45 14 H 55 M50 9 V 19" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'
    return svg(64, 64, body)


def role_card(selected):
    """The frame of one gallery item; the chosen role's glows gold."""
    w, h = 176, 316
    defs = grad("c", "#fffaf0", "#ffe7b8") + grad("g", "#ffe77a", "#ffb320")
    if selected:
        body = rounded(3, 3, w - 6, h - 6, 30, "url(#g)", "#b86a00", 6)
        body += rounded(14, 14, w - 28, h - 28, 22, "url(#c)", "#e89a10", 4)
        for x, y in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
            body += star(x, y, 10, "#ffffff", "#e89a10", 2)
    else:
        body = rounded(3, 3, w - 6, h - 6, 30, "#c8a06a", "#7a5020", 6)
        body += rounded(14, 14, w - 28, h - 28, 22, "url(#c)", "#a87a40", 3)
    return svg(w, h, body, defs)


def lock_shade():
    """Dims a locked item inside its frame's rounded corners."""
    return svg(176, 316, rounded(2, 2, 172, 312, 30, "#281c40", "none", 0, 'opacity="0.62"'))


def buy_button():
    body = rounded(4, 4, 142, 48, 24, "url(#b)", "#5a2a8a", 5)
    body += rounded(16, 9, 118, 13, 6, "#ffffff", "none", 0, 'opacity="0.3"')
    body += diamond(38, 28, 14)
    return svg(150, 56, body, grad("b", "#c48cff", "#8a4fd8"))


def stage():
    defs = grad("s", "#ffe2a8", "#d89a4a")
    body = '<ellipse cx="200" cy="70" rx="190" ry="40" fill="#000000" opacity="0.15"/>'
    body += '<path d="M20 50 L 20 80 Q 200 130 380 80 L 380 50 Z" fill="#b06a2a" stroke="%s" stroke-width="5"/>' % INK
    body += '<ellipse cx="200" cy="50" rx="180" ry="36" fill="url(#s)" stroke="%s" stroke-width="5"/>' % INK
    body += '<ellipse cx="200" cy="50" rx="130" ry="22" fill="#fff2d0" opacity="0.6"/>'
    return svg(400, 130, body, defs)


def rays():
    body = ray_fan(260, 260, 260, 12, math.pi / 14, "#fff3b0")
    glow = '<radialGradient id="r"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient>'
    return svg(520, 520, '<g opacity="0.55">%s</g><circle cx="260" cy="260" r="200" fill="url(#r)"/>' % body, glow)


def head_frame():
    return svg(150, 150, '<circle cx="75" cy="75" r="68" fill="#fff7e0" stroke="%s" stroke-width="7"/>'
               '<circle cx="75" cy="75" r="60" fill="none" stroke="#ffb84a" stroke-width="5"/>' % INK)


def chip():
    return svg(160, 64, rounded(3, 3, 154, 58, 29, "#fffaf0", "#a87a40", 5))


def stat_row():
    return svg(520, 52, rounded(2, 2, 516, 48, 16, "#fff9ec", "#e0c08a", 3))


def lock_small():
    return svg(44, 52, '<path d="M11 25 V 16 Q 11 4 22 4 Q 33 4 33 16 V 25" stroke="#e8e4f0" stroke-width="6" fill="none"/>'
               + rounded(4, 22, 36, 27, 7, "#ffc94a", "#8a6414", 4)
               + '<circle cx="22" cy="34" r="4" fill="#8a6414"/><rect x="20" y="35" width="4" height="9" fill="#8a6414"/>')


def nb_box():
    return svg(56, 28, rounded(2, 2, 52, 24, 12, "#3a2f4f", "#ffffff", 3))


def button(fill, dark, w=260, h=90):
    return svg(w, h, rounded(5, 5, w - 10, h - 10, (h - 10) / 2, "url(#b)", dark, 7)
               + rounded(22, 12, w - 44, (h - 10) * 0.3, 10, "#ffffff", "none", 0, 'opacity="0.3"'),
               grad("b", fill[0], fill[1]))


# ---------------------------------------------------------------- skill icons

def icon_frame(inner, fill):
    return svg(100, 100, '<circle cx="50" cy="50" r="46" fill="%s" stroke="%s" stroke-width="6"/>%s' % (fill, INK, inner))


def skill_icons():
    coins = "".join(coin(50 + dx, 66 - dy, 18) for dx, dy in ((-14, 0), (12, 4), (-2, 20), (0, 36)))
    bulb = ('<path d="M50 18 C 30 18 22 36 30 50 C 34 58 38 62 38 70 H 62 C 62 62 66 58 70 50 C 78 36 70 18 50 18 Z" '
            'fill="#fff36a" stroke="%s" stroke-width="4"/><rect x="38" y="72" width="24" height="12" rx="4" fill="#b8b0c8" '
            'stroke="%s" stroke-width="4"/><path d="M44 52 L 50 40 L 56 52" stroke="#e89a10" stroke-width="4" fill="none"/>' % (INK, INK))
    barn = ('<path d="M20 46 L 50 22 L 80 46 V 80 H 20 Z" fill="#e8493a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<rect x="38" y="54" width="24" height="26" fill="#ffffff" stroke="%s" stroke-width="3"/>'
            '<path d="M38 54 L 62 80 M62 54 L 38 80" stroke="#e8493a" stroke-width="3"/>' % (INK, INK)
            + coin(74, 28, 10))
    flame = ('<path d="M50 14 C 58 32 74 38 72 60 C 70 78 58 86 50 86 C 36 86 26 76 28 58 C 30 44 40 40 40 28 '
             'C 46 34 48 40 48 44 C 52 36 54 26 50 14 Z" fill="#ff8a2a" stroke="%s" stroke-width="4"/>'
             '<path d="M50 50 C 56 60 62 64 60 72 C 58 80 42 80 40 72 C 40 64 48 60 50 50 Z" fill="#ffe14a"/>' % INK)
    book = ('<path d="M18 30 Q 34 24 50 32 Q 66 24 82 30 V 76 Q 66 70 50 78 Q 34 70 18 76 Z" fill="#ffffff" '
            'stroke="%s" stroke-width="4" stroke-linejoin="round"/><path d="M50 32 V 78" stroke="%s" stroke-width="3"/>' % (INK, INK)
            + star(66, 50, 11, "#7fe0ff", "#1f6f9a", 2) + '<path d="M26 44 H 42 M26 54 H 42 M26 64 H 40" stroke="#b8b0c8" stroke-width="3"/>')
    clock = ('<circle cx="50" cy="54" r="28" fill="#ffffff" stroke="%s" stroke-width="4"/>'
             '<path d="M50 54 V 36 M50 54 L 62 62" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M24 82 Q 30 62 34 82 M66 82 Q 72 62 76 82" stroke="#c89a2a" stroke-width="5" fill="none"/>'
             '<ellipse cx="30" cy="66" rx="4" ry="8" fill="#e8c04a"/><ellipse cx="72" cy="66" rx="4" ry="8" fill="#e8c04a"/>' % (INK, INK))
    return {
        SK + "Skill-06.png": icon_frame(coins, "#fff0b8"),
        SK + "Skill-02.png": icon_frame(bulb, "#e0d4ff"),
        SK + "Skill-05.png": icon_frame(barn, "#d6f5c0"),
        SK + "Skill-07.png": icon_frame(flame, "#ffd9c0"),
        SK + "Skill-04.png": icon_frame(book, "#cdefff"),
        SK + "Skill-03.png": icon_frame(clock, "#f4e6c8"),
    }


def skill_box():
    return svg(560, 150, rounded(3, 3, 554, 144, 26, "#fffaf0", "#a87a40", 6)
               + '<circle cx="75" cy="68" r="56" fill="#ffe7b8" opacity="0.8"/>')


def skill_buy(enabled):
    fill, dark = (("#7be05a", "#2f9a2a"), "#1f5a1a") if enabled else (("#c8c4cc", "#8e8898"), "#5c5668")
    body = rounded(5, 5, 130, 110, 24, "url(#b)", dark, 6)
    body += rounded(16, 12, 108, 26, 12, "#ffffff", "none", 0, 'opacity="0.3"')
    body += '<path d="M70 14 L 84 30 H 56 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % dark
    return svg(140, 120, body, grad("b", fill[0], fill[1]))


def skill_lock():
    """Covers the buy button of a skill the player's level does not allow yet."""
    return svg(140, 120, rounded(4, 4, 132, 112, 24, "#3a2c56", "#241a38", 5, 'fill-opacity="0.94"'))


def pictures():
    out = {
        RI + "InfoPanel.png": card(600, 1000, "#fff4dc", "#7a5020", 40),
        RI + "TitleInfo.png": banner("My Page", "#5cb8ff", "#1f5a9a", 420, 150, 60),
        RI + "TitleRoles.png": banner("Roles", "#ffb84a", "#8a4a0a", 420, 150, 64),
        RI + "ProfileCard.png": card(540, 210, "#ffffff", "#a87a40", 30),
        RI + "HeadFrame.png": head_frame(),
        RI + "ExpBack.png": bar(360, 30, "#5c5668", "#3a3444", INK, 4),
        RI + "ExpFill.png": bar(360, 30, "#8ff06a", "#3fb82a"),
        RI + "StatRow.png": stat_row(),
        RI + "Chip.png": chip(),
        RI + "IconCoin.png": icon_coin(),
        RI + "IconScore.png": icon_score(),
        RI + "IconExp.png": icon_exp(),
        RI + "IconDiamond.png": icon_diamond(),
        RI + "BtnGreen.png": button(("#7be05a", "#2f9a2a"), "#1f5a1a"),
        RI + "BtnBlue.png": button(("#7cc8ff", "#2a78d8"), "#163f80"),
        RI + "selectc-02.png": role_card(False),
        RI + "selectc-02a.png": role_card(True),
        RI + "selectc-03.png": plus_badge("coin", False),
        RI + "selectc-04.png": plus_badge("exp", False),
        RI + "selectc-05.png": plus_badge("score", False),
        RI + "selectc-03a.png": plus_badge("coin", True),
        RI + "selectc-04a.png": plus_badge("exp", True),
        RI + "selectc-05a.png": plus_badge("score", True),
        RI + "LockSmall.png": lock_small(),
        RI + "LockShade.png": lock_shade(),
        RI + "LockBarBox.png": bar(104, 20, "#3a3444", "#2a2432", "#ffffff", 3),
        RI + "LockBar.png": bar(104, 20, "#ffe14a", "#ff9f1a"),
        RI + "NBBox.png": nb_box(),
        RI + "BuyButton.png": buy_button(),
        RI + "Stage.png": stage(),
        RI + "Rays.png": rays(),
        SK + "SkillBox.png": skill_box(),
        SK + "SkillBuy.png": skill_buy(True),
        SK + "SkillBuyOff.png": skill_buy(False),
        SK + "SkillLock.png": skill_lock(),
        SK + "SkillTitle.png": banner("Skills", "#9b7bff", "#4a2a9a", 420, 150, 64),
    }
    out.update(skill_icons())
    return out
