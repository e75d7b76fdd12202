#!/usr/bin/env python3
"""Makes the start-up and home content: the pictures of the loading screen, the village, the top
bar, the mission board and the tutorial (SVG sources in svg/, PNGs under
content/Resources/UI/{Loading,Home,Teaching}/) and their layout files (content/UI/).

Usage: tools/home-art/make-home-art.py [--content DIR]
Needs rsvg-convert (librsvg2-bin).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for artlib
import layouts  # noqa: E402
import pictures  # noqa: E402
import teaching  # noqa: E402
from artlib import csb, svgdoc  # noqa: E402


def render(folder, name, text, svg_dir, content):
    svg_path = os.path.join(svg_dir, folder, name + ".svg")
    png_path = os.path.join(content, "Resources", "UI", folder, name + ".png")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    svgdoc.render(text, svg_path, png_path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    for name, text in pictures.home_pictures().items():
        render("Home", name, text, svg_dir, args.content)
    for name, text in pictures.loading_pictures().items():
        render("Loading", name, text, svg_dir, args.content)
    for i, page in enumerate(teaching.PICTURES):
        render("Teaching", "Page%d" % (i + 1), page(), svg_dir, args.content)
    render("Teaching", "Card", pictures.card_picture(560, 840, "#ffffff", 34), svg_dir, args.content)
    csb.write(os.path.join(args.content, "UI"), layouts.all_layouts())


if __name__ == "__main__":
    main()
