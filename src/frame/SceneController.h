// The long-lived manager that moves between scenes by name behind a fade. It remembers, on a
// stack, the scenes left by a push with their custom data; after every load it keeps the UI from
// taking input for one second, then finds the new scene's BaseGameScene, hands it its custom data
// and makes it the current scene. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/ISceneController.h"
#include "frame/SceneStackItem.h"

namespace tw::engine {
class Scene;
}

namespace tw {

class SceneController : public CindralSingleton<SceneController>, public ISceneController {
 public:
  // How long the UI ignores input after a load, and the scene's data waits.
  static constexpr double kSettleSeconds = 1.0;

  using ISceneController::ChangeScene;
  using ISceneController::PushScene;

  [[nodiscard]] BaseGameScene* CurrentGameScene() const override { return currentGameScene.get(); }
  [[nodiscard]] std::optional<std::string> GetLastSceneName() const override;
  void DestroyLastScene() override;
  void PushScene(std::string_view sceneName, const CustomData& data, float duration,
                 engine::Color color) override;
  void ChangeScene(std::string_view sceneName, const CustomData& data) override;
  void PopScene() override;

  [[nodiscard]] const CustomData& currentSceneData() const { return currentSceneData_; }
  [[nodiscard]] const std::vector<SceneStackItem>& sceneStack() const { return sceneStack_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnSceneLoaded(engine::Scene& scene);
  engine::Task Settle();

  engine::Ref<BaseGameScene> currentGameScene;
  CustomData currentSceneData_;
  std::vector<SceneStackItem> sceneStack_;
  int loadedListener_ = 0;
};

}  // namespace tw
