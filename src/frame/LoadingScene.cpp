#include "frame/LoadingScene.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "platform/Log.h"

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

}  // namespace tw
