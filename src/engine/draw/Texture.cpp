/*
 * Turns encoded images, SVG text, raw RGBA or streamed RGB rows into pixels kept in main memory,
 * and makes SDL textures from them only when Bind is called. Bind drops uploads made for another
 * renderer, then either refreshes a streaming texture, picks an SVG raster for the requested size,
 * or uploads the decoded surface. On a software renderer a tint is first mixed into a cached copy.
 * ReleaseRenderer has to run before its renderer is destroyed, because SDL destroys a renderer's
 * textures with it. The registry and caches are unlocked statics, so everything stays on one
 * thread.
 */
#include "engine/draw/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/draw/AssetBytes.h"

namespace tw::engine {
namespace {

// Every live texture, so that a closing window can free the uploads made for its renderer.
// Never destroyed: cached textures are released during static destruction, after it would be.
std::set<Texture*>& Registry() {
  static auto* all = new std::set<Texture*>;
  return *all;
}

// Also the limit for streaming pictures, whose buffer therefore stays at or below 4096 * 4096 * 3
// bytes, about 50 MB.
constexpr int kMaxRasterSide = 4096;
constexpr size_t kMaxRastersPerSvg = 6;

bool LooksLikeSvg(std::span<const uint8_t> bytes) {
  // The tag may follow an XML prolog, so the head is searched rather than just its start; the cap
  // avoids scanning a large binary image whole.
  std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                        std::min<size_t>(bytes.size(), 1024));
  return head.find("<svg") != std::string_view::npos;
}

// Takes ownership of the surface and frees it even when the conversion fails. Null passes through,
// so a decoder's result can be handed in unchecked.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}

// The 32-bit layout with alpha whose colour channels sit where the renderer's output keeps
// them: the software renderer then blends straight from one to the other, without converting
// every pixel on every draw. RGBA32 when the output is of another kind.
// What the uploads need to know of a renderer: the 32-bit layout with alpha whose colour
// channels sit where its output keeps them (the software renderer then blends straight from one
// to the other, without converting every pixel on every draw; RGBA32 when the output is of
// another kind), and whether it draws in software.
struct RendererTraits {
  uint32_t alphaFormat = SDL_PIXELFORMAT_RGBA32;
  bool software = false;
};

// A cache of one entry, keyed by address. ReleaseRenderer clears it, otherwise a new renderer at
// the same address would inherit the old one's traits.
SDL_Renderer* traitsOf = nullptr;  // the renderer `traits` were found for
RendererTraits traits;

const RendererTraits& TraitsOf(SDL_Renderer* renderer) {
  if (renderer == traitsOf) return traits;
  // Remembered before the queries, so when one fails the defaults are kept and the query is not
  // repeated on each upload.
  traitsOf = renderer;
  traits = {};
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return traits;
  // Set before the window's format is examined, so it holds even when the format check below
  // returns early.
  traits.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  uint32_t output = window ? SDL_GetWindowPixelFormat(window) : uint32_t{SDL_PIXELFORMAT_UNKNOWN};
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (output == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(output) != 4 ||
      !SDL_PixelFormatEnumToMasks(output, &bpp, &r, &g, &b, &a))
    return traits;
  // Alpha gets the bits the colours leave free: masks 0xFF0000, 0xFF00 and 0xFF leave 0xFF000000,
  // which is ARGB8888. It is taken only if the renderer lists that format.
  uint32_t matching = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == matching) traits.alphaFormat = matching;
  return traits;
}

constexpr size_t kMaxTintedCopies = 4;

// Picture versions are unique across textures: a new texture where an old one lay never reads
// as the old picture.
uint64_t NextPictureVersion() {
  // The first version handed out is 1, so 0 never stands for a real picture.
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

void Texture::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void Texture::TextureFree::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

// Without this, ReleaseRenderer would walk over a dangling pointer.
Texture::~Texture() { Registry().erase(this); }

// Owns the surface from here on, also on failure. Converting to RGBA32 is what lets ReadRgba and
// LoadRawData copy rows as plain four-byte pixels.
std::shared_ptr<Texture> Texture::AdoptSurface(SDL_Surface* surface, std::string name) {
  surface = ToRgba(surface);
  if (!surface) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  Registry().insert(t.get());
  t->name_ = std::move(name);
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->surface_.reset(surface);
  return t;
}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const uint8_t> bytes, std::string name) {
  // SDL_RWFromConstMem takes its size as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  if (LooksLikeSvg(bytes)) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // This raster only proves that the SVG decodes and gives its natural size; the ones that are
    // drawn come from RasterAt.
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!natural) {
      LogDrawProblemOnce("cannot decode " + name);
      return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    Registry().insert(t.get());
    t->name_ = std::move(name);
    t->width_ = natural->w;
    t->height_ = natural->h;
    SDL_FreeSurface(natural);
    // Copied because the caller's bytes may be gone when RasterAt parses the SVG again for another
    // size.
    t->svg_.assign(bytes.begin(), bytes.end());
    return t;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, on failure as well, so there is no SDL_RWclose as in
  // the SVG branch.
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) {
    LogDrawProblemOnce("cannot decode " + name + ": " + SDL_GetError());
    return nullptr;
  }
  return AdoptSurface(s, std::move(name));
}

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& LoadedByPath() {
  static auto* cache = new std::map<std::string, std::shared_ptr<Texture>, std::less<>>();
  return *cache;
}
}  // namespace

size_t Texture::ReleaseUnused() {
  auto& cache = LoadedByPath();
  // A count of 1 means that only the cache still holds the texture. Pointers held elsewhere keep
  // their entry, so a later Load returns the same object.
  return std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  auto& cache = LoadedByPath();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<Texture> t;
  if (auto bytes = AssetBytes(path)) t = FromBytes(*bytes, std::string(path));
  // A failed load is not cached, so a resource that appears later is found.
  if (t) cache.emplace(std::string(path), t);
  return t;
}

std::shared_ptr<Texture> Texture::Rgb24(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide)
    return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  Registry().insert(t.get());
  t->name_ = "rgb24";
  t->width_ = width;
  t->height_ = height;
  t->streaming_ = true;
  t->filter_ = TextureFilter::Nearest;
  // Starts black, and is marked dirty below so that the first Bind uploads it even before any
  // UpdateRgb24.
  t->rgb_.assign(static_cast<size_t>(width) * height * 3, 0);
  t->pictureVersion_ = NextPictureVersion();
  t->rgbDirty_ = true;
  return t;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::vector<uint32_t> rgba,
                                           std::string name) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Copied row by row because SDL may pad the surface's rows beyond width * 4 bytes.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + y * width,
                width * 4);
  return AdoptSurface(s, std::move(name));
}

// Replaces the pixels in place, keeping the size. SVG and streaming textures have no surface_, so
// they return false, as does data of any other length.
bool Texture::LoadRawData(std::span<const uint8_t> rgba) {
  SDL_Surface* s = surface_.get();
  if (!s || rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                rgba.data() + static_cast<size_t>(y) * width_ * 4, static_cast<size_t>(width_) * 4);
  // Uploaded again on the next draw; a grey copy made of the old pixels is stale.
  DropUploads();
  gray_.reset();
  return true;
}

std::shared_ptr<Texture> Texture::Solid(Color color) {
  static std::map<uint32_t, std::shared_ptr<Texture>> cache;
  // Serves as cache key and as the single pixel: opaque red gives 0xFF0000FF. Alpha is cast first
  // because 255 << 24 does not fit an int.
  uint32_t key = color.r | color.g << 8 | color.b << 16 | static_cast<uint32_t>(color.a) << 24;
  auto& slot = cache[key];
  // A failed creation leaves the slot null, so the next call tries again.
  if (!slot) slot = FromRgba(1, 1, {key}, "solid");
  return slot;
}

std::shared_ptr<Texture> Texture::RoundedRect(int radius) {
  radius = std::clamp(radius, 1, 256);
  static std::map<int, std::shared_ptr<Texture>> cache;
  auto& slot = cache[radius];
  if (slot) return slot;
  // Two pixels lie between the corner circles, leaving a middle that can stretch: radius 8 gives
  // an 18-pixel square with circle centres at 8 and 10.
  int size = radius * 2 + 2;
  std::vector<uint32_t> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the nearest corner circle's centre, with a one-pixel soft edge.
      float cx = std::clamp(x + 0.5f, float(radius), float(size - radius));
      float cy = std::clamp(y + 0.5f, float(radius), float(size - radius));
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // With radius 8, pixel (0, 0) is about 10.6 from its centre and gets alpha 0, while pixel
      // (0, 8) is 7.5 away and gets 1.
      float a = std::clamp(radius - d + 0.5f, 0.f, 1.f);
      // White throughout with the shape in alpha alone, so a tint sets the colour.
      px[static_cast<size_t>(y) * size + x] = 0x00FFFFFFu | RoundNonNegative(a * 255.f) << 24;
    }
  }
  slot = FromRgba(size, size, std::move(px), "rounded");
  return slot;
}

// Copies the rows, so the caller may reuse its buffer at once. `pixels` must hold height_ rows
// spaced `pitch` bytes apart.
void Texture::UpdateRgb24(const uint8_t* pixels, int pitch) {
  if (!streaming_ || !pixels) return;
  size_t row = static_cast<size_t>(width_) * 3;
  if (pitch == static_cast<int>(row)) {
    std::memcpy(rgb_.data(), pixels, rgb_.size());
  } else {
    for (int y = 0; y < height_; ++y)
      std::memcpy(rgb_.data() + y * row, pixels + static_cast<size_t>(y) * pitch, row);
  }
  rgbDirty_ = true;
  pictureVersion_ = NextPictureVersion();
}

// The stored rows stay as they are; Bind reverses them while uploading, hence the dirty mark and
// the new version.
void Texture::SetRowsBottomUp(bool bottomUp) {
  if (!streaming_ || rowsBottomUp_ == bottomUp) return;
  rowsBottomUp_ = bottomUp;
  rgbDirty_ = true;
  pictureVersion_ = NextPictureVersion();
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  if (gpu_) ApplyFilter(gpu_.get());
  for (auto& [size, r] : rasters_)
    if (r.gpu) ApplyFilter(r.gpu.get());
}

void Texture::ApplyFilter(SDL_Texture* texture) const {
  SDL_SetTextureScaleMode(
      texture, filter_ == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

std::shared_ptr<Texture> Texture::Grayscale() {
  if (gray_) return gray_;
  std::vector<uint32_t> px = ReadRgba();
  if (px.empty()) return nullptr;
  for (uint32_t& p : px) {
    uint32_t r = p & 0xFF, g = p >> 8 & 0xFF, b = p >> 16 & 0xFF;
    // The weights add up to 256, so white stays 255, and pure red becomes 255 * 77 >> 8 = 76.
    uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
    p = (p & 0xFF000000u) | l | l << 8 | l << 16;
  }
  gray_ = FromRgba(width_, height_, std::move(px), name_ + " (gray)");
  if (gray_) gray_->filter_ = filter_;
  return gray_;
}

// Gives tightly packed pixels without row padding. An SVG is rasterised at its natural size,
// streamed RGB gets alpha 255, and the result is empty when there is nothing to read.
std::vector<uint32_t> Texture::ReadRgba() {
  SDL_Surface* s = surface_.get();
  if (!s && !svg_.empty()) {
    Raster* r = RasterAt(width_, height_);
    s = r ? r->surface.get() : nullptr;
  }
  std::vector<uint32_t> out;
  if (s) {
    out.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(out.data() + static_cast<size_t>(y) * s->w,
                  static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w * 4);
  } else if (streaming_) {
    out.resize(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = rgb_[i * 3] | rgb_[i * 3 + 1] << 8 | rgb_[i * 3 + 2] << 16 | 0xFF000000u;
  }
  return out;
}

// Returns the raster of exactly this size after clamping, making it if needed. The pointer holds
// until a later call evicts that raster, so it should not be kept across calls.
Texture::Raster* Texture::RasterAt(int w, int h) {
  w = std::clamp(w, 1, kMaxRasterSide);
  h = std::clamp(h, 1, kMaxRasterSide);
  auto key = std::make_pair(w, h);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUse = ++useClock_;
    return &it->second;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
  SDL_Surface* s = ToRgba(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!s) return nullptr;
  // Evicts only after the new raster has decoded, so a failure costs nothing cached, and before
  // the insertion, so the new one cannot be the victim.
  if (rasters_.size() >= kMaxRastersPerSvg) {
    auto oldest = std::min_element(rasters_.begin(), rasters_.end(), [](auto& a, auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    // A tinted copy names its source raster: it goes with it.
    std::erase_if(tinted_,
                  [&](const TintedCopy& c) { return c.source == oldest->second.surface.get(); });
    rasters_.erase(oldest);
  }
  Raster& r = rasters_[key];
  r.surface.reset(s);
  r.lastUse = ++useClock_;
  return &r;
}

// A filled slot is returned without looking at `surface`, so whoever changes the pixels has to
// call DropUploads first.
SDL_Texture* Texture::Upload(SDL_Renderer* renderer, SDL_Surface* surface, GpuPtr& slot) {
  if (!slot) {
    uint32_t format = TraitsOf(renderer).alphaFormat;
    SDL_Surface* native =
        surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (native) {
      slot.reset(
          SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, native->w, native->h));
      if (slot && SDL_UpdateTexture(slot.get(), nullptr, native->pixels, native->pitch) != 0)
        slot.reset();
      // Only a converted copy is freed here; the surface itself still belongs to the texture or
      // its raster.
      if (native != surface) SDL_FreeSurface(native);
    }
    // If the preferred format could not be made or filled, SDL picks a format itself.
    if (!slot) slot.reset(SDL_CreateTextureFromSurface(renderer, surface));
    if (!slot) return nullptr;
    SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_BLEND);
    ApplyFilter(slot.get());
  }
  return slot.get();
}

// The decoded pixels and rasters stay, so the next Bind can upload again without decoding.
void Texture::DropUploads() {
  gpu_.reset();
  tinted_.clear();
  for (auto& [size, r] : rasters_) r.gpu.reset();
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
  if (traitsOf == renderer) traitsOf = nullptr;
  for (Texture* t : Registry())
    if (t->owner_ == renderer) {
      t->DropUploads();
      t->owner_ = nullptr;
      // The streaming texture is gone but rgb_ is not, so the next Bind has to send it again.
      t->rgbDirty_ = t->streaming_;
    }
}

// The returned texture stays owned by this object. `scale` receives raster pixels per texture
// pixel, and `tint` is reset to white when it is already mixed in, so the caller applies whatever
// `tint` holds after the call.
SDL_Texture* Texture::Bind(SDL_Renderer* renderer, int pixelW, int pixelH, Vec2* scale,
                           Color* tint) {
  if (scale) *scale = {1, 1};
  // Uploads exist for one renderer at a time; drawing alternately on two would upload again at
  // every switch.
  if (owner_ != renderer) {
    DropUploads();
    owner_ = renderer;
    rgbDirty_ = streaming_;
  }
  if (streaming_) {
    if (!gpu_) {
      gpu_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   width_, height_));
      if (!gpu_) return nullptr;
      ApplyFilter(gpu_.get());
    }
    // Texture row 0 is taken from the last stored row: at height 200, y = 0 reads row 199. A
    // failed lock leaves the picture dirty, so the next Bind retries.
    if (rgbDirty_ && rowsBottomUp_) {
      void* locked = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(gpu_.get(), nullptr, &locked, &pitch) == 0) {
        size_t row = static_cast<size_t>(width_) * 3;
        for (int y = 0; y < height_; ++y)
          std::memcpy(static_cast<uint8_t*>(locked) + static_cast<size_t>(y) * pitch,
                      rgb_.data() + (height_ - 1 - y) * row, row);
        SDL_UnlockTexture(gpu_.get());
        rgbDirty_ = false;
      }
    } else if (rgbDirty_) {
      SDL_UpdateTexture(gpu_.get(), nullptr, rgb_.data(), width_ * 3);
      rgbDirty_ = false;
    }
    return gpu_.get();
  }
  SDL_Surface* source = surface_.get();
  GpuPtr* slot = &gpu_;
  if (!svg_.empty()) {
    Raster* r = PickRaster(std::max(1, pixelW), std::max(1, pixelH));
    if (!r) return nullptr;
    // An SVG of natural size 100 x 50 rasterised at 200 x 100 gives {2, 2}, the factor that takes
    // a source rectangle in texture pixels to the raster's pixels.
    if (scale)
      *scale = {float(r->surface->w) / float(width_), float(r->surface->h) / float(height_)};
    source = r->surface.get();
    slot = &r->gpu;
  }
  if (!source) return nullptr;
  // If no tinted copy can be made, `tint` is left untouched and the plain upload below is used.
  if (tint && !(*tint == Color::White()) && TraitsOf(renderer).software)
    if (SDL_Texture* tinted = Tinted(renderer, source, *tint)) {
      *tint = Color::White();
      return tinted;
    }
  return Upload(renderer, source, *slot);
}

Texture::Raster* Texture::PickRaster(int w, int h) {
  // A size asked for again is rasterised exactly, so that it draws without scaling; a size seen
  // once (a panel that grows or shrinks) takes the raster of its size rounded up to fours, so
  // that an animation does not rasterise every frame.
  auto exact = rasters_.find({std::clamp(w, 1, kMaxRasterSide), std::clamp(h, 1, kMaxRasterSide)});
  // Goes through RasterAt even though the raster exists, because that refreshes its lastUse.
  if (exact != rasters_.end()) return RasterAt(w, h);
  auto asked = std::find(askedSizes_.begin(), askedSizes_.end(), std::make_pair(w, h));
  // A first request for 101 x 50 is rounded up to 104 x 52; a second one, while the size is still
  // remembered, gets exactly 101 x 50.
  if (asked != askedSizes_.end()) return RasterAt(w, h);
  // A ring: the newest size overwrites the oldest one remembered.
  askedSizes_[askedNext_] = {w, h};
  askedNext_ = (askedNext_ + 1) % askedSizes_.size();
  return RasterAt((w + 3) & ~3, (h + 3) & ~3);
}

SDL_Texture* Texture::Tinted(SDL_Renderer* renderer, SDL_Surface* source, Color tint) {
  uint32_t key = tint.r | tint.g << 8 | tint.b << 16 | static_cast<uint32_t>(tint.a) << 24;
  // Matches the source by address, which works because RasterAt removes the copies of a raster it
  // evicts.
  for (TintedCopy& copy : tinted_)
    if (copy.source == source && copy.tint == key) {
      copy.lastUse = ++useClock_;
      return copy.gpu.get();
    }
  SDL_Surface* native = SDL_ConvertSurfaceFormat(source, TraitsOf(renderer).alphaFormat, 0);
  if (!native) return nullptr;
  // With blending off the blit stores the multiplied colour and alpha as they are: alpha 200 under
  // tint alpha 128 becomes about 100. Blending onto the empty surface would multiply the colours
  // by alpha as well.
  SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(native, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(native, tint.a);
  SDL_Surface* mixed =
      SDL_CreateRGBSurfaceWithFormat(0, native->w, native->h, 32, TraitsOf(renderer).alphaFormat);
  GpuPtr gpu;
  if (mixed && SDL_BlitSurface(native, nullptr, mixed, nullptr) == 0)
    gpu.reset(SDL_CreateTexture(renderer, mixed->format->format, SDL_TEXTUREACCESS_STATIC, mixed->w,
                                mixed->h));
  if (gpu && SDL_UpdateTexture(gpu.get(), nullptr, mixed->pixels, mixed->pitch) == 0) {
    SDL_SetTextureBlendMode(gpu.get(), SDL_BLENDMODE_BLEND);
    ApplyFilter(gpu.get());
  } else {
    gpu.reset();
  }
  // Reached on success and failure alike; SDL_FreeSurface accepts null if `mixed` was never
  // created.
  SDL_FreeSurface(mixed);
  SDL_FreeSurface(native);
  if (!gpu) return nullptr;
  // The least recently used copy makes room only once the new one is complete.
  if (tinted_.size() >= kMaxTintedCopies) {
    auto oldest = std::min_element(tinted_.begin(), tinted_.end(),
                                   [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
    tinted_.erase(oldest);
  }
  tinted_.push_back({source, key, std::move(gpu), ++useClock_});
  return tinted_.back().gpu.get();
}

}  // namespace tw::engine
