// The library's screen framework hosted in the demonstration's own scene list ("MainMenu" and
// "Gameplay"), with the real string table and theme, fed with real pointer events on a stepped
// clock. The app's scenes take no part.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/theme/Theme.h"
#include "platform/Log.h"
#include "platform/desktop/AssetResources.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MyPoolManager.h"
#include "utility/demo/TestScenes.h"
#include "utility/ui/MyUIManager.h"
#include "utility/ui/MyUIStart.h"

namespace tw::test {

class MyUIFixture : public ::testing::Test {
 public:
  ~MyUIFixture() override { engine::Theme::SetLocalizer(nullptr); }

 protected:
  MyUIFixture()
      : logSink_([this](platform::LogLevel level, std::string_view tag, std::string_view text) {
          std::lock_guard lock(linesLock_);
          if (level == platform::LogLevel::Error) errors_.emplace_back(text);
          if (tag == "MyUI") lines_.emplace_back(text);
        }) {
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    device.device().resources = std::make_unique<platform::desktop::AssetResources>(
        assets ? *assets : std::filesystem::path("assets"));
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
    Utility::MyUIManager::DestroyInstance();
    Utility::MyUIStart::ResetStarted();
    Utility::MyPoolManager::DestroyInstance();
    rt->inputPhase.Add([this] { input.Update(); });
    SetScreen(1136, 640);
  }
  // Registers the demonstration's platform scenes and opens "MainMenu", whose MyUIStart shows
  // the menu scene; runs frames until the default panel takes updates.
  void StartDemo(Utility::TestStartOptions start = {}) {
    Utility::RegisterTestPlatformScenes(rt->scenes(), start);
    rt->scenes().LoadScene("MainMenu");
    rt.Run(0.5);
  }

  Utility::MyUIManager& ui() { return Utility::MyUIManager::Instance(); }

  void SetScreen(int w, int h) {
    screen = {static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(screen);
  }

  // The shown object of that name anywhere in the loaded scenes.
  engine::Object* Shown(std::string_view name) {
    for (engine::Scene* s : rt->scenes().loadedScenes())
      for (auto& r : s->roots())
        if (engine::Object* o = FindShown(*r, name)) return o;
    return nullptr;
  }
  static engine::Object* FindShown(engine::Object& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& c : o.children())
      if (engine::Object* f = FindShown(*c, name)) return f;
    return nullptr;
  }

  // A real press and release at the centre of the shown control, as laid out now.
  void Tap(std::string_view name) {
    engine::UiLayout::Run(rt->scenes(), screen);
    engine::Object* control = Shown(name);
    ASSERT_NE(control, nullptr) << "no shown control " << name;
    const engine::Vec2 at = control->rect().world.Center();
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    engine::Object* hit = events->RaycastTop(at);
    ASSERT_TRUE(hit && (hit == control || hit->IsChildOf(*control))) << name << " is covered";
    TapAt(at);
  }
  void TapAt(engine::Vec2 at) {
    engine::UiLayout::Run(rt->scenes(), screen);
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
  }

  [[nodiscard]] std::string TextOf(std::string_view name) {
    engine::Object* o = Shown(name);
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  }

  FakeDevice device;
  SteppedRuntime rt;
  engine::InputManager input;
  engine::Vec2 screen;
  // The error lines and the demonstration's own log lines so far (workers write some).
  std::vector<std::string> errors() {
    std::lock_guard lock(linesLock_);
    return errors_;
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(linesLock_);
    return lines_;
  }

 private:
  std::mutex linesLock_;
  std::vector<std::string> errors_;
  std::vector<std::string> lines_;
  platform::ScopedLogSink logSink_;
};

}  // namespace tw::test
