"""The standing figures of the gallery ("UI/Role/RoleNNStand.csb"): each role's match figure
(the pictures tools/roles/make-roles.py draws) breathing on the spot and blinking now and then.
The blink picture is the role's standing pose with its eyes closed, drawn from the same SVG
parts, so it matches the figure exactly."""
from match_art import layouts as _m
from match_art import roles as ROLES

R = "Resources/UI/Role/"
RI = "Resources/UI/RoleInfo/"
INK = "#2d2a32"
FRAMES = 150        # one breath cycle of 75 frames, twice; one blink near the end
BLINK = (128, 134)  # frames with the eyes closed


def blink_svg(role):
    """The standing pose with both eyes drawn as closed lids."""
    stand = ROLES.face("Stand")
    cheeks = stand.index('<ellipse cx="80" cy="178"')
    lids = ''.join('<path d="M%d 154 Q %d 164 %d 154" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>'
                   % (x - 11, x, x + 11, INK) for x in (96, 144))
    original = ROLES.face
    ROLES.face = lambda pose: lids + stand[cheeks:]
    try:
        return ROLES.figure_svg(role, "Stand")
    finally:
        ROLES.face = original


def blink_pictures():
    return {RI + "Role%02d_Blink.png" % role: blink_svg(role) for role in ROLES.ROLES}


def stand_layout(role):
    t = _m.Timeline()
    t.animation("Stand", FRAMES)
    for start in (0, FRAMES // 2):
        t.key("Pose", "Scale", start, [1, 1], "InOut")
        t.key("Pose", "Scale", start + FRAMES // 4, [1.03, 0.97], "InOut")
        t.key("Shadow", "Scale", start, 1.0, "InOut")
        t.key("Shadow", "Scale", start + FRAMES // 4, 1.05, "InOut")
    t.key("Pose", "Scale", FRAMES, [1, 1])
    t.key("Shadow", "Scale", FRAMES, 1.0)
    t.key("Pose", "Picture", 0, R + "Role%02d_Stand.png" % role, "Step")
    t.key("Pose", "Picture", BLINK[0], RI + "Role%02d_Blink.png" % role, "Step")
    t.key("Pose", "Picture", BLINK[1], R + "Role%02d_Stand.png" % role, "Step")
    root = _m.group("Role%02dStand" % role, children=[
        _m.sprite("Shadow", "RoleShadow", (0, 0)),
        _m.node("Sprite", "Pose", (0, 0), (0.5, 0.1), Picture=R + "Role%02d_Stand.png" % role)])
    return _m.doc(root, t)


def stand_layouts():
    return {"UI/Role/Role%02dStand.csb" % role: stand_layout(role) for role in ROLES.ROLES}
