#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/core/Object.h"

namespace tw::engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  MarkDirty();
}

void RawImage::SetUvRect(Rect uv) {
  if (uv == uv_) return;
  uv_ = uv;
  MarkDirty();
}

void RawImage::SetBottomUp(bool bottomUp) {
  if (bottomUp == bottomUp_) return;
  bottomUp_ = bottomUp;
  MarkDirty();
}

Rect RawImage::SourcePixels(bool& flip) const {
  float w = texture_ ? float(texture_->width()) : 0, h = texture_ ? float(texture_->height()) : 0;
  // uv y counts up from the picture's bottom. Stored bottom-up, that is the first stored row.
  flip = bottomUp_;
  float top = bottomUp_ ? uv_.y : 1 - uv_.y - uv_.h;
  return {uv_.x * w, top * h, uv_.w * w, uv_.h * h};
}

std::optional<Rect> RawImage::OpaqueArea(float alpha) const {
  // A streaming picture has no alpha; the materials it is drawn through keep it opaque.
  if (!texture_ || !texture_->isStreaming() || FinalColor(alpha).a != 255) return std::nullopt;
  Rect r = object().rect().world;
  // Whole pixels surely inside, whatever rounding the drawing applies to the edges.
  float x0 = std::ceil(r.x) + 1, y0 = std::ceil(r.y) + 1;
  float x1 = std::floor(r.x + r.w) - 1, y1 = std::floor(r.y + r.h) - 1;
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void RawImage::Draw(Renderer& renderer, float alpha) {
  if (!texture_) return;
  Color c = FinalColor(alpha);
  if (c.a == 0) return;
  bool flip = false;
  Rect src = SourcePixels(flip);
  if (src.w <= 0 || src.h <= 0) return;
  // A texture that turns its rows over as it uploads is upright in the renderer: the same rows,
  // counted from the other end, with the flip already done.
  if (texture_->rowsBottomUp()) {
    src.y = float(texture_->height()) - src.y - src.h;
    flip = !flip;
  }
  material().DrawQuad(renderer, *texture_, object().rect().world, src, c, flip);
}

}  // namespace tw::engine
