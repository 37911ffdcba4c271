/*
 * Converts case directly on UTF-8 bytes. UpperCase decodes each two-byte sequence, maps it with
 * Upper and encodes it again with Append, while the ASCII helpers touch single bytes only.
 */
#include "frame/TextCase.h"

#include "utility/MyUtilities.h"

namespace tw {

namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // à..þ but not ÷; ÿ has no Latin-1 capital and ß none at all.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // а..я
  // This block lies 80 from its capitals, not 32: ё U+0451 becomes Ё U+0401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ, ё among them
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The lead byte takes the bits above the low six: Ё U+0401 is written as D0 81.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Two-byte sequences are the only ones that change; the rest is copied as it stands.
    if ((b & 0xE0) == 0xC0 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      // Joins five bits of the lead byte with six of the next: D1 91 gives 0x440 | 0x11, which is
      // U+0451, ё.
      const char32_t c =
          (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      Append(out, Upper(c));
      i += 2;
    } else {
      // Bytes of longer sequences, and a lead byte cut off at the end, pass through one at a time.
      out += b < 0x80 ? static_cast<char>(Upper(b)) : static_cast<char>(b);
      ++i;
    }
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  const auto pieces = Utility::MyUtilities::Split(text, separator);
  return {pieces.begin(), pieces.end()};
}

}  // namespace tw
