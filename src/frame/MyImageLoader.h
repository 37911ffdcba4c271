// Shows a packaged image (encoded bytes addressed by a resource path) on the image control of its
// object. All loaders share one reference-counted list of decoded textures, so an image shown in
// several places is decoded once and released when its last holder lets go. The loader on the
// MyImageController's object loads the three controller sprite lists instead. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "frame/ExternalTexture.h"

namespace tw::engine {
class Image;
class RawImage;
}  // namespace tw::engine

namespace tw {

class MyImageLoader : public engine::Component {
 public:
  // 1: the object's Image; 0: its RawImage (this engine's picture without a sprite's layout).
  int32_t m_Type = 1;
  std::string m_Path;
  // After showing the sprite, give the image its native size (Image only).
  bool m_NativeSize = false;
  // Do not load at start; wait for Refresh.
  bool m_NeedCall = false;
  // This loader belongs to MyImageController and loads the controller sprite lists.
  bool m_IsSplash = false;

  [[nodiscard]] static std::vector<ExternalTexture>& m_TextureList();

  // Gives back the image it holds, if any, and loads m_Path.
  void Refresh();
  // The shared texture of `path`, taking one reference; none when the resource is missing or
  // does not decode.
  [[nodiscard]] static std::shared_ptr<engine::Texture> GetTextureFromCache(std::string_view path);
  // Gives back one reference; the texture goes with the last.
  static void RemoveTexture(std::string_view path);
  // The resource path a shared texture was decoded from; empty for one that is not shared.
  [[nodiscard]] static std::string PathOf(const engine::Texture* texture);
  // One texture per line of the list file, from `dataPath` + "/" + line; empty lines are skipped.
  // The references are held for the rest of the run.
  [[nodiscard]] static std::vector<std::shared_ptr<engine::Texture>> LoadListTextureFromTextFile(
      std::string_view textfilePath, std::string_view dataPath);
  void LoadSplash();

  [[nodiscard]] bool loaded() const { return m_Loaded; }
  // The path whose reference this loader holds while loaded.
  [[nodiscard]] const std::string& heldPath() const { return heldPath_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Load();
  void Release();

  bool m_Loaded = false;
  std::string heldPath_;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::RawImage> rawImage;
};

}  // namespace tw
