// The app-wide manager that lives from the first scene to the end of the run: the play mode of
// the next game, the sound setting, the live menu and play scenes, the detection of an app
// update, the rate-the-app rule, and the dialog factory, the one place that knows the generic
// dialog templates and fills them with the texts and callbacks the rest of the app asks for.
// Every factory call returns the opened dialog, or none when no dialog could be opened (no
// opener, a missing template, or the current scene still loading). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/ui/TextAnchor.h"
#include "frame/CindralSingleton.h"
#include "frame/CustomData.h"

namespace tw {

class BaseGameDialog;
class BaseGameScene;
class ChooseGameScene;
class Dialog2Buttons;
class DialogConfirmation;
class DialogLoading;
class DialogOpener;
class DialogSubscribeNews;
class MainMenuScene;
class PlayGameScene;

using engine::TextAnchor;

class GameManager : public CindralSingleton<GameManager> {
 public:
  enum class PlayingMode : int32_t {
    None = 0,
    Single = 1,
    Multiplayer_Local = 2,
    Multiplayer_Online = 3
  };
  enum class RateUsPlacement : int32_t { MainMenu = 0, CloudSave = 1 };

  static constexpr const char* soundPref = "SoundSetting";
  static constexpr const char* kHasRated = "HasRated";
  static constexpr const char* kStoreLinkPrefix = "market://details?id=";

  // Cloud copies of save files are compressed.
  static inline bool usingCompression = true;
  // The one shared loading dialog that is open, and the one open notice that game-services
  // sign-in is not enabled; whoever opens one stores it here and whoever ends it clears it.
  static inline engine::Ref<DialogLoading> mLoadingDialog;
  static inline engine::Ref<DialogConfirmation> dialogCheckingCallbackGameCenter;

  // The templates the factory opens, by registered name.
  std::string mLoadingWaitingDialog = "DialogLoading";
  std::string m2ButtonsDialog = "Dialog2Buttons";
  std::string templateDialog2Options = "Dialog2Options";
  std::string mConfirmDialog = "DialogConfirmation";
  std::string mSubscribeNewsDialog = "DialogSubscribeNews";

  bool HasShowedRateUsDialog = false;

  // --- properties
  [[nodiscard]] PlayingMode ModePlay() const { return modePlay; }
  void SetModePlay(PlayingMode mode) { modePlay = mode; }
  [[nodiscard]] bool SOUND_ENABLE() const { return soundSetting; }
  // The current scene's opener, searched for again while none is cached.
  [[nodiscard]] DialogOpener* DIALOG_OPENER();
  // Opens a dialog from its template through the current scene's opener; none when there is no
  // app-wide manager, no opener or no such template.
  static BaseGameDialog* OpenDialog(std::string_view dialogTemplate,
                                    const CustomData& data = CustomData{});
  [[nodiscard]] bool HasJustBeenUpdated() const { return _hasJusBeenUpdated; }
  [[nodiscard]] class ChooseGameScene* ChooseGameScene() const;
  [[nodiscard]] class MainMenuScene* MainMenuScene() const;
  [[nodiscard]] class PlayGameScene* PlayGameScene() const;
  void SetChooseGameScene(class ChooseGameScene* scene);
  void SetMainMenuScene(class MainMenuScene* scene);
  void SetPlayGameScene(class PlayGameScene* scene);
  // The game-selection scene if there is one, else the main menu, else the play scene.
  [[nodiscard]] BaseGameScene* CurrenetScene() const;
  [[nodiscard]] static int32_t RateUsCount();
  static void SetRateUsCount(int32_t value);
  [[nodiscard]] static int32_t HasRated();
  static void SetHasRated(int32_t value);
  [[nodiscard]] static int32_t DialogSubscribeShownCount();
  static void SetDialogSubscribeShownCount(int32_t value);

  // --- sound setting
  void LoadSoundSetting();
  void SaveSoundSetting(bool enable);

  // --- app update
  // Compares the app's version with the one seen last, number by number.
  void CheckIfGameHasBeenUpdated();
  // The version's digits as one number ("1.2.10" gives 1210); 1 for the empty text, 0 for one
  // that is not digits and dots.
  [[nodiscard]] static int32_t GetVersionInNumber(std::string_view v);
  // The numbers of a dotted version ("1.10.0" gives 1, 10, 0); none when it is not digits
  // separated by dots.
  [[nodiscard]] static std::optional<std::vector<uint32_t>> ParseVersion(std::string_view v);
  // Whether `newer` comes after `older`, number by number (a missing number counts as 0).
  [[nodiscard]] static bool IsNewerVersion(const std::vector<uint32_t>& newer,
                                           const std::vector<uint32_t>& older);

  // --- rate the app
  [[nodiscard]] bool ShouldShowRateUsDialog(RateUsPlacement placement) const;
  Dialog2Buttons* CreateRateUsDialog(TextCallback onRateButtonClicked,
                                     TextCallback onFeedbackButtonClicked,
                                     TextCallback onCloseButtonClicked);
  void OpenAppStore_Review(const std::string& data);

  // --- the dialog factory; texts given as arguments are already localized
  DialogConfirmation* CreateConfirmationDialog(const CustomData& customData,
                                               const std::string& title, const std::string& content,
                                               TextCallback confirmAction,
                                               TextAnchor contentAnchor);
  DialogConfirmation* CreateConfirmationDialog(const CustomData& customData,
                                               const std::string& content, bool showHeader,
                                               TextCallback confirmAction);
  DialogConfirmation* CreateConfirmationDialogWithCloseButton(const CustomData& customData,
                                                              const std::string& title,
                                                              const std::string& content,
                                                              TextCallback confirmAction,
                                                              TextCallback closeAction);
  DialogConfirmation* CreateNoInternetDialog(TextCallback confirmAction);
  Dialog2Buttons* CreateYesNoDialog(const CustomData& customData, const std::string& title,
                                    const std::string& content,
                                    const std::string& PositiveButtonName,
                                    const std::string& NegativeButtonName,
                                    TextCallback onPositiveButtonClicked,
                                    TextCallback onNegativeButtonClicked, bool showCloseButton,
                                    bool closeWithEscape, TextCallback onCloseButtonClicked);
  Dialog2Buttons* CreateNoInternetDialog(const CustomData& customData,
                                         TextCallback onPositiveButtonClicked,
                                         TextCallback onNegativeButtonClicked,
                                         bool closeWithEscape);
  Dialog2Buttons* CreateNoInternetSignInRequiredDialog(TextCallback onPositiveButtonClicked,
                                                       TextCallback onNegativeButtonClicked,
                                                       const CustomData& customData,
                                                       bool closeWithEscape);
  DialogLoading* CreateLoadingDialog(const CustomData& customData, const std::string& title,
                                     TextCallback onCancelAction);
  DialogSubscribeNews* CreateSubscribeDialog(const CustomData& customData,
                                             TextCallback onSubscribeButtonClicked,
                                             TextCallback onCloseAction);
  void CreateEnableGameCenterDialog(bool isSettingMenu);
  // Sends every loading dialog a close request; only one that is the top of its stack closes.
  void CloseAllLoadingDialogs(std::string_view source);

  // The device's own non-loopback IPv4 address, the first one it lists; empty when it has none.
  [[nodiscard]] static std::string getIP();

 protected:
  void RegisterInstance() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class T>
  T* Open(std::string_view templateName, const CustomData& customData);
  Dialog2Buttons* OpenNoInternetTwoButtons(const CustomData& customData, const std::string& title,
                                           const std::string& content,
                                           TextCallback onPositiveButtonClicked,
                                           TextCallback onNegativeButtonClicked,
                                           bool closeWithEscape);

  PlayingMode modePlay = PlayingMode::None;
  bool soundSetting = true;
  engine::Ref<DialogOpener> mDialogOpener;
  bool _hasJusBeenUpdated = false;
  engine::Ref<class ChooseGameScene> _chooseGameScene;
  engine::Ref<class MainMenuScene> _mainMenuScene;
  engine::Ref<class PlayGameScene> _playGameScene;
  int loadedListener_ = 0;
  bool updateChecked_ = false;
};

}  // namespace tw
