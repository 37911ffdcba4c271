/*
 * Describes the demonstration twice: to the UI manager as scenes with their panels, and to the
 * engine as builders that create the root objects. Both use the scene names MainMenu and Gameplay.
 * The builders run later, when a scene is built; both call BuildCanvases, and MainMenu then adds
 * the MyUIStart object carrying the start options.
 */
#include "utility/demo/TestScenes.h"

#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/theme/Theme.h"
#include "utility/demo/TestDrawPanel.h"
#include "utility/demo/TestLocalizationPanel.h"
#include "utility/demo/TestMacroPanel.h"
#include "utility/demo/TestMainHUDPanel.h"
#include "utility/demo/TestMainMenuPanel.h"
#include "utility/demo/TestPoolPanel.h"
#include "utility/demo/TestSplashPanel.h"
#include "utility/demo/TestTimerPanel.h"
#include "utility/ui/MyUIManager.h"
#include "utility/ui/MyUIStart.h"

namespace Utility {

using tw::engine::Object;

// Each scene is moved into the manager after its last panel is added, so the local pointer is
// empty after AddScene and must not be used to add more.
void RegisterTestScenes(MyUIManager& manager) {
  auto mainMenu = std::make_shared<MyUIScene>(ESceneID::MainMenu, "MainMenu");
  mainMenu->AddPanel(std::make_shared<TestMainHUDPanel>(EPanelID::MainHUDPanel, "MainHUDPanel",
                                                        true, false, true));
  mainMenu->AddPanel(std::make_shared<TestMainMenuPanel>(EPanelID::MainMenuPanel, "MainMenuPanel",
                                                         true, true, false));
  mainMenu->AddPanel(
      std::make_shared<TestTimerPanel>(EPanelID::TimerPanel, "TimerPanel", false, false, false));
  mainMenu->AddPanel(
      std::make_shared<TestMacroPanel>(EPanelID::MacroPanel, "MacroPanel", false, false, false));
  mainMenu->AddPanel(std::make_shared<TestLocalizationPanel>(
      EPanelID::LocalizationPanel, "LocalizationPanel", false, false, false));
  mainMenu->AddPanel(
      std::make_shared<TestPoolPanel>(EPanelID::PoolPanel, "PoolPanel", false, false, false));
  mainMenu->AddPanel(
      std::make_shared<TestDrawPanel>(EPanelID::DrawPanel, "DrawPanel", false, false, false));
  manager.AddScene(std::move(mainMenu));

  // The two scene buttons of TestCustomPopup ask for this scene, one with SplashPanel and the
  // other with EPanelID::Empty.
  auto gameplay = std::make_shared<MyUIScene>(ESceneID::Gameplay, "Gameplay");
  gameplay->AddPanel(
      std::make_shared<TestSplashPanel>(EPanelID::SplashPanel, "SplashScreenPanel", false, false));
  manager.AddScene(std::move(gameplay));
}

namespace {

void BuildCanvases(tw::engine::Scene& s, tw::engine::Color backdrop) {
  // The backdrop has a canvas of its own below the main one, whose first child is the panels.
  Object& backdropCanvas = s.CreateRoot("BackdropCanvas");
  backdropCanvas.Add<tw::engine::Canvas>().sortingOrder = -100;
  backdropCanvas.Add<tw::engine::CanvasScaler>();
  Object& back = backdropCanvas.AddChild("Backdrop");
  back.rect().Fill();
  auto& image = back.Add<tw::engine::Image>();
  image.SetColor(backdrop);
  // The image fills its whole canvas, so as a raycast target it could take pointer hits across the
  // screen.
  image.raycastTarget = false;
  Object& canvas = s.CreateRoot("Canvas");
  canvas.Add<tw::engine::Canvas>();
  canvas.Add<tw::engine::CanvasScaler>();
  Object& top = s.CreateRoot("CanvasOnTop");
  top.Add<tw::engine::Canvas>();
  top.Add<tw::engine::CanvasScaler>();
  Object& events = s.CreateRoot("EventSystem");
  events.Add<tw::engine::EventSystem>();
  events.Add<tw::engine::InputModule>();
}

}  // namespace

void RegisterTestPlatformScenes(tw::engine::SceneManager& scenes, TestStartOptions start) {
  // `start` is captured by value because the builder outlives this call.
  scenes.Register("MainMenu", [start](tw::engine::Scene& s) {
    // The theme is read when the scene is built, so a colour changed between registration and
    // building still counts.
    BuildCanvases(s, tw::engine::Theme::Get().colors.background);
    auto& starter = s.CreateRoot("UIStart").Add<MyUIStart>();
    starter.mDefaultScene = start.scene;
    starter.mDefaultPanel = start.panel;
    starter.mDelayTime = start.delay;
  });
  // Gameplay gets the same canvases over a different background colour, and no MyUIStart, so the
  // start options do not reach it.
  scenes.Register("Gameplay", [](tw::engine::Scene& s) {
    BuildCanvases(s, tw::engine::Theme::Get().colors.backgroundDeep);
  });
}

}  // namespace Utility
