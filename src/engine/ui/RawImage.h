// RawImage: shows a part of a texture (`uvRect`, fractions of the texture with y up from the
// bottom, as in (0, 0, 1, 0.93) for the lower 93 percent). A texture whose first stored row is the
// bottom row of the picture, like the emulator's, is marked `bottomUp` and drawn flipped, unless
// the texture already turns its rows over as it uploads them (Texture::SetRowsBottomUp).
// Main thread only.
#pragma once

#include <optional>

#include <memory>

#include "engine/draw/Texture.h"
#include "engine/ui/Graphic.h"

namespace tw::engine {

class RawImage : public Graphic {
 public:
  void SetTexture(std::shared_ptr<Texture> texture);
  [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetUvRect(Rect uv);
  [[nodiscard]] Rect uvRect() const { return uv_; }
  void SetBottomUp(bool bottomUp);
  [[nodiscard]] bool bottomUp() const { return bottomUp_; }

  // The texture pixels shown, and whether they are drawn flipped, for the current settings.
  [[nodiscard]] Rect SourcePixels(bool& flip) const;

  void Draw(Renderer& renderer, float alpha) override;
  [[nodiscard]] std::optional<Rect> OpaqueArea(float alpha) const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_{0, 0, 1, 1};
  bool bottomUp_ = false;
};

}  // namespace tw::engine
