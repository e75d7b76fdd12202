"""Builds our layout files (JSON .csb, see docs/formats/layouts.md): typed nodes, a timeline of
key frames and named animations, and the document around them. The generators keep their files
exactly as they were written, so where their screens differ (the usual text colour and outline,
the form of the document) the difference is a parameter here."""
import json
import os

INK = [45, 42, 50, 255]
WHITE = [255, 255, 255, 255]
GOLD = [255, 214, 62, 255]


def node(kind, name, pos=(0, 0), anchor=None, size=None, children=None, **members):
    n = {"Type": kind, "Name": name, "Position": list(pos)}
    if anchor is not None:
        n["Anchor"] = list(anchor)
    if size is not None:
        n["Size"] = list(size)
    n.update(members)
    if children:
        n["Children"] = children
    return n


def sprite(name, picture, pos, anchor=(0.5, 0.5), **members):
    return node("Sprite", name, pos, anchor, Picture=picture, **members)


def group(name, pos=(0, 0), children=None, **members):
    return node("Node", name, pos, (0, 0), children=children, **members)


def below_top_bar(name, children):
    """The contents of a home-screen panel (its frame, title, close button and lists) made a
    tenth smaller and set low enough that the top bar (the upper 110 points) covers none of them;
    the panel's full-screen shade stays under them."""
    return group(name, (32, 16), children=children, Scale=0.9)


def texts(colour, outline):
    """The text maker of a screen whose texts are mostly in `colour` with an `outline` (None:
    none); each text may still say otherwise."""

    def text(name, value, pos, font, colour=colour, anchor=(0.5, 0.5), outline=outline, size=None, kind="Text",
             **members):
        n = node(kind, name, pos, anchor, size, Text=value, FontSize=font, TextColor=colour, **members)
        if outline:
            n["Outline"] = {"Color": outline, "Size": 2}
        return n

    return text


def button(name, picture, pos, size, title=None, font=30, pressed=None, disabled=None, **members):
    """A button that gives way when pressed; `pressed` and `disabled` are the pictures shown then
    (None: the normal one)."""
    faces = {"Normal": picture}
    if pressed:
        faces["Pressed"] = pressed
    b = node("Button", name, pos, (0.5, 0.5), size, **faces, PressedAction=True, **members)
    if disabled:
        b["Disabled"] = disabled
    if title:
        b["Title"] = {"Text": title, "FontSize": font, "TextColor": WHITE, "Outline": {"Color": INK, "Size": 2}}
    return b


class Timeline:
    """Collects key frames per (node, property) and named frame ranges."""

    def __init__(self, fps=60):
        self.fps = fps
        self.tracks = {}
        self.animations = []
        self.cursor = 0

    def key(self, node_name, prop, frame, value, ease=None):
        k = {"Frame": int(frame), "Value": value}
        if ease:
            k["Ease"] = ease
        self.tracks.setdefault((node_name, prop), []).append(k)

    def span(self, name, start, end):
        """Names the frames from start to end."""
        self.animations.append({"Name": name, "Start": start, "End": end})

    def animation(self, name, length, gap=4):
        """Names the next `length` frames, `gap` frames after the previous animation placed this
        way; returns the first of them."""
        start = self.cursor
        self.span(name, start, start + length)
        self.cursor = start + length + gap
        return start

    def track_list(self):
        return [{"Node": n, "Property": p, "Frames": sorted(f, key=lambda k: k["Frame"])}
                for (n, p), f in self.tracks.items()]


def doc(root, timeline=None, duration=None, version=None):
    """One layout file. With a `version` it is written in the form of the format's page: the
    version first, a timeline's animations before its tracks and its duration only where one is
    given. Without, the timeline's duration comes first and is always given, by default the last
    frame an animation or a key reaches. The reader takes both."""
    d = {} if version is None else {"Version": version}
    d["Root"] = root
    if timeline is None:
        return d
    tracks = timeline.track_list()
    if version is None:
        if duration is None:
            duration = max([a["End"] for a in timeline.animations] + [k["Frame"] for t in tracks for k in t["Frames"]]
                           + [0])
        d["Timeline"] = {"FPS": timeline.fps, "Duration": duration, "Tracks": tracks, "Animations": timeline.animations}
    else:
        d["Timeline"] = {"FPS": timeline.fps, "Animations": timeline.animations, "Tracks": tracks}
        if duration is not None:
            d["Timeline"]["Duration"] = duration
    return d


def write(folder, files):
    """Writes each layout file of {path under folder: document} as UTF-8 JSON."""
    for path, document in files.items():
        with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
            json.dump(document, f, indent=1, ensure_ascii=False)
            f.write("\n")
