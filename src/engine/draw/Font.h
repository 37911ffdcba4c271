// Font: the UI typeface (Inter) at pixel sizes, with measuring and line textures. Characters that
// Inter lacks are drawn with the system's fallback faces, and right-to-left scripts are shaped
// right to left. Each distinct line of text is rendered once per pixel size and weight, in white,
// and tinted when drawn; the cache forgets lines unused for a while. Measuring works without a
// window. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tw::engine {

class Texture;
class Renderer;

enum class FontWeight { Regular, Bold };

namespace font {

// Width and height in pixels of one line of valid UTF-8 at `pixelSize`.
[[nodiscard]] Vec2 Measure(std::string_view utf8, int pixelSize, FontWeight weight);
// Line height (ascent + descent + gap) in pixels.
[[nodiscard]] float LineHeight(int pixelSize, FontWeight weight);
// Distance from the top of a line to its baseline, in pixels.
[[nodiscard]] float Ascent(int pixelSize, FontWeight weight);
// The white texture of a line, cached; none when the font is missing or the line is empty.
[[nodiscard]] std::shared_ptr<Texture> Line(std::string_view utf8, int pixelSize,
                                            FontWeight weight);
// True when the typeface could be opened (a missing font draws no text, and is logged once).
[[nodiscard]] bool Available();
// Drops line textures not used since the last call; the UI calls it once per drawn frame.
void EndFrame();

}  // namespace font
}  // namespace tw::engine
