/*
 * Decides which settings rows are visible, what their labels say and what a press does.
 * Preconfigure shows rows by their child index and ApplyStartRules by age and country; both write
 * the rows' active state, so the later call wins for a row they share. _Refresh reads the stored
 * cloud, sound and notification settings back into the labels on enable, at the start, after some
 * presses and on a timer in OnUpdateDialog. Handlers that need a connection offer a retry which
 * calls them again, so that the check is repeated.
 */
#include "menu/settings/DialogSettings.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "backend/GoogleSignIn.h"
#include "backend/ServicesManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/video/VideoPlayer.h"
#include "frame/CindralDebug.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/PlayerLinks.h"
#include "frame/SceneOpener.h"
#include "frame/TextCase.h"
#include "input/ControlNavigationHandler.h"
#include "input/GameInputController.h"
#include "menu/MainMenuScene.h"
#include "menu/settings/OfflineRetry.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/ui/MyUIScrollView.h"

namespace tw {

namespace {

using T = EnumCollection::SettingsType;
using Age = GameConfigs::TYPE_AGE;
using Country = GameConfigs::TYPE_COUNTRY_INDEX;

std::string Localized(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

// The rows whose caption is shown in capitals.
constexpr T kUpperCaseRows[] = {T::ChangeAge, T::DeleteAllData, T::InterestBasedAds};

}  // namespace

engine::Object* DialogSettings::Row(SettingsType type) const {
  engine::Object* group = mGroupButton.get();
  const auto index = static_cast<size_t>(type);
  // The index is checked against the children actually present, so callers must expect null for a
  // group that is unset or shorter than the enum.
  if (!group || index >= group->children().size()) return nullptr;
  return group->children()[index].get();
}

void DialogSettings::Preconfigure(BaseGameScene* curGameScene, const MusicClip& curAudioClip,
                                  const std::string& /*dialogTitle*/,
                                  const std::optional<std::vector<SettingsType>>& active) {
  mCurScene = curGameScene;
  mCurAudioClip = curAudioClip;
  engine::Object* group = mGroupButton.get();
  if (!group) return;
  // The smaller count keeps the loop inside a short group, and children beyond kRowCount are left
  // as they are.
  const size_t count = std::min<size_t>(group->children().size(), kRowCount);
  for (size_t i = 0; i < count; ++i) {
    // A missing list shows every row, while an empty list shows none. With a list holding the
    // values 2 and 5, only children 2 and 5 stay on.
    const bool shown = !active || std::any_of(active->begin(), active->end(), [i](SettingsType t) {
      return static_cast<size_t>(t) == i;
    });
    group->children()[i]->SetActive(shown);
  }
  // The cloud switch has no row of its own any more, and 4 never had one.
  if (auto* cloud = Row(T::CloudSave)) cloud->SetActive(false);
  // Child 4 exists only when the group has at least five children.
  if (count > 4) group->children()[4]->SetActive(false);
}

void DialogSettings::ApplyStartRules() {
  const Age age = AccountManager::AgeType();
  const bool underage = age == Age::underage;
  const Country country = GameConfigs::eCountryType;
  auto show = [](const engine::Ref<engine::Object>& row, bool on) {
    if (auto* o = row.get()) o->SetActive(on);
  };
  show(mBtnGameCenter, false);
  show(mBtnGooglePlus, !underage);
  show(mBtnInvite, false);
  show(mBtnFilter, false);
  show(mBtnGraphicSettings, true);
  show(mBtnControlSettings, true);
  show(mBtnGameVersion, false);
  if (underage) {
    show(mBtnNotification, false);
  } else if (mTxtNotification) {
    SetLabel(mTxtNotification.get(), NotificationManager::IsNotificationEnabled()
                                         ? "_SETTINGS_NOTIFICATION_ON"
                                         : "_SETTINGS_NOTIFICATION_OFF");
  }
  show(mBtnDeleteData, false);
  // Offers the choice to overage players under gdpr, and to midage and overage players under ccpa;
  // midage under gdpr is left out. Each of these combinations has a branch in
  // OnAdvertisingConsentSubmit, so the two conditions should be changed together.
  const bool adsChoice = (country == Country::gdpr && age == Age::overage) ||
                         (country == Country::ccpa && age == Age::midage) ||
                         (country == Country::ccpa && age == Age::overage);
  show(mBtnInterestBasedAds, adsChoice);
}

void DialogSettings::UpperCaseLabels() {
  for (T type : kUpperCaseRows) {
    engine::Object* row = Row(type);
    engine::Object* caption = row ? row->FindDeep("Label") : nullptr;
    auto* localized = caption ? caption->Get<engine::LocalizedText>() : nullptr;
    // The label's address serves as the lookup key in upperCaseKeys_. The stored pointer is only
    // compared there, not followed.
    if (!localized) continue;
    // The key is remembered the first time, as the label then holds plain text.
    auto known = std::find_if(upperCaseKeys_.begin(), upperCaseKeys_.end(),
                              [localized](const auto& entry) { return entry.first == localized; });
    if (known == upperCaseKeys_.end()) {
      // A label without a key is not remembered, so a later pass can still pick it up once it has
      // one.
      if (localized->key().empty()) continue;
      upperCaseKeys_.emplace_back(localized, localized->key());
      known = std::prev(upperCaseKeys_.end());
    }
    // Translated again from the remembered key on each pass, so a change of language shows the
    // next time the dialog is enabled.
    localized->SetPlain(UpperCase(Localized(known->second)));
  }
}

void DialogSettings::FindVideoPlayer() {
  // Searches only while no player is held, so the call from Start costs nothing more when OnEnable
  // has already found one.
  if (!mplayerCtrl && engine::Runtime::Exists())
    mplayerCtrl = engine::Runtime::Get().scenes().FindObjectOfType<engine::VideoPlayer>();
}

void DialogSettings::OnEnable() {
  BaseGameDialog::OnEnable();
  UpperCaseLabels();
  FindVideoPlayer();
  _Refresh();
  // Each enable restarts both timers, so the list scrolls back to its start every time the dialog
  // is shown again.
  mTimeScroll = kScrollDelay;
  mTimeRefresh = kRefreshEvery;
}

void DialogSettings::Start() {
  BaseGameDialog::Start();
  // The template switches the dialog on before its fields are set, so enabling runs again here.
  FindVideoPlayer();
  _Refresh();
  ApplyStartRules();
  UpperCaseLabels();
}

void DialogSettings::PressSignIn(const engine::Ref<engine::Object>& row) {
  if (auto* o = row.get())
    if (auto* signIn = o->Get<GoogleSignIn>()) signIn->OnButtonClick();
}

void DialogSettings::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  // Done in the first update and not repeated on a later enable, as the flag is not reset.
  if (!navigationSet_) {
    navigationSet_ = true;
    issetnavigation = true;
    if (auto* nav = ControlNavigationHandler::Instance()) nav->SetNewStateName(&object());
  }
  // Without a runtime the step is zero and neither timer advances.
  const float dt =
      engine::Runtime::Exists() ? static_cast<float>(engine::Runtime::Get().time().deltaTime) : 0.f;
  // Zero means that no scroll is pending. With steps of 0.04 s the delay runs 0.1, 0.06, 0.02,
  // -0.02, so the third update starts the scroll, once per enable.
  if (mTimeScroll > 0) {
    mTimeScroll -= dt;
    if (mTimeScroll <= 0) {
      mTimeScroll = 0;
      if (auto* scroll = mScrollView.get()) scroll->MoveToStart(kScrollTime);
    }
  }
  mTimeRefresh -= dt;
  if (mTimeRefresh <= 0) {
    // The full interval is set again without carrying over the overshoot, so one long frame causes
    // a single refresh and not several.
    mTimeRefresh = kRefreshEvery;
    _Refresh();
  }
}

void DialogSettings::SetLabel(engine::Object* label, const std::string& key) {
  if (label) engine::SetLabelKey(*label, key);
}

void DialogSettings::_Refresh() {
  auto* account = AccountManager::instance();
  // Being signed in, having an account manager and having the switch on are all required. Signing
  // out therefore turns the label to off even if the switch itself is still on.
  const bool cloud = AccountManager::IsAuthenticated() && account && account->IsCloudSave();
  SetLabel(mTxtCloud.get(), cloud ? "_SETTINGS_CLOUD_ON" : "_SETTINGS_CLOUD_OFF");
  auto* gm = GameManager::instance();
  // A missing game manager reads as sound off.
  const bool sound = gm && gm->SOUND_ENABLE();
  SetLabel(mTxtSound.get(), sound ? "_SETTINGS_MUSIC_ON" : "_SETTINGS_MUSIC_OFF");
  SetLabel(mTxtNotification.get(), NotificationManager::IsNotificationEnabled()
                                       ? "_SETTINGS_NOTIFICATION_ON"
                                       : "_SETTINGS_NOTIFICATION_OFF");
}

void DialogSettings::Sound(SFX_ID id) {
  auto* gm = GameManager::instance();
  if (gm && gm->SOUND_ENABLE()) PlaySfx(id);
}

void DialogSettings::OnClickClose() { OnCloseClicked({"true", "Settings", BUTTON_ACTION_CLOSE}); }

void DialogSettings::OnClickSound() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  gm->SaveSoundSetting(!gm->SOUND_ENABLE());
  // The setting is read back after saving, so that the label, the music and the video follow what
  // the manager reports.
  const bool on = gm->SOUND_ENABLE();
  SetLabel(mTxtSound.get(), on ? "_SETTINGS_MUSIC_ON" : "_SETTINGS_MUSIC_OFF");
  // Music starts again only if Preconfigure was given a clip; stopping needs no clip.
  if (auto* scene = mCurScene.get()) {
    if (!on)
      scene->StopMusic();
    else if (!mCurAudioClip.IsEmpty())
      scene->PlayMusic(mCurAudioClip);
  }
  // Mutes the video's first audio track; the argument is the mute state, hence the negation.
  if (auto* video = mplayerCtrl.get()) video->SetDirectAudioMute(0, !on);
  _Refresh();
}

void DialogSettings::OnNotificationTogglePressed() {
  NotificationManager::SetIsUserAllowNotification(!NotificationManager::isUserAllowNotification());
  // The toggle above changes the player's own choice, while this asks for the resulting state. It
  // must be read after the write, since the push subscription and the label both depend on it.
  const bool enabled = NotificationManager::IsNotificationEnabled();
  if (auto* push = FirebaseManager::instance()) {
    if (enabled) {
      push->SetToken();
      push->SubscribeTopics();
    } else {
      push->ClearToken();
      push->UnsubscribeAll();
    }
  }
  SetLabel(mTxtNotification.get(),
           enabled ? "_SETTINGS_NOTIFICATION_ON" : "_SETTINGS_NOTIFICATION_OFF");
}

void DialogSettings::OnClickCloud() {
  auto* account = AccountManager::instance();
  auto* services = ServicesManager::instance();
  // Being authenticated is not enough: with an access token that is no longer valid the switch
  // stays as it is and the press leads to the sign-in request when online.
  if (AccountManager::IsAuthenticated() && account && services && services->isAccessTokenValid()) {
    account->SetIsCloudSave(!account->IsCloudSave());
    _Refresh();
  } else if (NetworkManager::IsConnect()) {
    if (services) services->ShowRequiredSignIn();
  } else {
    // The lambda drops the retry's flag, which OnClickCloud does not take. The retry goes through
    // all the checks again, so it may end in the sign-in request instead of a toggle.
    OfferConnectionRetry(engine::BindFn<void(bool)>(this, [this](bool) { OnClickCloud(); }), true);
  }
}

void DialogSettings::OnClickInvite(bool) {
  if (NetworkManager::IsConnect()) {
    if (auto* sdk = CindralSDK::instance()) ShareForPlayer(sdk->GenerateLinkInviteFriend());
  } else {
    OfferConnectionRetry(engine::Bind(this, &DialogSettings::OnClickInvite), true,
                         CustomData{std::string("SignInFB")});
  }
  // Reached from both branches, so the sound also accompanies the offline dialog.
  Sound(SFX_ID::OPEN);
}

void DialogSettings::OnClickChangeAge() {
  if (BaseGameDialog* gate = GameManager::OpenDialog(mDialogAgeGateTemplate)) {
    // Turns off indirect closing and the physical back button, so that the age gate is not
    // dismissed in passing.
    gate->SetCanBeClosedIndirectly(false);
    gate->SetCanBeClosedByPhysicalBackBtn(false);
  }
}

void DialogSettings::OnClickZarnShopButton() {
  auto* web = WebviewManager::instance();
  if (web) OpenLinkForPlayer(web->LinkZarnShop());
  Sound(SFX_ID::OPEN);
}

void DialogSettings::OnButtonGraphicsSettingsPressed() {
  (void)GameManager::OpenDialog(mDialogGraphicSettingsTemplate);
}

void DialogSettings::OnClickControl() {
  // The mode is read at the press, so the dialog matches the input in use at that moment. Every
  // mode other than TOUCH gets the controller mapping.
  const bool pad = GameInputController::currentInputMode != GameInputController::InputMode::TOUCH;
  (void)GameManager::OpenDialog(pad ? mDialogControllerMappingTemplate : mDialogControlTemplate);
}

void DialogSettings::OnGameVersionButtonSelected() {
  (void)GameManager::OpenDialog(mDialogSelectGameVersionTemplate);
}

void DialogSettings::OnClickInformation(bool) {
  // The information dialog checks the connection again for each page, as it can drop after this
  // check.
  if (NetworkManager::IsConnect())
    (void)GameManager::OpenDialog(mDialogInformationTemplate);
  else
    OfferConnectionRetry(engine::Bind(this, &DialogSettings::OnClickInformation));
}

void DialogSettings::OnClickSendMessage(bool) {
  if (NetworkManager::IsConnect()) {
    if (auto* web = WebviewManager::instance()) web->Show(web->LinkContact());
  } else {
    OfferConnectionRetry(engine::Bind(this, &DialogSettings::OnClickSendMessage));
  }
  Sound(SFX_ID::OPEN);
}

void DialogSettings::OnInterestBasedAds() { showAdvertisingConsent(); }

// The row is never offered, and erasing what the player keeps is not this dialog's to do.
void DialogSettings::OnDeleteAllData() {}

}  // namespace tw
