// GameConfigs: reading the build configuration.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "frame/AppInfo.h"
#include "frame/CindralDebug.h"
#include "frame/ConfigString.h"
#include "frame/GameConfigs.h"
#include "frame/TextCase.h"
#include "platform/Log.h"
#include "utility/MyLocalizationManager.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using platform::Fail;
using platform::Result;
using platform::Status;

// Accepts plain decimal text that is consumed to the end: "120" passes, while an empty text, " 5",
// "12a" and "0x10" fail, as does "-1" for an unsigned type. The second argument just names the
// field in the error.
template <class T>
Result<T> ParseInteger(std::string_view text, std::string_view what) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return Fail("build configuration: " + std::string(what) + " \"" + std::string(text) +
                "\" is not a number");
  return value;
}

// "EN" gives "ROMs/R_EN". The 3 is the length of the marker "{0}", which the pattern must contain:
// without it, find returns npos and replace throws.
std::string FillRomPattern(const std::string& code) {
  std::string pattern = GameConfigs::kRomPattern;
  pattern.replace(pattern.find("{0}"), 3, code);
  return pattern;
}

// Picks the ROM from the lists LoadConfig has just filled. The device language decides whether the
// stored choice counts at all; if it is not among the ROM languages, the result is EN and the
// stored code is left alone.
void ChooseRom() {
  const auto& languages = GameConfigs::romLanguages;
  if (languages.size() < 2 || languages.size() != GameConfigs::romNames.size()) {
    CindralDebug::Log("ROM", languages.size() < 2
                                 ? "romLaguages < 1, use default US ROM"
                                 : "CONFIG ERROR: LANGUAGES AND ROM NAMES INDICES DO NOT MATCH");
    GameConfigs::selectedRomName = FillRomPattern("EN");
    return;
  }
  const std::string device = AsciiUpper(Utility::MyLocalizationManager::LanguageCode());
  for (const auto& language : languages) {
    if (AsciiUpper(language) != device) continue;
    std::string stored = GameConfigs::ROMLanguageCode();
    // A stored "EN" gives way to the device language, which is then saved. On an FR device with FR
    // listed, a stored "EN" selects R_FR and saves FR, while a stored "DE" selects R_DE and saves
    // nothing.
    if (stored == "EN") {
      GameConfigs::selectedRomName = FillRomPattern(device);
      GameConfigs::SetROMLanguageCode(device);
    } else {
      GameConfigs::selectedRomName = FillRomPattern(stored);
    }
    return;
  }
  GameConfigs::selectedRomName = FillRomPattern("EN");
}

// Appends the UTF-8 code point at `at` to `out` unless it is U+C350 or above; returns its length.
size_t CopyBelowC350(const std::string& text, size_t at, std::string& out) {
  // The top bits of the lead byte give the sequence length: 0xE2 >> 4 is 14, so three bytes, and
  // 0xF0 >> 3 is 30, so four. A byte that fits no pattern, such as a stray continuation byte,
  // counts as one.
  auto byte = static_cast<unsigned char>(text[at]);
  size_t length = byte < 0x80         ? 1
                  : (byte >> 5) == 6  ? 2
                  : (byte >> 4) == 14 ? 3
                  : (byte >> 3) == 30 ? 4
                                      : 1;
  // A sequence cut off by the end of the text is taken byte by byte, so the loop below cannot read
  // past the end.
  if (at + length > text.size()) length = 1;
  uint32_t cp = byte;
  if (length > 1) {
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for two, three and
    // four bytes. E2 82 AC becomes U+20AC and is kept; F0 9F 98 80 becomes U+1F600 and is dropped.
    cp = byte & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  // Single bytes pass unchanged, malformed ones included.
  if (length == 1 || cp < 0xC350) out.append(text, at, length);
  return length;
}

}  // namespace

std::string GameConfigs::GetValue(std::string_view key, const nlohmann::ordered_json& document) {
  auto it = document.find(std::string(key));
  if (it == document.end()) {
    CindralDebug::LogError("CONTROL", "ERROR - NO CONFIG FOUND FOR KEY {0}", key);
    return {};
  }
  // Values that are not text come back as their JSON form, so the number 1 and the text "1" both
  // read as "1", and true reads as "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

int32_t GameConfigs::internalGetClientVersion(std::string_view version) {
  std::string digits;
  for (char c : version)
    if (c != '.') digits.push_back(c);
  // "1.2.3" becomes "123" and then 123; the parts are joined without padding.
  auto number = ParseInteger<int32_t>(digits, "version");
  return number ? *number : 0;
}

int32_t GameConfigs::internalGetClientVersion() {
  return internalGetClientVersion(AppInfo::Version());
}

// Each of the seven keys holds count, unit and time joined by dashes: "2-d-09:30:00" gives a delay
// of 172800 seconds and the time 9, 30, 0. The title and text come from the app name and the
// localization, not from the document.
Status GameConfigs::LoadNotificationConfigs(const nlohmann::ordered_json& document) {
  for (int n = 1; n <= 7; ++n) {
    const std::string key = "local_notification_" + std::to_string(n);
    const std::string value = GetValue(key, document);
    auto parts = Split(value, '-');
    if (parts.size() < 3) return Fail("build configuration: " + key + " is not count-unit-time");
    auto count = ParseInteger<int64_t>(parts[0], key);
    if (!count) return count.status();
    auto clock = Split(parts[2], ':');
    if (clock.size() < 3) return Fail("build configuration: " + key + " has no hh:mm:ss");
    auto hour = ParseInteger<int32_t>(clock[0], key);
    auto minute = ParseInteger<int32_t>(clock[1], key);
    auto second = ParseInteger<int32_t>(clock[2], key);
    if (!hour) return hour.status();
    if (!minute) return minute.status();
    if (!second) return second.status();
    // Any unit other than "h" is counted in days.
    const int64_t unit = parts[1] == "h" ? 3600 : 86400;
    // Tested by division before multiplying, because signed overflow is undefined behaviour.
    if (*count > INT64_MAX / unit || *count < INT64_MIN / unit)
      return Fail("build configuration: " + key + " delay is out of range");
    LocalNotificationData entry;
    entry.delay = *count * unit;
    entry.hour = *hour;
    entry.minute = *minute;
    entry.second = *second;
    entry.title = AppInfo::ProductName();
    entry.content =
        Utility::MyLocalizationManager::LoadKey("_LOCAL_NOTIFICATION_" + std::to_string(n));
    // Key n fills slot n - 1, and only once its whole entry has parsed. A failure at key 3
    // therefore leaves the first two slots already replaced, with their texts not yet filtered.
    localNotificationData[static_cast<size_t>(n - 1)] = std::move(entry);
  }
  ReplaceEmoji();
  return Status::Ok();
}

void GameConfigs::ReplaceEmoji() {
  if (!removeEmoji) return;
  for (size_t i = 0; i < localNotificationData.size(); ++i) {
    if (i == 1) continue;
    const std::string& text = localNotificationData[i].content;
    std::string kept;
    // Each step advances by at least one byte, so the loop ends. The result is collected apart,
    // since the text being read is a reference to the field it will replace.
    for (size_t at = 0; at < text.size();) at += CopyBelowC350(text, at, kept);
    localNotificationData[i].content = std::move(kept);
  }
}

// Fields are assigned as they are read, so an early error return leaves the earlier ones with
// their new values. Text that is no JSON object is just logged: the document's fields keep what
// they had, and the load still ends as Ok.
Status GameConfigs::LoadConfig() {
  auto parsed = Utility::ParseJson(ConfigString::value);
  if (!parsed)
    platform::Log(platform::LogLevel::Error, "CONFIG",
                  "the build configuration is not JSON: " + parsed.error());
  if (parsed && parsed->is_object()) {
    const nlohmann::ordered_json& doc = *parsed;
    gameKey = GetValue("gameKey", doc);
    gameAlias = GetValue("gameAlias", doc);
    gameName = GetValue("gameName", doc);

    // Collected apart so that a bad piece leaves hiScoreAddress untouched: "100,200" gives two
    // addresses, "100,x" returns the error.
    std::vector<uint32_t> addresses;
    for (const auto& piece : Split(GetValue("hiscoreAddress", doc), ',')) {
      auto address = ParseInteger<uint32_t>(piece, "hiscoreAddress");
      if (!address) return address.status();
      addresses.push_back(*address);
    }
    hiScoreAddress = std::move(addresses);
    isDecimal = GetValue("hiscoreDecimal", doc) == "1";
    isShort = GetValue("hiscoreIsShort", doc) == "1";
    romLanguages = Split(GetValue("selectedRomLanguages", doc), ',');
    romNames = Split(GetValue("selectedRomName", doc), ',');
    romAlias = romNames;
    // Must follow the two lists above, which it reads from the static fields.
    ChooseRom();

    iOS_AppId = GetValue("iOS_AppId", doc);
    android_AppId = GetValue("android_AppID", doc);
    AdNet_GameID_iOS = GetValue("AdNet_GameID_iOS", doc);
    AdNet_GameID_Android = GetValue("AdNet_GameID_Android", doc);
    AdNet_Banner_PlacementID = GetValue("AdNet_Banner_PlacementID", doc);
    AdNet_GameID_iOS_COPPA = GetValue("AdNet_GameID_iOS_COPPA", doc);
    AdNet_GameID_Android_COPPA = GetValue("AdNet_GameID_Android_COPPA", doc);
    AdNet_Banner_PlacementID_COPPA = GetValue("AdNet_Banner_PlacementID_COPPA", doc);
    iOS_leaderboardName = GetValue("iOS_LeaderboardName", doc);
    xpromo_router = GetValue("XPromo_Router", doc);

    // This optional block does not stop the load: a bad number in it is logged and switches the
    // dynamic start button off.
    if (doc.contains("dynamicStartButton")) {
      auto dynamic =
          ParseInteger<int32_t>(GetValue("dynamicStartButton", doc), "dynamicStartButton");
      auto mode = ParseInteger<int32_t>(GetValue("gameModeAddress", doc), "gameModeAddress");
      std::vector<int32_t> actions;
      bool ok = dynamic && mode;
      // Separated by semicolons, unlike the comma lists above. Empty pieces are skipped, and after
      // the first bad one the rest are ignored.
      for (const auto& piece : Split(GetValue("actionModeList", doc), ';')) {
        if (!ok || piece.empty()) continue;
        auto action = ParseInteger<int32_t>(piece, "actionModeList");
        if (action)
          actions.push_back(*action);
        else
          ok = false;
      }
      if (ok) {
        useDynamicStartButton = *dynamic > 0;
        gameModeAddress = *mode;
        actionModeList.insert(actionModeList.end(), actions.begin(), actions.end());
      } else {
        useDynamicStartButton = false;
        actionModeList.clear();
        platform::Log(platform::LogLevel::Error, "CDL",
                      "[LoadConfig] - Cannot config start button");
      }
    }

    if (auto notifications = LoadNotificationConfigs(doc); !notifications) return notifications;
    facebookAppID = GetValue("FacebookAppID", doc);
    facebookAppLinkURL = GetValue("FacebookAppLinkURL", doc);
    facebookAppImageURL = GetValue("FacebookAppImageURL", doc);
    GameCode = GetValue("GameCode", doc);
    const std::string port = GetValue("Port", doc);
    // A missing key also arrives here as empty text, so leaving the port out means 0 and not an
    // error.
    if (port.empty()) {
      Port = 0;
    } else {
      auto parsedPort = ParseInteger<uint32_t>(port, "Port");
      if (!parsedPort) return parsedPort.status();
      Port = *parsedPort;
    }
  } else if (parsed) {
    platform::Log(platform::LogLevel::Error, "CONFIG",
                  "the build configuration is not a JSON object");
  }
  configLoaded = true;
  // Comes from the app's own version and not from the document, so it is set even when the
  // configuration could not be read.
  GameClientVersion = internalGetClientVersion();
  return Status::Ok();
}

// These values repeat the initialisers in the class, so a changed default has to be changed in
// both places. The saved ROM language is not touched.
void GameConfigs::ResetConfig() {
  gameKey.clear();
  gameAlias.clear();
  gameName.clear();
  hiScoreAddress = {0};
  isDecimal = isShort = false;
  romLanguages.clear();
  romNames.clear();
  romAlias.clear();
  iOS_AppId.clear();
  android_AppId.clear();
  AdNet_GameID_iOS.clear();
  AdNet_GameID_Android.clear();
  AdNet_Banner_PlacementID.clear();
  AdNet_GameID_iOS_COPPA.clear();
  AdNet_GameID_Android_COPPA.clear();
  AdNet_Banner_PlacementID_COPPA.clear();
  iOS_leaderboardName.clear();
  xpromo_router.clear();
  useDynamicStartButton = false;
  gameModeAddress = -1;
  actionModeList.clear();
  localNotificationData = {};
  facebookAppID.clear();
  facebookAppLinkURL.clear();
  facebookAppImageURL.clear();
  GameCode.clear();
  Port = 0;
  selectedRomName = kRomPattern;
  GameClientVersion = 0;
  configLoaded = false;
}

}  // namespace tw
