// The first-run hints of the play scene. A step highlights one control: the screen is dimmed, a
// text explains the control, a glow pulses on it and a full-screen overlay waits for the tap that
// ends the step. Each step shows once per installation; finished steps are kept in the settings
// as "TUTORIAL_STEP_<n>". Never shown in two-player play. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"

namespace tw {

namespace engine {
class Button;
class Canvas;
class Object;
class Text;
}  // namespace engine
class CindralManager;

enum class TUTORIALACTION : int32_t {
  REWINDBUTTON = 0,
  PAUSEBUTTON = 1,
  OPTIONBUTTON = 2,
  REWARDSBUTTON = 3,
  NONE = 4,
};

class TutorialFlow : public CindralSingleton<TutorialFlow> {
 public:
  static constexpr const char* TutorialPrefStruct = "TUTORIAL_STEP_";
  static constexpr const char* TutorialStringConentStruct = "_TUTORIAL_STATE_";

  engine::Ref<engine::Object> imgBackground;
  engine::Ref<engine::Text> txtDisplay;
  engine::Ref<engine::Button> btnOverlay;
  engine::Ref<engine::Canvas> canvas;
  // The glow put on the highlighted control for the running step.
  engine::Ref<engine::Object> psComponent;
  engine::Ref<engine::Canvas> cvComponent;
  engine::Ref<CindralManager> _cindralManager;
  // Shows or hides what frames the hint text (a template part).
  std::function<void(bool)> onHintShown;

  // Runs `action` on `objAction` unless it is done; `cb` when it ends or at once when skipped.
  void PlayAction(TUTORIALACTION action, engine::Object* objAction, std::function<void()> cb);
  [[nodiscard]] TUTORIALACTION CurTurorial() const { return _curTutorial; }
  void CallAfterFrame(std::function<void()> callback);

  [[nodiscard]] static const char* Name(TUTORIALACTION action);
  [[nodiscard]] const std::array<int32_t, 4>& steps() const { return listAction; }

 protected:
  void RegisterInstance() override;
  void Start() override;
  void Update() override;

 private:
  void LoadConfig();
  [[nodiscard]] CindralManager* Driver();
  engine::Task Action(TUTORIALACTION action, engine::Ref<engine::Object> objAction);
  void EndAction(TUTORIALACTION action);
  void OnOverlayClicked();
  void SetTouchControls(bool enabled);
  // Moves the hint's plate (the text's parent) to the other half of the screen when its usual
  // place would cover `control`.
  void PlaceHintClearOf(const engine::Object& control);

  TUTORIALACTION _curTutorial = TUTORIALACTION::NONE;
  std::array<int32_t, 4> listAction{};
  std::function<void()> cdWhenDone;
  bool listening_ = false;
  float pulse_ = 0;
  std::optional<engine::Vec2> hintHome_;  // the plate's usual offset
};

}  // namespace tw
