// Texture: pixels that the renderer can draw, kept on the CPU side and uploaded to the renderer on
// first use, so widgets can hold textures before a window exists. Textures come from PNG/JPEG/SVG
// bytes (SVGs are rasterised at the size they are drawn, one copy per size), from raw 24-bit RGB
// frames that are replaced every frame without allocating, or from a single colour.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace tw::engine {

enum class TextureFilter { Nearest, Bilinear };

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Decodes PNG, JPEG or SVG bytes; none when they cannot be decoded.
  [[nodiscard]] static std::shared_ptr<Texture> FromBytes(std::span<const uint8_t> bytes,
                                                          std::string name);
  // A packaged resource by path, cached by path; none (logged once) when missing or undecodable.
  [[nodiscard]] static std::shared_ptr<Texture> Load(std::string_view path);
  // Forgets the loaded resources that nothing else holds any more; returns how many.
  static size_t ReleaseUnused();
  // A streaming picture of `width` x `height` 24-bit RGB pixels, black until first updated.
  [[nodiscard]] static std::shared_ptr<Texture> Rgb24(int width, int height);
  // One pixel of `color`; cached per colour.
  [[nodiscard]] static std::shared_ptr<Texture> Solid(Color color);
  // White RGBA pixels from a generator, e.g. generated panel shapes; alpha carries the shape.
  [[nodiscard]] static std::shared_ptr<Texture> FromRgba(int width, int height,
                                                         std::vector<uint32_t> rgba,
                                                         std::string name);
  // A white rounded rectangle of the given corner radius, for nine-slice panels (border = radius).
  [[nodiscard]] static std::shared_ptr<Texture> RoundedRect(int radius);

  // Replaces every pixel of a bitmap texture (not vector art, not Rgb24) with `rgba`: width x
  // height RGBA pixels, R in the lowest byte, row after row. False, and nothing changed, when
  // the length is not exactly that or the texture is of another kind.
  bool LoadRawData(std::span<const uint8_t> rgba);
  // Replaces the picture of an Rgb24 texture: `height` rows of `pitch` bytes. No allocation.
  void UpdateRgb24(const uint8_t* pixels, int pitch);
  // An Rgb24 picture whose first stored row is the bottom row: the upload writes the rows in
  // reverse, so the renderer's copy stands upright and draws without flipping. ReadRgba still
  // gives the rows as stored.
  void SetRowsBottomUp(bool bottomUp);
  [[nodiscard]] bool rowsBottomUp() const { return rowsBottomUp_; }
  [[nodiscard]] bool isStreaming() const { return streaming_; }
  // An Rgb24 texture's pixels as stored (3 bytes each, row after row), and a number that
  // changes with every new picture, never the same for two textures.
  [[nodiscard]] const uint8_t* rgbPixels() const { return streaming_ ? rgb_.data() : nullptr; }
  [[nodiscard]] uint64_t pictureVersion() const { return pictureVersion_; }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::string& name() const { return name_; }

  void SetFilter(TextureFilter filter);
  [[nodiscard]] TextureFilter filter() const { return filter_; }

  // The same picture in shades of grey (for the gray material), made once.
  [[nodiscard]] std::shared_ptr<Texture> Grayscale();

  // --- used by Renderer
  // The renderer's texture for drawing at `pixelW` x `pixelH` (vector art is rasterised at that
  // size, bitmaps ignore it); null when the texture cannot be made.
  // `scale` receives the rasterised pixels per texture pixel (1 for bitmaps). A software
  // renderer mixes a tint into every pixel of every draw; given `tint`, such a renderer gets a
  // copy with the tint applied once (kept for the next draws) and `tint` becomes white.
  SDL_Texture* Bind(SDL_Renderer* renderer, int pixelW, int pixelH, Vec2* scale = nullptr,
                    Color* tint = nullptr);
  // --- used by Font: takes ownership of a surface.
  [[nodiscard]] static std::shared_ptr<Texture> AdoptSurface(SDL_Surface* surface,
                                                             std::string name);
  // --- used by Window: frees every upload made for `renderer` before it goes.
  static void ReleaseRenderer(SDL_Renderer* renderer);
  // RGBA pixels (R in the lowest byte), for tests and for derived textures.
  [[nodiscard]] std::vector<uint32_t> ReadRgba();

 private:
  Texture() = default;
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
  };
  struct TextureFree {
    void operator()(SDL_Texture* t) const;
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
  using GpuPtr = std::unique_ptr<SDL_Texture, TextureFree>;
  struct Raster {
    SurfacePtr surface;
    GpuPtr gpu;
    long lastUse = 0;
  };
  SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface, GpuPtr& slot);
  struct TintedCopy {
    SDL_Surface* source;  // the pixels it was made from
    uint32_t tint;
    GpuPtr gpu;
    long lastUse = 0;
  };
  Raster* RasterAt(int w, int h);
  Raster* PickRaster(int w, int h);
  SDL_Texture* Tinted(SDL_Renderer* renderer, SDL_Surface* source, Color tint);
  void ApplyFilter(SDL_Texture* texture) const;
  void DropUploads();

  std::string name_;
  int width_ = 0, height_ = 0;
  TextureFilter filter_ = TextureFilter::Bilinear;
  SurfacePtr surface_;        // bitmap pixels, RGBA32
  std::vector<uint8_t> svg_;  // vector source
  std::map<std::pair<int, int>, Raster> rasters_;
  long useClock_ = 0;
  std::array<std::pair<int, int>, 4> askedSizes_{};
  size_t askedNext_ = 0;
  std::vector<TintedCopy> tinted_;
  bool streaming_ = false;
  std::vector<uint8_t> rgb_;  // streaming frame, kept until uploaded
  bool rgbDirty_ = false;
  uint64_t pictureVersion_ = 0;
  bool rowsBottomUp_ = false;
  SDL_Renderer* owner_ = nullptr;  // the renderer the uploads belong to
  GpuPtr gpu_;
  std::shared_ptr<Texture> gray_;
};

}  // namespace tw::engine
