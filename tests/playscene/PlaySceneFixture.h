// The real play scene "Game" as the app builds it, with the packaged assets, the string table and
// the real core, on a stepped clock; the emulation thread runs in real time beside it. Pointer
// and key events go in through the event system and the input layer, as the host delivers them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backend/AccountManager.h"
#include "emulation/CindralManager.h"
#include "emulation/DialogRewind.h"
#include "emulation/GameSave.h"
#include "emulation/PlayFixture.h"
#include "emulation/PlayGameScene.h"
#include "emulation/Prefs.h"
#include "emulation/TutorialFlow.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/host/UiNavigation.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "frame/AudioController.h"
#include "frame/BaseGameDialog.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/MyImageController.h"
#include "frame/MyImageLoader.h"
#include "frame/SceneController.h"
#include "frame/TemplateRegistry.h"
#include "input/GameInputController.h"
#include "platform/desktop/AssetResources.h"
#include "support/SteppedRuntime.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {

// The packaged assets, with files of the test's own laid over them.
class OverlaidAssets final : public platform::Resources {
 public:
  explicit OverlaidAssets(std::filesystem::path root) : base_(std::move(root)) {}
  platform::Result<std::string> Resolve(std::string_view path) const override {
    return base_.Resolve(path);
  }
  platform::Result<std::vector<uint8_t>> Read(std::string_view path) const override {
    if (auto found = files.find(path); found != files.end())
      return std::vector<uint8_t>(found->second.begin(), found->second.end());
    return base_.Read(path);
  }
  std::map<std::string, std::string, std::less<>> files;

 private:
  platform::desktop::AssetResources base_;
};

class PlayScene : public ::testing::Test {
 public:
  ~PlayScene() override {
    rt->scenes().UnloadAll();
    GameManager::mLoadingDialog.reset();
  }

 protected:
  PlayScene() {
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    root_ = assets ? *assets : std::filesystem::path("assets");
    auto resources = std::make_unique<OverlaidAssets>(root_);
    overlaid = resources.get();
    device.fake.device().resources = std::move(resources);
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    GameConfigs::selectedRomName = "ROMs/R_EN";
    RegisterFrameTemplates();
    RegisterEmulationTemplates();
    SetScreen(1280, 720);
    rt->inputPhase.Add([this] { input.Update(); });
    auto& kept = rt->scenes().persistentScene();
    engine::Object& events = kept.CreateRoot("EventSystem");
    events.Add<EventSystemV2>();
    events.Add<engine::UiNavigation>();
    events.Add<engine::InputModule>();
    rt->scenes().Register("Boot", [](engine::Scene&) {});
    rt->scenes().Register("Game", [](engine::Scene& s) { BuildGameScene(s); });
    rt->scenes().Register("MainMenu",
                          [](engine::Scene& s) { s.CreateRoot("Canvas").Add<engine::Canvas>(); });
    rt->scenes().LoadScene("Boot");
    // The long-lived managers, as the app keeps them; the scene's own copies remove themselves.
    engine::Object& managers = kept.CreateRoot("Managers");
    managers.Add<GameManager>();
    managers.Add<SceneController>();
    managers.Add<AudioController>();
    managers.Add<GameInputController>();
    kept.CreateRoot("AccountManager").Add<AccountManager>();
    engine::Object& images = kept.CreateRoot("MyImageController");
    images.Add<MyImageLoader>().m_IsSplash = true;
    images.Add<MyImageController>();
  }
  void SetScreen(int w, int h) {
    screen = {static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(screen);
  }
  // Every first-run hint counts as seen.
  static void SkipHints() {
    for (int step = 0; step < 4; ++step)
      Prefs::SetInt(TutorialFlow::TutorialPrefStruct + std::to_string(step), 1);
  }
  // Loads "Game" as the app does and waits out the second in which the UI takes no input.
  void Play(bool hints = false) {
    if (!hints) SkipHints();
    ASSERT_TRUE(rt->scenes().LoadScene("Game"));
    rt.Run(1.1);
  }
  // The texts shown under `object`.
  static std::vector<std::string> Texts(engine::Object& object) {
    std::vector<engine::Text*> found;
    object.GetAllInChildren(found);
    std::vector<std::string> out;
    for (auto* t : found)
      if (!t->text().empty()) out.push_back(t->text());
    return out;
  }
  static std::string Say(std::string_view key) {
    return Utility::MyLocalizationManager::LoadKey(key);
  }
  // Frames of the stepped clock while real time passes for the core.
  void RunFor(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      rt.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }

  PlayGameScene& play() { return *rt->scenes().FindObjectOfType<PlayGameScene>(); }
  CindralManager& driver() { return *rt->scenes().FindObjectOfType<CindralManager>(); }
  DialogRewind& rewind() { return *rt->scenes().FindObjectOfType<DialogRewind>(); }
  std::string SceneName() {
    auto* s = rt->scenes().activeScene();
    return s ? s->name() : "";
  }
  engine::Object* Find(std::string_view name) {
    for (auto* b : rt->scenes().FindObjectsOfType<engine::Button>())
      if (b->object().name() == name && b->object().activeInHierarchy()) return &b->object();
    return nullptr;
  }
  // The dialogs on the play scene's stack, bottom first, by template name.
  std::vector<std::string> Stack() {
    std::vector<std::string> out;
    for (auto& d : play().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }
  BaseGameDialog* Top() {
    auto& all = play().dialogs();
    return all.empty() ? nullptr : all.back().get();
  }
  // A press and release at the centre of the control as laid out now.
  void Tap(std::string_view name, double settle = 0.5) {
    engine::Object* control = Find(name);
    ASSERT_NE(control, nullptr) << name;
    engine::UiLayout::Run(rt->scenes(), screen);
    engine::Vec2 at = control->rect().world.Center();
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
    rt.Run(settle);  // dialogs animate in and out
  }
  void PressKey(engine::Key key) {
    input.HandleKey({key, true, false});
    rt.Frame();
    input.HandleKey({key, false, false});
    rt.Frame();
  }
  // The console's frame counter, from its work RAM.
  uint32_t ConsoleFrame() {
    uint32_t frame = 0;
    for (uint32_t i = 0; i < 4; ++i)
      frame |= static_cast<uint32_t>(driver().GetByteAtAddress(kFrameAddress + i)) << (8 * i);
    return frame;
  }

  // The console's system area: the frame counter (four bytes, low first), then the pads.
  static constexpr uint32_t kFrameAddress = 0xFFB100;

  PlayDevice device;
  OverlaidAssets* overlaid = nullptr;
  SteppedRuntime rt;
  engine::InputManager input;
  engine::Vec2 screen;

 private:
  std::filesystem::path root_;
};

}  // namespace tw::test
