/*
 * Draws rectangles, pictures, nine-slices and triangle meshes through an SDL renderer, with extra
 * paths that compute pixels on the CPU when that renderer is the software one. DrawTexture first
 * offers its work to DrawPicture and DrawMesh to FillFlatMesh; true means the matter is settled,
 * even if nothing was visible, and false sends the caller on to the general SDL path. Clips form a
 * stack whose top ApplyClip hands to SDL, so a method that lifts the clip calls ApplyClip
 * afterwards. A layer is recorded between BeginLayer and EndLayer and then shown by DrawLayer.
 * Textures kept between calls are remade when their size no longer serves.
 */
#include "engine/draw/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/draw/Texture.h"

namespace tw::engine {
namespace {

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

void SetTint(SDL_Texture* t, Color tint) {
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
}

// An opaque colour replaces what lies under it: drawn without blending, the software renderer
// fills whole rows at memory speed instead of mixing every pixel.
void SetDrawColor(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

// The software renderer scales a picture that reaches past the output through a whole-size
// intermediate copy. Cut to the output first (the source by the same share, to whole texture
// pixels), it scales straight onto the output. False when nothing of it is visible.
bool ClipToOutput(SDL_FRect& d, SDL_Rect& s, Vec2 output, bool flipVertically) {
  float x0 = std::max(d.x, 0.f), y0 = std::max(d.y, 0.f);
  float x1 = std::min(d.x + d.w, output.x), y1 = std::min(d.y + d.h, output.y);
  if (x0 >= x1 || y0 >= y1) return false;
  // Wholly inside: both rectangles stay untouched, which spares the source a needless rounding.
  if (x0 == d.x && y0 == d.y && x1 == d.x + d.w && y1 == d.y + d.h) return true;
  // Source pixels per output pixel. A source 100 wide shown 200 wide from x = -50 on an output 100
  // wide has kx 0.5: columns 0 to 100 stay, and they show source columns 25 to 75.
  float kx = float(s.w) / d.w, ky = float(s.h) / d.h;
  float sx0 = float(s.x) + (x0 - d.x) * kx, sx1 = float(s.x) + (x1 - d.x) * kx;
  // Flipped, the top of the destination shows the bottom of the source.
  float top = flipVertically ? d.y + d.h - y1 : y0 - d.y;
  float bottom = flipVertically ? d.y + d.h - y0 : y1 - d.y;
  float sy0 = float(s.y) + top * ky, sy1 = float(s.y) + bottom * ky;
  int left = static_cast<int>(std::lround(sx0)), upper = static_cast<int>(std::lround(sy0));
  // A sliver of the destination can round to no source pixels at all; one is kept so that there is
  // something to stretch.
  s = {left, upper, std::max(1, static_cast<int>(std::lround(sx1)) - left),
       std::max(1, static_cast<int>(std::lround(sy1)) - upper)};
  d = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Compared exactly, with no tolerance: FillFlatMesh reuses its last pixels on the strength of
// this, so the smallest movement has to count as a change.
bool SameVertex(const MeshVertex& a, const MeshVertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color &&
         a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

}  // namespace

Color PixelImage::At(int x, int y) const {
  // Coordinates outside the image read as clear, so callers may probe past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Red sits in the lowest byte and alpha in the highest: 0x80112233 has red 0x33, green 0x22,
  // blue 0x11 and alpha 0x80.
  uint32_t p = rgba[static_cast<size_t>(y) * width + x];
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
          static_cast<uint8_t>(p >> 24)};
}

void Renderer::TextureFree::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // If SDL cannot describe the renderer, it counts as not software, and the general SDL paths do
  // all the drawing.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
  SetDrawColor(renderer_, c);
  SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::FillRects(std::span<const Rect> rects, Color c) {
  if (c.a == 0 || rects.empty()) return;
  SetDrawColor(renderer_, c);
  // Rect and SDL_FRect have the same layout: four floats.
  static_assert(sizeof(Rect) == sizeof(SDL_FRect));
  SDL_RenderFillRectsF(renderer_, reinterpret_cast<const SDL_FRect*>(rects.data()),
                       static_cast<int>(rects.size()));
}

void Renderer::DrawTexture(Texture& texture, const Rect& dest, const Rect& source, Color tint,
                           bool flipVertically) {
  if (tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  // This comes before Bind, so a picture that DrawPicture handles needs no SDL texture of its own.
  if (DrawPicture(texture, dest, source, tint, flipVertically)) return;
  Vec2 scale;
  Rect src = source.w > 0 && source.h > 0
                 ? source
                 : Rect{0, 0, float(texture.width()), float(texture.height())};
  // On whole pixels, so that art rasterised at the destination's size is copied without scaling.
  float x0 = std::round(dest.x), y0 = std::round(dest.y);
  // Both edges are rounded, not the width. From x = 10.4 with width 5.3 the edges fall on 10 and
  // 16, and a neighbour that starts at 15.7 begins on 16 as well, with no gap or overlap.
  SDL_FRect d{x0, y0, std::round(dest.x + dest.w) - x0, std::round(dest.y + dest.h) - y0};
  if (d.w <= 0 || d.h <= 0) return;
  // Vector art is rasterised so that the part shown lands at the destination's pixel size.
  int rw = static_cast<int>(std::ceil(d.w * float(texture.width()) / src.w));
  // The size asked for is that of the whole texture, not of the part shown: a part 16 wide out of
  // 64, drawn 32 wide, needs the whole at 128.
  int rh = static_cast<int>(std::ceil(d.h * float(texture.height()) / src.h));
  SDL_Texture* t = texture.Bind(renderer_, rw, rh, &scale, &tint);
  if (!t) return;
  SetTint(t, tint);
  // `source` is in the texture's own units, while the bound SDL texture may have another size;
  // `scale` converts. At least one pixel is kept in each direction.
  SDL_Rect s{static_cast<int>(std::lround(src.x * scale.x)),
             static_cast<int>(std::lround(src.y * scale.y)),
             std::max(1, static_cast<int>(std::lround(src.w * scale.x))),
             std::max(1, static_cast<int>(std::lround(src.h * scale.y)))};
  // A copy at equal size needs no cutting here, since SDL clips it without scaling anything.
  if ((s.w != static_cast<int>(d.w) || s.h != static_cast<int>(d.h)) &&
      !ClipToOutput(d, s, outputSize(), flipVertically))
    return;
  if (flipVertically)
    SDL_RenderCopyExF(renderer_, t, &s, &d, 0, nullptr, SDL_FLIP_VERTICAL);
  else
    SDL_RenderCopyF(renderer_, t, &s, &d);
}

bool Renderer::DrawPicture(Texture& texture, const Rect& dest, const Rect& source, Color tint,
                           bool flipVertically, float scanlines) {
  // This path copies opaque colours by nearest pixel, so a tint, another filter or a texture
  // without RGB pixels is refused.
  const uint8_t* pixels = texture.rgbPixels();
  if (!software_ || !pixels || texture.filter() != TextureFilter::Nearest ||
      !(tint == Color::White()) || dest.w <= 0 || dest.h <= 0)
    return false;
  const int tw = texture.width(), th = texture.height();
  Rect src = source.w > 0 && source.h > 0 ? source : Rect{0, 0, float(tw), float(th)};
  // On whole pixels, as DrawTexture places them.
  int dx0 = static_cast<int>(std::lround(dest.x)), dy0 = static_cast<int>(std::lround(dest.y));
  int dx1 = static_cast<int>(std::lround(dest.x + dest.w));
  int dy1 = static_cast<int>(std::lround(dest.y + dest.h));
  if (dx1 <= dx0 || dy1 <= dy0) return true;
  // Pixels written straight into the window bypass SDL's clip, so the clip is applied by hand,
  // rounded outwards just as ApplyClip does it.
  Rect visible = currentClip();
  int x0 = std::max(dx0, static_cast<int>(std::floor(visible.x)));
  int y0 = std::max(dy0, static_cast<int>(std::floor(visible.y)));
  int x1 = std::min(dx1, static_cast<int>(std::ceil(visible.x + visible.w)));
  int y1 = std::min(dy1, static_cast<int>(std::ceil(visible.y + visible.h)));
  Vec2 out = outputSize();
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, static_cast<int>(out.x)), y1 = std::min(y1, static_cast<int>(out.y));
  if (x1 <= x0 || y1 <= y0) return true;
  const int w = x1 - x0, h = y1 - y0;
  scanlines = std::clamp(scanlines, 0.f, 1.f);

  // Writes rows y0..y1 of the scaled picture, 0x00RRGGBB pixels, from `first` on.
  auto scale = [&](uint8_t* first, int pitch) {
    const float kx = src.w / float(dx1 - dx0), ky = src.h / float(dy1 - dy0);
    pictureColumns_.resize(static_cast<size_t>(w));
    pictureLine_.resize(static_cast<size_t>(tw));
    for (int i = 0; i < w; ++i) {
      // Samples at the centre of each output column, counted from the uncut left edge dx0, so a
      // picture cut by the clip keeps its columns in place. With 4 source columns over 8, kx is
      // 0.5 and columns 0 to 3 read 0, 0, 1, 1.
      int sx = static_cast<int>(src.x + (float(x0 + i - dx0) + 0.5f) * kx);
      pictureColumns_[static_cast<size_t>(i)] = std::clamp(sx, 0, tw - 1);
    }
    // Scanline bands: one per source row, or every other output row when they are too thin.
    const float band = 1 / ky;
    // The brightness of a dark row in 256ths: scanlines of 0.25 gives 192, and a channel of 200
    // becomes 200 * 192 >> 8 = 150. At 0 nothing changes, at 1 the row is black.
    const auto keep = RoundNonNegative((1 - scanlines) * 256);
    int lastRow = -1;
    bool lastDark = false;
    for (int j = 0; j < h; ++j) {
      float along = float(y0 + j - dy0) + 0.5f;  // from the destination's top
      float fromTop = along * ky;
      int sy = static_cast<int>(flipVertically ? src.y + src.h - fromTop : src.y + fromTop);
      sy = std::clamp(sy, 0, th - 1);
      // `sy` counts from the top of the picture; with rows stored bottom up, row 0 of 4 is found
      // at index 3.
      int stored = texture.rowsBottomUp() ? th - 1 - sy : sy;
      bool dark = false;
      // With each source row 4 output rows high, the centres lie at 0.125, 0.375, 0.625 and 0.875
      // of the band, so its lower two rows are dark.
      if (scanlines > 0)
        dark =
            band >= 2 ? along / band - std::floor(along / band) >= 0.5f : (y0 + j - dy0) % 2 == 1;
      auto* row = reinterpret_cast<uint32_t*>(first + static_cast<size_t>(j) * pitch);
      // An enlarged picture repeats rows, and a repeat is copied from the row above. `lastRow`
      // starts at -1, which no stored row equals, so the first row is always computed and j - 1
      // stays valid.
      if (stored == lastRow && dark == lastDark) {
        std::memcpy(row, first + static_cast<size_t>(j - 1) * pitch, static_cast<size_t>(w) * 4);
        continue;
      }
      lastRow = stored;
      lastDark = dark;
      // The source row once in the output's layout, then spread over the output's columns.
      const uint8_t* line = pixels + static_cast<size_t>(stored) * tw * 3;
      uint32_t* converted = pictureLine_.data();
      const uint32_t k = dark ? keep : 256;
      for (int x = 0; x < tw; ++x, line += 3)
        converted[x] = (line[0] * k >> 8) << 16 | (line[1] * k >> 8) << 8 | (line[2] * k >> 8);
      const int* columns = pictureColumns_.data();
      for (int i = 0; i < w; ++i) row[i] = converted[columns[i]];
    }
  };

  // Straight onto the window's own pixels when the renderer draws into them: once, with no copy.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  // While a render target is set, the drawing belongs to that texture and not to the window, so
  // the direct way is closed.
  SDL_Surface* screen =
      window && !SDL_GetRenderTarget(renderer_) ? SDL_GetWindowSurface(window) : nullptr;
  // x0 and y0 are output coordinates, and `scale` writes four-byte 0x00RRGGBB pixels. The surface
  // has to agree in size and layout, else the picture goes through a texture.
  if (screen && screen->w == static_cast<int>(out.x) && screen->h == static_cast<int>(out.y) &&
      screen->format->BytesPerPixel == 4 && screen->format->Rmask == 0x00FF0000u &&
      screen->format->Gmask == 0x0000FF00u && screen->format->Bmask == 0x000000FFu) {
    SDL_RenderFlush(renderer_);  // what was drawn before lies under the picture
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    scale(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y0) * screen->pitch +
              static_cast<size_t>(x0) * 4,
          screen->pitch);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
  }

  // The texture grows and is then reused for smaller pictures, which fill just its top left
  // corner, `area`. Growing in each direction separately avoids remaking it when wide and tall
  // pictures alternate.
  if (!pictureTexture_ || w > pictureTextureW_ || h > pictureTextureH_) {
    pictureTexture_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                          std::max(w, pictureTextureW_), std::max(h, pictureTextureH_)));
    // A new texture holds no picture yet, so the old key must not match it.
    pictureKey_ = {};
    if (!pictureTexture_) {
      pictureTextureW_ = pictureTextureH_ = 0;
      return false;
    }
    pictureTextureW_ = std::max(w, pictureTextureW_);
    pictureTextureH_ = std::max(h, pictureTextureH_);
    SDL_SetTextureBlendMode(pictureTexture_.get(), SDL_BLENDMODE_NONE);
  }
  PictureKey key{&texture, texture.pictureVersion(), src.x,    src.y, src.w, src.h, x0, y0, x1,
                 y1,       flipVertically,           scanlines};
  SDL_Rect area{0, 0, w, h};
  if (!(key == pictureKey_)) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(pictureTexture_.get(), &area, &locked, &pitch) != 0) return false;
    // Set after the lock has succeeded; after a failed one the texture still holds what the old
    // key describes.
    pictureKey_ = key;
    scale(static_cast<uint8_t*>(locked), pitch);
    SDL_UnlockTexture(pictureTexture_.get());
  }
  SDL_Rect target{x0, y0, w, h};
  SDL_RenderCopy(renderer_, pictureTexture_.get(), &area, &target);
  return true;
}

void Renderer::DrawNineSlice(Texture& texture, const Rect& dest, const Border& border,
                             float borderScale, Color tint) {
  if (tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  // Without borders there is nothing to hold at a fixed size, and the texture is simply stretched.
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
  // Borders of 20 and 20 in a width of 30 give fx 0.75 and become 15 each, which leaves no middle
  // column.
  l *= fx, r *= fx, top *= fy, b *= fy;
  // Cut positions in texture units. Slice i, j lies between cuts i and i + 1 across and j and j +
  // 1 down, in the source as in the destination: corners keep their size, edges stretch one way,
  // the centre both ways.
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
      // A missing border or a middle squeezed to nothing leaves empty slices, which are skipped.
      if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopyF(renderer_, t, &s, &d);
    }
  }
}

void Renderer::DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                        Texture* texture) {
  if (vertices.empty()) return;
  // The software renderer fills each triangle through a blended copy of its own.
  if (!texture && software_ && FillFlatMesh(vertices, indices)) return;
  SDL_Texture* t =
      texture ? texture->Bind(renderer_, texture->width(), texture->height()) : nullptr;
  // An SDL texture keeps the tint of its last draw. White undoes it, so that the vertex colours
  // alone tint the mesh.
  if (t) SetTint(t, Color::White());
  // Static so that its memory is reused from one mesh to the next; this ties the method to a
  // single thread.
  static std::vector<SDL_Vertex> converted;
  converted.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    converted[i] = {{v.position.x, v.position.y},
                    {v.color.r, v.color.g, v.color.b, v.color.a},
                    {v.uv.x, v.uv.y}};
  }
  // With no indices, SDL takes the vertices three at a time in the order given.
  SDL_RenderGeometry(renderer_, t, converted.data(), static_cast<int>(converted.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

bool Renderer::FillFlatMesh(std::span<const MeshVertex> vertices, std::span<const int> indices) {
  constexpr int kMaxSide = 1024;
  size_t count = indices.empty() ? vertices.size() : indices.size();
  if (count < 3 || count % 3) return false;
  auto at = [&](size_t i) -> const MeshVertex* {
    // A negative index turns into a huge size_t and fails the same range check as one that is too
    // large.
    size_t v = indices.empty() ? i : static_cast<size_t>(indices[i]);
    return v < vertices.size() ? &vertices[v] : nullptr;
  };
  for (size_t i = 0; i < count; i += 3) {
    const MeshVertex *a = at(i), *b = at(i + 1), *c = at(i + 2);
    // The whole mesh is checked before any state changes. Later loops rely on this when they use
    // at(i) without testing for null and take one colour per triangle.
    if (!a || !b || !c || !(a->color == b->color) || !(a->color == c->color)) return false;
  }
  Vec2 out = outputSize();
  float minX = out.x, minY = out.y, maxX = 0, maxY = 0;
  for (size_t i = 0; i < count; ++i) {
    Vec2 p = at(i)->position;
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int x1 = std::min(static_cast<int>(out.x), static_cast<int>(std::ceil(maxX)));
  int y1 = std::min(static_cast<int>(out.y), static_cast<int>(std::ceil(maxY)));
  if (x1 <= x0 || y1 <= y0) return true;  // nothing on screen
  int w = x1 - x0, h = y1 - y0;
  // Bounds the pixel buffer and texture kept for meshes; a larger mesh is left to SDL.
  if (w > kMaxSide || h > kMaxSide) return false;
  if (!meshTexture_ || w > meshTextureW_ || h > meshTextureH_) {
    meshTextureW_ = std::max(w, meshTextureW_);
    meshTextureH_ = std::max(h, meshTextureH_);
    meshTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, meshTextureW_,
                                         meshTextureH_));
    // Cleared before the creation is checked: neither a new texture nor a failed one holds the
    // last mesh.
    meshTextureFresh_ = false;
    if (!meshTexture_) return false;
    SDL_SetTextureBlendMode(meshTexture_.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_Rect area{0, 0, w, h};
  SDL_Rect dest{x0, y0, w, h};
  // The same mesh as last drawn (a control that stands still) is in the texture already.
  bool same = meshTextureFresh_ && meshArea_.x == x0 && meshArea_.y == y0 && meshArea_.w == w &&
              meshArea_.h == h &&
              std::equal(vertices.begin(), vertices.end(), lastVertices_.begin(),
                         lastVertices_.end(), SameVertex) &&
              std::equal(indices.begin(), indices.end(), lastIndices_.begin(), lastIndices_.end());
  if (same) {
    SDL_RenderCopy(renderer_, meshTexture_.get(), &area, &dest);
    return true;
  }
  lastVertices_.assign(vertices.begin(), vertices.end());
  lastIndices_.assign(indices.begin(), indices.end());
  meshArea_ = {x0, y0, w, h};
  meshTextureFresh_ = true;
  // Starts fully transparent, so pixels that no triangle covers let the background through when
  // the texture is blended.
  meshPixels_.assign(static_cast<size_t>(w) * h, 0);
  // Pixels whose centres lie inside, rows and spans half-open: triangles that share an edge
  // share no pixel, so a fan of them fills its shape exactly once.
  for (size_t i = 0; i < count; i += 3) {
    const MeshVertex* v[3] = {at(i), at(i + 1), at(i + 2)};
    Color c = v[0]->color;
    if (c.a == 0) continue;
    // Pixels are overwritten here, not mixed. The blend with the output happens once, when the
    // finished texture is copied.
    uint32_t argb = static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;
    float top = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    float bottom = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    // The first row whose centre is not above the top. From 2.5 to 4.5 this gives rows 2 and 3; a
    // triangle that starts at 4.5 takes over at row 4.
    int rowFrom = std::max(y0, static_cast<int>(std::ceil(top - 0.5f)));
    int rowTo = std::min(y1, static_cast<int>(std::ceil(bottom - 0.5f)));
    for (int y = rowFrom; y < rowTo; ++y) {
      float yc = float(y) + 0.5f, left = 0, right = 0;
      int crossings = 0;
      for (int e = 0; e < 3; ++e) {
        Vec2 p = v[e]->position, q = v[(e + 1) % 3]->position;
        // Skips an edge whose ends lie on the same side of the row's centre. Horizontal edges are
        // among them, so the division below never meets q.y == p.y. A corner exactly on the centre
        // line counts as above it for both of its edges.
        if ((p.y <= yc) == (q.y <= yc)) continue;
        float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        if (crossings++ == 0) {
          left = right = x;
        } else {
          left = std::min(left, x), right = std::max(right, x);
        }
      }
      if (crossings < 2) continue;
      // The same rule as for rows: a span from 3.2 to 6.5 fills columns 3 to 5, and the centre of
      // column 6, lying on the right edge, belongs to the neighbour.
      int from = std::max(x0, static_cast<int>(std::ceil(left - 0.5f)));
      int to = std::min(x1, static_cast<int>(std::ceil(right - 0.5f)));
      uint32_t* row = meshPixels_.data() + static_cast<size_t>(y - y0) * w;
      for (int x = from; x < to; ++x) row[x - x0] = argb;
    }
  }
  // The buffer is packed at the width of this mesh, not of the texture, hence a pitch of w * 4.
  SDL_UpdateTexture(meshTexture_.get(), &area, meshPixels_.data(), w * 4);
  SDL_RenderCopy(renderer_, meshTexture_.get(), &area, &dest);
  return true;
}

void Renderer::WritePixels(const PixelImage& image) {
  Vec2 size = outputSize();
  // An image that does not fit the output exactly is ignored, not scaled; the check on the pixel
  // count keeps SDL from reading past the end of the data.
  if (image.width != static_cast<int>(size.x) || image.height != static_cast<int>(size.y) ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height || image.width <= 0)
    return;
  if (!outputTexture_ || outputTextureW_ != image.width || outputTextureH_ != image.height) {
    outputTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STREAMING, image.width, image.height));
    if (!outputTexture_) return;
    outputTextureW_ = image.width;
    outputTextureH_ = image.height;
    // The image replaces the output, whatever its alpha.
    SDL_SetTextureBlendMode(outputTexture_.get(), SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(outputTexture_.get(), nullptr, image.rgba.data(), image.width * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, outputTexture_.get(), nullptr, nullptr);
  ApplyClip();
}

void Renderer::BeginLayer() {
  Vec2 size = outputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // Two textures of the output's size: one is drawn into, the other takes the corrected pixels
  // that EndLayer uploads.
  if (!layerTarget_ || layerW_ != w || layerH_ != h) {
    layerTarget_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    layerTexture_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    layerW_ = w;
    layerH_ = h;
    if (layerTexture_) SDL_SetTextureBlendMode(layerTexture_.get(), SDL_BLENDMODE_BLEND);
  }
  // Emptied first, so that after a failure DrawLayer shows nothing instead of an older layer.
  layerArea_ = {};
  // If the target cannot be set, what follows is drawn straight onto the output, and EndLayer sees
  // that the layer is not the target and returns.
  if (!layerTarget_ || !layerTexture_ || SDL_SetRenderTarget(renderer_, layerTarget_.get()) != 0)
    return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void Renderer::EndLayer() {
  if (!layerTarget_ || !layerTexture_ || SDL_GetRenderTarget(renderer_) != layerTarget_.get())
    return;
  layerPixels_.resize(static_cast<size_t>(layerW_) * layerH_);
  // Has to come before the target is switched back, because SDL reads from the current one.
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         layerPixels_.data(), layerW_ * 4) == 0;
  // Goes back to the output itself, not to an earlier target, so layers cannot be nested.
  SDL_SetRenderTarget(renderer_, nullptr);
  ApplyClip();
  if (!read) return;
  // Blending onto a transparent picture leaves each colour multiplied by its alpha; the output
  // blends by straight alpha, so the colours are divided back. Only the covered area is kept.
  int x0 = layerW_, y0 = layerH_, x1 = -1, y1 = -1;
  for (int y = 0; y < layerH_; ++y) {
    uint32_t* row = layerPixels_.data() + static_cast<size_t>(y) * layerW_;
    for (int x = 0; x < layerW_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
      if (a == 255) continue;
      // Undoes the multiplication: a channel of 64 under alpha 128 becomes (64 * 255 + 64) / 128 =
      // 128. The limit of 255 catches a channel that rounding has left above its alpha.
      auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = a << 24 | straight(p >> 16 & 0xFF) << 16 | straight(p >> 8 & 0xFF) << 8 |
               straight(p & 0xFF);
    }
  }
  // No pixel was covered; the area stays empty, as BeginLayer set it.
  if (x1 < 0) return;
  layerArea_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  const SDL_Rect area{x0, y0, layerArea_.w, layerArea_.h};
  // Starts at the first covered pixel but steps by full layer rows, since the buffer holds the
  // whole layer.
  SDL_UpdateTexture(layerTexture_.get(), &area,
                    layerPixels_.data() + static_cast<size_t>(y0) * layerW_ + x0, layerW_ * 4);
}

void Renderer::DrawLayer() {
  if (!layerTexture_ || layerArea_.w <= 0 || layerArea_.h <= 0) return;
  const SDL_Rect area{layerArea_.x, layerArea_.y, layerArea_.w, layerArea_.h};
  // The clip was already applied while the layer was recorded. The layer returns to the place it
  // was drawn at, and may be shown again without recording it anew.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, layerTexture_.get(), &area, &area);
  ApplyClip();
}

void Renderer::ReleaseTextures() {
  layerTarget_.reset();
  layerTexture_.reset();
  layerW_ = layerH_ = 0;
  layerArea_ = {};
  outputTexture_.reset();
  pictureTexture_.reset();
  pictureTextureW_ = pictureTextureH_ = 0;
  // The key and the fresh flag go together with their textures; left standing, they would vouch
  // for pixels that the next textures do not hold.
  pictureKey_ = {};
  meshTexture_.reset();
  meshTextureFresh_ = false;
  meshTextureW_ = meshTextureH_ = 0;
}

void Renderer::PushClip(const Rect& rect) {
  // Each clip is cut to the one around it, so a nested clip cannot show more than its parent.
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  ApplyClip();
}

void Renderer::PopClip() {
  // A pop without a matching push changes nothing.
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
  // Rounded outwards so that partly covered pixels stay visible: from 10.4 with width 5.2 the clip
  // runs from 10 to 16.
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
  // Reads the current target, and yields an empty image on failure. Call it before Present, as SDL
  // does not promise what the back buffer holds afterwards.
  if (image.rgba.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 image.rgba.data(), image.width * 4) != 0) {
    image = {};
  }
  return image;
}

}  // namespace tw::engine
