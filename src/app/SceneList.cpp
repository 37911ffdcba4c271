#include "app/SceneList.h"

#include "emulation/views/EmulationViews.h"
#include "engagement/views/ConsentViews.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/WidgetGallery.h"
#include "frame/views/FrameViews.h"
#include "input/views/InputViews.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw::app {

void RegisterScenes(App& /*app*/, engine::SceneManager& scenes) {
  RegisterEmulationTemplates();
  RegisterInputTemplates();
  scenes.Register("Gallery", [](engine::Scene& s) { engine::BuildWidgetGallery(s); });
  RegisterConsentTemplates();
  scenes.Register("Logo", [](engine::Scene& s) { BuildLogoScene(s); });
  scenes.Register("Splash", [](engine::Scene& s) { BuildSplashScene(s); });
  scenes.Register("AgeGate", [](engine::Scene& s) { BuildAgeGateScene(s); });
  scenes.Register("Loading", [](engine::Scene& s) { BuildLoadingScene(s); });
  scenes.Register("Game", [](engine::Scene& s) { BuildGameScene(s); });
  scenes.Register("TwoPlayers", [](engine::Scene& s) { BuildTwoPlayerScene(s); });
}

// Until the menus exist the app opens straight into play.
std::string FirstSceneName() { return "Game"; }

}  // namespace tw::app
