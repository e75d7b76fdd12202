#!/usr/bin/env python3
"""Makes the content of the player's page, the role gallery and the skill building: the
pictures (SVG sources in svg/, PNGs under content/Resources/UI/RoleInfo/ and .../Skill/) and
the layout files "UI/RoleInfo.csb" and "UI/Skill.csb".

Usage: tools/gallery-art/make-gallery-art.py [--content DIR]   (default: content/ beside tools/)
Needs rsvg-convert (librsvg2-bin). The standing role figures the gallery shows are the match's
("UI/Role/RoleNNStand.csb", made by tools/match-art/).
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gallery_layouts  # noqa: E402
import gallery_pictures  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    svg_dir = os.path.join(HERE, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    for name, text in sorted(gallery_pictures.pictures().items()):
        stem = os.path.splitext(os.path.basename(name))[0]
        svg_path = os.path.join(svg_dir, stem + ".svg")
        png_path = os.path.join(args.content, name)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(text)
        subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
    for name, document in gallery_layouts.layouts().items():
        with open(os.path.join(args.content, name), "w") as f:
            json.dump(document, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
