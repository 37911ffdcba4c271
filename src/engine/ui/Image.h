// Image: a sprite texture drawn whole (simple), as a nine-slice panel (sliced), or partly filled
// (a horizontal or vertical fill bar). Without a sprite it draws a plain rectangle of its colour.
// Main thread only.
#pragma once

#include <optional>

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Graphic.h"

namespace tw::engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  void SetSprite(std::shared_ptr<Texture> sprite);
  // A packaged image by path; a missing file leaves the image showing its plain colour.
  void SetSprite(std::string_view path);
  void SetSprite(std::nullptr_t) { SetSprite(std::shared_ptr<Texture>()); }
  [[nodiscard]] const std::shared_ptr<Texture>& sprite() const { return sprite_; }

  void SetType(Type type);
  [[nodiscard]] Type type() const { return type_; }
  // Nine-slice border in sprite pixels, and how many sprite pixels make one reference unit.
  Border border;
  float pixelsPerUnit = 1;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  void SetFillAmount(float amount);

  void Draw(Renderer& renderer, float alpha) override;
  [[nodiscard]] std::optional<Color> OpaqueFill(float alpha) const override;

 private:
  std::shared_ptr<Texture> sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
};

}  // namespace tw::engine
