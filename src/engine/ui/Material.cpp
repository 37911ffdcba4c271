#include "engine/ui/Material.h"

#include <map>
#include <string>
#include <vector>

#include "engine/draw/AssetBytes.h"
#include "engine/draw/Renderer.h"

#include <algorithm>
#include <cmath>

namespace tw::engine {

std::shared_ptr<Material> Material::Find(std::string_view name) {
  static const std::map<std::string, std::shared_ptr<Material>, std::less<>> known = [] {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m;
    m["Default"] = std::make_shared<Material>("Default", Shader::Default);
    m["UI/Gray"] = std::make_shared<Material>("UI/Gray", Shader::Gray);
    m["2DGrayScale"] = m["UI/Gray"];
    m["Classic"] = std::make_shared<Material>("Classic", Shader::Classic, TextureFilter::Nearest);
    m["Smooth"] = std::make_shared<Material>("Smooth", Shader::Smooth, TextureFilter::Bilinear);
    m["Scanlines"] =
        std::make_shared<Material>("Scanlines", Shader::Scanlines, TextureFilter::Nearest);
    m["Custom/CRTSimple"] = std::make_shared<Material>("Custom/CRTSimple", Shader::CrtSimple);
    m["Custom/CRTCurved"] = std::make_shared<Material>("Custom/CRTCurved", Shader::CrtCurved);
    return m;
  }();
  if (auto it = known.find(name); it != known.end()) return it->second;
  LogDrawProblemOnce("unknown shader " + std::string(name) + ", drawing with the default");
  return known.at("Default");
}

Color Material::Apply(Color c) const {
  if (shader_ != Shader::Gray) return c;
  auto l = static_cast<uint8_t>((c.r * 77 + c.g * 150 + c.b * 29) >> 8);
  return {l, l, l, c.a};
}

void Material::DrawQuad(Renderer& renderer, Texture& texture, const Rect& dest, const Rect& source,
                        Color tint, bool flip) const {
  if (filter_) texture.SetFilter(*filter_);
  if (shader_ == Shader::Gray) {
    auto gray = texture.Grayscale();
    renderer.DrawTexture(gray ? *gray : texture, dest, source, Apply(tint), flip);
    return;
  }
  if (shader_ == Shader::Scanlines &&
      renderer.DrawPicture(texture, dest, source, tint, flip, scanlineStrength))
    return;
  renderer.DrawTexture(texture, dest, source, tint, flip);
  if (shader_ != Shader::Scanlines) return;
  // One band per source row: the lower half of each is darkened, as a CRT's gaps between lines.
  float rows = source.h > 0 ? source.h : float(texture.height());
  if (rows <= 0 || dest.h <= 0) return;
  float band = dest.h / rows;
  static std::vector<Rect> strips;
  strips.clear();
  if (band >= 2) {
    for (int i = 0; i < static_cast<int>(rows); ++i)
      strips.push_back({dest.x, dest.y + i * band + band * 0.5f, dest.w, band * 0.5f});
  } else {
    for (float y = dest.y + 1; y < dest.y + dest.h; y += 2)
      strips.push_back({dest.x, y, dest.w, 1});
  }
  renderer.FillRects(strips, Color::Black().WithAlpha(scanlineStrength * tint.a / 255.f));
}

void Material::SetTexture(std::string_view name, const PixelImage* image) {
  for (auto& [key, value] : textures_)
    if (key == name) {
      value = image;
      return;
    }
  textures_.emplace_back(std::string(name), image);
}

const PixelImage* Material::GetTexture(std::string_view name) const {
  for (const auto& [key, value] : textures_)
    if (key == name) return value;
  return nullptr;
}

namespace {

// The tube's look, shared by both passes.
constexpr float kLineGap = 0.62f;     // brightness of the gap rows between lines
constexpr float kMaskDim = 0.84f;     // the two colours a stripe of the mask holds back
constexpr float kCornerFall = 0.45f;  // how much darker the corners are than the centre
constexpr float kBulge = 0.10f;       // how far the curved screen bends its edges outwards

uint32_t Shade(uint32_t p, float r, float g, float b) {
  auto ch = [&](int shift, float k) {
    return static_cast<uint32_t>(std::min(255.f, float(p >> shift & 0xFF) * k + 0.5f)) << shift;
  };
  return ch(0, r) | ch(8, g) | ch(16, b) | (p & 0xFF000000u);
}

}  // namespace

void Material::Blit(const PixelImage& source, PixelImage& destination) const {
  const PixelImage* mainTexture = GetTexture("_MainTex");
  const PixelImage& read = mainTexture ? *mainTexture : source;
  // The passes read around the pixel they write: a picture written onto itself is read from a
  // copy.
  PixelImage copy;
  if (&read == &destination) copy = read;
  const PixelImage& in = &read == &destination ? copy : read;
  int w = in.width, h = in.height;
  destination.width = w;
  destination.height = h;
  destination.rgba.resize(in.rgba.size());
  if (w <= 0 || h <= 0 || in.rgba.size() != static_cast<size_t>(w) * h) return;
  if (shader_ != Shader::CrtSimple && shader_ != Shader::CrtCurved) {
    std::copy(in.rgba.begin(), in.rgba.end(), destination.rgba.begin());
    return;
  }
  bool curved = shader_ == Shader::CrtCurved;
  // One line of the tube per two output rows (three on tall outputs), so that the gaps show.
  int pitch = h >= 1200 ? 3 : 2;
  for (int y = 0; y < h; ++y) {
    float v = (float(y) + 0.5f) / float(h) * 2 - 1;
    float line = y % pitch == pitch - 1 ? kLineGap : 1.f;
    for (int x = 0; x < w; ++x) {
      float u = (float(x) + 0.5f) / float(w) * 2 - 1;
      float r2 = (u * u + v * v) / 2;  // 0 at the centre, 1 in the corners
      int sx = x, sy = y;
      if (curved) {
        // A point of the bulging screen shows the flat picture farther out from the centre.
        float k = 1 + kBulge * r2 * 2;
        float fu = u * k, fv = v * k;
        if (fu < -1 || fu > 1 || fv < -1 || fv > 1) {
          destination.rgba[static_cast<size_t>(y) * w + x] = 0xFF000000u;
          continue;
        }
        sx = std::clamp(static_cast<int>((fu + 1) / 2 * float(w)), 0, w - 1);
        sy = std::clamp(static_cast<int>((fv + 1) / 2 * float(h)), 0, h - 1);
      }
      float light = line * (1 - kCornerFall * r2 * r2);
      int stripe = x % 3;
      float r = light * (stripe == 0 ? 1 : kMaskDim), g = light * (stripe == 1 ? 1 : kMaskDim),
            b = light * (stripe == 2 ? 1 : kMaskDim);
      destination.rgba[static_cast<size_t>(y) * w + x] =
          Shade(in.rgba[static_cast<size_t>(sy) * w + sx], r, g, b);
    }
  }
}

}  // namespace tw::engine
