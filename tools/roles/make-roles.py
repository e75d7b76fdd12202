#!/usr/bin/env python3
"""Writes the twelve role figures of the match (drawn by tools/artlib/figures.py) as SVG sources
and renders them to PNG: the five poses of every role (stand, jump, hurry, win, lose) and its
round head picture for the score panels and cards.

Usage: tools/roles/make-roles.py [--content DIR]   (default: content/ beside tools/)
Needs rsvg-convert (librsvg2-bin).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for artlib
from artlib.figures import ROLES, figure_svg, head_svg  # noqa: E402
from artlib.svgdoc import render  # noqa: E402

POSES = ["Stand", "Jump", "Hurry", "Win", "Lose"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    out_dir = os.path.join(args.content, "Resources", "UI", "Role")
    head_dir = os.path.join(HERE, "heads")
    for d in (svg_dir, out_dir, head_dir):
        os.makedirs(d, exist_ok=True)
    for role in ROLES:
        for pose in POSES:
            render(figure_svg(role, pose), os.path.join(svg_dir, "Role%02d_%s.svg" % (role, pose)),
                   os.path.join(out_dir, "Role%02d_%s.png" % (role, pose)))
        render(head_svg(role), os.path.join(svg_dir, "Head%02d.svg" % role),
               os.path.join(head_dir, "Head%02d.png" % role), 128)


if __name__ == "__main__":
    main()
