// Material: a named shader that decides how a graphic's pixels reach the screen, plus the texture
// filtering it asks for. "Default" draws as is; "UI/Gray" draws desaturated (disabled buttons);
// the game picture uses "Classic" (nearest), "Smooth" (bilinear) or "Scanlines" (nearest, with
// every other output line band darkened). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/draw/Texture.h"

namespace tw::engine {

class Renderer;

class Material {
 public:
  enum class Shader { Default, Gray, Classic, Smooth, Scanlines };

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

 private:
  std::string name_;
  Shader shader_;
  std::optional<TextureFilter> filter_;
};

}  // namespace tw::engine
