#include "engine/ui/Material.h"

#include <map>
#include <string>
#include <vector>

#include "engine/draw/AssetBytes.h"
#include "engine/draw/Renderer.h"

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

}  // namespace tw::engine
