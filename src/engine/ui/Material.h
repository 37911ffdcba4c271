// Material: a named shader that decides how a graphic's pixels reach the screen, plus the texture
// filtering it asks for. "Default" draws as is; "UI/Gray" draws desaturated (disabled buttons);
// the game picture uses "Classic" (nearest), "Smooth" (bilinear) or "Scanlines" (nearest, with
// every other output line band darkened). Two full-screen passes imitate a picture tube:
// "Custom/CRTSimple" (dark gaps between lines, a faint red-green-blue stripe mask and corners
// that fall off) and "Custom/CRTCurved" (the same on a bulging screen: the picture bends
// outwards, black beyond its curved edge). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"

namespace tw::engine {

class Material {
 public:
  enum class Shader { Default, Gray, Classic, Smooth, Scanlines, CrtSimple, CrtCurved };

  explicit Material(std::string name, Shader shader, std::optional<TextureFilter> filter = {})
      : name_(std::move(name)), shader_(shader), filter_(filter) {}

  // Shared materials by shader name; an unknown name gives the default (logged once).
  [[nodiscard]] static std::shared_ptr<Material> Find(std::string_view name);
  [[nodiscard]] static std::shared_ptr<Material> Default() { return Find("Default"); }
  [[nodiscard]] static std::shared_ptr<Material> Gray() { return Find("UI/Gray"); }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Shader shader() const { return shader_; }
  // The filtering this material sets on the texture it draws; none keeps the texture's own.
  [[nodiscard]] std::optional<TextureFilter> filter() const { return filter_; }
  // Darkness of the scanline bands, 0..1.
  float scanlineStrength = 0.35f;

  // The colour as this material shows it (gray: its luminance).
  [[nodiscard]] Color Apply(Color color) const;
  // Draws `source` (texture pixels) of `texture` into `dest` through this material.
  void DrawQuad(Renderer& renderer, Texture& texture, const Rect& dest, const Rect& source,
                Color tint, bool flipVertically) const;

  // A picture the shader reads by name; "_MainTex" is the one a full-screen pass reads instead
  // of its source when set. Not owned: it must outlive the passes that use it.
  void SetTexture(std::string_view name, const PixelImage* image);
  [[nodiscard]] const PixelImage* GetTexture(std::string_view name) const;
  // Draws `source` (or "_MainTex" when set) into `destination`, sized as the picture read,
  // through this material: a plain copy for shaders that are not full-screen passes.
  void Blit(const PixelImage& source, PixelImage& destination) const;

 private:
  std::string name_;
  Shader shader_;
  std::optional<TextureFilter> filter_;
  std::vector<std::pair<std::string, const PixelImage*>> textures_;
};

}  // namespace tw::engine
