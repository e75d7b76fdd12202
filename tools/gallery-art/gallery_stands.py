"""The standing figures of the gallery ("UI/Role/RoleNNStand.csb"): each role's match figure
(the pictures tools/roles/make-roles.py renders) breathing on the spot and blinking now and then.
The blink picture is the role's standing pose with its eyes closed, drawn from the same SVG
parts, so it matches the figure exactly. Only this tool writes these files."""
from artlib import figures
from artlib.csb import Timeline, doc, group, node, sprite
from artlib.svgdoc import INK

R = "Resources/UI/Role/"
RI = "Resources/UI/RoleInfo/"
FRAMES = 150        # one breath cycle of 75 frames, twice; one blink near the end
BLINK = (128, 134)  # frames with the eyes closed


def blink_svg(role):
    """The standing pose with both eyes drawn as closed lids."""
    stand = figures.face("Stand")
    cheeks = stand.index('<ellipse cx="80" cy="178"')
    lids = ''.join('<path d="M%d 154 Q %d 164 %d 154" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>'
                   % (x - 11, x, x + 11, INK) for x in (96, 144))
    return figures.figure_svg(role, "Stand", features=lids + stand[cheeks:])


def blink_pictures():
    return {RI + "Role%02d_Blink.png" % role: blink_svg(role) for role in figures.ROLES}


def stand_layout(role):
    t = Timeline()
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
    root = group("Role%02dStand" % role, children=[
        sprite("Shadow", "Resources/UI/Match/RoleShadow.png", (0, 0)),
        node("Sprite", "Pose", (0, 0), (0.5, 0.1), Picture=R + "Role%02d_Stand.png" % role)])
    return doc(root, t)


def stand_layouts():
    return {"UI/Role/Role%02dStand.csb" % role: stand_layout(role) for role in figures.ROLES}
