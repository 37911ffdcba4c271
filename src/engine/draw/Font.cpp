/*
 * Turns a line of text into a size or a white texture. Open loads the UI face for a weight and
 * keeps one font per pixel size; text beyond ASCII is first split by Runs into stretches of one
 * font and script, which are then measured or drawn one by one and joined. Line keeps its textures
 * in a map stamped with the frame counter that EndFrame advances, so a line ages only while
 * EndFrame is being called. Fonts are shared between calls, so a setting changed on one has to be
 * put back.
 */
#include "engine/draw/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/draw/AssetBytes.h"
#include "engine/draw/Texture.h"

namespace tw::engine::font {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
// Lines unused for this many drawn frames are dropped.
constexpr long kKeepFrames = 240;

// One weight of the UI face. The fonts in `sizes` read from `bytes` for as long as they are open,
// so `bytes` must not change once a font has been opened.
struct Face {
  std::vector<uint8_t> bytes;
  bool tried = false;
  std::map<int, TTF_Font*> sizes;
};

// Kept for the whole run: fonts may still be asked for while statics are being torn down.
Face& FaceFor(FontWeight weight) {
  static auto* faces = new Face[2];
  return faces[weight == FontWeight::Bold ? 1 : 0];
}

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

TTF_Font* Open(int pixelSize, FontWeight weight) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  Face& face = FaceFor(weight);
  // The search runs once per weight, and its outcome holds for the whole run: if nothing was
  // found, `bytes` stays empty and later calls return null without touching the disk.
  if (!face.tried) {
    face.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
      LogDrawProblemOnce(std::string("font system failed: ") + TTF_GetError());
      return nullptr;
    }
    const char* file = weight == FontWeight::Bold ? "Inter-SemiBold.otf" : "Inter-Regular.otf";
    // A font shipped with the resources wins; else the system's copy of the same typeface.
    if (auto bytes = AssetBytes(std::string("Fonts/") + file, false))
      face.bytes = std::move(*bytes);
    if (face.bytes.empty())
      face.bytes = ReadFile((std::string("/usr/share/fonts/opentype/inter/") + file).c_str());
    if (face.bytes.empty()) LogDrawProblemOnce(std::string("font missing: ") + file);
  }
  if (face.bytes.empty()) return nullptr;
  auto& slot = face.sizes[pixelSize];
  if (!slot) {
    // SDL reads from this memory without copying it. The 1 passed to TTF_OpenFontRW makes SDL_ttf
    // close `rw` itself, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    slot = TTF_OpenFontRW(rw, 1, pixelSize);
    if (slot) TTF_SetFontHinting(slot, TTF_HINTING_LIGHT);
  }
  return slot;
}

// Typefaces for the scripts and symbols that Inter lacks (Arabic, Hebrew, Chinese, Japanese,
// emoji): a code point that the UI face cannot draw is drawn by the first of these that can.
struct Fallback {
  const char* regular;
  const char* bold;
  std::map<int, TTF_Font*> sizes[2];
  bool missing = false;
};
std::vector<Fallback>& Fallbacks() {
  static auto* list = new std::vector<Fallback>{
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
      {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr},
      {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", nullptr},
  };
  return *list;
}

TTF_Font* OpenFallback(Fallback& fallback, int pixelSize, FontWeight weight) {
  if (fallback.missing) return nullptr;
  // A typeface without a bold file is drawn with its regular one, and both weights then share the
  // fonts in sizes[0].
  const int w = weight == FontWeight::Bold && fallback.bold ? 1 : 0;
  auto& slot = fallback.sizes[w][pixelSize];
  if (!slot) {
    slot = TTF_OpenFont(w ? fallback.bold : fallback.regular, pixelSize);
    if (!slot) {
      // One failed open retires this typeface for the rest of the run, so a missing file is not
      // looked for again at each character.
      fallback.missing = true;
      LogDrawProblemOnce(std::string("fallback font missing: ") + fallback.regular);
      return nullptr;
    }
    TTF_SetFontHinting(slot, TTF_HINTING_LIGHT);
  }
  return slot;
}

// Decodes one code point and advances `i`; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A bad lead byte, or a sequence cut off by the end of the text, uses up one byte. `i` therefore
  // moves on in every case, and loops over the text come to an end.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For C3 A9, `extra` is 1 and the mask 0x1F, which
  // leaves 3; the loop then gives 3 << 6 | 0x29 = 0xE9.
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Marks that belong to the character before them: joiners, variation selectors, combining
// accents, skin tones, emoji tags; and spaces, which keep the run they sit in.
bool JoinsPrevious(char32_t cp) {
  return cp == ' ' || cp == 0x200D || cp == 0x200C || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x064B && cp <= 0x065F) ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

enum class Script { Other, Arabic, Hebrew };
Script ScriptOf(char32_t cp) {
  if (cp >= 0x0590 && cp <= 0x05FF) return Script::Hebrew;
  if ((cp >= 0xFB1D && cp <= 0xFB4F)) return Script::Hebrew;
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
      (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
      (cp >= 0xFE70 && cp <= 0xFEFF))
    return Script::Arabic;
  return Script::Other;
}

// A stretch of one line drawn by one font in one direction.
struct Run {
  std::string text;
  TTF_Font* font = nullptr;
  Script script = Script::Other;
};

// Splits a line into runs by the font that has its glyphs, in the order they are shown: a line
// whose first letter is right-to-left is laid out from the right.
std::vector<Run> Runs(std::string_view utf8, TTF_Font* primary, int pixelSize, FontWeight weight) {
  std::vector<Run> runs;
  bool rtlLine = false, decided = false;
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    const char32_t cp = NextCodePoint(utf8, i);
    const std::string_view bytes = utf8.substr(from, i - from);
    // Added without asking whether the run's font has the glyph: a mark split from its base
    // character could not be combined with it. At the start of a line there is no run to join, so
    // the mark or space begins one.
    if (!runs.empty() && JoinsPrevious(cp)) {
      runs.back().text += bytes;
      continue;
    }
    const Script script = ScriptOf(cp);
    // Digits and ASCII punctuation leave the direction open. In "12" followed by a Hebrew word,
    // the Hebrew letter decides, and the number ends up to the right of the word.
    if (!decided && (cp > 0x7F || std::isalpha(static_cast<int>(cp)))) {
      decided = true;
      rtlLine = script != Script::Other;
    }
    TTF_Font* font = primary;
    // ASCII goes to the primary face unchecked. If no fallback has the glyph either, the primary
    // keeps the character and draws its own sign for a missing one.
    if (cp > 0x7F && !TTF_GlyphIsProvided32(primary, cp)) {
      for (Fallback& fallback : Fallbacks()) {
        TTF_Font* f = OpenFallback(fallback, pixelSize, weight);
        if (f && TTF_GlyphIsProvided32(f, cp)) {
          font = f;
          break;
        }
      }
    }
    if (runs.empty() || runs.back().font != font || runs.back().script != script)
      runs.push_back({std::string(), font, script});
    runs.back().text += bytes;
  }
  // Reverses the order of the runs, not the text inside them; Shaped lets the font lay out the
  // letters of a right-to-left run.
  if (rtlLine) std::reverse(runs.begin(), runs.end());
  return runs;
}

// Shapes right-to-left scripts as such while `fn` runs; the font is left as it was found.
template <typename Fn>
auto Shaped(const Run& run, Fn fn) {
  // The font comes from a cache and is used by other lines too. Left set to right-to-left, it
  // would shape the next Latin text that way.
  if (run.script == Script::Other) return fn();
  TTF_SetFontDirection(run.font, TTF_DIRECTION_RTL);
  TTF_SetFontScriptName(run.font, run.script == Script::Arabic ? "Arab" : "Hebr");
  auto result = fn();
  TTF_SetFontDirection(run.font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(run.font, "Zzzz");
  return result;
}

// Such text would come out of Runs as a single run in the primary face, so callers skip the
// splitting.
bool PlainAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int RunWidth(const Run& run) {
  return Shaped(run, [&] {
    int w = 0, h = 0;
    return TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0 ? w : 0;
  });
}

// Draws the runs side by side on one baseline, white on transparent.
SDL_Surface* RenderRuns(const std::vector<Run>& runs, TTF_Font* primary) {
  const int ascent = TTF_FontAscent(primary);
  std::vector<SDL_Surface*> parts;
  int width = 0, height = TTF_FontHeight(primary);
  for (const Run& run : runs) {
    SDL_Surface* part = Shaped(run, [&] {
      return TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
    });
    // A failed part is stored as null, which keeps parts[k] in step with runs[k] for the second
    // loop.
    parts.push_back(part);
    if (!part) continue;
    width += part->w;
    // A run is lowered by the difference in ascent: with 20 for the primary and 16 for the
    // fallback it starts at row 4 and needs 4 rows more than its own height. A taller ascent
    // starts at row 0.
    height = std::max(height, std::max(0, ascent - TTF_FontAscent(run.font)) + part->h);
  }
  SDL_Surface* line =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                : nullptr;
  int x = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    SDL_Surface* part = parts[k];
    if (!part) continue;
    if (line) {
      // Copies colour and alpha as they are. Blending onto the transparent line would already
      // multiply the white by its alpha, and the soft edges would turn dark when the texture is
      // drawn.
      SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, std::max(0, ascent - TTF_FontAscent(runs[k].font)), part->w, part->h};
      SDL_BlitSurface(part, nullptr, line, &at);
    }
    x += part->w;
    SDL_FreeSurface(part);
  }
  return line;
}

struct CachedLine {
  std::shared_ptr<Texture> texture;
  long lastUse = 0;
};
std::map<std::tuple<std::string, int, int>, CachedLine, std::less<>>& Lines() {
  static std::map<std::tuple<std::string, int, int>, CachedLine, std::less<>> lines;
  return lines;
}
long gFrame = 0;

}  // namespace

bool Available() { return Open(16, FontWeight::Regular) != nullptr; }

Vec2 Measure(std::string_view utf8, int pixelSize, FontWeight weight) {
  TTF_Font* f = Open(pixelSize, weight);
  if (!f) return {0, 0};
  int w = 0, h = TTF_FontHeight(f);
  if (utf8.empty()) return {0, float(h)};
  if (PlainAscii(utf8)) {
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    return {float(w), float(h)};
  }
  // Open clamps the size for itself but OpenFallback does not. Unclamped, a request for 800 would
  // measure the UI face at 400 and the fallbacks at 800.
  for (const Run& run : Runs(utf8, f, std::clamp(pixelSize, kMinPixels, kMaxPixels), weight))
    w += RunWidth(run);
  return {float(w), float(h)};
}

float LineHeight(int pixelSize, FontWeight weight) {
  TTF_Font* f = Open(pixelSize, weight);
  // Without a font the pixel size stands in, so that a layout still gets usable line heights;
  // Ascent does the same with 0.8 of it.
  return f ? float(TTF_FontLineSkip(f)) : float(pixelSize);
}

float Ascent(int pixelSize, FontWeight weight) {
  TTF_Font* f = Open(pixelSize, weight);
  return f ? float(TTF_FontAscent(f)) : float(pixelSize) * 0.8f;
}

std::shared_ptr<Texture> Line(std::string_view utf8, int pixelSize, FontWeight weight) {
  if (utf8.empty()) return nullptr;
  // Clamped before the key is built, so requests for 400 and 500 share one texture.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto key = std::make_tuple(std::string(utf8), pixelSize, static_cast<int>(weight));
  auto& lines = Lines();
  if (auto it = lines.find(key); it != lines.end()) {
    it->second.lastUse = gFrame;
    return it->second.texture;
  }
  TTF_Font* f = Open(pixelSize, weight);
  if (!f) return nullptr;
  const std::string& text = std::get<0>(key);
  SDL_Surface* s = PlainAscii(text) ? TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255})
                                    : RenderRuns(Runs(text, f, pixelSize, weight), f);
  // A failure is not cached; the next call for the same line tries again.
  if (!s) return nullptr;
  auto texture = Texture::AdoptSurface(s, "text");
  lines[key] = {texture, gFrame};
  return texture;
}

void EndFrame() {
  ++gFrame;
  // A line last used at frame 10 is still kept at 250 and dropped at 251. Only the cache's share
  // goes: a caller that holds the pointer keeps its texture.
  std::erase_if(Lines(), [](auto& entry) { return gFrame - entry.second.lastUse > kKeepFrames; });
}

}  // namespace tw::engine::font
