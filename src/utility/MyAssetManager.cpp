#include "utility/MyAssetManager.h"

#include <array>

#include "engine/draw/AssetBytes.h"
#include "platform/Log.h"

namespace Utility {

namespace {

using tw::engine::Material;
using tw::engine::Texture;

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
  while (!shader.empty() && std::isspace(static_cast<unsigned char>(shader.back())))
    shader.pop_back();
  for (auto known : kEngineMaterials)
    if (shader == known) return Material::Find(shader);
  return nullptr;
}

}  // namespace

std::shared_ptr<Material> MyAssetManager::LoadMaterial(std::string_view name, bool isCache) {
  if (isCache) {
    if (auto it = mDictMaterial().find(name); it != mDictMaterial().end()) return it->second;
  }
  auto material = ReadMaterial(name);
  if (!material) {
    tw::platform::Log(tw::platform::LogLevel::Error, "ASSETS",
                      "no material " + std::string(FOLDER_MATERIALS) + std::string(name));
    return nullptr;
  }
  if (isCache) mDictMaterial()[std::string(name)] = material;
  return material;
}

std::shared_ptr<Texture> MyAssetManager::LoadSprite(std::string_view name, bool isCache) {
  if (isCache) {
    if (auto it = mDictSprite().find(name); it != mDictSprite().end()) return it->second;
  }
  auto sprite = Texture::Load(FOLDER_SPRITES + std::string(name));
  if (!sprite) {
    tw::platform::Log(tw::platform::LogLevel::Error, "ASSETS",
                      "no sprite " + std::string(FOLDER_SPRITES) + std::string(name));
    return nullptr;
  }
  if (isCache) mDictSprite()[std::string(name)] = sprite;
  return sprite;
}

std::shared_ptr<Material> MyAssetManager::Get2DGrayScale() {
  return LoadMaterial("2DGrayScale", true);
}

void MyAssetManager::ClearCache() {
  mDictMaterial().clear();
  mDictSprite().clear();
}

}  // namespace Utility
