/*
 * Both functions wrap pixels already in memory in an SDL surface and let SDL_image encode them as
 * a PNG, returning a failed Status with SDL's error text when a step fails.
 */
#include "engine/draw/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/draw/Renderer.h"

namespace tw::engine {

platform::Status SavePng(const Renderer& renderer, const std::string& path) {
  PixelImage image = renderer.ReadPixels();
  if (image.rgba.empty())
    return platform::Fail(std::string("cannot read pixels: ") + SDL_GetError());
  // The screen is opaque; a PNG with the renderer's leftover alpha would look washed out.
  for (uint32_t& p : image.rgba) p |= 0xFF000000u;
  // The surface borrows the vector's memory instead of copying it, so image has to outlive the
  // surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                      32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return platform::Fail(SDL_GetError());
  int rc = IMG_SavePNG(s, path.c_str());
  // Freed before rc is checked, so the failure path releases it too.
  SDL_FreeSurface(s);
  if (rc != 0) return platform::Fail("cannot write " + path + ": " + SDL_GetError());
  return {};
}

platform::Status SaveRgb24Png(std::span<const uint8_t> rgb, int width, int height,
                              const std::string& path) {
  // The sides are checked before the casts, since a negative int would become a huge size_t. The
  // length must match exactly: 320 x 200 needs 192000 bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return platform::Fail("the picture is not " + std::to_string(width) + " x " +
                          std::to_string(height) + " RGB pixels");
  // SDL reads the pixels in place and does not write them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), width,
                                                      height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return platform::Fail(SDL_GetError());
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return platform::Fail("cannot write " + path + ": " + SDL_GetError());
  return {};
}

}  // namespace tw::engine
