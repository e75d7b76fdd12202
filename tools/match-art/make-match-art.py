#!/usr/bin/env python3
"""Makes the match's content: the pictures of the battle display, stage list, match screen and
result panel (SVG sources in svg/, PNGs under content/Resources/UI/Match/), the sheet with the
head pictures and the unlock pictures (content/Resources/UI/MatchSheet.json + .png), and every
layout file of the match, the role figures included (content/UI/).

Usage: tools/match-art/make-match-art.py [--content DIR]
Run tools/roles/make-roles.py first: the sheet takes the head pictures it renders. Needs
rsvg-convert (librsvg2-bin).
"""
import argparse
import base64
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for artlib
import layouts  # noqa: E402
import pictures  # noqa: E402
from artlib import csb, svgdoc  # noqa: E402

ROLES = range(1, 13)
CELL = 132


def sheet(content, svg_dir):
    """One sheet holding every frame the code names by frame name."""
    heads = os.path.join(HERE, "..", "roles", "heads")
    frames = []
    images = []
    entries = [("Head%02d.png" % r, os.path.join(heads, "Head%02d.png" % r), 128) for r in ROLES]
    unlocks = pictures.sheet_pictures()
    for name, text in unlocks.items():
        stem = os.path.splitext(os.path.basename(name))[0]
        svg_path = os.path.join(svg_dir, stem + ".svg")
        png_path = os.path.join(svg_dir, stem + ".png")
        svgdoc.render(text, svg_path, png_path)
        entries.append((name, png_path, 120))
    columns = 4
    for i, (name, path, size) in enumerate(entries):
        x, y = (i % columns) * CELL + 2, (i // columns) * CELL + 2
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        images.append('<image href="data:image/png;base64,%s" x="%d" y="%d" width="%d" height="%d"/>' % (data, x, y, size, size))
        frames.append({"name": name, "x": x, "y": y, "w": size, "h": size})
    rows = (len(entries) + columns - 1) // columns
    text = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (columns * CELL, rows * CELL, "".join(images))
    out = os.path.join(content, "Resources", "UI", "MatchSheet")
    tmp = os.path.join(svg_dir, "MatchSheet.svg")
    svgdoc.render(text, tmp, out + ".png")
    os.remove(tmp)
    for name, path, _ in entries[len(ROLES):]:
        os.remove(path)
    with open(out + ".json", "w") as f:
        json.dump({"frames": frames}, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    out_dir = os.path.join(args.content, "Resources", "UI", "Match")
    for d in (svg_dir, out_dir, os.path.join(args.content, "UI", "Role")):
        os.makedirs(d, exist_ok=True)
    pics = pictures.pictures()
    pics["RoleShadow"] = svgdoc.svg(150, 30, '<ellipse cx="75" cy="15" rx="70" ry="12" fill="#000" opacity="0.22"/>')
    for name, text in pics.items():
        svgdoc.render(text, os.path.join(svg_dir, name + ".svg"), os.path.join(out_dir, name + ".png"))
    sheet(args.content, svg_dir)
    csb.write(args.content, layouts.layouts(ROLES))


if __name__ == "__main__":
    main()
