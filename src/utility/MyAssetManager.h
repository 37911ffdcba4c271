// Materials and sprites by name from the packaged resources, kept in a cache for the whole run.
// A material is packaged as "Materials/<name>", a text naming one of the engine's materials
// (such as "UI/Gray"); a sprite as a picture "Sprites/<name>". A failed load is never cached, so
// it is tried again next time. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/Texture.h"
#include "engine/ui/Material.h"

namespace Utility {

class MyAssetManager {
 public:
  static constexpr const char* FOLDER_MATERIALS = "Materials/";
  static constexpr const char* FOLDER_SPRITES = "Sprites/";

  // None (logged) when nothing loads or the resource names no material.
  [[nodiscard]] static std::shared_ptr<tw::engine::Material> LoadMaterial(std::string_view name,
                                                                          bool isCache);
  [[nodiscard]] static std::shared_ptr<tw::engine::Texture> LoadSprite(std::string_view name,
                                                                       bool isCache);
  // The material that draws an image in shades of gray, cached.
  [[nodiscard]] static std::shared_ptr<tw::engine::Material> Get2DGrayScale();
  static void ClearCache();
};

}  // namespace Utility
