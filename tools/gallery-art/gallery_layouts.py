"""The layout files of the player's page with its role gallery ("UI/RoleInfo.csb") and of the
skill building ("UI/Skill.csb"), in our JSON .csb format (docs/formats/layouts.md), written in
the match screens' form."""
from artlib import csb
from artlib.csb import INK, WHITE, Timeline, doc, group, node, sprite

RI = "Resources/UI/RoleInfo/"
SK = "Resources/UI/Skill/"
CLOSE = "Resources/UI/Match/Close.png"
BROWN = [138, 84, 20, 255]
ORANGE = [214, 110, 20, 255]

text = csb.texts(INK, None)


def image(name, picture, pos, size, **members):
    return node("ImageView", name, pos, (0.5, 0.5), size, Picture=picture, **members)


def button(name, picture, pos, size, title=None, disabled=None, **members):
    """The gallery's buttons keep their picture when pressed and title in 32 points."""
    return csb.button(name, picture, pos, size, title, 32, picture, disabled, **members)


def screen(name, children):
    """A full-screen panel that keeps touches from what lies below."""
    return node("Layout", name, (0, 0), (0, 0), (640, 1136), BackColor=[0, 0, 0, 150], TouchEnabled=True,
                children=children)


def page(name, children, visible=True):
    return node("Layout", name, (0, 0), (0, 0), (640, 1136), Visible=visible, children=children)


# ---------------------------------------------------------------- the player's page

STATS = ["Matches", "Win rate", "Right answers", "Accuracy", "Coins won"]
BONUS = [("IconCoin", "Coins"), ("IconScore", "Score"), ("IconExp", "EXP")]
CHIP_X = [150, 320, 490]


def info_page():
    card = [
        sprite("RoleInfo_Card", RI + "ProfileCard.png", (320, 850)),
        sprite("RoleInfo_HeadFrame", RI + "HeadFrame.png", (140, 850)),
        image("RoleInfo_Head", "", (140, 850), (128, 128)),
        text("RoleInfo_Name", "", (230, 905), 34, INK, anchor=(0, 0.5)),
        text("RoleInfo_LvLabel", "Lv.", (230, 855), 28, ORANGE, anchor=(0, 0.5)),
        text("RoleInfo_Lv", "", (276, 855), 34, ORANGE, anchor=(0, 0.5), outline=WHITE),
        sprite("RoleInfo_ExpBack", RI + "ExpBack.png", (400, 808)),
        node("LoadingBar", "RoleInfo_ExpPa", (400, 808), (0.5, 0.5), (360, 30), Picture=RI + "ExpFill.png",
             Percent=0, Direction="Left"),
        text("RoleInfo_ExpLabel", "EXP to next level", (222, 772), 20, [110, 100, 120, 255], anchor=(0, 0.5)),
        text("RoleInfo_Exp", "", (578, 772), 24, BROWN, anchor=(1, 0.5)),
    ]
    stats = [text("RoleInfo_StatsTitle", "Statistics", (320, 706), 30, BROWN)]
    for i, caption in enumerate(STATS, 1):
        y = 650 - (i - 1) * 60
        stats += [
            sprite("RoleInfo_Row_%d" % i, RI + "StatRow.png", (320, y)),
            text("RoleInfo_Text_%d" % i, caption, (82, y), 24, INK, anchor=(0, 0.5)),
            text("RoleInfo_Text_%d_1" % i, "", (558, y), 26, ORANGE, anchor=(1, 0.5)),
        ]
    bonus = [text("RoleInfo_BonusTitle", "Level bonus", (320, 338), 30, BROWN)]
    for i, ((icon, caption), x) in enumerate(zip(BONUS, CHIP_X), 6):
        bonus += [
            sprite("RoleInfo_Chip_%d" % i, RI + "Chip.png", (x, 276)),
            sprite("RoleInfo_Icon_%d" % i, RI + icon + ".png", (x - 46, 276), Scale=0.8),
            text("RoleInfo_Text_%d_1" % i, "", (x + 56, 276), 28, INK, anchor=(1, 0.5)),
            text("RoleInfo_Caption_%d" % i, caption, (x, 230), 20, [110, 100, 120, 255]),
        ]
    return page("RoleInfo_Info", [sprite("RoleInfo_Title", RI + "TitleInfo.png", (320, 1040))] + card + stats + bonus + [
        button("RoleInfo_RoleChoose", RI + "BtnGreen.png", (320, 136), (260, 90), "My Roles")])


def role_item():
    lock = node("Layout", "RoleShadow_Lock", (0, 0), (0, 0), (176, 316), children=[
        sprite("RoleShadow_LockShade", RI + "LockShade.png", (88, 158)),
        sprite("RoleShadow_LockIcon", RI + "LockSmall.png", (148, 284)),
        image("RoleShadow_LockPlus", RI + "selectc-05a.png", (32, 284), (64, 64), Scale=0.7),
        text("RoleShadow_LockPlusNB", "", (56, 284), 22, [230, 226, 240, 255], anchor=(0, 0.5), outline=INK),
        text("RoleShadow_LockPoint", "", (88, 150), 17, WHITE, size=(160, 70), HAlign="Center", VAlign="Center",
             outline=INK),
        sprite("RoleShadow_LockBarBox", RI + "LockBarBox.png", (62, 92)),
        node("LoadingBar", "RoleShadow_LockBar", (62, 92), (0.5, 0.5), (104, 20), Picture=RI + "LockBar.png",
             Percent=0, Direction="Left"),
        sprite("RoleShadow_NBBox", RI + "NBBox.png", (144, 92)),
        text("RoleShadow_NB", "", (144, 92), 16, WHITE),
        button("RoleShadow_LockBuy", RI + "BuyButton.png", (88, 40), (150, 56),
               Title={"Text": "  30", "FontSize": 28, "TextColor": WHITE, "Outline": {"Color": [90, 42, 138, 255], "Size": 2}}),
    ])
    return node("Layout", "RoleShadow_Role", (0, 0), (0, 0), (176, 316), TouchEnabled=True, children=[
        image("RoleShadow_RoleBM", RI + "selectc-02.png", (88, 158), (176, 316)),
        group("RoleShadow_RoleModel", (-24, 110)),
        image("RoleShadow_Plus", RI + "selectc-05.png", (62, 62), (64, 64)),
        text("RoleShadow_PlusNB", "", (96, 62), 28, ORANGE, anchor=(0, 0.5), outline=WHITE),
        lock,
    ])


def role_page():
    data = [text("RoleShadow_DataTitle", "Bonus of your roles", (320, 590), 26, BROWN)]
    for i, ((icon, _), x) in enumerate(zip(BONUS, CHIP_X), 1):
        data += [
            sprite("RoleShadow_Chip%d" % i, RI + "Chip.png", (x, 540)),
            sprite("RoleShadow_Icon%d" % i, RI + icon + ".png", (x - 46, 540), Scale=0.8),
            text("RoleShadow_Data%d" % i, "", (x + 34, 540), 28, INK, anchor=(1, 0.5)),
            text("RoleShadow_Percent%d" % i, "%", (x + 36, 540), 24, INK, anchor=(0, 0.5)),
        ]
    return page("RoleShadow", [
        sprite("RoleShadow_Rays", RI + "Rays.png", (320, 800)),
        sprite("RoleShadow_Title", RI + "TitleRoles.png", (320, 1040)),
        sprite("RoleShadow_Stage", RI + "Stage.png", (320, 640)),
        group("RoleInfo_Role", (46, 630)),
    ] + data + [
        node("ListView", "RoleShadow_ListView", (44, 170), (0, 0), (552, 320), Direction="Horizontal", ItemsMargin=12,
             Clipping=True, children=[role_item()]),
        button("RoleShadow_RoleInfo", RI + "BtnBlue.png", (320, 104), (240, 84), "My Page"),
    ], visible=False)


def role_info():
    t = Timeline()
    t.key("RoleShadow_Rays", "Rotation", 0, 0)
    t.key("RoleShadow_Rays", "Rotation", 720, 360)
    for f, o in ((0, 150), (360, 255), (720, 150)):
        t.key("RoleShadow_Rays", "Opacity", f, o, "InOut")
    t.animation("Loop", 720)
    root = group("RoleInfo", children=[screen("RoleInfo_UI", [csb.below_top_bar("RoleInfo_Frame", [
        sprite("RoleInfo_Panel", RI + "InfoPanel.png", (320, 560)),
        info_page(),
        role_page(),
        button("RoleInfo_Home", CLOSE, (586, 1036), (84, 84)),
    ])])])
    return doc(root, t)


# ---------------------------------------------------------------- the skill building

def skill_box():
    lock = node("Layout", "Skill_Lock", (408, 15), (0, 0), (140, 120), children=[
        sprite("Skill_LockShade", SK + "SkillLock.png", (70, 60)),
        sprite("Skill_LockIcon", "Resources/UI/Match/Lock.png", (70, 74), Scale=0.6),
        text("Skill_LockLv", "", (70, 26), 26, [254, 140, 6, 255], Outline={"Color": [0, 0, 0, 255], "Size": 1},
             Shadow={"Color": [0, 0, 0, 255], "Offset": [0, -4]}),
    ])
    price = {"Outline": {"Color": [60, 40, 20, 255], "Size": 2}}
    return node("Layout", "SkillBox", (0, 0), (0, 0), (560, 150), children=[
        sprite("SkillBox_Back", SK + "SkillBox.png", (280, 75)),
        image("SkillBox_Icon", SK + "Skill-06.png", (75, 84), (100, 100)),
        text("SkillBox_SkillLv", "Lv.", (40, 22), 20, INK, anchor=(0, 0.5)),
        text("SkillBox_SkillLvNB", "", (78, 22), 24, INK, anchor=(0, 0.5)),
        text("SkillBox_SkillName", "", (146, 116), 30, INK, anchor=(0, 0.5)),
        text("SkillBox_Contents", "", (146, 58), 20, [110, 110, 110, 255], anchor=(0, 0.5), size=(252, 76),
             HAlign="Left", VAlign="Center"),
        button("SkillBox_BM", SK + "SkillBuy.png", (478, 75), (140, 120), disabled=SK + "SkillBuyOff.png"),
        sprite("SkillBox_CoinIcon", RI + "IconCoin.png", (440, 78), Scale=0.5),
        text("SkillBox_GMoney", "", (458, 78), 24, [255, 228, 1, 255], anchor=(0, 0.5), **price),
        sprite("SkillBox_DiamondIcon", RI + "IconDiamond.png", (440, 42), Scale=0.6),
        text("SkillBox_MMoney", "", (458, 42), 24, [255, 228, 1, 255], anchor=(0, 0.5), **price),
        lock,
    ])


def skill():
    root = group("Skill", children=[screen("Skill_UI", [csb.below_top_bar("Skill_Frame", [
        sprite("Skill_Panel", RI + "InfoPanel.png", (320, 560)),
        sprite("Skill_Title", SK + "SkillTitle.png", (320, 1040)),
        node("ListView", "ListView_1", (40, 96), (0, 0), (560, 860), Direction="Vertical", ItemsMargin=12,
             Clipping=True, children=[skill_box()]),
        button("Skill_Home", CLOSE, (586, 1036), (84, 84)),
    ])])])
    return doc(root)


def layouts():
    return {"UI/RoleInfo.csb": role_info(), "UI/Skill.csb": skill()}
