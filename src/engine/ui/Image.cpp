/*
 * Draws a sprite whole, sliced or partly filled, or a flat rectangle when there is none; the
 * setters request a redraw only when a value changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace tw::engine {

void Image::SetSprite(std::shared_ptr<Texture> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  MarkDirty();
}

void Image::SetSprite(std::string_view path) { SetSprite(Texture::Load(path)); }

void Image::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  MarkDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before comparing, so going from 1 to 1.5 causes no redraw.
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkDirty();
}

std::optional<Color> Image::OpaqueFill(float alpha) const {
  Color c = FinalColor(alpha);
  // A sprite may have see-through pixels, so only a bare, fully opaque rectangle qualifies.
  if (sprite_ || c.a != 255) return std::nullopt;
  return c;
}

void Image::Draw(Renderer& renderer, float alpha) {
  Color c = FinalColor(alpha);
  Rect r = object().rect().world;
  if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
  if (!sprite_) {
    renderer.FillRect(r, c);
    return;
  }
  Texture* tex = sprite_.get();
  std::shared_ptr<Texture> gray;
  // The local gray keeps the grey copy alive until drawing is done; if there is none, the coloured
  // sprite is used.
  if (material().shader() == Material::Shader::Gray && (gray = sprite_->Grayscale()))
    tex = gray.get();
  float tw = float(sprite_->width()), th = float(sprite_->height());
  switch (type_) {
    case Type::Sliced:
      renderer.DrawNineSlice(*tex, r, border,
                             object().rect().unitScale / std::max(0.01f, pixelsPerUnit), c);
      return;
    case Type::Filled: {
      Rect src{0, 0, tw, th};
      if (fillMethod == FillMethod::Horizontal) {
        r.w *= fillAmount_;
        src.w *= fillAmount_;
      } else {  // fills from the bottom up
        // Cuts rectangle and source alike, so the picture is not squashed. A fill of 0.25 on a
        // height of 100 at y 200 keeps 25, starting at y 275, from the sprite's lowest quarter.
        float keep = r.h * fillAmount_;
        r.y += r.h - keep;
        r.h = keep;
        src.y = th * (1 - fillAmount_);
        src.h = th * fillAmount_;
      }
      if (r.w > 0 && r.h > 0) renderer.DrawTexture(*tex, r, src, c);
      return;
    }
    case Type::Simple:
      if (preserveAspect && tw > 0 && th > 0) {
        // The smaller ratio fits both sides: a 50 x 50 sprite in 200 x 100 gets scale 2 and is
        // centred with 50 free left and right.
        float s = std::min(r.w / tw, r.h / th);
        Rect fit{r.x + (r.w - tw * s) / 2, r.y + (r.h - th * s) / 2, tw * s, th * s};
        r = fit;
      }
      material().DrawQuad(renderer, *tex, r, {}, c, false);
      return;
  }
}

}  // namespace tw::engine
