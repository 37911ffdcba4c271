// Moving between scenes by name behind a fade: push (remembering the way back), change, pop.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "frame/CustomData.h"

namespace tw {

class BaseGameScene;

class ISceneController {
 public:
  static constexpr float kDefaultDuration = 0.5f;

  virtual ~ISceneController() = default;
  // The scene now shown, known from one second after its load; none before.
  [[nodiscard]] virtual BaseGameScene* CurrentGameScene() const = 0;
  // The scene a pop would return to, or none.
  [[nodiscard]] virtual std::optional<std::string> GetLastSceneName() const = 0;
  // Forgets the way back one step, loading nothing.
  virtual void DestroyLastScene() = 0;
  virtual void PushScene(std::string_view sceneName, const CustomData& data, float duration,
                         engine::Color color) = 0;
  void PushScene(std::string_view sceneName) {
    PushScene(sceneName, std::nullopt, kDefaultDuration, engine::Color::Black());
  }
  void PushScene(std::string_view sceneName, float duration) {
    PushScene(sceneName, std::nullopt, duration, engine::Color::Black());
  }
  void PushScene(std::string_view sceneName, const CustomData& data) {
    PushScene(sceneName, data, kDefaultDuration, engine::Color::Black());
  }
  virtual void ChangeScene(std::string_view sceneName, const CustomData& data) = 0;
  void ChangeScene(std::string_view sceneName) { ChangeScene(sceneName, std::nullopt); }
  virtual void PopScene() = 0;
};

}  // namespace tw
