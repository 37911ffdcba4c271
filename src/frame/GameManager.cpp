#include "frame/GameManager.h"

#include <charconv>

#include "frame/AppInfo.h"
#include "frame/GameConfigs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {

platform::SettingsStore* Store() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->settings.get() : nullptr;
}

int32_t GetInt(const char* key, int32_t fallback) {
  auto* store = Store();
  return store ? store->GetInt(key, fallback) : fallback;
}

void SetInt(const char* key, int32_t value) {
  auto* store = Store();
  if (!store) return;
  if (auto stored = store->SetInt(key, value); !stored)
    platform::Log(platform::LogLevel::Warning, "SETTINGS",
                  std::string("cannot store ") + key + ": " + stored.error());
}

}  // namespace

void GameManager::RegisterInstance() {
  CindralSingleton::RegisterInstance();
  if (isDuplicate()) return;
  LoadSoundSetting();
  if (!GameConfigs::configLoaded) {
    if (auto loaded = GameConfigs::LoadConfig(); !loaded)
      platform::Log(platform::LogLevel::Error, "CONFIG", loaded.error());
  }
}

void GameManager::OnEnable() {
  if (isDuplicate() || updateChecked_) return;
  // Once per run, when the manager is first switched on.
  updateChecked_ = true;
  CheckIfGameHasBeenUpdated();
  if (_hasJusBeenUpdated) {
    SetDialogSubscribeShownCount(0);
    SetHasRated(0);
    HasShowedRateUsDialog = false;
    SetRateUsCount(0);
  }
}

void GameManager::LoadSoundSetting() { soundSetting = GetInt(soundPref, 1) == 1; }

void GameManager::SaveSoundSetting(bool enable) {
  soundSetting = enable;
  SetInt(soundPref, enable ? 1 : 0);
}

int32_t GameManager::GetVersionInNumber(std::string_view v) {
  if (v.empty()) return 1;
  std::string digits;
  for (char c : v)
    if (c != '.') digits.push_back(c);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

std::optional<std::vector<uint32_t>> GameManager::ParseVersion(std::string_view v) {
  std::vector<uint32_t> numbers;
  size_t start = 0;
  while (true) {
    size_t dot = v.find('.', start);
    std::string_view piece = v.substr(start, dot == std::string_view::npos ? dot : dot - start);
    uint32_t number = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
      return std::nullopt;
    numbers.push_back(number);
    if (dot == std::string_view::npos) return numbers;
    start = dot + 1;
  }
}

bool GameManager::IsNewerVersion(const std::vector<uint32_t>& newer,
                                 const std::vector<uint32_t>& older) {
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
  auto* store = Store();
  std::string lastText = store ? store->GetString(GameConfigs::KEY_LAST_VERSION, "1.0.0") : "1.0.0";
  // A stored version that cannot be read counts as older, so it is replaced by a good one.
  auto last = ParseVersion(lastText).value_or(std::vector<uint32_t>{0});
  if (!IsNewerVersion(*current, last)) return;
  if (store) {
    if (auto stored = store->SetString(GameConfigs::KEY_LAST_VERSION, version); !stored)
      platform::Log(platform::LogLevel::Warning, "SETTINGS",
                    "cannot store the version: " + stored.error());
  }
  _hasJusBeenUpdated = true;
}

int32_t GameManager::RateUsCount() { return GetInt(GameConfigs::KEY_RATE_US_COUNT, 0); }
void GameManager::SetRateUsCount(int32_t value) { SetInt(GameConfigs::KEY_RATE_US_COUNT, value); }
int32_t GameManager::HasRated() { return GetInt(kHasRated, 0); }
void GameManager::SetHasRated(int32_t value) { SetInt(kHasRated, value); }
int32_t GameManager::DialogSubscribeShownCount() {
  return GetInt(GameConfigs::KEY_EMAIL_SUBSCRIBE_COUNT, 0);
}
void GameManager::SetDialogSubscribeShownCount(int32_t value) {
  SetInt(GameConfigs::KEY_EMAIL_SUBSCRIBE_COUNT, value);
}

bool GameManager::ShouldShowRateUsDialog(RateUsPlacement placement) const {
  if (HasRated() > 0 || HasShowedRateUsDialog) return false;
  // Analytics counts the app starts under "AppOpen".
  const int32_t starts = GetInt(kAppOpen, 0);
  if (starts >= 4 && RateUsCount() == 0) return true;
  if (placement == RateUsPlacement::CloudSave) return starts > 2;
  return starts == 2;
}

}  // namespace tw
