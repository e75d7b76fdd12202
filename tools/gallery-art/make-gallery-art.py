#!/usr/bin/env python3
"""Makes the content of the player's page, the role gallery and the skill building: the
pictures (SVG sources in svg/, PNGs under content/Resources/UI/RoleInfo/ and .../Skill/), the
layout files "UI/RoleInfo.csb" and "UI/Skill.csb", and the standing role figures the gallery
shows ("UI/Role/RoleNNStand.csb", with the blink pictures they need).

Usage: tools/gallery-art/make-gallery-art.py [--content DIR]   (default: content/ beside tools/)
Needs rsvg-convert (librsvg2-bin). The figures use the match's role pictures: run
tools/roles/make-roles.py first.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for artlib
import gallery_layouts  # noqa: E402
import gallery_pictures  # noqa: E402
import gallery_stands  # noqa: E402
from artlib import csb, svgdoc  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    pictures = dict(gallery_pictures.pictures(), **gallery_stands.blink_pictures())
    for name, text in sorted(pictures.items()):
        stem = os.path.splitext(os.path.basename(name))[0]
        svg_path = os.path.join(svg_dir, stem + ".svg")
        png_path = os.path.join(args.content, name)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        svgdoc.render(text, svg_path, png_path)
    csb.write(args.content, dict(gallery_layouts.layouts(), **gallery_stands.stand_layouts()))


if __name__ == "__main__":
    main()
