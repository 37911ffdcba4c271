#include "engine/draw/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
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
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    slot = TTF_OpenFontRW(rw, 1, pixelSize);
    if (slot) TTF_SetFontHinting(slot, TTF_HINTING_LIGHT);
  }
  return slot;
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
  if (!utf8.empty()) {
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
  }
  return {float(w), float(h)};
}

float LineHeight(int pixelSize, FontWeight weight) {
  TTF_Font* f = Open(pixelSize, weight);
  return f ? float(TTF_FontLineSkip(f)) : float(pixelSize);
}

float Ascent(int pixelSize, FontWeight weight) {
  TTF_Font* f = Open(pixelSize, weight);
  return f ? float(TTF_FontAscent(f)) : float(pixelSize) * 0.8f;
}

std::shared_ptr<Texture> Line(std::string_view utf8, int pixelSize, FontWeight weight) {
  if (utf8.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto key = std::make_tuple(std::string(utf8), pixelSize, static_cast<int>(weight));
  auto& lines = Lines();
  if (auto it = lines.find(key); it != lines.end()) {
    it->second.lastUse = gFrame;
    return it->second.texture;
  }
  TTF_Font* f = Open(pixelSize, weight);
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<0>(key).c_str(), {255, 255, 255, 255});
  if (!s) return nullptr;
  auto texture = Texture::AdoptSurface(s, "text");
  lines[key] = {texture, gFrame};
  return texture;
}

void EndFrame() {
  ++gFrame;
  std::erase_if(Lines(), [](auto& entry) { return gFrame - entry.second.lastUse > kKeepFrames; });
}

}  // namespace tw::engine::font
