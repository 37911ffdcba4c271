/*
 * Turns marked-up text into styled runs and converts between UTF-8 and code points. Parse first
 * passes its input through SanitizeUtf8, then scans it once, keeping a stack of styles and cutting
 * a new run whenever a tag opens or closes. SequenceLength is the one judge of valid UTF-8, shared
 * by SanitizeUtf8 and DecodeUtf8, so the two agree on what gets replaced. Nothing here keeps state
 * between calls.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <vector>

namespace tw::engine::richtext {
namespace {

// Length of the valid UTF-8 sequence at `s[i]`, or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's high bits give the length. A stray continuation byte (0x80 to 0xBF) matches no
  // pattern and yields 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and values past U+10FFFF are refused.
  if (n == 2 && c < 0xC2) return 0;
  if (n == 3) {
    unsigned char d = b(i + 1);
    // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one from 0xA0 up
    // would encode a surrogate (U+D800 to U+DFFF).
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;
  }
  if (n == 4) {
    unsigned char d = b(i + 1);
    if ((c == 0xF0 && d < 0x90) || c > 0xF4 || (c == 0xF4 && d >= 0x90)) return 0;
  }
  return n;
}

std::optional<Color> ParseHexColor(std::string_view v) {
  // The accepted lengths count the '#': 4 for #rgb, 7 for #rrggbb, 9 for #rrggbbaa.
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9 && v.size() != 4)) return {};
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::vector<int> d;
  for (char ch : v.substr(1)) {
    int h = hex(ch);
    if (h < 0) return {};
    d.push_back(h);
  }
  // Multiplying by 17 doubles the digit, as f becomes ff: #f80 gives 255, 136, 0.
  if (d.size() == 3)  // #rgb
    return Color{uint8_t(d[0] * 17), uint8_t(d[1] * 17), uint8_t(d[2] * 17), 255};
  Color c{uint8_t(d[0] * 16 + d[1]), uint8_t(d[2] * 16 + d[3]), uint8_t(d[4] * 16 + d[5]), 255};
  if (d.size() == 8) c.a = uint8_t(d[6] * 16 + d[7]);
  return c;
}

// The complete style at one nesting depth, not just what its tag changed. Each opening tag copies
// the style above it and alters one field, so closing a tag is a plain pop.
struct Style {
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
};

}  // namespace

std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    // Only one byte is skipped, so a valid character right after a broken one survives. A
    // three-byte sequence cut off after two bytes therefore gives two replacement characters.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    // Control characters other than line breaks and tabs draw as nothing useful.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1 && c < 0x20 && c != '\n' && c != '\t') {
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// Unlike SanitizeUtf8 this keeps control characters. Invalid bytes still become U+FFFD one at a
// time, so it never reads past the end.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    if (n == 0) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
    // The lead byte's payload bits go on top and each continuation byte adds six: C3 A9 gives 3 <<
    // 6 | 0x29 = 0xE9.
    char32_t c = n == 1   ? b(i)
                 : n == 2 ? (b(i) & 0x1F) << 6 | (b(i + 1) & 0x3F)
                 : n == 3 ? (b(i) & 0x0F) << 12 | (b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F)
                          : (b(i) & 0x07) << 18 | (b(i + 1) & 0x3F) << 12 | (b(i + 2) & 0x3F) << 6 |
                                (b(i + 3) & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codes) {
  std::string out;
  for (char32_t c : codes) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so replacing them here keeps the
    // output valid for any input.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Shifts bind tighter than & and |, so no brackets are needed: U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The match is exact and case-sensitive. In Parse an unknown name leaves the whole tag visible as
// text.
std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named table[] = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
      {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},
      {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},  {"orange", {255, 165, 0, 255}},
      {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
      {"purple", {128, 0, 128, 255}},  {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},  {"brown", {165, 42, 42, 255}},
  };
  for (const Named& n : table)
    if (n.name == name) return n.color;
  return std::nullopt;
}

std::vector<TextRun> Plain(std::string_view text) {
  std::vector<TextRun> runs;
  std::string clean = SanitizeUtf8(text);
  // Text that is empty once cleaned gives no run at all, so callers must cope with an empty
  // vector.
  if (!clean.empty()) runs.push_back({std::move(clean)});
  return runs;
}

// Escaping '&' matters as much as '<': otherwise a literal "&lt;" in the text would come out of
// Parse as '<'. A lone '>' has no meaning to Parse and stays.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::vector<TextRun> Parse(std::string_view markup) {
  std::string s = SanitizeUtf8(markup);
  std::vector<TextRun> runs;
  // The bottom entry is the default style and is never popped, so stack is always one longer than
  // kinds and back() is always valid.
  std::vector<Style> stack{Style{}};
  std::vector<char> kinds;  // which tag each stack entry came from: 'c', 's', 'b'
  std::string current;
  // Must run before the stack changes, so that the pending text gets the style it was written
  // under. The clear() puts the moved-from string back into a known state.
  auto flush = [&] {
    if (current.empty()) return;
    const Style& st = stack.back();
    runs.push_back({std::move(current), st.color, 1, st.size, st.bold});
    current.clear();
  };
  auto closes = [&](char kind) {
    // Only the innermost open tag can be closed. In "<b><color=red>x</b>" the "</b>" is refused
    // and shows as text.
    if (kinds.empty() || kinds.back() != kind) return false;
    flush();
    kinds.pop_back();
    stack.pop_back();
    return true;
  };
  auto opens = [&](char kind, Style st) {
    flush();
    kinds.push_back(kind);
    stack.push_back(st);
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      if (s.compare(i, 4, "&lt;") == 0) {
        current += '<';
        i += 4;
        continue;
      }
      if (s.compare(i, 5, "&amp;") == 0) {
        current += '&';
        i += 5;
        continue;
      }
    }
    if (s[i] == '<') {
      size_t end = s.find('>', i);
      // The limit allows up to 63 characters between the brackets; anything longer is ordinary
      // text.
      if (end != std::string::npos && end - i <= 64) {
        std::string_view tag(s.data() + i + 1, end - i - 1);
        bool ok = false;
        Style st = stack.back();
        if (tag == "/color") {
          ok = closes('c');
        } else if (tag == "/size") {
          ok = closes('s');
        } else if (tag == "/b") {
          ok = closes('b');
        } else if (tag == "b") {
          st.bold = true;
          opens('b', st);
          ok = true;
        } else if (tag.starts_with("color=")) {
          std::string_view v = tag.substr(6);
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          auto c = v.starts_with('#') ? ParseHexColor(v) : NamedColor(v);
          if (c) {
            st.color = c;
            opens('c', st);
            ok = true;
          }
        } else if (tag.starts_with("size=")) {
          std::string_view v = tag.substr(5);
          float size = 0;
          auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
          // The number must use up the whole value, so "20px" is refused, and the range check also
          // rejects NaN.
          if (ec == std::errc() && p == v.data() + v.size() && size >= 1 && size <= 400) {
            st.size = size;
            opens('s', st);
            ok = true;
          }
        }
        if (ok) {
          i = end + 1;
          continue;
        }
      }
    }
    // A refused tag gives up only its '<' here and scanning resumes just after it, so in "<foo<b>"
    // the inner <b> still works.
    current += s[i++];
  }
  // Tags left open need no closing: the last text takes whatever style is on top.
  flush();
  return runs;
}

}  // namespace tw::engine::richtext
