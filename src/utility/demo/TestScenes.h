// The demonstration's scene list: the scene table that MyUIManager registers (the scenes
// "MainMenu" and "Gameplay" with their panels), and the two platform scenes of those names that
// hold the canvases. The app has its own "MainMenu"; the demonstration's platform scenes join only
// a scene manager that hosts the demonstration. Main thread only.
#pragma once

#include "engine/core/SceneManager.h"
#include "utility/ui/MyUITypes.h"

namespace Utility {

class MyUIManager;

void RegisterTestScenes(MyUIManager& manager);

// What the platform scene "MainMenu" starts with.
struct TestStartOptions {
  ESceneID scene = ESceneID::MainMenu;
  EPanelID panel = EPanelID::MainMenuPanel;
  float delay = 0;
};
void RegisterTestPlatformScenes(tw::engine::SceneManager& scenes, TestStartOptions start = {});

}  // namespace Utility
