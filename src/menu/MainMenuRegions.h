// The main menu's button regions: the start button and the way into play (RegionStart, which
// opens the start-game dialog), settings, news, leaderboard and newsletter sign-up. Each owns
// what its button opens and whether the button is shown or usable. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"
#include "frame/EnumCollection.h"

namespace tw::engine {
class Button;
class Image;
}  // namespace tw::engine

namespace tw {

class BaseGameScene;
class DialogSubscribeNews;
class MainMenuScene;

class RegionStart : public engine::Component {
 public:
  engine::Ref<MainMenuScene> mainMenu;
  engine::Ref<engine::Object> btnRectTransform;
  std::string startGameTemplate = "DialogStartGame";

  [[nodiscard]] bool lockAllButtons() const;
  void SetLockAllButtons(bool lock);

  void OnBtnStartClicked();
  void GoToActionPhase(const std::string& data);
  void StartCindral(const std::string& data);
  void ResumeLocalSave(const std::string& data);
  void StartOver(const std::string& data);
  void OpenAppStoreAndStartCindral(const std::string& data);
  void OpenFeedbackDialog(const std::string& data);
  void CloseRateUsDialog(engine::Object& sender);
  void StartNewGame(const std::string& data);

 private:
  // True for the first answer of the rate-us prompt only.
  bool TakeRateUsAnswer();
  bool rateUsAnswered_ = true;
  engine::Ref<BaseGameDialog> rateUsDialog_;
};

class RegionSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> btnRectTransform;
  std::string settingTemplate = "DialogSettings";
  std::vector<EnumCollection::SettingsType> enabledSettingsTypeList;

  void OnBtnSettingsClicked(BaseGameScene& baseGameScene);
};

class RegionNewsAndCredits : public engine::Component {
 public:
  engine::Ref<engine::Object> btnRectTransform;
  engine::Ref<engine::Object> alertNews;

  void RefreshAlert();
  void OnBtnNewsClicked();
};

class RegionControlsAndLeaders : public engine::Component {
 public:
  engine::Ref<engine::Object> btnRectTransform;
  engine::Ref<engine::Button> btnHighScore;
  engine::Ref<engine::Image> leaderboardIcon;
  std::string leaderBoardTemplate = "DialogLeaderBoards";

  void UpdateLeaderboardButton();
  void OnBtnSocialClicked(const std::string& data);
};

class RegionSubscription : public engine::Component {
 public:
  engine::Ref<engine::Object> btnSignUp;
  engine::Ref<DialogSubscribeNews> dialogSubscribe;

  void UpdateSignUpButtonVisibility();
  void OnBtnSignUpPressed(const std::string& data);
  void OnSubscribe(const std::string& address);
  void OnSucceedSubscribeNews(const std::string& status);
  void OnFailSubscribeNews(const std::string& title, const std::string& detail);
  // The address as the newsletter request carries it: URL-escaped, then every "." as "%2E".
  [[nodiscard]] static std::string EscapeAddress(const std::string& address);
};

}  // namespace tw
