/*
 * Keeps the state that outlives a single scene and decides from stored settings what the player is
 * offered. Registration loads the sound setting, the configuration and the dialog templates;
 * enabling then checks for an app update, loads the controller mapping and starts following scene
 * loads. Each loaded scene replaces the cached dialog opener, through which dialogs are opened. An
 * update found at that point clears the stored rating and newsletter counters, which the rating
 * rule reads later. Scenes are held as references, so callers must expect null when one isn't
 * live.
 */
#include "frame/GameManager.h"

#include <algorithm>
#include <charconv>

#include "emulation/PlayGameScene.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/ui/theme/Theme.h"
#include "frame/AppInfo.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/PlayerLinks.h"
#include "frame/TemplateRegistry.h"
#include "input/ActiveController.h"
#include "menu/ChooseGameScene.h"
#include "menu/MainMenuScene.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {}  // namespace

// --- life

void GameManager::RegisterInstance() {
  CindralSingleton<GameManager>::RegisterInstance();
  // A duplicate instance stops here, so it can't load the settings again or replace the localizer
  // of the registered one.
  if (isDuplicate()) return;
  LoadSoundSetting();
  // The configuration is loaded only if nothing has loaded it yet. A failure is logged and
  // start-up goes on, so the templates and the localizer are still set up.
  if (!GameConfigs::configLoaded)
    if (auto status = GameConfigs::LoadConfig(); !status)
      platform::Log(platform::LogLevel::Error, "Config", status.error());
  RegisterFrameTemplates();
  // Every themed label reads its key through the app's string table.
  engine::Theme::SetLocalizer(
      [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
}

void GameManager::OnEnable() {
  if (isDuplicate()) return;
  // Once per run, when the manager is first switched on.
  if (!updateChecked_) {
    updateChecked_ = true;
    CheckIfGameHasBeenUpdated();
    if (_hasJusBeenUpdated) {
      // A new version starts the prompts afresh: a player who had rated or been asked before can
      // be asked again.
      SetDialogSubscribeShownCount(0);
      SetHasRated(0);
      HasShowedRateUsDialog = false;
      SetRateUsCount(0);
    }
  }
  // The saved controller mapping, or the packaged one when none was saved.
  if (auto loaded = ActiveController::LoadMappingData(false); !loaded)
    platform::Log(platform::LogLevel::Error, "INPUT", loaded.error());
  // The returned handle is kept because OnDisable needs it to remove this listener. Each enable
  // adds one listener and each disable removes it, so the two must stay paired.
  loadedListener_ = engine::Runtime::Get().scenes().sceneLoaded.Add(
      engine::BindFn<void(engine::Scene&)>(this, [this](engine::Scene&) {
        // The search result is stored even when it is empty, so an opener from the previous scene
        // is not kept; DIALOG_OPENER() then searches again on demand.
        mDialogOpener = engine::Runtime::Get().scenes().FindObjectOfType<DialogOpener>();
      }));
}

void GameManager::OnDisable() {
  if (engine::Runtime::Exists())
    engine::Runtime::Get().scenes().sceneLoaded.Remove(loadedListener_);
}

// --- properties

DialogOpener* GameManager::DIALOG_OPENER() {
  if (!mDialogOpener && engine::Runtime::Exists())
    mDialogOpener = engine::Runtime::Get().scenes().FindObjectOfType<DialogOpener>();
  return mDialogOpener.get();
}

BaseGameDialog* GameManager::OpenDialog(std::string_view dialogTemplate, const CustomData& data) {
  GameManager* gm = instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  return opener ? opener->OpenDialog(dialogTemplate, data) : nullptr;
}

ChooseGameScene* GameManager::ChooseGameScene() const { return _chooseGameScene.get(); }
MainMenuScene* GameManager::MainMenuScene() const { return _mainMenuScene.get(); }
PlayGameScene* GameManager::PlayGameScene() const { return _playGameScene.get(); }
// Inside this class the plain name means the getter of the same name, so the parameter type needs
// the word class in front.
void GameManager::SetChooseGameScene(class ChooseGameScene* scene) { _chooseGameScene = scene; }
void GameManager::SetMainMenuScene(class MainMenuScene* scene) { _mainMenuScene = scene; }
void GameManager::SetPlayGameScene(class PlayGameScene* scene) { _playGameScene = scene; }

BaseGameScene* GameManager::CurrenetScene() const {
  if (auto* s = _chooseGameScene.get()) return s;
  if (auto* s = _mainMenuScene.get()) return s;
  return _playGameScene.get();
}

int32_t GameManager::RateUsCount() {
  return Utility::MySettings::GetInt(GameConfigs::KEY_RATE_US_COUNT, 0);
}
void GameManager::SetRateUsCount(int32_t value) {
  Utility::MySettings::SetInt(GameConfigs::KEY_RATE_US_COUNT, value);
}
int32_t GameManager::HasRated() { return Utility::MySettings::GetInt(kHasRated, 0); }
void GameManager::SetHasRated(int32_t value) { Utility::MySettings::SetInt(kHasRated, value); }
int32_t GameManager::DialogSubscribeShownCount() {
  return Utility::MySettings::GetInt(GameConfigs::KEY_EMAIL_SUBSCRIBE_COUNT, 0);
}
void GameManager::SetDialogSubscribeShownCount(int32_t value) {
  Utility::MySettings::SetInt(GameConfigs::KEY_EMAIL_SUBSCRIBE_COUNT, value);
}

// --- sound

void GameManager::LoadSoundSetting() {
  // Sound is on when nothing is saved; any stored value other than 1 turns it off.
  soundSetting = Utility::MySettings::GetInt(soundPref, 1) == 1;
}

void GameManager::SaveSoundSetting(bool enable) {
  soundSetting = enable;
  Utility::MySettings::SetInt(soundPref, enable ? 1 : 0);  // the store writes every change at once
}

// --- app update

int32_t GameManager::GetVersionInNumber(std::string_view v) {
  if (v.empty()) return 1;
  std::string digits;
  for (char c : v)
    if (c != '.') digits += c;
  int32_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

std::optional<std::vector<uint32_t>> GameManager::ParseVersion(std::string_view v) {
  std::vector<uint32_t> numbers;
  size_t start = 0;
  while (true) {
    size_t dot = v.find('.', start);
    // With no further dot the length is npos, which takes the rest of the text. For "1.10" the
    // pieces are "1" and then, from position 2, "10".
    std::string_view piece = v.substr(start, dot == std::string_view::npos ? dot : dot - start);
    uint32_t number = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // An empty piece rejects "", "1..2" and "1."; an end before the piece's end rejects "1b"; the
    // error code rejects a number beyond 32 bits. One bad piece rejects the whole version.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
      return std::nullopt;
    numbers.push_back(number);
    if (dot == std::string_view::npos) return numbers;
    start = dot + 1;
  }
}

bool GameManager::IsNewerVersion(const std::vector<uint32_t>& newer,
                                 const std::vector<uint32_t>& older) {
  // The first differing number decides: 1.10.0 is newer than 1.9.9 because 10 > 9. 1.2 and 1.2.0
  // are equal, so neither is newer.
  for (size_t i = 0; i < std::max(newer.size(), older.size()); ++i) {
    uint32_t a = i < newer.size() ? newer[i] : 0, b = i < older.size() ? older[i] : 0;
    if (a != b) return a > b;
  }
  return false;
}

void GameManager::CheckIfGameHasBeenUpdated() {
  const std::string version = AppInfo::Version();
  auto current = ParseVersion(version);
  if (!current) {
    platform::Log(platform::LogLevel::Error, "VERSION",
                  "the app's version is malformed: " + version);
    return;
  }
  // With nothing stored the last version counts as 1.0.0, so a first run of 1.0.0 is no update,
  // while a first run of 1.1.0 is.
  std::string lastText = Utility::MySettings::GetString(GameConfigs::KEY_LAST_VERSION, "1.0.0");
  // A stored version that cannot be read counts as older, so it is replaced by a good one.
  auto last = ParseVersion(lastText).value_or(std::vector<uint32_t>{0});
  if (!IsNewerVersion(*current, last)) return;
  // Storing the version makes the next launch compare equal, so the update is reported only during
  // this run. An equal or lower version returns above and leaves the stored one unchanged.
  Utility::MySettings::SetString(GameConfigs::KEY_LAST_VERSION, version);
  _hasJusBeenUpdated = true;
}

// --- rate the app

bool GameManager::ShouldShowRateUsDialog(RateUsPlacement placement) const {
  // HasRated is stored across runs, while HasShowedRateUsDialog lasts for this run; either one
  // blocks the dialog.
  if (HasRated() > 0 || HasShowedRateUsDialog) return false;
  int32_t n = AnalyticsManager::CacheCountAppOpen();
  // From the fourth app open a player who was never asked is asked at either placement. Otherwise
  // the placement decides: at 2 opens only the main menu asks, at 3 only the cloud save. Once the
  // player has been asked, the cloud save can still ask in later runs.
  if (n >= 4 && RateUsCount() == 0) return true;
  switch (placement) {
    case RateUsPlacement::CloudSave:
      return n > 2;
    case RateUsPlacement::MainMenu:
      return n == 2;
  }
  return false;
}

void GameManager::OpenAppStore_Review(const std::string& /*data*/) {
  // Opening the store page counts as having rated, since the app doesn't learn here what the
  // player does there. The play scene's flag is set before the link opens, so it is already in
  // place when the player comes back.
  SetHasRated(1);
  if (auto* play = _playGameScene.get()) play->skipShowingAdOnResume = true;
  OpenLinkForPlayer(kStoreLinkPrefix + AppInfo::Identifier());
}

// --- the device

std::string GameManager::getIP() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->addresses) return {};
  // The local link is IPv4 on the player's own network: loopback would say "network" where
  // there is none.
  for (const platform::IpAddress& address : device->addresses->List())
    if (!address.loopback && !address.ipv6 && address.text != "0.0.0.0") return address.text;
  return {};
}

}  // namespace tw
