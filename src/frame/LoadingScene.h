// The scene "Loading", through which every way into play passes: it frees what the menus left
// behind and loads "Game" in the background, switching once it is ready. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw::engine {
class Image;
class Texture;
}  // namespace tw::engine

namespace tw {

class LoadingScene : public engine::Component {
 public:
  engine::Task LoadLevelWithProgress();

 protected:
  void Start() override;
};

// A flip-book: shows its sprites one after another, every 0.2 s, while enabled.
class LoadingEffect : public engine::Component {
 public:
  static constexpr double kStepSeconds = 0.2;

  engine::Ref<engine::Image> _image;
  std::vector<std::shared_ptr<engine::Texture>> _sprite;
  int32_t _index = 0;

  void ChangeImage();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Repeat();
};

// The display's density, kept in GameConfigs::nativeRender.
struct GetInfoNativeDevice {
  static void getNativeRender();
  static void getNativeDensity();
};

}  // namespace tw
