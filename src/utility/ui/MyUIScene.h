// MyUIScene: one registered scene of the screen framework: the platform scene that holds its two
// canvases, its panels in the order they were added, and at most one HUD. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "utility/ui/MyUIPanel.h"
#include "utility/ui/MyUITypes.h"

namespace Utility {

class MyUIScene {
 public:
  MyUIScene(ESceneID sceneID, std::string sceneName);

  [[nodiscard]] ESceneID ID() const { return mID; }
  [[nodiscard]] ESceneState State() const { return mState; }
  void SetState(ESceneState state) { mState = state; }
  [[nodiscard]] MyUIPanel* HUDPanel() const { return mHUDPanel.get(); }
  [[nodiscard]] const std::vector<std::shared_ptr<MyUIPanel>>& ListPanel() const {
    return mListPanel;
  }
  [[nodiscard]] const std::string& SceneName() const { return mSceneName; }

  // A HUD becomes the scene's HUD unless it has one (then it is refused with an error line);
  // any other panel joins the list. None is ignored.
  void AddPanel(std::shared_ptr<MyUIPanel> panel);

 private:
  ESceneID mID;
  ESceneState mState = ESceneState::Idle;
  std::shared_ptr<MyUIPanel> mHUDPanel;
  std::vector<std::shared_ptr<MyUIPanel>> mListPanel;
  std::string mSceneName;
};

}  // namespace Utility
