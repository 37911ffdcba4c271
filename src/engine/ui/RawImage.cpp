#include "engine/ui/RawImage.h"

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
