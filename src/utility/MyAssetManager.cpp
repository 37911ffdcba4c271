/*
 * Loads materials and sprites through one shared routine, CachedLoad, which takes the cache, a
 * reader and the text for the error log. A material goes through a text resource that must name
 * one of the listed engine materials, while a sprite is loaded straight from its path. The two
 * caches are separate, so a material and a sprite may share a name.
 */
#include "utility/MyAssetManager.h"

#include <array>

#include "engine/draw/AssetBytes.h"
#include "platform/Log.h"

namespace Utility {

namespace {

using tw::engine::Material;
using tw::engine::Texture;

// The map is built on first use and then lives until the program ends. std::less<> lets find take
// a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& mDictMaterial() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  return cache;
}
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& mDictSprite() {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
  return cache;
}

// The materials the engine draws with, by the name a packaged material gives.
constexpr std::array<std::string_view, 5> kEngineMaterials = {"Default", "UI/Gray", "Classic",
                                                              "Smooth", "Scanlines"};

std::shared_ptr<Material> ReadMaterial(std::string_view name) {
  const std::string path = MyAssetManager::FOLDER_MATERIALS + std::string(name);
  auto bytes = tw::engine::AssetBytes(path);
  if (!bytes) return nullptr;
  std::string shader(bytes->begin(), bytes->end());
  // Trailing white space is dropped so that a text saved as "UI/Gray" plus a line break still
  // matches. Leading space stays and makes the match fail, as does a difference in case.
  while (!shader.empty() && std::isspace(static_cast<unsigned char>(shader.back())))
    shader.pop_back();
  for (auto known : kEngineMaterials)
    if (shader == known) return Material::Find(shader);
  return nullptr;
}

// One load through a cache: a cached load reads and fills the cache, an uncached one touches
// neither, and a failure is logged and never kept, so the next call tries again.
template <class T, class Read>
std::shared_ptr<T> CachedLoad(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                              std::string_view name, bool isCache, const Read& read,
                              const std::string& what) {
  if (isCache) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
  }
  std::shared_ptr<T> loaded = read(name);
  if (!loaded) {
    tw::platform::Log(tw::platform::LogLevel::Error, "ASSETS", "no " + what);
    return nullptr;
  }
  // The key is the bare name without its folder, the same one the lookup above uses.
  if (isCache) cache[std::string(name)] = loaded;
  return loaded;
}

}  // namespace

std::shared_ptr<Material> MyAssetManager::LoadMaterial(std::string_view name, bool isCache) {
  return CachedLoad(mDictMaterial(), name, isCache, ReadMaterial,
                    "material " + std::string(FOLDER_MATERIALS) + std::string(name));
}

std::shared_ptr<Texture> MyAssetManager::LoadSprite(std::string_view name, bool isCache) {
  const std::string path = FOLDER_SPRITES + std::string(name);
  // The reader ignores its argument because path already holds the folder and the name. Capturing
  // path by reference works since CachedLoad runs the reader before it returns.
  return CachedLoad(
      mDictSprite(), name, isCache, [&path](std::string_view) { return Texture::Load(path); },
      "sprite " + path);
}

std::shared_ptr<Material> MyAssetManager::Get2DGrayScale() {
  return LoadMaterial("2DGrayScale", true);
}

// Only the caches' own references are dropped: a material or sprite someone still holds stays
// alive, and the next cached load reads it anew.
void MyAssetManager::ClearCache() {
  mDictMaterial().clear();
  mDictSprite().clear();
}

}  // namespace Utility
