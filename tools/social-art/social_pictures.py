"""SVG sources of the ranking and friends buildings. Each entry maps a picture path under
content/ to its SVG, drawn from the shapes the gallery and the match use (tools/artlib/shapes.py)
so the two panels look like the rest of the home screen."""
from artlib.shapes import banner, coin, label, rounded, star
from artlib.svgdoc import INK, grad, svg

RK = "Resources/UI/Ranking/"
FR = "Resources/UI/Friends/"


def trophy(cx, cy, s, fill="#ffd23f", dark="#a86a00"):
    cup = ('<path d="M%g %g H %g V %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" stroke="%s" stroke-width="3"/>'
           % (cx - 12 * s, cy - 14 * s, cx + 12 * s, cy - 4 * s, cx + 12 * s, cy + 8 * s, cx, cy + 8 * s,
              cx - 12 * s, cy + 8 * s, cx - 12 * s, cy - 4 * s, fill, dark))
    foot = rounded(cx - 8 * s, cy + 10 * s, 16 * s, 5 * s, 2, fill, dark, 3)
    return cup + '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (cx - 2 * s, cy + 7 * s, 4 * s, 4 * s, dark) + foot


def content_button(kind, on):
    """The two content switches: matches won (a trophy) and coins won (a coin); the chosen one
    glows gold, the other stays pale."""
    w, h = 230, 76
    fill, dark = (("#ffe77a", "#ffb320"), "#a86a00") if on else (("#fffaf0", "#f0dcb4"), "#a87a40")
    body = rounded(4, 4, w - 8, h - 8, 34, "url(#b)", dark, 6)
    body += rounded(20, 10, w - 40, 18, 9, "#ffffff", "none", 0, 'opacity="0.35"')
    if kind == "win":
        body += trophy(44, 38, 1.5)
        text = "Wins"
    else:
        body += coin(44, 38, 20)
        text = "Coins"
    body += label(136, 50, text, 30, "#ffffff" if on else "#7a5020", dark if on else "none", 6 if on else 0)
    return svg(w, h, body, grad("b", fill[0], fill[1]))


def tab(text, fill, dark):
    w, h = 250, 96
    body = '<path d="M6 %d V 30 Q 6 6 30 6 H %d Q %d 6 %d 30 V %d Z" fill="url(#t)" stroke="%s" stroke-width="6"/>' % (
        h, w - 30, w - 6, w - 6, h, INK)
    body += rounded(24, 14, w - 48, 18, 9, "#ffffff", "none", 0, 'opacity="0.3"')
    body += label(w // 2, 66, text, 36, "#ffffff", dark, 8)
    return svg(w, h, body, grad("t", fill, dark))


def head_frame(first):
    """The frame around a row's role head; the leader's is gold with a crown."""
    fill, ring = ("#ffe77a", "#e89a10") if first else ("#fff7e0", "#c8a06a")
    body = '<circle cx="45" cy="49" r="38" fill="%s" stroke="%s" stroke-width="6"/>' % (fill, INK)
    body += '<circle cx="45" cy="49" r="31" fill="#ffffff" stroke="%s" stroke-width="4"/>' % ring
    if first:
        body += ('<path d="M27 16 L 33 4 L 40 13 L 45 2 L 50 13 L 57 4 L 63 16 Z" fill="#ffd23f" stroke="%s" '
                 'stroke-width="3" stroke-linejoin="round"/>' % INK)
    return svg(90, 90, body)


def row_box(w, h, fill, border):
    return svg(w, h, rounded(3, 3, w - 6, h - 6, 24, fill, border, 5))


def self_box():
    w, h = 560, 120
    body = rounded(4, 4, w - 8, h - 8, 28, "url(#s)", "#1f5a9a", 7)
    body += rounded(18, 12, w - 36, 22, 11, "#ffffff", "none", 0, 'opacity="0.3"')
    return svg(w, h, body, grad("s", "#8fd0ff", "#3f8fe0"))


def people(cx, cy, s, fill="#ffffff", stroke=INK):
    """Two friends side by side."""
    out = ""
    for dx, r in ((-9, 1.0), (9, 0.9)):
        x = cx + dx * s
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>' % (x, cy - 8 * s, 6 * s * r, fill, stroke)
        out += ('<path d="M%g %g Q %g %g %g %g Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 10 * s * r, cy + 12 * s, x, cy - 6 * s, x + 10 * s * r, cy + 12 * s, fill, stroke))
    return out


def wide_button(text, fill, dark, w=420, h=100, icon=""):
    body = rounded(5, 5, w - 10, h - 10, (h - 10) / 2, "url(#b)", dark, 7)
    body += rounded(26, 13, w - 52, (h - 10) * 0.3, 12, "#ffffff", "none", 0, 'opacity="0.3"')
    x = w // 2 + (28 if icon else 0)
    return svg(w, h, body + icon + label(x, h // 2 + 12, text, 34, "#ffffff", dark, 8), grad("b", fill, dark))


def check_box():
    return svg(64, 64, rounded(4, 4, 56, 56, 14, "#ffffff", "#a87a40", 5))


def tick():
    return svg(64, 64, '<path d="M14 34 L 28 48 L 52 16" fill="none" stroke="#3fb82a" stroke-width="10" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def column(title, fill, dark):
    w, h = 260, 400
    body = rounded(4, 4, w - 8, h - 8, 26, "#fffaf0", dark, 6)
    body += rounded(4, 4, w - 8, 70, 26, fill, dark, 6)
    body += label(w // 2, 50, title, 30, "#ffffff", dark, 6)
    return svg(w, h, body)


def card(w, h):
    return svg(w, h, rounded(4, 4, w - 8, h - 8, 34, "#fff4dc", "#7a5020", 7))


def pictures():
    return {
        RK + "ranking-02.png": content_button("win", False),
        RK + "ranking-02a.png": content_button("win", True),
        RK + "ranking-03.png": content_button("coin", False),
        RK + "ranking-03a.png": content_button("coin", True),
        RK + "ranking-04.png": head_frame(False),
        RK + "ranking-04a.png": head_frame(True),
        RK + "RankingTitle.png": banner("Ranking", "#ffb84a", "#8a4a0a", 420, 150, 60),
        RK + "TabWorld.png": tab("World", "#5cb8ff", "#1f5a9a"),
        RK + "TabFriends.png": tab("Friends", "#7be05a", "#2f7a2a"),
        RK + "RowBox.png": row_box(540, 104, "#fffaf0", "#a87a40"),
        RK + "Board.png": row_box(568, 640, "#fbe9c6", "#a87a40"),
        RK + "SelfBox.png": self_box(),
        FR + "FriendsTitle.png": banner("Friends", "#7be05a", "#2f7a2a", 420, 150, 60),
        FR + "FriendRow.png": row_box(540, 126, "#fffaf0", "#a87a40"),
        FR + "PictureFrame.png": svg(112, 112, rounded(3, 3, 106, 106, 18, "#e8dcc4", "#a87a40", 5)
                                     + '<g opacity="0.45">%s</g>' % people(56, 60, 2.0, "#c8b48e", "#a87a40")),
        FR + "SignIn.png": wide_button("Sign in", "#5cb8ff", "#1f5a9a", icon=people(110, 50, 1.4)),
        FR + "Invite.png": wide_button("Invite friends", "#7be05a", "#2f7a2a", 360, 90),
        FR + "CountChip.png": svg(250, 60, rounded(3, 3, 244, 54, 27, "#fffaf0", "#a87a40", 5) + people(34, 30, 0.9, "#ffd86b")),
        FR + "BonusChip.png": svg(250, 60, rounded(3, 3, 244, 54, 27, "#fffaf0", "#a87a40", 5)
                                  + star(32, 30, 20, "#ffd23f", "#a86a00", 3)),
        FR + "CheckBox.png": check_box(),
        FR + "Tick.png": tick(),
        FR + "ColumnLocal.png": column("This device", "#ffb84a", "#8a4a0a"),
        FR + "ColumnServer.png": column("Server", "#5cb8ff", "#1f5a9a"),
        FR + "ChoiceCard.png": card(600, 760),
        FR + "ConfirmCard.png": card(560, 400),
    }
