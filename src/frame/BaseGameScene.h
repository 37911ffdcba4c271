// The root component of every scene (on the scene's root canvas object, named "Canvas") and the
// base of every dialog. For a scene it owns the one dialog stack: dialogs open on top, only the
// top one takes input, the one below is sent to the background and hidden, and a dim overlay lies
// between the top dialog and everything under it. It also gives scenes and dialogs their
// foreground and background notices, music and sound shortcuts that respect the sound setting,
// delayed actions and the forced-update dialog. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "frame/CustomData.h"
#include "frame/DialogItem.h"
#include "frame/MusicClip.h"
#include "frame/SFX_ID.h"

namespace tw {

class AudioController;
class BaseGameDialog;
class DialogConfirmation;
class GameManager;
class ISceneController;
class ImageFade;

class BaseGameScene : public engine::Component {
 public:
  // The dim overlay: 10/255 grey at 60 % at full strength.
  static constexpr engine::Color overlayColor{10, 10, 10, 153};
  static constexpr double kOverlayFadeIn = 0.4;
  static constexpr double kOverlayFadeOut = 0.2;
  // A closed dialog stays this long for its closing animation.
  static constexpr double kDestroyDelay = 0.5;
  static constexpr const char* kCanvasName = "Canvas";

  BaseGameScene();
  ~BaseGameScene() override;

  // Raised with the custom data when the scene (or dialog) has loaded.
  engine::Signal<const CustomData&> onLoadEvent;

  [[nodiscard]] static ISceneController* sceneController();
  [[nodiscard]] static GameManager* gameManager();
  [[nodiscard]] static AudioController* audioController();

  [[nodiscard]] bool IsLoaded() const { return isLoaded; }
  [[nodiscard]] bool IsForeground() const { return isForeground; }

  // --- the life of a scene (or dialog); scenes and dialogs override and call the base.
  virtual void OnLoaded(const CustomData& data);
  virtual void OnBackButtonPressed() {}
  virtual void OnBecomeForeground();
  virtual void OnBecomeBackground();
  virtual void OnHide();
  virtual void OnShow();
  // Runs once per frame.
  virtual void OnUpdateDialog() {}

  // --- sound, only when the player has sound on (music stop and volume whatever the setting)
  void PlayMusic(const MusicClip& clip);
  void PlaySfx(const engine::AudioClip& clip);
  void PlaySfx(SFX_ID id);
  void StopMusic();
  void SetMusicVolume(float value);

  // --- the dialog stack (a scene's own; dialogs use their scene's)
  void AddDialog(BaseGameDialog& dialog, const CustomData& data);
  // Closes `dialog` if it is the top.
  void CloseDialog(BaseGameDialog& dialog, const std::string& data);
  // The back key: closes the top dialog if it allows that, and finishes the shared loading dialog.
  void CloseCurrentDialog(const std::string& data);
  // Closes `dialog` (if it is the top) and every dialog under it that may be closed indirectly.
  void CloseAllDialog(BaseGameDialog& dialog, const std::string& data);
  // Closes every dialog.
  void CloseAllDialog(const std::string& data);
  // Takes `dialog` off the stack wherever it lies: how code finishes a loading or confirmation
  // dialog, so that a dialog covered by another is not left behind with no way out.
  void FinishDialog(BaseGameDialog& dialog, const std::string& data);
  void UpdateOverlay(int index);

  [[nodiscard]] const std::vector<engine::Ref<BaseGameDialog>>& dialogs() const { return dStack; }
  [[nodiscard]] BaseGameDialog* TopDialog() const;
  [[nodiscard]] bool HasDialog(const BaseGameDialog& dialog) const;
  [[nodiscard]] engine::Object* canvasObject() const { return canvas.get(); }
  [[nodiscard]] engine::Object* overlayObject() const { return overlay.get(); }

  // A delayed call on this object: runs after `delayInSeconds` of game time, also while the
  // object is switched off (a covered dialog), and dies with the object.
  void CallActionDelay(std::function<void()> action, double delayInSeconds);

  // The forced-update dialog, opened when the settings hold "IS_NEW_VERSION_AVAILABLE" = 1.
  void ShowDialogUpdateNewVersion();
  void ForceUpdateNewVerion(const std::string& url);
  void CloseUpdateDialogCallBack(const std::string& msg);
  [[nodiscard]] bool IsCallingShowDialogUpdate() const { return isCallingShowDialogUpdate; }
  [[nodiscard]] bool IsForceUpdateDialogOpen() const {
    return static_cast<bool>(dialogForceUpdateNewVersion);
  }

  // The screen in canvas units; (0, 0) without a canvas.
  [[nodiscard]] engine::Vec2 GetUIScreenSize() const;

 protected:
  void Update() override { OnUpdateDialog(); }

  bool isLoaded = false;
  bool isForeground = false;

 private:
  [[nodiscard]] engine::Object* FindCanvas();
  void Prune();
  // Gives the front back to the dialog now on top (or to the scene) after `closing` left.
  void Uncover(BaseGameDialog& closing);
  void DestroyLater(BaseGameDialog& dialog);
  engine::Task RunShowDialogUpdateNewVersion();

  std::vector<engine::Ref<BaseGameDialog>> dStack;
  std::vector<DialogItem> preservedDialogs;
  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::Object> overlay;
  engine::Ref<ImageFade> overlayFade;
  engine::Ref<DialogConfirmation> dialogForceUpdateNewVersion;
  bool isCallingShowDialogUpdate = false;
};

}  // namespace tw
