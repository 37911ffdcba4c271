// The root of the scene "ChooseGame", the game-selection screen of a build that bundles several
// ROMs: one cover per ROM of the build configuration, and picking a cover makes that ROM the
// current game and opens the main menu. This build bundles one ROM and nothing opens the scene;
// it registers itself with GameManager when it is switched on. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameScene.h"

namespace tw::engine {
class ScrollRect;
}

namespace tw {

class ChooseGameScene : public BaseGameScene {
 public:
  // One cover, built under the given parent: the object carries the cover's button, and an image
  // loader sits on it or under it.
  using CoverTemplate = std::function<engine::Object&(engine::Object& parent)>;

  static constexpr double kLockRelease = 0.2;
  // More covers than this and the row scrolls sideways.
  static constexpr size_t kCoversWithoutScrolling = 3;
  static constexpr const char* kCoverPattern = "Cover/Cover{0}";
  static constexpr const char* kRomPattern = "ROMS/R_{0}EN";

  bool lockAllButtons = false;
  engine::Ref<engine::Object> webViewIconLoading;
  engine::Ref<engine::Object> content;
  engine::Ref<engine::ScrollRect> scrollRect;
  CoverTemplate coverGameTemplate;

  void OnBackButtonPressed() override;
  void OnBecomeForeground() override;
  void OnBecomeBackground() override;

  // A cover's button: makes ROM `indexGame` the current game and opens the main menu.
  void chooseGame(int indexGame);
  // "Yes" of the exit prompt: the app ends.
  void onClickExit(const std::string& data);
  // Shows or hides the loading icon.
  void SwitchLoadingIcon(bool status);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnUpdateDialog() override;

 private:
  void BuildCovers();
  void ReleaseLockLater();
  // The scene's own controls; the dialogs on the canvas switch theirs themselves.
  void SetControlsInteractable(bool interactable);
};

// Marks a more-games button; it has no behaviour.
class MoreGamesButtonIdentifier : public engine::Component {};

}  // namespace tw
