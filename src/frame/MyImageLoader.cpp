/*
 * Loaders take textures from one static list keyed by path, where each successful
 * GetTextureFromCache adds a reference that one RemoveTexture gives back. A loader remembers the
 * path it took, so Refresh and OnDestroy return the right reference. The splash loader skips Start
 * and is driven by LoadSplash, which keeps its references.
 */
#include "frame/MyImageLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "frame/MyImageController.h"
#include "utility/MyDevice.h"

namespace tw {

std::vector<ExternalTexture>& MyImageLoader::m_TextureList() {
  static std::vector<ExternalTexture> list;
  return list;
}

std::shared_ptr<engine::Texture> MyImageLoader::GetTextureFromCache(std::string_view path) {
  auto& list = m_TextureList();
  for (auto& entry : list)
    if (entry.path == path) {
      // A hit costs no read or decode, but the caller still owes one RemoveTexture.
      ++entry.refCount;
      return entry.texture;
    }
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) return nullptr;
  auto bytes = device->resources->Read(path);
  if (!bytes) return nullptr;
  size_t slash = path.rfind('/');
  // The texture is named after the last path part: "a/b/c" gives "c", and "c" without a slash
  // stays whole.
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  auto texture = engine::Texture::FromBytes(*bytes, std::move(name));
  if (!texture) return nullptr;
  // The count starts at 1 for this caller. Failed reads and decodes are not stored, so a later
  // call tries again.
  list.push_back({texture, std::string(path), 1});
  return texture;
}

std::string MyImageLoader::PathOf(const engine::Texture* texture) {
  for (const auto& entry : m_TextureList())
    if (texture && entry.texture.get() == texture) return entry.path;
  return {};
}

void MyImageLoader::RemoveTexture(std::string_view path) {
  auto& list = m_TextureList();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.path == path; });
  if (it == list.end()) return;
  // With two holders the count goes 2, 1, 0 and the entry is erased at 0. That drops the list's
  // own pointer; a shared pointer held elsewhere still keeps the texture alive.
  if (--it->refCount < 1) list.erase(it);
}

std::vector<std::shared_ptr<engine::Texture>> MyImageLoader::LoadListTextureFromTextFile(
    std::string_view textfilePath, std::string_view dataPath) {
  std::vector<std::shared_ptr<engine::Texture>> out;
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) return out;
  auto bytes = device->resources->Read(textfilePath);
  if (!bytes) return out;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the rest then becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Trimming both ends also removes the carriage return of "\r\n" line ends, which would
    // otherwise become part of the path.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
      line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.remove_suffix(1);
    if (line.empty()) continue;
    // A texture that fails to load leaves no gap, so the ones after it move down one index. A
    // repeated line is listed twice and takes two references.
    if (auto texture = GetTextureFromCache(std::string(dataPath) + "/" + std::string(line)))
      out.push_back(std::move(texture));
  }
  return out;
}

void MyImageLoader::Awake() {
  if (m_Type != 0)
    image = object().Get<engine::Image>();
  else
    rawImage = object().Get<engine::RawImage>();
}

void MyImageLoader::Start() {
  if (m_IsSplash || m_NeedCall) return;
  Refresh();
}

void MyImageLoader::Refresh() {
  // Releasing first means that a sole holder refreshing the same path reads and decodes the image
  // again.
  Release();
  Load();
}

void MyImageLoader::Release() {
  // The reference held is that of the path loaded then, whatever m_Path says now.
  if (m_Loaded) RemoveTexture(heldPath_);
  m_Loaded = false;
  heldPath_.clear();
}

void MyImageLoader::Load() {
  auto texture = GetTextureFromCache(m_Path);
  // On failure nothing is held and the control is left untouched.
  if (!texture) return;
  if (m_Type != 0) {
    if (auto* target = image.get()) {
      target->SetSprite(texture);
      if (m_NativeSize)
        object().rect().sizeDelta = {static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height())};
    }
  } else if (auto* target = rawImage.get()) {
    target->SetTexture(texture);
  }
  // Set even when the object has no matching control, because the reference is already taken and
  // Release must return it.
  m_Loaded = true;
  heldPath_ = m_Path;
}

void MyImageLoader::OnDestroy() { Release(); }

void MyImageLoader::LoadSplash() {
  if (!m_IsSplash) return;
  auto* controller = MyImageController::Instance();
  if (!controller) return;
  controller->m_ListSpriteArcade = LoadListTextureFromTextFile(
      "Textures/Controllers/PathStringArcade", "Textures/Controllers/Arcade");
  controller->m_ListSpriteModern = LoadListTextureFromTextFile(
      "Textures/Controllers/PathStringModern", "Textures/Controllers/Modern");
  controller->m_ListSpriteJoy =
      LoadListTextureFromTextFile("Textures/Controllers/PathStringJoy", "Textures/Controllers/Joy");
}

}  // namespace tw
