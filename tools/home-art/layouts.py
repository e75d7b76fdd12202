"""The start-up and home layout files (our JSON .csb format, see docs/formats/layouts.md): the
loading screen and its spinner with the update message, the village with its six buildings,
the sound and music switches, the mission board, the top bar and the tutorial."""
import functools

import teaching
from artlib import csb
from artlib.csb import GOLD, INK, WHITE, Timeline, button, group, node, sprite

H = "Resources/UI/Home/"
L = "Resources/UI/Loading/"
T = "Resources/UI/Teaching/"

# Where each building stands: page, centre x and base y inside the page, and its name.
HOUSES = {
    1: (0, 170, 320, "Rankings", "Tower"),
    5: (0, 470, 40, "Friends", "Cottage"),
    2: (1, 170, 320, "Stages", "Arena"),
    3: (1, 470, 40, "Farm", "Barn"),
    4: (2, 170, 320, "Roles", "Boutique"),
    6: (2, 470, 40, "Skills", "Academy"),
}
PAGE_SIZE = (640, 760)
PAGE_Y = 120

text = csb.texts(WHITE, INK)
# The home files are written in the versioned form.
layout = functools.partial(csb.doc, version=1)


# ---- loading ------------------------------------------------------------------------------

def loading():
    t = Timeline()
    t.span("Loading", 0, 120)
    for frame, x, y in [(0, 230, 640), (30, 320, 720), (60, 410, 640), (90, 320, 720), (120, 230, 640)]:
        t.key("Loading_Jumper", "Position", frame, [x, y], "Out" if y > 640 else "In")
    for frame, s in [(0, 1.0), (60, 1.06), (120, 1.0)]:
        t.key("Loading_Title", "Scale", frame, s, "InOut")
    root = group("Loading", size=(640, 1136), children=[
        sprite("Loading_BG", L + "LoadingBG.png", (320, 568)),
        sprite("Loading_Title", L + "Title.png", (320, 860)),
        sprite("Loading_Pads", L + "Pads.png", (320, 580)),
        sprite("Loading_Jumper", L + "Jumper.png", (230, 640)),
        text("Version_Label", "version", (520, 60), 20, [220, 220, 255, 255], (1, 0.5)),
        text("Version_Number", "", (530, 60), 20, WHITE, (0, 0.5)),
        text("Version_Label_1", "content", (520, 32), 20, [220, 220, 255, 255], (1, 0.5)),
        text("Version_Number_1", "0", (530, 32), 20, WHITE, (0, 0.5)),
    ])
    return layout(root, t)


def loading_anim():
    t = Timeline()
    for i in range(3):
        name = "LoadingDot_%d" % (i + 1)
        start = i * 10
        for frame, y in [(0, 400), (start, 400), (start + 12, 430), (start + 24, 400), (60, 400)]:
            t.key(name, "Position", frame, [280 + i * 40, y], "Out")
    dots = [sprite("LoadingDot_%d" % (i + 1), L + "Dot%d.png" % (i + 1), (280 + i * 40, 400)) for i in range(3)]
    message = node("Layout", "LoadingMessage", (0, 0), (0, 0), (640, 1136), BackColor=[20, 16, 40, 190],
                   TouchEnabled=True, children=[
                       sprite("LoadingMessage_Box", L + "MessageBox.png", (320, 600)),
                       text("LoadingMessage_Text", "A new version of Vantorix is out. Please update the game to go on playing.",
                            (320, 610), 28, INK, size=(430, 150), outline=None, HAlign="Center", VAlign="Center"),
                       button("MessageY_Y", L + "Update.png", (320, 490), (260, 96), "Update", 34),
                   ])
    root = group("GLoadingAnim", children=[group("LoadingAnim_UI", children=dots + [message])])
    return layout(root, t, 60)


# ---- the village --------------------------------------------------------------------------

def house(n):
    page, cx, by, title, picture = HOUSES[n]
    name = "WaitHouse%02d" % n
    body = "%s_Body" % name
    kids = [sprite(body, H + picture + ".png", (0, 30), (0.5, 0)),
            sprite(name + "_Plate", H + "Plate.png", (0, 24)),
            text(name + "_Name", title, (0, 26), 30)]
    t = Timeline()
    t.span("Stand", 0, 90)
    t.span("Push", 100, 108)
    for frame, sy in [(0, 1.0), (45, 1.025), (90, 1.0)]:
        t.key(body, "Scale", frame, [1.0, sy], "InOut")
    t.key(body, "Scale", 100, [1.0, 1.0], "Out")
    t.key(body, "Scale", 108, [1.06, 0.9])
    if n == 3:
        pile = name + "_Coins"
        full = name + "_Full"
        kids.insert(1, sprite(pile, H + "CoinPile.png", (-150, 14), (0.5, 0), Visible=False, Scale=1.2))
        kids += [text(full, "FULL!", (0, 440), 40, [255, 92, 122, 255], Visible=False),sprite(name + "_Sign", H + "FarmSign.png", (0, 372)),
                 text("Money", "0", (-8, 388), 32, GOLD, (1, 0.5)),
                 text(name + "_Slash", "/", (0, 388), 28),
                 text("MoneyMax", "0", (10, 388), 28, WHITE, (0, 0.5)),
                 text("MoneyTime", "00:00", (-12, 346), 22, WHITE),
                 text(name + "_TimeUnit", "to full", (50, 346), 16, [200, 190, 240, 255], outline=None)]
        t.span("FullStand", 120, 210)
        t.span("FullPush", 220, 228)
        for frame, sy in [(120, 1.0), (165, 1.025), (210, 1.0)]:
            t.key(body, "Scale", frame, [1.0, sy], "InOut")
        t.key(body, "Scale", 220, [1.0, 1.0], "Out")
        t.key(body, "Scale", 228, [1.06, 0.9])
        for frame, shown in [(0, False), (100, False), (120, True), (220, True)]:
            t.key(pile, "Visible", frame, shown)
            t.key(full, "Visible", frame, shown)
        for frame, s in [(120, 1.2), (150, 1.32), (180, 1.2), (210, 1.2), (220, 1.2), (228, 1.05)]:
            t.key(pile, "Scale", frame, s, "InOut")
        for frame, s in [(120, 1.0), (135, 1.2), (150, 1.0), (210, 1.0)]:
            t.key(full, "Scale", frame, s, "InOut")
        for frame, c in [(0, 1.0), (120, 1.0), (150, 1.15), (180, 1.0)]:
            t.key("Money", "Scale", frame, c, "InOut")
    root = group(name + "_Root", children=[group(name, (280, 0), children=kids)])
    return layout(root, t)


def wait():
    pages = []
    for p in range(3):
        kids = []
        houses = sorted((n for n, h in HOUSES.items() if h[0] == p), key=lambda n: -HOUSES[n][2])
        for n in houses:
            _, cx, by, _, _ = HOUSES[n]
            kids.append(group("Wait_House_%d" % n, (cx - 280, by)))
        for n in houses:
            _, cx, by, _, _ = HOUSES[n]
            kids.append(node("Layout", "Wait_House_Button_%d" % n, (cx - 130, by + 20), (0, 0), (260, 330 if n != 3 else 400),
                             TouchEnabled=True))
        pages.append(node("Layout", "Wait_Page_%d" % (p + 1), size=PAGE_SIZE, children=kids))
    t = Timeline()
    t.span("Start", 0, 30)
    t.span("Stand", 40, 1240)
    t.key("Wait_PageView", "Opacity", 0, 0)
    t.key("Wait_PageView", "Opacity", 30, 255)
    t.key("Wait_PageView", "Scale", 0, 0.9, "BackOut")
    t.key("Wait_PageView", "Scale", 30, 1.0)
    t.key("Wait_Cloud_1", "Position", 40, [-120, 1000])
    t.key("Wait_Cloud_1", "Position", 1240, [760, 1000])
    t.key("Wait_Cloud_2", "Position", 40, [420, 900])
    t.key("Wait_Cloud_2", "Position", 640, [760, 900], "Step")
    t.key("Wait_Cloud_2", "Position", 641, [-120, 900])
    t.key("Wait_Cloud_2", "Position", 1240, [420, 900])
    y = 64
    corner = [
        button("EventButton", H + "BtnEvent.png", (60, y), (120, 126), Scale=0.7),
        button("Wait_GetCoinButton", H + "BtnCoins.png", (150, y), (120, 126), Scale=0.7),
        button("Wait_GamerButton", H + "BtnForum.png", (240, y), (120, 126), Scale=0.7),
        button("Wait_FBButton", H + "BtnFan.png", (330, y), (120, 126), Scale=0.7),
        button("Wait_MG", H + "BtnGames.png", (420, y), (120, 126), Scale=0.7),
        # The switch layouts sit at (75, 75) inside their buttons: the buttons' corners are placed.
        node("Button", "GameSoundButton", (500 - 45, y - 45), (0, 0), (150, 150), Scale=0.6),
        node("Button", "GameMusicButton", (585 - 45, y - 45), (0, 0), (150, 150), Scale=0.6),
    ]
    root = group("Wait", size=(640, 1136), children=[node("Layout", "Wait_UI", size=(640, 1136), children=[
        sprite("Wait_BG", H + "HomeBG.png", (320, 568)),
        sprite("Wait_Cloud_1", H + "Cloud.png", (-120, 1000)),
        sprite("Wait_Cloud_2", H + "Cloud.png", (420, 900), Scale=0.7),
        node("PageView", "Wait_PageView", (0, PAGE_Y), size=PAGE_SIZE, ScrollThreshold=180, children=pages),
    ] + [sprite("Wait_PageDot_%d" % (p + 1), H + "PageDot.png", (290 + 30 * p, 136)) for p in range(3)] + corner)])
    return layout(root, t)


def switch(kind):
    name = "Game" + kind
    t = Timeline()
    t.span("Open", 0, 1)
    t.span("Close", 10, 11)
    for frame, on in [(0, True), (10, False)]:
        t.key(name + "_On", "Visible", frame, on)
        t.key(name + "_Off", "Visible", frame, not on)
    # The game places this layout at the centre of its 150-point button.
    root = group(name, children=[group(name + "_Icon", (0, 0), children=[
        sprite(name + "_On", H + kind + "On.png", (0, 0)),
        sprite(name + "_Off", H + kind + "Off.png", (0, 0), Visible=False)])])
    return layout(root, t)


def wait_event():
    row = node("Layout", "WaitEvent_Panel_1", size=(540, 160), BackImage=H + "MissionRow.png", children=[
        text("WaitEvent_Condition", "Win 3 matches", (20, 114), 21, [255, 255, 91, 255], (0, 0.5), size=(356, 64),
             HAlign="Left", VAlign="Center"),
        sprite("WaitEvent_BarBack", H + "BarBack.png", (194, 64)),
        node("LoadingBar", "WaitEvent_Bar", (194, 64), (0.5, 0.5), (334, 24), Picture=H + "BarFill.png", Percent=0),
        text("WaitEvent_ConditionNew", "0", (190, 64), 22, WHITE, (1, 0.5)),
        text("WaitEvent_ConditionMax", "/0", (190, 64), 22, WHITE, (0, 0.5)),
        node("ImageView", "WaitEvent_ConditionReached", (330, 112), Picture=H + "Stamp.png", Scale=0.7),
        group("WaitEvent_Reward_1", (448, 80), children=[sprite("WaitEvent_Reward_1_Icon", H + "CoinIcon.png", (0, 12)),
                                                         text("WaitEvent_Reward_1_NB", "0", (0, -34), 24, GOLD)]),
        group("WaitEvent_Reward_2", (448, 80), children=[sprite("WaitEvent_Reward_2_Icon", H + "DiamondIcon.png", (0, 12)),
                                                         text("WaitEvent_Reward_2_NB", "0", (0, -34), 24, [140, 230, 255, 255])]),
        group("WaitEvent_Reward_3", (448, 80), children=[sprite("WaitEvent_Reward_3_Frame", H + "RewardFrame.png", (0, 4)),
                                                         node("ImageView", "WaitEvent_Reward_3_RoleIcon", (0, 4)),
                                                         text("WaitEvent_Reward_3_Text", "new role", (0, -50), 20, WHITE)]),
    ])
    panel = node("Layout", "WaitEvent_UI", size=(640, 1136), BackColor=[20, 16, 40, 170], TouchEnabled=True, children=[
        sprite("WaitEvent_Board", H + "Board.png", (320, 470)),
        button("WaitEvent_Close", H + "Close.png", (572, 804), (80, 80)),
        node("ListView", "WaitEvent_ListView", (50, 134), size=(540, 580), Direction="Vertical", ItemsMargin=14,
             children=[row]),
    ])
    return layout(group("WaitEvent", size=(640, 1136), children=[panel]))


# ---- the top bar --------------------------------------------------------------------------

def players_info():
    y = 1136 - 52
    fb = node("Layout", "PlayersInfo_FB", (20, 860), (0, 0), (600, 170), BackImage=H + "SignInCard.png", children=[
        node("CheckBox", "CheckBox_1", (52, 126), size=(64, 64), Background=H + "Check.png", Cross=H + "CheckTick.png"),
        text("PlayersInfo_Agree", "I agree to the terms of use", (92, 126), 26, INK, (0, 0.5), None),
        button("PlayersInfo_FB_SignIn", H + "BtnFacebook.png", (160, 50), (270, 80), "Facebook", 28),
        button("PlayersInfo_FB_Play", H + "BtnGuest.png", (440, 50), (270, 80), "Play as guest", 28),
    ])
    play = node("Layout", "PlayersInfo_Play", (120, 900), (0, 0), (400, 110), BackImage=H + "SignInSmall.png", children=[
        text("PlayersInfo_PlayText", "Not signed in", (200, 84), 24, INK, outline=None),
        button("PlayersInfo_SignIn", H + "BtnFacebook.png", (200, 38), (270, 80), "Sign in", 30, Scale=0.8),
    ])
    root = group("PlayersInfo", size=(640, 1136), children=[group("PlayersInfo_UI", children=[
        sprite("PlayersInfo_Bar", H + "TopBar.png", (320, 1136 - 55)),
        sprite("PlayersInfo_LvBadge", H + "LevelBadge.png", (62, y - 2)),
        text("PlayersInfo_Lv", "1", (62, y - 12), 34),
        sprite("PlayersInfo_GBack", H + "CoinPill.png", (250, y)),
        text("PlayersInfo_G", "0", (200, y + 1), 28, GOLD, (0, 0.5)),
        sprite("PlayersInfo_MBack", H + "DiamondPill.png", (500, y)),
        text("PlayersInfo_M", "0", (450, y + 1), 28, [140, 230, 255, 255], (0, 0.5)),
        group("PlayersInfo_Cards", children=[fb, play])])])
    return layout(root)


# ---- the tutorial -------------------------------------------------------------------------

def game_teaching():
    pages = []
    for i, (title, words) in enumerate(teaching.PAGES):
        n = i + 1
        pages.append(group("GameTeaching_%d" % n, children=[
            sprite("GameTeaching_%d_Picture" % n, T + "Page%d.png" % n, (320, 690)),
            text("GameTeaching_%d_Title" % n, title, (320, 940), 44, GOLD),
            text("GameTeaching_%d_Text" % n, words, (320, 400), 30, INK, size=(470, 150), outline=None,
                 HAlign="Center", VAlign="Top"),
            text("GameTeaching_%d_Page" % n, "%d / 6" % n, (320, 310), 24, [120, 110, 140, 255], outline=None),
        ]))
    ui = node("Layout", "GameTeaching_UI", size=(640, 1136), BackColor=[20, 16, 40, 200], TouchEnabled=True, children=[
        sprite("GameTeaching_Card", T + "Card.png", (320, 620)),
    ] + pages + [button("GameTeaching_Next", H + "BtnGuest.png", (320, 230), (270, 80), "Next", 34)])
    return layout(group("GameTeaching", size=(640, 1136), children=[ui]))


def all_layouts():
    out = {"Loading.csb": loading(), "GLoadingAnim.csb": loading_anim(), "Wait.csb": wait(),
           "GameSound.csb": switch("Sound"), "GameMusic.csb": switch("Music"), "WaitEvent.csb": wait_event(),
           "PlayersInfo.csb": players_info(), "GameTeaching.csb": game_teaching()}
    for n in range(1, 7):
        out["WaitHouse%02d.csb" % n] = house(n)
    return out
