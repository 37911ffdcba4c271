// The settings list: one row per EnumCollection::SettingsType, the row's value being its child
// index in the row group. Some rows switch a setting in place (sound, notifications, cloud save),
// the others open a sub-dialog, a consent dialog, a web page or the game-services sign-in. The
// main menu opens it with every row; the pause menu with a subset of its own. The labels follow
// the stored settings within a second, also when another screen changes them. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"
#include "frame/EnumCollection.h"
#include "frame/ISettingsDialog.h"
#include "frame/MusicClip.h"

namespace Utility {
class MyUIScrollView;
}
namespace tw::engine {
class LocalizedText;
class Object;
class VideoPlayer;
}  // namespace tw::engine

namespace tw {

class DialogSettings : public BaseGameDialog, public ISettingsDialog {
 public:
  using SettingsType = EnumCollection::SettingsType;
  static constexpr float kScrollDelay = 0.1f;
  static constexpr float kScrollTime = 0.2f;
  static constexpr float kRefreshEvery = 1.0f;
  // The number of children the row group has: one per SettingsType value, 4 included.
  static constexpr int kRowCount = 17;

  engine::Ref<engine::Object> btnClose;
  std::string mDialogControlTemplate = "DialogControls";
  std::string mDialogControllerMappingTemplate = "DialogControllerMapping";
  std::string mDialogInformationTemplate = "DialogInformation";
  std::string mDialogSendMessageTemplate = "DialogSendMessage";
  std::string mDialogGraphicSettingsTemplate = "DialogGraphicsSettings";
  std::string mDialogSelectGameVersionTemplate = "DialogSelectGameVersion";
  std::string mDialogAgeGateTemplate = "DialogAgeGate";
  std::string mAdvertisingConsentTemplate = "DialogAdvertisingConsent";
  std::string mAreYouSureTemplate = "DialogAreYouSure";
  std::string mCCPAConfirmationTemplate = "DialogCCPAConfirmation";
  engine::Ref<engine::Object> mBtnGooglePlus, mBtnGameCenter, mBtnControlSettings,
      mBtnGraphicSettings, mBtnFilter, mBtnEditAge, mBtnGameVersion, mBtnInvite, mBtnSendMessage,
      mBtnInformation, mBtnNotification, mBtnDeleteData, mBtnInterestBasedAds;
  engine::Ref<Utility::MyUIScrollView> mScrollView;
  engine::Ref<engine::Object> mGroupButton;
  engine::Ref<engine::Object> mTxtCloud, mTxtSound, mTxtGraphicFilter, mTxtNotification;
  engine::Ref<engine::VideoPlayer> mplayerCtrl;
  engine::Ref<BaseGameScene> mCurScene;
  MusicClip mCurAudioClip;
  float mTimeScroll = 0;
  float mTimeRefresh = 0;
  bool issetnavigation = false;

  // Remembers the scene behind and its music, and shows the rows of `active` (every row when
  // absent). The title is not used.
  void Preconfigure(BaseGameScene* curGameScene, const MusicClip& curAudioClip,
                    const std::string& dialogTitle,
                    const std::optional<std::vector<SettingsType>>& active) override;

  void OnClickClose();
  void OnClickSound();
  void OnNotificationTogglePressed();
  void OnClickCloud();
  void OnClickInvite(bool retried);
  void OnClickChangeAge();
  void OnClickZarnShopButton();
  void OnButtonGraphicsSettingsPressed();
  void OnClickControl();
  void OnGameVersionButtonSelected();
  void OnClickInformation(bool retried);
  void OnClickSendMessage(bool retried);
  // Asks first; a yes erases the player's saves, settings and sign-in and starts the app afresh.
  void OnDeleteAllData();
  void OnInterestBasedAds();
  void _Refresh() override;

  // --- the advertising choice, with the dialogs of the first run
  void showAdvertisingConsent();
  void showAreYouSure();
  void showCCPAConfirmation();
  void OnAdvertisingConsentSubmit(const std::string& data);
  void OnAreYouSureSubmit(const std::string& data);
  void OnCCPAConfirmSubmit(const std::string& data);
  void ResetAdType(bool isGenericAd);

  // The yes of the delete-all-data question.

  // The template's row buttons without a parameter.
  void OnInviteRow() { OnClickInvite(false); }
  void OnInformationRow() { OnClickInformation(false); }
  void OnSendMessageRow() { OnClickSendMessage(false); }
  // The sign-in rows hand the press to their sign-in button.
  void OnGooglePlusRow() { PressSignIn(mBtnGooglePlus); }
  void OnGameCenterRow() { PressSignIn(mBtnGameCenter); }

  // The row of a type, or none.
  [[nodiscard]] engine::Object* Row(SettingsType type) const;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnUpdateDialog() override;

 private:
  void ApplyStartRules();
  void UpperCaseLabels();
  void SetLabel(engine::Object* label, const std::string& key);
  void OpenConsent(const std::string& templateName,
                   void (DialogSettings::*onSubmit)(const std::string&));
  void Sound(SFX_ID id);
  void PressSignIn(const engine::Ref<engine::Object>& row);
  void FindVideoPlayer();

  bool navigationSet_ = false;
  std::vector<std::pair<engine::LocalizedText*, std::string>> upperCaseKeys_;
};

}  // namespace tw
