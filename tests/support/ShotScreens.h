// The screens that screenshot tests picture every dialog on: 16:9 and 4:3, each in English,
// German and Russian, with a window of that size to draw into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {

struct ShotScreen {
  engine::Window& window;
  int width;
  int height;
  Utility::ELanguage language;

  // "shots/<prefix>-<name>-<language>-<W>x<H><suffix>.png", drawn from `scenes` now.
  void Save(engine::SceneManager& scenes, std::string_view prefix, std::string_view name,
            std::string_view suffix = "") const {
    auto& renderer = window.renderer();
    engine::UiRenderer::DrawAll(renderer, scenes);
    renderer.Present();
    const std::string path = "shots/" + std::string(prefix) + "-" + std::string(name) + "-" +
                             std::string(Utility::LanguageName(language)) + "-" +
                             std::to_string(width) + "x" + std::to_string(height) +
                             std::string(suffix) + ".png";
    auto saved = engine::SavePng(renderer, path);
    EXPECT_TRUE(saved.ok()) << saved.error();
  }
};

// Runs `shoot` on each screen, after `setScreen(width, height)` has told the fixture its size.
inline void ForEachShotScreen(const std::function<void(int, int)>& setScreen,
                              const std::function<void(const ShotScreen&)>& shoot) {
  std::filesystem::create_directories("shots");
  for (auto [w, h] :
       {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1680, 720}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    setScreen((*window)->width(), (*window)->height());
    for (auto language : {Utility::ELanguage::English, Utility::ELanguage::French,
                          Utility::ELanguage::German, Utility::ELanguage::Russian}) {
      Utility::MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      shoot({**window, w, h, language});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace tw::test
