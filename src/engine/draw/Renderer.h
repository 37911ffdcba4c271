// Renderer: the drawing operations the UI uses, on top of the window library's 2D renderer:
// filled rectangles, textured quads with tint and alpha, nine-slice panels, triangle meshes, a
// stack of clip rectangles and a full-screen fade cover. All coordinates are window pixels, y
// down. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw::engine {

class Texture;

// Nine-slice borders in texture pixels.
struct Border {
  float left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct MeshVertex {
  Vec2 position;  // window pixels
  Color color;
  Vec2 uv;
};

// The pixels of the last drawn frame, RGBA with R in the lowest byte.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;
  [[nodiscard]] Color At(int x, int y) const;
};

class Renderer {
 public:
  // Does not take ownership: the window owns the SDL renderer.
  explicit Renderer(SDL_Renderer* renderer);

  [[nodiscard]] Vec2 outputSize() const;
  void Clear(Color color);
  void FillRect(const Rect& rect, Color color);
  void FillRects(std::span<const Rect> rects, Color color);
  // Draws the part `source` (texture pixels; empty: all) of `texture` into `dest`, tinted.
  void DrawTexture(Texture& texture, const Rect& dest, const Rect& source = {}, Color tint = {},
                   bool flipVertically = false);
  // A streaming picture (Texture::Rgb24) with nearest-neighbour filtering, untinted, drawn by
  // the CPU on a software renderer: scaled straight into a texture of the output's layout and
  // copied once, which is cheaper than the renderer's own scaling. With `scanlines` above 0 the
  // lower half of each source row's band (every other output row when bands are thinner than
  // two) is darkened by that share. False, and nothing drawn, when it does not apply.
  bool DrawPicture(Texture& texture, const Rect& dest, const Rect& source, Color tint,
                   bool flipVertically, float scanlines = 0);
  // Corners keep their size (`border` texture pixels drawn at `borderScale` window pixels each),
  // edges stretch one way and the middle both ways.
  void DrawNineSlice(Texture& texture, const Rect& dest, const Border& border, float borderScale,
                     Color tint = {});
  // A triangle list; `texture` may be null for plain colours.
  void DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                Texture* texture = nullptr);

  // Clip rectangles nest: each push intersects with the one below.
  void PushClip(const Rect& rect);
  void PopClip();
  [[nodiscard]] bool clipped() const { return !clips_.empty(); }
  [[nodiscard]] Rect currentClip() const;

  // A layer: what is drawn between BeginLayer and EndLayer goes into a transparent picture of
  // the output's size instead of the output, and DrawLayer blends that picture onto the output as
  // if those draws had been made there, as often as needed. One layer at a time.
  void BeginLayer();
  void EndLayer();
  void DrawLayer();
  // A layer was drawn since this renderer's textures were last released.
  [[nodiscard]] bool hasLayer() const { return layerTexture_ != nullptr; }

  void Present();
  // The pixels of the current output, i.e. what was last drawn and presented.
  [[nodiscard]] PixelImage ReadPixels() const;
  // Replaces the whole output with `image` (the output's size; anything else is ignored).
  void WritePixels(const PixelImage& image);

  [[nodiscard]] SDL_Renderer* native() const { return renderer_; }
  // Frees what this object made with the window library's renderer, before that goes.
  void ReleaseTextures();

 private:
  struct TextureFree {
    void operator()(SDL_Texture* t) const;
  };
  void ApplyClip();
  // Untextured triangles of one colour each, filled on the CPU into one texture and copied in
  // one go; false (nothing drawn) when the mesh is not of that kind.
  bool FillFlatMesh(std::span<const MeshVertex> vertices, std::span<const int> indices);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<Rect> clips_;
  std::vector<uint32_t> meshPixels_;
  std::unique_ptr<SDL_Texture, TextureFree> meshTexture_;
  std::unique_ptr<SDL_Texture, TextureFree> outputTexture_;  // for WritePixels
  // The layer as drawn (its colours multiplied by their alpha), and as it is shown.
  std::unique_ptr<SDL_Texture, TextureFree> layerTarget_;
  std::unique_ptr<SDL_Texture, TextureFree> layerTexture_;
  int layerW_ = 0, layerH_ = 0;
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Area layerArea_;  // what of it is not transparent
  std::vector<uint32_t> layerPixels_;
  // DrawPicture's texture, and what it holds now.
  std::unique_ptr<SDL_Texture, TextureFree> pictureTexture_;
  int pictureTextureW_ = 0, pictureTextureH_ = 0;
  struct PictureKey {
    const Texture* texture = nullptr;
    uint64_t version = 0;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool flip = false;
    float scanlines = 0;
    bool operator==(const PictureKey&) const = default;
  } pictureKey_;
  std::vector<int> pictureColumns_;
  std::vector<uint32_t> pictureLine_;
  int outputTextureW_ = 0, outputTextureH_ = 0;
  int meshTextureW_ = 0, meshTextureH_ = 0;
  // The mesh the texture holds, where it was drawn.
  bool meshTextureFresh_ = false;
  std::vector<MeshVertex> lastVertices_;
  std::vector<int> lastIndices_;
  Area meshArea_;
};

}  // namespace tw::engine
