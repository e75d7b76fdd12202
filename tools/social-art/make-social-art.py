#!/usr/bin/env python3
"""Makes the content of the ranking and friends buildings: the pictures (SVG sources in svg/,
PNGs under content/Resources/UI/Ranking/ and .../Friends/) and the layout files
"UI/Ranking.csb" and "UI/FBFriends.csb".

Usage: tools/social-art/make-social-art.py [--content DIR]   (default: content/ beside tools/)
Needs rsvg-convert (librsvg2-bin).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for artlib
import social_layouts  # noqa: E402
import social_pictures  # noqa: E402
from artlib import csb, svgdoc  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    for name, text in sorted(social_pictures.pictures().items()):
        stem = os.path.splitext(os.path.basename(name))[0]
        svg_path = os.path.join(svg_dir, stem + ".svg")
        png_path = os.path.join(args.content, name)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        svgdoc.render(text, svg_path, png_path)
    csb.write(args.content, social_layouts.layouts())


if __name__ == "__main__":
    main()
