"""The match's layout files (our JSON .csb format, see docs/formats/layouts.md): the battle
display and its parts, the stage list, the match screen, the result panel and the role figures
with their animations."""
import math

from artlib import csb
from artlib.csb import GOLD, INK, WHITE, Timeline, doc, group, node

M = "Resources/UI/Match/"
R = "Resources/UI/Role/"

text = csb.texts(INK, None)


def sprite(name, picture, pos, anchor=(0.5, 0.5), **members):
    """A sprite showing the match picture of that name."""
    return csb.sprite(name, M + picture + ".png", pos, anchor, **members)


def button(name, picture, pos, size, **members):
    """A button showing the match picture of that name, pressed or not."""
    path = M + picture + ".png"
    return csb.button(name, path, pos, size, pressed=path, **members)


# ---------------------------------------------------------------- battle display

PANEL_X = [8 + 158 * i for i in range(4)]
PANEL_Y = 1012


def game():
    players = []
    for i in range(1, 5):
        x = PANEL_X[i - 1]
        players.append(node("Layout", "Player_%d" % i, (x, PANEL_Y), (0, 0), (150, 104),
                            BackImage=M + ("PlayerPanelSelf" if i == 1 else "PlayerPanel") + ".png", children=[
            node("Layout", "Player_%d_Icon" % i, (6, 10), (0, 0), (128, 128)),
            text("Player_%d_Name" % i, "", (112, 80), 18, INK),
            text("Player_%d_Score" % i, "0", (112, 36), 24, [214, 90, 20, 255]),
        ] + ([sprite("Player_1_You", "YouTag", (112, 104), Scale=0.7)] if i == 1 else [])))
        players.append(sprite("Player_Places_%d" % i, "Place%d" % i, (x + 14, PANEL_Y + 94)))
    pads = [
        node("Button", "GameButton_L", (150, 330), (0.5, 0.5), (270, 440), Normal=M + "PadL.png", Pressed=M + "PadL.png",
             Disabled=M + "PadL.png"),
        node("Button", "GameButton_R", (490, 330), (0.5, 0.5), (270, 440), Normal=M + "PadR.png", Pressed=M + "PadR.png",
             Disabled=M + "PadR.png"),
        text("GameKey_L", "", (150, 76), 30, WHITE, outline=[30, 80, 160, 255]),
        text("GameKey_R", "", (490, 76), 30, WHITE, outline=[160, 70, 20, 255]),
    ]
    hud = [
        sprite("GameSubjectBanner", "SubjectBanner", (320, 966)),
        text("GameSubject", "", (320, 966), 28, WHITE, outline=[138, 74, 10, 255], size=(560, 64), HAlign="Center"),
        sprite("GameQuestionCard", "QuestionCard", (320, 856)),
        text("GameQuestion", "", (320, 856), 44, INK, size=(560, 160), HAlign="Center"),
        sprite("GameTimeBack", "TimeBack", (330, 742)),
        node("LoadingBar", "GameTime", (330, 742), (0.5, 0.5), (568, 24), Picture=M + "TimeFill.png", Percent=100,
             Direction="Left"),
        sprite("GameTimeIcon", "Clock", (34, 742), Scale=1.2),
    ]
    root = group("Game", children=[group("Game_UI", children=[sprite("GameBGPic", "GameBG", (320, 568))] + pads + hud + players)])
    return doc(root)


def points_up():
    # The file is placed at (-14, -970) under its score panel; this offset puts the number over
    # the head on the panel's left, clear of the name and the score, from where it floats up and
    # fades.
    t = Timeline()
    s = t.animation("GamePointsUP", 48)
    n = "GamePointsUP_NB"
    for f, y, o, sc, e in ((0, 30, 0, 0.5, "Out"), (10, 50, 255, 1.3, "Out"), (18, 58, 255, 1.0, None),
                           (36, 80, 255, 1.0, "In"), (48, 100, 0, 0.8, None)):
        t.key(n, "Position", s + f, [0, y], e)
        t.key(n, "Opacity", s + f, o)
        t.key(n, "Scale", s + f, sc)
    root = group("GamePointsUP", children=[group("GamePointsUP_UI", (62, 950), children=[
        text(n, "+0", (0, 30), 30, GOLD, outline=[140, 60, 0, 255], kind="TextBMFont", Opacity=0)])])
    return doc(root, t)


def thunder():
    t = Timeline()
    for name, on, off in (("LeftWrong", "L", "R"), ("RightWrong", "R", "L")):
        s = t.animation(name, 30)
        t.key("Thunder" + on, "Visible", s, True, "Step")
        t.key("Thunder" + off, "Visible", s, False, "Step")
        t.key("Shade" + on, "Visible", s, True, "Step")
        t.key("Shade" + off, "Visible", s, False, "Step")
        for f, o in ((0, 255), (4, 90), (8, 255), (16, 200), (22, 255), (30, 255)):
            t.key("Thunder" + on, "Opacity", s + f, o)
        for f, sc in ((0, 1.0), (15, 1.06), (30, 1.0)):
            t.key("Thunder" + on, "Scale", s + f, sc)
    root = group("GameFalse", children=[group("Playscene-Thunder", children=[
        sprite("ShadeL", "PadShadeL", (150, 330), Visible=False),
        sprite("ShadeR", "PadShadeR", (490, 330), Visible=False),
        sprite("ThunderL", "Thunder", (150, 340), Visible=False),
        sprite("ThunderR", "Thunder", (490, 340), Visible=False),
    ])])
    return doc(root, t)


def feedback():
    t = Timeline()
    pics = {"GameTrue": "GameTruePic", "GameNoJumpTure": "GameTrueStayPic", "GameFalse": "GameFalsePic",
            "GameNoJump": "GameNoJumpPic"}
    for anim, pic in pics.items():
        s = t.animation(anim, 50)
        right = anim in ("GameTrue", "GameNoJumpTure")
        t.key("GameTrue", "Visible", s, right, "Step")
        for other in pics.values():
            t.key(other, "Visible", s, other == pic, "Step")
        target = "GameTrue" if right else pic
        for f, sc, o, e in ((0, 0.3, 255, "Out"), (8, 1.15, 255, "Out"), (14, 1.0, 255, None), (38, 1.0, 255, "In"),
                            (50, 1.05, 0, None)):
            t.key(target, "Scale", s + f, sc, e)
            t.key(target, "Opacity", s + f, o)
        if not right:
            for f, r in ((0, 0), (10, -8), (14, 8), (18, -5), (22, 0)):
                t.key(pic, "Rotation", s + f, r)
    root = group("GameAnim", children=[
        group("GameTrue", (320, 640), Visible=False, children=[
            sprite("GameTruePic", "FeedRight", (0, 0)),
            sprite("GameTrueStayPic", "FeedStayRight", (0, 0), Visible=False),
            text("GameTrue_NB", "+0", (0, -138), 56, GOLD, outline=[140, 60, 0, 255], kind="TextBMFont"),
        ]),
        sprite("GameFalsePic", "FeedWrong", (320, 640), Visible=False),
        sprite("GameNoJumpPic", "FeedStayWrong", (320, 640), Visible=False),
    ])
    return doc(root, t)


def intro():
    t = Timeline()
    for f, sc, o, e in ((0, 0.2, 0, "BackOut"), (14, 1.0, 255, None), (44, 1.0, 255, "In"), (52, 1.3, 0, None)):
        t.key("IntroReady", "Scale", f, sc, e)
        t.key("IntroReady", "Opacity", f, o)
    for f, sc, o, e in ((0, 0.2, 0, None), (52, 0.2, 0, "BackOut"), (64, 1.0, 255, None), (82, 1.0, 255, "In"),
                        (96, 1.6, 0, None)):
        t.key("IntroGo", "Scale", f, sc, e)
        t.key("IntroGo", "Opacity", f, o)
    for f, o in ((0, 255), (80, 255), (96, 0)):
        t.key("IntroShade", "Opacity", f, o)
    root = group("Game00", children=[
        node("Layout", "IntroShade", (0, 0), (0, 0), (640, 1136), BackColor=[10, 10, 30, 110]),
        sprite("IntroReady", "Ready", (320, 600), Opacity=0),
        sprite("IntroGo", "Go", (320, 600), Opacity=0),
    ])
    return doc(root, t)


# ---------------------------------------------------------------- stage list and match screen

def level():
    # Upper row: the name and the players; lower row: what entering costs, what a win pays at
    # least, the answer time and the statements. A locked box covers the lower row with what
    # opens the stage, so nothing of the upper row is hidden.
    caption = [120, 110, 130, 255]
    box = node("Layout", "LevelBox", (0, 0), (0, 0), (540, 150), children=[
        node("Button", "LevelBox_BM", (270, 75), (0.5, 0.5), (540, 150), Normal=M + "LevelBox.png",
             Pressed=M + "LevelBox.png", Disabled=M + "LevelBoxOff.png", PressedAction=True),
        text("LevelBox_Name", "", (28, 108), 32, INK, anchor=(0, 0.5)),
        text("LevelBox_EntryLabel", "Entry", (28, 46), 18, caption, anchor=(0, 0.5)),
        sprite("LevelBox_CoinIcon", "Coin", (94, 46), Scale=0.8),
        text("LevelBox_Money", "", (112, 46), 26, [168, 114, 10, 255], anchor=(0, 0.5)),
        text("LevelBox_WinLabel", "Win", (196, 46), 18, caption, anchor=(0, 0.5)),
        sprite("LevelBox_WinIcon", "Coin", (246, 46), Scale=0.8),
        text("LevelBox_Win", "", (264, 46), 26, [40, 140, 40, 255], anchor=(0, 0.5)),
        sprite("LevelBox_TimeIcon", "Clock", (378, 46), Scale=0.8),
        text("LevelBox_Time", "", (398, 46), 26, INK, anchor=(0, 0.5)),
        sprite("LevelBox_QIcon", "Question", (468, 46), Scale=0.8),
        text("LevelBox_QNB", "", (488, 46), 26, INK, anchor=(0, 0.5)),
        sprite("LevelBox_PeopleIcon", "People", (444, 108)),
        text("LevelBox_PlayersNB", "", (476, 108), 32, GOLD, anchor=(0, 0.5)),
        node("Layout", "LevelBox_Lock", (0, 0), (0, 0), (540, 150), children=[
            node("Layout", "LevelBox_LockBand", (10, 14), (0, 0), (520, 64), BackColor=[92, 86, 110, 235], children=[
                sprite("LevelBox_LockIcon", "Lock", (42, 32), Scale=0.5),
                text("LevelBox_LockText", "", (78, 32), 26, WHITE, anchor=(0, 0.5)),
            ])]),
    ])
    root = group("Level", children=[node("Layout", "Level_UI", (0, 0), (0, 0), (640, 1136), BackColor=[0, 0, 0, 150],
                                         TouchEnabled=True, children=[csb.below_top_bar("Level_Frame", [
        sprite("LevelPanelPic", "LevelPanel", (320, 548)),
        sprite("LevelTitlePic", "LevelTitle", (320, 1030)),
        button("Level_Home", "Close", (586, 1000), (84, 84)),
        node("ListView", "Level_ListView", (50, 100), (0, 0), (540, 840), Direction="Vertical", ItemsMargin=14,
             Clipping=True, children=[box]),
    ]), group("GameAgain", (320, 568))])])
    return doc(root)


def loading():
    t = Timeline()
    t.key("LoadingSpin", "Rotation", 0, 0)
    t.key("LoadingSpin", "Rotation", 60, 360)
    t.animation("Spin", 60)
    root = group("LoadingAnim_UI", children=[
        node("Layout", "LoadingShade", (-320, -568), (0, 0), (640, 1136), BackColor=[0, 0, 0, 90]),
        sprite("LoadingSpin", "Spinner", (0, 0)),
        text("LoadingText", "Please wait...", (0, -100), 30, WHITE, outline=INK),
    ])
    return doc(root, t)


CARD_CENTRE = [126, 321, 516]  # inner centres: with the moves of the code the rows stay centred


def match():
    t = Timeline()
    s = t.animation("Start", 30)
    for f, y, e in ((0, -360, "BackOut"), (24, 96, None)):
        t.key("MatchSelf", "Position", s + f, [170, y], e)
    for f, y, e in ((0, 1300, "BackOut"), (24, 640, None)):
        t.key("MatchPlayers", "Position", s + f, [0, y], e)
    for f, sc, e in ((0, 0.1, "BackOut"), (18, 0.1, "BackOut"), (30, 1.0, None)):
        t.key("VSPic", "Scale", s + f, sc, e)
    e0 = t.animation("End", 30)
    for f, y, e in ((0, 96, "In"), (26, -360, None)):
        t.key("MatchSelf", "Position", e0 + f, [170, y], e)
    for f, y, e in ((0, 640, "In"), (26, 1300, None)):
        t.key("MatchPlayers", "Position", e0 + f, [0, y], e)
    for f, sc in ((0, 1.0), (12, 1.3), (26, 0.0)):
        t.key("VSPic", "Scale", e0 + f, sc)
    root = group("Match", children=[
        node("Layout", "Match_UI", (0, 0), (0, 0), (640, 1136), BackImage=M + "MatchBG.png", TouchEnabled=True, children=[
            text("MatchTitle", "Finding opponents", (320, 1056), 46, WHITE, outline=[34, 32, 90, 255]),
            sprite("VSPic", "VS", (320, 520)),
            node("Layout", "MatchSelf", (170, 96), (0, 0), (300, 330), BackImage=M + "CardSelf.png", children=[
                node("Layout", "MatchSelf_Role", (86, 150), (0, 0), (128, 128)),
                text("MatchSelf_Name", "", (150, 110), 30, INK),
                text("MatchSelf_LvLabel", "Lv.", (140, 58), 26, [120, 90, 30, 255], anchor=(1, 0.5)),
                text("MatchSelf_Lv", "", (146, 58), 32, [214, 90, 20, 255], anchor=(0, 0.5)),
                sprite("MatchSelf_You", "YouTag", (150, 330)),
            ]),
        ]),
        group("MatchPlayers", (0, 640)),
    ])
    return doc(root, t)


def match_play(k):
    c = CARD_CENTRE[k - 1]
    t = Timeline()
    s = t.animation("Search", 60)
    for i in range(5):
        a = math.pi * 2 * i / 4
        t.key("MatchPlay%d_Glass" % k, "Position", s + i * 15, [c + 24 + 22 * math.cos(a), 150 + 22 * math.sin(a)])
    for f, o in ((0, 255), (30, 160), (60, 255)):
        t.key("MatchPlay%d_Search" % k, "Opacity", s + f, o)
    p = "MatchPlay%d" % k
    root = group("MatchPlay%02d" % k, children=[group(p + "_UI", children=[
        sprite(p + "_Search", "CardSearch", (c, 120)),
        sprite(p + "_Glass", "Magnifier", (c + 24, 150)),
        node("Layout", p, (c - 90, 0), (0, 0), (180, 240), BackImage=M + "Card.png", children=[
            node("Layout", p + "_Role", (48, 110), (0, 0), (128, 128)),
            text(p + "_Name", "", (90, 76), 22, INK, size=(170, 30), HAlign="Center"),
            text(p + "_LvLabel", "Lv.", (86, 36), 22, [120, 90, 30, 255], anchor=(1, 0.5)),
            text(p + "_Lv", "", (92, 36), 26, [214, 90, 20, 255], anchor=(0, 0.5)),
        ]),
    ])])
    return doc(root, t)


# ---------------------------------------------------------------- result panel

def result():
    t = Timeline()
    s = t.animation("GameWin", 40)
    for f, sc, e in ((0, 0.0, "BackOut"), (18, 1.0, None), (40, 1.0, None)):
        t.key("Result_Win", "Scale", s + f, sc, e)
    for f, r in ((0, 0), (40, 45)):
        t.key("WinBurst", "Rotation", s + f, r)
    s = t.animation("GameLose", 40)
    for f, y, o, e in ((0, 1010, 0, "Out"), (30, 930, 255, None), (40, 930, 255, None)):
        t.key("Result_Lose", "Position", s + f, [320, y], e)
        t.key("Result_Lose", "Opacity", s + f, o)
    for name in ("GameWinLock", "GameLoseLock"):
        s = t.animation(name, 30)
        for f, sc, o, e in ((0, 0.4, 0, "BackOut"), (16, 1.0, 255, None), (30, 1.0, 255, None)):
            t.key("Result_UnlockPanel", "Scale", s + f, sc, e)
            t.key("Result_UnlockPanel", "Opacity", s + f, o)
    # Before the unlock animations the unlock row stays out of sight.
    t.key("Result_UnlockPanel", "Opacity", 0, 0)
    t.key("Result_UnlockPanel", "Opacity", t.animations[2]["Start"] - 1, 0)
    t.key("Result_Win", "Scale", 0, 0.0)

    def unlock(i, x):
        return node("ImageView", "Result_Unlock%d" % i, (x, 0), (0.5, 0.5), (120, 120), Visible=False, Scale=0.8)

    root = group("Result", children=[node("Layout", "Result_UI", (0, 0), (0, 0), (640, 1136), BackColor=[0, 0, 0, 160],
                                          TouchEnabled=True, children=[
        sprite("ResultPanelPic", "ResultPanel", (320, 560)),
        group("Result_Win", (320, 930), children=[
            sprite("WinBurst", "Burst", (0, 0), Scale=0.7, Opacity=170),
            sprite("WinBannerPic", "WinBanner", (0, 0)),
            sprite("WinStarL", "StarBig", (-230, 70), Scale=0.6),
            sprite("WinStarR", "StarBig", (230, 70), Scale=0.6),
        ]),
        group("Result_Lose", (320, 930), Visible=False, children=[sprite("LoseBannerPic", "LoseBanner", (0, 0))]),
        text("Result_Message1_1", "Combo", (96, 725), 32, INK, anchor=(0, 0.5), children=[
            text("Result_Win_Message1_2", "0", (340, 20), 36, [214, 90, 20, 255], anchor=(0, 0.5))]),
        text("Result_Message2_1", "Combo bonus", (96, 660), 32, INK, anchor=(0, 0.5), children=[
            text("Result_Win_Message2_2", "0.0%", (340, 20), 36, [214, 90, 20, 255], anchor=(0, 0.5))]),
        sprite("ResultCoinIcon", "Coin", (130, 588), Scale=1.4),
        text("Result_MoneyNB", "0", (170, 588), 46, [200, 130, 0, 255], anchor=(0, 0.5), outline=WHITE),
        sprite("ResultExpIcon", "Exp", (130, 516), Scale=1.2),
        text("Result_ExpNB", "0", (170, 516), 40, [40, 120, 180, 255], anchor=(0, 0.5), outline=WHITE),
        group("Result_UnlockPanel", (0, 392), children=[
            text("Result_UnlockTitle", "Unlocked!", (320, 70), 30, [60, 140, 40, 255]),
            unlock(1, 200), unlock(2, 320), unlock(3, 440),
        ]),
        button("Result_GetG", "BtnVideoCoins", (320, 282), (240, 96)),
        button("Result_GetM", "BtnVideoDiamond", (320, 282), (240, 96), Visible=False),
        button("Result_Home", "BtnHome", (170, 176), (124, 124)),
        button("Result_Again", "BtnAgain", (320, 176), (124, 124)),
        button("Result_FBShare", "BtnShare", (470, 176), (124, 124)),
    ])])
    return doc(root, t)


def level_up():
    t = Timeline()
    for f, sc, o, e in ((0, 0.0, 0, "BackOut"), (16, 1.0, 255, None), (70, 1.0, 255, "In"), (90, 1.2, 0, None)):
        t.key("LevelUp_UI", "Scale", f, sc, e)
        t.key("LevelUp_UI", "Opacity", f, o)
    t.key("LevelUpBurst", "Rotation", 0, 0)
    t.key("LevelUpBurst", "Rotation", 90, 120)
    # Over the result's banner, which it hides for a moment, so that no row of the panel is covered.
    root = group("GameLevelUp", children=[group("LevelUp_UI", (320, 930), Opacity=0, Scale=0.0, children=[
        sprite("LevelUpBurst", "Burst", (0, 0)),
        sprite("LevelUpBanner", "LevelUp", (0, 0)),
    ])])
    return doc(root, t)


# ---------------------------------------------------------------- role figures

PAD = {"M": 0, "L": -340, "R": 340}


class Figure:
    def __init__(self, role):
        self.t = Timeline()
        self.role = role

    def pic(self, frame, pose):
        self.t.key("Pose", "Picture", frame, R + "Role%02d_%s.png" % (self.role, pose), "Step")

    def body(self, frame, x, y=0, rot=0, sx=1, sy=1, ease=None):
        self.t.key("Body", "Position", frame, [x, y], ease)
        self.t.key("Body", "Rotation", frame, rot, ease)
        self.t.key("Body", "Scale", frame, [sx, sy], ease)

    def shadow(self, frame, x, scale=1.0):
        self.t.key("Shadow", "Position", frame, [x, 0])
        self.t.key("Shadow", "Scale", frame, scale)

    def stand(self, name, pad):
        x = PAD[pad]
        s = self.t.animation(name, 60)
        self.pic(s, "Stand")
        self.shadow(s, x)
        self.body(s, x, ease="InOut")
        self.body(s + 30, x, sx=1.03, sy=0.97, ease="InOut")
        self.body(s + 60, x)

    def jump(self, name, a, b, frames, apex, pose, spin=0, lean=0):
        x0, x1 = PAD[a], PAD[b]
        s = self.t.animation(name, frames)
        self.pic(s, pose)
        self.pic(s + frames - 3, "Stand")
        self.body(s, x0, sx=1.12, sy=0.86)
        steps = 8
        for i in range(1, steps + 1):
            u = i / steps
            f = s + 2 + (frames - 6) * u
            x = x0 + (x1 - x0) * u
            y = 4 * apex * u * (1 - u)
            rot = spin * u + lean * math.sin(math.pi * u)
            stretch = 1 + 0.12 * math.sin(math.pi * u)
            self.body(f, x, y, rot, 1 / stretch, stretch)
            self.shadow(f, x, 1 - 0.45 * math.sin(math.pi * u))
        self.shadow(s, x0)
        self.body(s + frames - 2, x1, 0, spin, 1.14, 0.84)
        self.body(s + frames, x1, 0, spin)

    def hop(self, name, pad, frames, height, pose):
        x = PAD[pad]
        s = self.t.animation(name, frames)
        self.pic(s, pose)
        self.pic(s + frames - 3, "Stand")
        self.shadow(s, x)
        self.body(s, x, sx=1.1, sy=0.9)
        self.body(s + frames * 0.45, x, height, ease="In")
        self.shadow(s + frames * 0.45, x, 0.7)
        self.body(s + frames - 2, x, 0, 0, 1.12, 0.86)
        self.shadow(s + frames - 2, x)
        self.body(s + frames, x)

    def cheer(self, name, pad, frames, bounce, wiggle, pose, pulse=1.0):
        x = PAD[pad]
        s = self.t.animation(name, frames)
        self.pic(s, pose)
        self.shadow(s, x)
        self.body(s, x, 0, 0, 1.08, 0.92)
        self.body(s + frames * 0.25, x, bounce, -wiggle, pulse, pulse, "Out")
        self.body(s + frames * 0.5, x, 0, 0, 1.08, 0.92, "In")
        self.body(s + frames * 0.75, x, bounce, wiggle, pulse, pulse, "Out")
        self.body(s + frames, x, 0, 0, 1.08, 0.92)

    def sulk(self, name, pad):
        x = PAD[pad]
        s = self.t.animation(name, 60)
        self.pic(s, "Lose")
        self.shadow(s, x)
        self.body(s, x, 0, -4, 1.02, 0.95, "InOut")
        self.body(s + 30, x, 0, 4, 1.02, 0.95, "InOut")
        self.body(s + 60, x, 0, -4, 1.02, 0.95)

    def droop(self, name, pad):
        x = PAD[pad]
        s = self.t.animation(name, 44)
        self.pic(s, "Lose")
        self.shadow(s, x)
        self.body(s, x, ease="Out")
        self.body(s + 24, x, -4, 10, 1.06, 0.84, "InOut")
        self.body(s + 44, x, -6, 14, 1.08, 0.8)

    def build(self):
        self.stand("Stand", "M")
        self.stand("StandL", "L")
        self.stand("StandR", "R")
        self.sulk("Lose", "M")
        self.droop("LoseMiddle", "M")
        for side, other in (("L", "R"), ("R", "L")):
            lean = -14 if side == "L" else 14
            # A jump arcs high and lands with a squash; the quick one is low, flat and flips,
            # with the sweating face of a hurried answer.
            self.jump("Jump" + side, "M", side, 32, 260, "Jump", lean=lean)
            self.jump("FunnyJump" + side, "M", side, 18, 120, "Hurry", spin=360 if side == "R" else -360)
            self.jump("BJump" + side, other, side, 40, 320, "Jump", lean=lean)
            self.jump("FunnyBJump" + side, other, side, 22, 150, "Hurry", spin=360 if side == "R" else -360)
            self.hop(side + "JumpStand", side, 24, 120, "Jump")
            self.cheer(side + "Win", side, 40, 60, 6, "Win")
            self.sulk(side + "Lose", side)
            self.cheer("StageWin" + side, side, 48, 110, 12, "Win", 1.1)
            self.droop("StageLose" + side, side)
        return self.t

    def doc(self):
        root = group("Role%02d" % self.role, children=[
            sprite("Shadow", "RoleShadow", (0, 0)),
            group("Body", children=[node("Sprite", "Pose", (0, 0), (0.5, 0.1),
                                         Picture=R + "Role%02d_Stand.png" % self.role)]),
        ])
        return doc(root, self.build())


def layouts(roles):
    files = {
        "UI/Game.csb": game(), "UI/GamePointsUP.csb": points_up(), "UI/GameFalse.csb": thunder(),
        "UI/GameAnim.csb": feedback(), "UI/Game00.csb": intro(), "UI/Level.csb": level(),
        "UI/LoadingAnim.csb": loading(), "UI/Match.csb": match(), "UI/Result.csb": result(),
        "UI/GameLevelUp.csb": level_up(),
    }
    for k in (1, 2, 3):
        files["UI/MatchPlay%d.csb" % k] = match_play(k)
    for r in roles:
        files["UI/Role/Role%02d.csb" % r] = Figure(r).doc()
    return files
