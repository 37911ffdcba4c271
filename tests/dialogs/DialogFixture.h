// A running app in miniature: the real assets and string table, the managers (GameManager,
// SceneController, AudioController), a menu scene whose root canvas handles the back key, and
// the event system and controller layer fed with real pointer and key events on a stepped clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/theme/Theme.h"
#include "frame/AudioController.h"
#include "frame/BaseGameDialog.h"
#include "frame/DialogOpener.h"
#include "frame/EventSystemV2.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "platform/LinkOpener.h"
#include "platform/desktop/AssetResources.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {

// The root of the test scenes: closes the top dialog on the back key, as every scene does, and
// counts what it is told.
class MenuScene : public BaseGameScene {
 public:
  std::vector<CustomData> loads;
  int foregrounds = 0;
  int updates = 0;
  void OnLoaded(const CustomData& data) override {
    loads.push_back(data);
    BaseGameScene::OnLoaded(data);
  }
  void OnBecomeForeground() override {
    ++foregrounds;
    BaseGameScene::OnBecomeForeground();
  }

 protected:
  void OnUpdateDialog() override {
    ++updates;
    if (engine::Keyboard::GetKeyDown(engine::Key::Escape))
      CloseCurrentDialog(BaseGameDialog::BUTTON_ACTION_CLOSE);
  }
};

// Remembers the links the app asks to open, instead of handing them to the desktop.
class RecordingLinks final : public platform::LinkOpener {
 public:
  platform::Status Open(std::string_view link) override {
    opened.emplace_back(link);
    return {};
  }
  std::vector<std::string> opened;
};

class DialogFixture : public ::testing::Test {
 public:
  ~DialogFixture() override {
    GameManager::mLoadingDialog.reset();
    GameManager::dialogCheckingCallbackGameCenter.reset();
  }

 protected:
  DialogFixture() {
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    device.device().resources = std::make_unique<platform::desktop::AssetResources>(
        assets ? *assets : std::filesystem::path("assets"));
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    rt->inputPhase.Add([this] { input.Update(); });
    SetScreen(1136, 640);
    rt->scenes().Register("Menu", [](engine::Scene& s) { BuildScene(s, true); });
    rt->scenes().Register("Other", [](engine::Scene& s) { BuildScene(s, true); });
    rt->scenes().Register("Untagged", [](engine::Scene& s) { BuildScene(s, false); });
  }

  // The links the app opens from now on.
  std::vector<std::string>& RecordLinks() {
    auto links = std::make_unique<RecordingLinks>();
    auto& opened = links->opened;
    device.device().links = std::move(links);
    return opened;
  }

  // The scene's root is a MenuScene, or a kind of one that a test makes fail.
  template <class Root = MenuScene>
  static void BuildScene(engine::Scene& s, bool tagged) {
    engine::Object& canvas = s.CreateRoot("Canvas");
    if (tagged) canvas.tag = "Canvas";
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::CanvasScaler>();
    canvas.Add<Root>();
    canvas.Add<DialogOpener>();
    // A plain backdrop, so the dim overlay shows on screenshots.
    engine::Object& backdrop = canvas.AddChild("Backdrop");
    backdrop.rect().Fill();
    backdrop.Add<engine::Image>().SetColor(engine::Theme::Get().colors.panelLight);
    backdrop.Get<engine::Image>()->raycastTarget = false;
    engine::Object& events = s.CreateRoot("EventSystem");
    events.Add<EventSystemV2>();
    events.Add<engine::InputModule>();
    // Last: the managers move themselves out of the scene as they wake, and the scene load
    // wakes its roots by position.
    engine::Object& managers = s.CreateRoot("Managers");
    managers.Add<GameManager>();
    managers.Add<SceneController>();
    managers.Add<AudioController>();
  }

  // Loads the menu and waits out the second in which the UI takes no input.
  void StartMenu(const std::string& name = "Menu") {
    rt->scenes().LoadScene(name);
    rt.Run(1.1);
  }

  void SetScreen(int w, int h) {
    screen = {static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(screen);
  }

  MenuScene& scene() {
    auto* s = SceneController::instance()->CurrentGameScene();
    return *dynamic_cast<MenuScene*>(s);
  }
  GameManager& gm() { return *GameManager::instance(); }

  // A press and release at the centre of `control` as laid out now, and the frames after it.
  void Tap(engine::Object& control) {
    engine::UiLayout::Run(rt->scenes(), screen);
    Tap(control.rect().world.Center());
  }
  void Tap(engine::Vec2 at) {
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
  }
  void PressKey(engine::Key key) {
    input.HandleKey({key, true, false});
    rt.Frame();
    input.HandleKey({key, false, false});
    rt.Frame();
  }
  // The game controller that PressPad connects.
  static constexpr int kPad = 7;
  // A press and release of one button of a game controller, connected on first use.
  void PressPad(engine::PadButton button) {
    if (!input.FindPad(kPad)) {
      engine::PadEvent added;
      added.kind = engine::PadEvent::Kind::Added;
      added.deviceId = kPad;
      added.name = "Pad";
      input.HandlePad(added);
    }
    engine::PadEvent press;
    press.deviceId = kPad;
    press.button = button;
    press.down = true;
    input.HandlePad(press);
    rt.Frame();
    press.down = false;
    input.HandlePad(press);
    rt.Frame();
  }

  // The stack from the bottom, by template name.
  std::vector<std::string> Stack() {
    std::vector<std::string> out;
    for (auto& d : scene().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }

  FakeDevice device;
  SteppedRuntime rt;
  engine::InputManager input;
  engine::Vec2 screen;
};

}  // namespace tw::test
