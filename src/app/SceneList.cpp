#include "app/SceneList.h"

#include "backend/views/BackendViews.h"
#include "emulation/views/EmulationViews.h"
#include "engagement/views/ConsentViews.h"
#include "engagement/views/EngagementViews.h"
#include "engagement/views/GridPromoViews.h"
#include "engagement/views/RewardViews.h"
#include "engine/core/SceneManager.h"
#include "frame/views/FrameViews.h"
#include "input/views/InputViews.h"
#include "menu/views/ChooseGameView.h"
#include "menu/views/MenuViews.h"

namespace tw::app {

void RegisterScenes(App& /*app*/, engine::SceneManager& scenes) {
  RegisterEmulationTemplates();
  RegisterInputTemplates();
  RegisterConsentTemplates();
  RegisterRewardTemplates();
  RegisterGridPromoTemplates();
  scenes.Register("Logo", [](engine::Scene& s) { BuildLogoScene(s); });
  scenes.Register("Splash", [](engine::Scene& s) { BuildSplashScene(s); });
  scenes.Register("AgeGate", [](engine::Scene& s) { BuildAgeGateScene(s); });
  RegisterMenuTemplates();
  RegisterBackendTemplates();
  RegisterEngagementTemplates();
  scenes.Register("MainMenu", [](engine::Scene& s) { BuildMainMenuScene(s); });
  // For a build that bundles several ROMs; this one opens the main menu directly.
  scenes.Register("ChooseGame", [](engine::Scene& s) { BuildChooseGameScene(s); });
  scenes.Register("Loading", [](engine::Scene& s) { BuildLoadingScene(s); });
  scenes.Register("Game", [](engine::Scene& s) { BuildGameScene(s); });
}

// The brand video first; the splash then leads to the age gate or the main menu.
std::string FirstSceneName() { return "Logo"; }

}  // namespace tw::app
