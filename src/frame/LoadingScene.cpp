#include "frame/LoadingScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Image.h"
#include "frame/GameConfigs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

void LoadingScene::Start() {
  // Nothing to collect: objects are freed as they go. Textures loaded for the menus and held by
  // nothing else are let go before the game's own are loaded.
  const size_t released = engine::Texture::ReleaseUnused();
  platform::Log(platform::LogLevel::Debug, "loading",
                "released " + std::to_string(released) + " unused textures");
  StartTask(LoadLevelWithProgress());
}

engine::Task LoadingScene::LoadLevelWithProgress() {
  auto load = engine::Runtime::Get().scenes().LoadSceneAsync("Game");
  if (!load) co_return;
  load->allowSceneActivation = false;
  while (load->progress() < 0.9f) {
    platform::Log(platform::LogLevel::Debug, "loading",
                  "Progress: " + std::to_string(load->progress()));
    co_await engine::NextFrame();
  }
  load->allowSceneActivation = true;
}

void LoadingEffect::OnEnable() {
  if (_image) _image->SetEnabled(true);
  StartTask(Repeat());
}

void LoadingEffect::OnDisable() {
  StopAllTasks();
  if (_image) _image->SetEnabled(false);
}

engine::Task LoadingEffect::Repeat() {
  for (;;) {
    ChangeImage();
    co_await engine::Seconds(kStepSeconds);
  }
}

void LoadingEffect::ChangeImage() {
  if (_sprite.empty()) return;
  if (_index < 0 || static_cast<size_t>(_index) >= _sprite.size()) _index = 0;
  if (_image) _image->SetSprite(_sprite[static_cast<size_t>(_index)]);
  _index = static_cast<size_t>(_index) + 1 >= _sprite.size() ? 0 : _index + 1;
}

void GetInfoNativeDevice::getNativeRender() { getNativeDensity(); }

void GetInfoNativeDevice::getNativeDensity() {
  // The density of a display is its dots per inch over 160; a display that reports none keeps 1.
  auto* device = Utility::MyDevice::Get();
  const float dpi = device && device->screen ? device->screen->Dpi() : 0.0f;
  if (dpi <= 0) return;
  GameConfigs::nativeRender = dpi / 160.0f;
  platform::Log(platform::LogLevel::Debug, "startup",
                "Get Native density " + std::to_string(GameConfigs::nativeRender));
}

}  // namespace tw
