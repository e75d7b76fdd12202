// The SDL2_ttf text backend behind RenderText: one layer of a text (its fill, its outline or its
// shadow) in one colour, and the size of one line without drawing it. Only this function is public so that no
// SDL header reaches the rest of the engine.
#pragma once

#include <string>

#include "Engine/assets/Image.h"
#include "Engine/base/Types.h"
#include "Engine/render/Text.h"

namespace vx {

// `text` in the font at `fontPath`, `size` pixels, its glyphs grown by `outline` pixels on every
// side (0: the plain glyphs), in `color` (its alpha scales the coverage), wrapped at `wrap`
// pixels (0: only at newlines) and aligned by `align`; as an RGBA image with a transparent
// background. Empty when the font cannot be opened (logged once) or the text cannot be drawn.
Image SdlRenderTextLayer(const std::string& fontPath, int size, int outline, const std::string& text,
                         Color4B color, int wrap, TextAlign align);
// The size in pixels SdlRenderTextLayer gives one line of `text` (no newline, no wrapping)
// without drawing it; 0x0 when the font cannot be opened or the text cannot be measured.
Size SdlMeasureTextLine(const std::string& fontPath, int size, int outline, const std::string& text);

}  // namespace vx
