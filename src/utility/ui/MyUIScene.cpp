/*
 * Sorts the panels handed to a scene into one HUD slot and an ordered list.
 */
#include "utility/ui/MyUIScene.h"

#include "platform/Log.h"

namespace Utility {

MyUIScene::MyUIScene(ESceneID sceneID, std::string sceneName)
    : mID(sceneID), mSceneName(std::move(sceneName)) {}

void MyUIScene::AddPanel(std::shared_ptr<MyUIPanel> panel) {
  if (!panel) return;
  if (!panel->IsHUD()) {
    mListPanel.push_back(std::move(panel));
  } else if (!mHUDPanel) {
    mHUDPanel = std::move(panel);
  } else {
    // The first HUD added stays. Neither move ran on this branch, so the panel's ID can still be
    // read.
    tw::platform::Log(tw::platform::LogLevel::Error, "MyUIScene",
                      "[MyUIScene] AddPanel() - failed to add " + EnumName(panel->ID()) +
                          " because each scene can only have 1 HUD panel");
  }
}

}  // namespace Utility
