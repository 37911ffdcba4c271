#include "engine/draw/Renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/draw/Texture.h"

namespace tw::engine {
namespace {

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

void SetTint(SDL_Texture* t, Color tint) {
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
}

}  // namespace

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  uint32_t p = rgba[static_cast<size_t>(y) * width + x];
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
          static_cast<uint8_t>(p >> 24)};
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vec2 Renderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void Renderer::Clear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void Renderer::FillRect(const Rect& rect, Color c) {
  if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::FillRects(std::span<const Rect> rects, Color c) {
  if (c.a == 0 || rects.empty()) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // Rect and SDL_FRect have the same layout: four floats.
  static_assert(sizeof(Rect) == sizeof(SDL_FRect));
  SDL_RenderFillRectsF(renderer_, reinterpret_cast<const SDL_FRect*>(rects.data()),
                       static_cast<int>(rects.size()));
}

void Renderer::DrawTexture(Texture& texture, const Rect& dest, const Rect& source, Color tint,
                           bool flipVertically) {
  if (tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  Vec2 scale;
  Rect src = source.w > 0 && source.h > 0
                 ? source
                 : Rect{0, 0, float(texture.width()), float(texture.height())};
  // Vector art is rasterised so that the part shown lands at the destination's pixel size.
  int rw = static_cast<int>(std::ceil(dest.w * texture.width() / src.w));
  int rh = static_cast<int>(std::ceil(dest.h * texture.height() / src.h));
  SDL_Texture* t = texture.Bind(renderer_, rw, rh, &scale);
  if (!t) return;
  SetTint(t, tint);
  SDL_Rect s{static_cast<int>(std::lround(src.x * scale.x)),
             static_cast<int>(std::lround(src.y * scale.y)),
             std::max(1, static_cast<int>(std::lround(src.w * scale.x))),
             std::max(1, static_cast<int>(std::lround(src.h * scale.y)))};
  SDL_FRect d = ToSdl(dest);
  SDL_RenderCopyExF(renderer_, t, &s, &d, 0, nullptr,
                    flipVertically ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::DrawNineSlice(Texture& texture, const Rect& dest, const Border& border,
                             float borderScale, Color tint) {
  if (tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  if (border.empty()) return DrawTexture(texture, dest, {}, tint);
  Vec2 scale;
  SDL_Texture* t =
      texture.Bind(renderer_, static_cast<int>(std::ceil(texture.width() * borderScale)),
                   static_cast<int>(std::ceil(texture.height() * borderScale)), &scale);
  if (!t) return;
  SetTint(t, tint);
  float tw = float(texture.width()), th = float(texture.height());
  // Destination borders shrink together when the rectangle is smaller than both corners.
  float l = border.left * borderScale, r = border.right * borderScale;
  float top = border.top * borderScale, b = border.bottom * borderScale;
  float fx = l + r > dest.w ? dest.w / (l + r) : 1, fy = top + b > dest.h ? dest.h / (top + b) : 1;
  l *= fx, r *= fx, top *= fy, b *= fy;
  float sx[4] = {0, border.left, tw - border.right, tw};
  float sy[4] = {0, border.top, th - border.bottom, th};
  // Slices meet on whole pixels: fractional edges would leave hairline gaps between them.
  float dx[4] = {std::round(dest.x), std::round(dest.x + l), std::round(dest.x + dest.w - r),
                 std::round(dest.x + dest.w)};
  float dy[4] = {std::round(dest.y), std::round(dest.y + top), std::round(dest.y + dest.h - b),
                 std::round(dest.y + dest.h)};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      SDL_Rect s{static_cast<int>(std::lround(sx[i] * scale.x)),
                 static_cast<int>(std::lround(sy[j] * scale.y)),
                 static_cast<int>(std::lround((sx[i + 1] - sx[i]) * scale.x)),
                 static_cast<int>(std::lround((sy[j + 1] - sy[j]) * scale.y))};
      SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopyF(renderer_, t, &s, &d);
    }
  }
}

void Renderer::DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                        Texture* texture) {
  if (vertices.empty()) return;
  SDL_Texture* t =
      texture ? texture->Bind(renderer_, texture->width(), texture->height()) : nullptr;
  if (t) SetTint(t, Color::White());
  static std::vector<SDL_Vertex> converted;
  converted.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    converted[i] = {{v.position.x, v.position.y},
                    {v.color.r, v.color.g, v.color.b, v.color.a},
                    {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(renderer_, t, converted.data(), static_cast<int>(converted.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void Renderer::FadeCover(Color color, float alpha) {
  if (alpha <= 0) return;
  Vec2 size = outputSize();
  FillRect({0, 0, size.x, size.y}, color.WithAlpha(alpha * color.a / 255.f));
}

void Renderer::PushClip(const Rect& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  ApplyClip();
}

void Renderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

Rect Renderer::currentClip() const {
  if (!clips_.empty()) return clips_.back();
  Vec2 size = outputSize();
  return {0, 0, size.x, size.y};
}

void Renderer::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
  // An empty clip rectangle would turn clipping off altogether in SDL: keep one outside pixel.
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::Present() { SDL_RenderPresent(renderer_); }

PixelImage Renderer::ReadPixels() const {
  PixelImage image;
  Vec2 size = outputSize();
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height);
  if (image.rgba.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 image.rgba.data(), image.width * 4) != 0) {
    image = {};
  }
  return image;
}

}  // namespace tw::engine
