"""The twelve role figures of the match, drawn as SVG. Every pose (stand, jump, hurry, win,
lose) is drawn on one 240 x 300 canvas whose bottom centre is where the figure's feet touch the
ground (the ground shadow is a picture of its own, so it can stay on the ground while the figure
jumps); the head picture is the standing pose framed in a circle. Roles differ by body shape,
colour and headgear, so they can be told apart at a glance even in the small lanes at the back."""

W, H = 240, 300

# id: (name, body colour, belly colour, shape, headgear)
ROLES = {
    1: ("Sprout", "#5cc04a", "#c9f0a8", "blob", "leaf"),
    2: ("Ember", "#f27a2b", "#ffd08a", "flame", "tuft"),
    3: ("Aqua", "#3d9ce8", "#b8e2ff", "drop", "none"),
    4: ("Bolt", "#f2c230", "#fff1a8", "box", "antenna"),
    5: ("Berry", "#9b59d0", "#e2c4f7", "blob", "bow"),
    6: ("Frost", "#7fd6e8", "#eafcff", "blob", "crown"),
    7: ("Mossy", "#9a6b3f", "#e0c39a", "blob", "bear"),
    8: ("Pip", "#f58db6", "#ffe0ec", "blob", "bunny"),
    9: ("Rocky", "#8a9099", "#c9ced6", "box", "crack"),
    10: ("Luma", "#f4f4fb", "#ffffff", "drop", "star"),
    11: ("Zest", "#a3d936", "#e8ffb0", "blob", "cat"),
    12: ("Captain", "#2f4f8f", "#c8d6f2", "box", "sailor"),
}


def body_path(shape):
    """The body outline, feet line at y = 270, centred on x = 120."""
    if shape == "box":
        return '<rect x="52" y="96" width="136" height="164" rx="34" ry="34"/>'
    if shape == "drop":
        return '<path d="M120 70 C 150 120 196 160 196 200 C 196 245 162 266 120 266 C 78 266 44 245 44 200 C 44 160 90 120 120 70 Z"/>'
    if shape == "flame":
        return ('<path d="M120 64 C 132 96 150 92 160 80 C 176 118 198 150 196 196 C 194 244 160 266 120 266 '
                'C 80 266 46 244 44 196 C 42 150 70 120 86 92 C 96 110 110 104 120 64 Z"/>')
    return '<ellipse cx="120" cy="180" rx="80" ry="86"/>'


def headgear(kind, colour):
    dark = "#2d2a32"
    if kind == "leaf":
        return ('<path d="M120 96 C 118 80 122 70 126 62" stroke="#3b7d2a" stroke-width="6" fill="none"/>'
                '<path d="M126 62 C 150 40 178 50 182 58 C 166 80 140 82 126 62 Z" fill="#7ed957" stroke="#3b7d2a" stroke-width="4"/>')
    if kind == "tuft":
        return '<path d="M108 74 C 112 52 128 46 132 30 C 140 52 138 64 132 76 Z" fill="#ffd34d" stroke="#c0561a" stroke-width="3"/>'
    if kind == "antenna":
        return ('<line x1="120" y1="96" x2="120" y2="58" stroke="%s" stroke-width="6"/>'
                '<circle cx="120" cy="52" r="12" fill="#ff5a4f" stroke="%s" stroke-width="4"/>' % (dark, dark))
    if kind == "bow":
        return ('<path d="M120 104 L 84 82 L 86 122 Z M120 104 L 156 82 L 154 122 Z" fill="#ff6fa8" stroke="#a33a6b" stroke-width="4"/>'
                '<circle cx="120" cy="104" r="10" fill="#ff6fa8" stroke="#a33a6b" stroke-width="4"/>')
    if kind == "crown":
        return '<path d="M82 104 L 88 62 L 104 88 L 120 52 L 136 88 L 152 62 L 158 104 Z" fill="#ffffff" stroke="#4aa8c4" stroke-width="4"/>'
    if kind == "bear":
        return ('<circle cx="66" cy="110" r="24" fill="%s" stroke="%s" stroke-width="5"/><circle cx="66" cy="110" r="11" fill="#e0c39a"/>'
                '<circle cx="174" cy="110" r="24" fill="%s" stroke="%s" stroke-width="5"/><circle cx="174" cy="110" r="11" fill="#e0c39a"/>'
                % (colour, dark, colour, dark))
    if kind == "bunny":
        return ('<ellipse cx="92" cy="62" rx="16" ry="48" fill="%s" stroke="%s" stroke-width="5"/><ellipse cx="92" cy="64" rx="7" ry="34" fill="#ffffff"/>'
                '<ellipse cx="148" cy="62" rx="16" ry="48" fill="%s" stroke="%s" stroke-width="5"/><ellipse cx="148" cy="64" rx="7" ry="34" fill="#ffffff"/>'
                % (colour, dark, colour, dark))
    if kind == "crack":
        return '<path d="M160 110 L 150 132 L 164 146 L 152 170" stroke="%s" stroke-width="4" fill="none"/>' % dark
    if kind == "star":
        return '<path d="M120 34 L 129 58 L 154 58 L 134 73 L 142 97 L 120 82 L 98 97 L 106 73 L 86 58 L 111 58 Z" fill="#ffd84a" stroke="#c79a12" stroke-width="4"/>'
    if kind == "cat":
        return ('<path d="M62 120 L 70 70 L 104 100 Z" fill="%s" stroke="%s" stroke-width="5"/>'
                '<path d="M178 120 L 170 70 L 136 100 Z" fill="%s" stroke="%s" stroke-width="5"/>' % (colour, dark, colour, dark))
    if kind == "sailor":
        return ('<path d="M66 102 C 70 70 170 70 174 102 Z" fill="#ffffff" stroke="%s" stroke-width="5"/>'
                '<rect x="62" y="96" width="116" height="14" rx="6" fill="#1c2f5a" stroke="%s" stroke-width="3"/>'
                '<path d="M112 86 L 120 78 L 128 86 L 120 94 Z" fill="#ffd84a"/>' % (dark, dark))
    return ""


def face(pose):
    """Eyes, mouth and extras for a pose, on a face centred near (120, 160)."""
    ink = "#2d2a32"
    cheeks = '<ellipse cx="80" cy="178" rx="12" ry="7" fill="#ff8fa0" opacity="0.7"/><ellipse cx="160" cy="178" rx="12" ry="7" fill="#ff8fa0" opacity="0.7"/>'
    if pose == "Stand":
        eyes = ('<ellipse cx="96" cy="152" rx="10" ry="13" fill="%s"/><ellipse cx="144" cy="152" rx="10" ry="13" fill="%s"/>'
                '<circle cx="99" cy="147" r="4" fill="#fff"/><circle cx="147" cy="147" r="4" fill="#fff"/>' % (ink, ink))
        mouth = '<path d="M106 180 Q 120 192 134 180" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % ink
        return eyes + cheeks + mouth
    if pose == "Jump":
        eyes = ('<circle cx="96" cy="150" r="14" fill="#fff" stroke="%s" stroke-width="4"/><circle cx="96" cy="150" r="7" fill="%s"/>'
                '<circle cx="144" cy="150" r="14" fill="#fff" stroke="%s" stroke-width="4"/><circle cx="144" cy="150" r="7" fill="%s"/>' % (ink, ink, ink, ink))
        mouth = '<ellipse cx="120" cy="186" rx="10" ry="12" fill="%s"/>' % ink
        return eyes + mouth
    if pose == "Hurry":
        eyes = ('<path d="M84 142 L 106 152 L 84 162" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>'
                '<path d="M156 142 L 134 152 L 156 162" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>' % (ink, ink))
        mouth = '<path d="M100 188 Q 110 178 120 188 Q 130 198 140 188" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % ink
        sweat = ('<path d="M190 110 C 182 124 182 132 190 134 C 198 132 198 124 190 110 Z" fill="#8fd3ff" stroke="#3c86c4" stroke-width="3"/>'
                 '<path d="M206 140 C 200 150 200 156 206 158 C 212 156 212 150 206 140 Z" fill="#8fd3ff" stroke="#3c86c4" stroke-width="3"/>')
        return eyes + mouth + sweat
    if pose == "Win":
        eyes = ('<path d="M84 156 Q 96 140 108 156" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>'
                '<path d="M132 156 Q 144 140 156 156" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>' % (ink, ink))
        mouth = '<path d="M98 174 Q 120 210 142 174 Z" fill="#c23a4a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % ink
        sparkle = ''.join('<path d="M{x} {y0} L {x1} {y} L {x} {y2} L {x2} {y} Z" fill="#ffe14a" stroke="#d49b00" stroke-width="2"/>'.format(
            x=x, y=y, y0=y - 14, y2=y + 14, x1=x + 5, x2=x - 5) for x, y in ((34, 90), (206, 80), (214, 150)))
        return eyes + cheeks + mouth + sparkle
    # Lose
    eyes = ('<path d="M82 150 L 104 140" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M158 150 L 136 140" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            '<ellipse cx="96" cy="162" rx="8" ry="9" fill="%s"/><ellipse cx="144" cy="162" rx="8" ry="9" fill="%s"/>' % (ink, ink, ink, ink))
    mouth = '<path d="M104 194 Q 120 180 136 194" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % ink
    tear = '<path d="M90 172 C 84 186 84 194 90 196 C 96 194 96 186 90 172 Z" fill="#8fd3ff" stroke="#3c86c4" stroke-width="3"/>'
    return eyes + mouth + tear


def arms(pose, colour):
    """Arms and feet; the pose says where the arms point."""
    ink = "#2d2a32"
    arm = '<ellipse cx="{cx}" cy="{cy}" rx="14" ry="30" transform="rotate({r} {cx} {cy})" fill="%s" stroke="%s" stroke-width="5"/>' % (colour, ink)
    spots = {
        "Stand": ((46, 200, 20), (194, 200, -20)),
        "Jump": ((36, 150, 60), (204, 150, -60)),
        "Hurry": ((40, 130, 140), (200, 190, -30)),
        "Win": ((40, 110, 150), (200, 110, -150)),
        "Lose": ((56, 222, 8), (184, 222, -8)),
    }[pose]
    feet = ('<ellipse cx="92" cy="266" rx="26" ry="12" fill="%s" stroke="%s" stroke-width="5"/>'
            '<ellipse cx="148" cy="266" rx="26" ry="12" fill="%s" stroke="%s" stroke-width="5"/>' % (colour, ink, colour, ink))
    return feet + ''.join(arm.format(cx=x, cy=y, r=r) for x, y, r in spots)


def figure_svg(role, pose, view=None, backdrop="", features=None):
    """One pose of a role; `features` are drawn instead of the pose's face (None: its own)."""
    _, colour, belly, shape, gear = ROLES[role]
    ink = "#2d2a32"
    vb = view or (0, 0, W, H)
    body = body_path(shape)
    parts = [
        backdrop,
        arms(pose, colour),
        '<g fill="%s" stroke="%s" stroke-width="6">%s</g>' % (colour, ink, body),
        '<ellipse cx="120" cy="214" rx="46" ry="40" fill="%s" opacity="0.9"/>' % belly,
        headgear(gear, colour),
        face(pose) if features is None else features,
    ]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>\n'
            % (vb[2], vb[3], vb[0], vb[1], vb[2], vb[3], "".join(parts)))


def head_svg(role):
    colour = ROLES[role][1]
    backdrop = ('<circle cx="120" cy="150" r="92" fill="#fff7e0" stroke="#2d2a32" stroke-width="8"/>'
                '<circle cx="120" cy="150" r="82" fill="%s" opacity="0.25"/>' % colour)
    svg = figure_svg(role, "Stand", view=(24, 54, 192, 192), backdrop=backdrop)
    # Keep the round frame: clip everything to the circle.
    return svg.replace('viewBox="24 54 192 192">', 'viewBox="24 54 192 192"><clipPath id="c"><circle cx="120" cy="150" r="96"/></clipPath><g clip-path="url(#c)">', 1).replace("</svg>", "</g></svg>")
