// RichText: parses a text's markup into runs of plain text with a colour and a size. Tags are
// <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <size=N>, <b> and their closing tags; "&lt;"
// and "&amp;" stand for '<' and '&'. Anything malformed is shown as written, and invalid UTF-8
// is replaced, so no input can fail. Escape() makes outside text (player names, server
// messages) show literally. Any thread may call these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw::engine {

struct TextRun {
  std::string text;            // valid UTF-8
  std::optional<Color> color;  // none: the Text's colour
  float sizeScale = 1;         // relative to the Text's size (from <size=N>: N / base size)
  std::optional<float> size;   // absolute size from <size=N>
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

namespace richtext {

[[nodiscard]] std::vector<TextRun> Parse(std::string_view markup);
// The text as written, as one run (invalid UTF-8 replaced).
[[nodiscard]] std::vector<TextRun> Plain(std::string_view text);
[[nodiscard]] std::string Escape(std::string_view text);
// Replaces each invalid UTF-8 sequence with U+FFFD.
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);
// Code points of valid UTF-8 (sanitise first), and back.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codes);
// The colour names that <color=name> knows.
[[nodiscard]] std::optional<Color> NamedColor(std::string_view name);

}  // namespace richtext
}  // namespace tw::engine
