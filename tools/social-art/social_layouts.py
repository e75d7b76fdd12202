"""The layout files of the ranking building ("UI/Ranking.csb") and of the friends building
("UI/FBFriends.csb"), in our JSON .csb format (docs/formats/layouts.md), in the form the gallery
and the skill building use."""
from artlib import csb
from artlib.csb import INK, WHITE, doc, group, node, sprite

RK = "Resources/UI/Ranking/"
FR = "Resources/UI/Friends/"
RI = "Resources/UI/RoleInfo/"
MSG = "Resources/UI/Message/"
CLOSE = "Resources/UI/Match/Close.png"
BROWN = [138, 84, 20, 255]
ORANGE = [214, 110, 20, 255]
GREY = [110, 100, 120, 255]
GOLD_OUTLINE = [90, 60, 10, 255]

text = csb.texts(INK, None)


def image(name, picture, pos, size, **members):
    return node("ImageView", name, pos, (0.5, 0.5), size, Picture=picture, **members)


def button(name, picture, pos, size, title=None, font=32, **members):
    return csb.button(name, picture, pos, size, title, font, picture, **members)


def screen(name, children, visible=True):
    """A full-screen panel that keeps touches from what lies below."""
    return node("Layout", name, (0, 0), (0, 0), (640, 1136), BackColor=[0, 0, 0, 150], TouchEnabled=True,
                Visible=visible, children=children)


def head(name, pos):
    """A role head: a 128-point panel the code scales to half size, from its lower-left corner."""
    return node("Layout", name, (pos[0] - 32, pos[1] - 32), (0, 0), (128, 128), Scale=0.5)


# ---------------------------------------------------------------- the ranking building

def value_texts(prefix, y_name, y_value, name_colour=INK, value_colour=ORANGE, value_outline=None):
    return [
        text(prefix + "_Name", "", (180, y_name), 28, name_colour, anchor=(0, 0.5)),
        text(prefix + "_Title", "", (180, y_value), 22, [255, 212, 0, 255], anchor=(0, 0.5), outline=GOLD_OUTLINE),
        text(prefix + "_A", "", (520, y_value), 28, value_colour, anchor=(1, 0.5), outline=value_outline),
    ]


def ranking_row():
    return node("Layout", "Ranking_PlayerBox", (0, 0), (0, 0), (540, 104), children=[
        sprite("Ranking_Player_Back", RK + "RowBox.png", (270, 52)),
        text("Ranking_Player_Rank", "", (46, 52), 36, BROWN),
        image("Ranking_Player_IconBox", RK + "ranking-04.png", (120, 52), (90, 90)),
        head("Ranking_Player_Icon", (120, 56)),
    ] + value_texts("Ranking_Player", 70, 32))


def self_box():
    return group("Ranking_SelfBox", (40, 110), children=[
        sprite("Ranking_Self_Back", RK + "SelfBox.png", (280, 60)),
        text("Ranking_Self_Rank", "", (50, 60), 36, WHITE, outline=[31, 90, 154, 255]),
        sprite("Ranking_Self_Frame", RK + "ranking-04.png", (124, 60)),
        head("Ranking_Self_Icon", (124, 64)),
    ] + value_texts("Ranking_Self", 80, 38, WHITE, WHITE, [31, 90, 154, 255]), ZOrder=FRONT)


# The board covers the foot of the tab behind it (the code puts it at 10) and the chosen tab
# (brought to 11, so drawn after the board) covers the board's edge; what lies on the board
# comes after both.
TAB_Z = 10
BOARD_Z = 11
FRONT = 12


def tab(name, button_name, picture, x):
    return node("Layout", name, (x, 862), (0, 0), (250, 96), ZOrder=TAB_Z, children=[
        button(button_name, picture, (125, 48), (250, 96))])


def ranking():
    root = group("Ranking", children=[screen("Ranking_UI", [
        sprite("Ranking_Panel", RI + "InfoPanel.png", (320, 560)),
        tab("Ranking_World", "Ranking_WorldButton", RK + "TabWorld.png", 70),
        tab("Ranking_Friends", "Ranking_FriendsButton", RK + "TabFriends.png", 320),
        sprite("Ranking_Board", RK + "Board.png", (320, 566), ZOrder=BOARD_Z),
        sprite("Ranking_Title", RK + "RankingTitle.png", (320, 1040), ZOrder=FRONT),
        button("Ranking_Win", RK + "ranking-02a.png", (186, 826), (230, 76), ZOrder=FRONT),
        button("Ranking_Money", RK + "ranking-03.png", (454, 826), (230, 76), ZOrder=FRONT),
        node("ListView", "Ranking_Player", (50, 262), (0, 0), (540, 516), Direction="Vertical", ItemsMargin=8,
             Clipping=True, ZOrder=FRONT, children=[ranking_row()]),
        self_box(),
        button("Ranking_Home", CLOSE, (586, 1036), (84, 84)),
    ])])
    return doc(root)


# ---------------------------------------------------------------- the friends building

def friend_row():
    return node("Layout", "Friends_Panel_2", (0, 0), (0, 0), (540, 126), children=[
        sprite("Friends_Panel_Back", FR + "FriendRow.png", (270, 63)),
        sprite("Friends_Panel_Frame", FR + "PictureFrame.png", (59, 63)),
        group("Friends_Panel_FBIconBox"),
        head("Friends_Panel_Icon", (158, 63)),
        text("Friends_Panel_Name", "", (206, 96), 28, INK, anchor=(0, 0.5)),
        text("Friends_Panel_LvLabel", "Lv.", (206, 62), 22, ORANGE, anchor=(0, 0.5)),
        text("Friends_Panel_Lv", "", (244, 62), 26, ORANGE, anchor=(0, 0.5)),
        text("Friends_Panel_FieldNb", "", (206, 28), 20, GREY, anchor=(0, 0.5)),
        text("Friends_Panel_WinPa", "", (520, 80), 30, ORANGE, anchor=(1, 0.5)),
        text("Friends_Panel_WinLabel", "Win rate", (520, 40), 18, GREY, anchor=(1, 0.5)),
    ])


def data_column(prefix, picture, x):
    captions = [("LV", "Level"), ("EventNB", "Matches"), ("GNB", "Coins"), ("MNB", "Diamonds"), ("RoleNB", "Roles")]
    out = [sprite(prefix + "Column", picture, (x, 620))]
    for i, (key, caption) in enumerate(captions):
        out += [text(prefix + key + "Caption", caption, (x, 722 - i * 62), 18, GREY),
                text(prefix + key, "", (x, 697 - i * 62), 24, INK)]
    out += [sprite(prefix + "CheckBox", FR + "CheckBox.png", (x, 370)),
            button(prefix + "Check", FR + "Tick.png", (x, 370), (64, 64))]
    return out


def data_options():
    return screen("Friends_DataOptions", [
        sprite("Friends_DataOptions_Card", FR + "ChoiceCard.png", (320, 580)),
        text("Friends_DataOptions_Title", "This account has data on the server", (320, 905), 28, BROWN),
        text("Friends_DataOptions_Text", "Choose which data to keep:", (320, 862), 24, GREY),
    ] + data_column("Friends_LD_", FR + "ColumnLocal.png", 175) + data_column("Friends_CD_", FR + "ColumnServer.png", 465)
        + [button("Friends_DataOptions_OK", MSG + "ButtonGreen.png", (320, 268), (220, 92), "OK", 34)],
        visible=False)


def confirm_text(name, value, visible):
    return group(name, (320, 640), Visible=visible, children=[
        text(name + "_Text", value, (0, 0), 28, INK, size=(480, 160), HAlign="Center", VAlign="Center")])


def confirm():
    return screen("Friends_Message", [
        sprite("Friends_Message_Card", FR + "ConfirmCard.png", (320, 568)),
        confirm_text("Friends_LD_Message", "Keep the data on this device? The server's copy of this account "
                     "will be replaced.", False),
        confirm_text("Friends_CD_Message", "Take the data stored on the server? The progress on this device "
                     "will be replaced.", True),
        button("Friends_M_Y", MSG + "ButtonGreen.png", (206, 450), (220, 92), "Yes", 34),
        button("Friends_M_N", MSG + "ButtonRed.png", (434, 450), (220, 92), "No", 34),
    ], visible=False)


def sign_in():
    b = button("Friends_FBSignIn", FR + "SignIn.png", (320, 600), (420, 100))
    b["Children"] = [text("Friends_FBSignIn_Text", "Sign in to see your friends, their levels and how often they win",
                          (210, 170), 26, BROWN, size=(460, 100), HAlign="Center", VAlign="Center")]
    return b


def chip(picture, caption, value_name, x):
    return [sprite(value_name + "Chip", picture, (x, 200)),
            text(value_name + "Caption", caption, (x - 60, 200), 22, GREY, anchor=(0, 0.5)),
            text(value_name, "0", (x + 105, 200), 28, ORANGE, anchor=(1, 0.5))]


def friends():
    root = group("FBFriends", children=[screen("Friends_UI", [
        sprite("Friends_Panel", RI + "InfoPanel.png", (320, 560)),
        sprite("Friends_Title", FR + "FriendsTitle.png", (320, 1040)),
        node("ListView", "Friends_ListView", (50, 250), (0, 0), (540, 690), Direction="Vertical", ItemsMargin=10,
             Clipping=True, children=[friend_row()]),
        sign_in(),
    ] + chip(FR + "CountChip.png", "Friends", "Friends_NB", 175) + chip(FR + "BonusChip.png", "Bonus", "Friends_FBADNB", 465)
        + [button("Friends_Button", FR + "Invite.png", (320, 112), (360, 90)),
           button("Friends_Home", CLOSE, (586, 1036), (84, 84)),
           data_options(),
           confirm()])])
    return doc(root)


def layouts():
    return {"UI/Ranking.csb": ranking(), "UI/FBFriends.csb": friends()}
