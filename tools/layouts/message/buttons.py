#!/usr/bin/env python3
"""Writes the message-box button sources: three colours, each normal and pressed (the pressed
face is darker and sits lower, as a button that gives way)."""
import sys

COLOURS = {"Green": ("#6ad94a", "#2f9a25", "#1f6e18"),
           "Red": ("#ff7a66", "#d2382c", "#8f2119"),
           "Blue": ("#62b8ff", "#2a72d6", "#1b4c94")}


def button(top, bottom, edge, pressed):
    dy = 6 if pressed else 0
    t, b = (bottom, edge) if pressed else (top, bottom)
    gloss = 0.15 if pressed else 0.35
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="220" height="92" viewBox="0 0 220 92">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{t}"/><stop offset="1" stop-color="{b}"/></linearGradient></defs>
  <rect x="4" y="12" width="212" height="76" rx="30" fill="{edge}"/>
  <rect x="4" y="{4 + dy}" width="212" height="{76 - dy}" rx="30" fill="url(#g)"/>
  <rect x="18" y="{10 + dy}" width="184" height="22" rx="11" fill="#fff" opacity="{gloss}"/>
</svg>
'''


def main(folder):
    for name, (top, bottom, edge) in COLOURS.items():
        for pressed in (False, True):
            path = f"{folder}/Button{name}{'Pressed' if pressed else ''}.svg"
            with open(path, "w", encoding="utf-8") as out:
                out.write(button(top, bottom, edge, pressed))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
