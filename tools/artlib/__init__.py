"""What the art tools share. Each generator puts tools/ on its path and imports from here:
svgdoc (the SVG document, ink and font of every picture), shapes (the outlined shapes of the
match's and the gallery's pictures), figures (the role figures) and csb (layout files)."""
