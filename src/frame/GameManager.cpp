#include "frame/GameManager.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "emulation/PlayGameScene.h"
#include "engagement/AnalyticsManager.h"
#include "frame/AppInfo.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"
#include "menu/ChooseGameScene.h"
#include "menu/MainMenuScene.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
platform::SettingsStore* Settings() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->settings.get() : nullptr;
}
int32_t GetInt(const char* key, int32_t fallback) {
  auto* s = Settings();
  return s ? s->GetInt(key, fallback) : fallback;
}
void SetInt(const char* key, int32_t value) {
  if (auto* s = Settings()) (void)s->SetInt(key, value);
}

// "1.10.0" as {1, 10, 0}; none unless it is numbers separated by single dots.
std::optional<std::vector<uint32_t>> VersionParts(std::string_view v) {
  std::vector<uint32_t> parts;
  size_t at = 0;
  while (true) {
    size_t dot = v.find('.', at);
    std::string_view part = v.substr(at, dot == std::string_view::npos ? v.npos : dot - at);
    uint32_t n = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(n);
    if (dot == std::string_view::npos) break;
    at = dot + 1;
  }
  return parts;
}

// Negative, zero or positive as a is older than, the same as or newer than b.
int CompareVersions(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
}  // namespace

// --- life

void GameManager::RegisterInstance() {
  CindralSingleton<GameManager>::RegisterInstance();
  if (isDuplicate()) return;
  LoadSoundSetting();
  if (!GameConfigs::configLoaded)
    if (auto status = GameConfigs::LoadConfig(); !status)
      platform::Log(platform::LogLevel::Error, "Config", status.error());
  RegisterFrameTemplates();
}

void GameManager::OnEnable() {
  CheckIfGameHasBeenUpdated();
  if (_hasJusBeenUpdated) {
    SetInt(kEmailCollectionCountKey, 0);
    SetInt(kHasRatedKey, 0);
    HasShowedRateUsDialog = false;
    SetInt(kRateUsCountKey, 0);
  }
  loadedListener_ = engine::Runtime::Get().scenes().sceneLoaded.Add(
      engine::BindFn<void(engine::Scene&)>(this, [this](engine::Scene&) {
        mDialogOpener = engine::Runtime::Get().scenes().FindObjectOfType<DialogOpener>();
      }));
}

void GameManager::OnDisable() {
  if (engine::Runtime::Exists()) engine::Runtime::Get().scenes().sceneLoaded.Remove(loadedListener_);
}

// --- properties

DialogOpener* GameManager::DIALOG_OPENER() {
  if (!mDialogOpener && engine::Runtime::Exists())
    mDialogOpener = engine::Runtime::Get().scenes().FindObjectOfType<DialogOpener>();
  return mDialogOpener.get();
}

ChooseGameScene* GameManager::ChooseGameScene() const { return _chooseGameScene.get(); }
MainMenuScene* GameManager::MainMenuScene() const { return _mainMenuScene.get(); }
PlayGameScene* GameManager::PlayGameScene() const { return _playGameScene.get(); }
void GameManager::SetChooseGameScene(class ChooseGameScene* scene) { _chooseGameScene = scene; }
void GameManager::SetMainMenuScene(class MainMenuScene* scene) { _mainMenuScene = scene; }
void GameManager::SetPlayGameScene(class PlayGameScene* scene) { _playGameScene = scene; }

BaseGameScene* GameManager::CurrenetScene() const {
  if (auto* s = _chooseGameScene.get()) return s;
  if (auto* s = _mainMenuScene.get()) return s;
  return _playGameScene.get();
}

int32_t GameManager::RateUsCount() const { return GetInt(kRateUsCountKey, 0); }
void GameManager::SetRateUsCount(int32_t value) { SetInt(kRateUsCountKey, value); }
int32_t GameManager::HasRated() const { return GetInt(kHasRatedKey, 0); }
void GameManager::SetHasRated(int32_t value) { SetInt(kHasRatedKey, value); }
int32_t GameManager::DialogSubscribeShownCount() const {
  return GetInt(kEmailCollectionCountKey, 0);
}
void GameManager::SetDialogSubscribeShownCount(int32_t value) {
  SetInt(kEmailCollectionCountKey, value);
}

// --- sound

void GameManager::LoadSoundSetting() { soundSetting = GetInt(soundPref, 1) == 1; }

void GameManager::SaveSoundSetting(bool enable) {
  soundSetting = enable;
  SetInt(soundPref, enable ? 1 : 0);  // the store writes every change at once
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

void GameManager::CheckIfGameHasBeenUpdated() {
  std::string current = AppInfo::Version();
  auto currentParts = VersionParts(current);
  if (!currentParts) {
    platform::Log(platform::LogLevel::Warning, "Version", "the app's version is unreadable");
    return;
  }
  auto* s = Settings();
  std::string last = s ? s->GetString(kLastVersionKey, "1.0.0") : "1.0.0";
  // A stored version that cannot be read counts as the first one.
  auto lastParts = VersionParts(last).value_or(std::vector<uint32_t>{1, 0, 0});
  if (CompareVersions(lastParts, *currentParts) >= 0) return;
  if (s) (void)s->SetString(kLastVersionKey, current);
  _hasJusBeenUpdated = true;
}

// --- rate the app

bool GameManager::ShouldShowRateUsDialog(RateUsPlacement placement) const {
  if (HasRated() > 0 || HasShowedRateUsDialog) return false;
  int32_t n = AnalyticsManager::CacheCountAppOpen();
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
  SetHasRated(1);
  if (auto* play = _playGameScene.get()) play->skipShowingAdOnResume = true;
  if (auto* device = Utility::MyDevice::Get(); device && device->links)
    (void)device->links->Open(kStoreLinkPrefix + AppInfo::Identifier());
}

// --- the device

std::string GameManager::getIP() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->addresses) return {};
  auto list = device->addresses->List();
  return list.empty() ? std::string() : list.back().text;
}

}  // namespace tw
