// The app-wide configuration and state: the build configuration parsed once at start, the
// persisted settings behind static properties (game index, ROM language, consent, legal and
// country-regulation versions), the country classification from the country-regulation document,
// and process-wide flags other subsystems set and test. Settings are written at once.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "frame/LocalNotificationData.h"
#include "platform/Result.h"

namespace tw {

class GameConfigs {
 public:
  enum class TYPE_COUNTRY_INDEX : int32_t { gdpr = 0, coppa = 1, ccpa = 2 };
  enum class TYPE_AGE : int32_t { underage = 0, midage = 1, overage = 2 };

  static constexpr const char* strRegionTypeConsent = "consent";
  static constexpr const char* strRegionTypeCOPPA = "coppa";
  static constexpr const char* strRegionTypeCCPA = "ccpa";
  static constexpr const char* kCountryRegulationPath = "Configs/country_regulation";
  static constexpr const char* kRomPattern = "ROMs/R_{0}";
  static constexpr int32_t numberRomInBundle = 1;

  // --- build configuration (filled by LoadConfig)
  static inline std::string gameKey;
  static inline std::string gameAlias;
  static inline std::string gameName;
  static inline std::vector<uint32_t> hiScoreAddress{0};
  static inline bool isDecimal = false;
  static inline bool isShort = false;
  static inline std::vector<std::string> romLanguages;
  static inline std::vector<std::string> romNames;
  // The display names of those ROMs. No key of the configuration names them: they are the ROM
  // names.
  static inline std::vector<std::string> romAlias;
  static inline std::string iOS_AppId;
  static inline std::string android_AppId;
  static inline std::string AdNet_GameID_iOS;
  static inline std::string AdNet_GameID_Android;
  static inline std::string AdNet_Banner_PlacementID;
  static inline std::string AdNet_GameID_iOS_COPPA;
  static inline std::string AdNet_GameID_Android_COPPA;
  static inline std::string AdNet_Banner_PlacementID_COPPA;
  static inline std::string iOS_leaderboardName;
  static inline std::string xpromo_router;
  static inline bool useDynamicStartButton = false;
  static inline int32_t gameModeAddress = -1;
  static inline std::vector<int32_t> actionModeList;
  static inline std::array<LocalNotificationData, 7> localNotificationData;
  static inline std::string facebookAppID;
  static inline std::string facebookAppLinkURL;
  static inline std::string facebookAppImageURL;
  static inline std::string GameCode;
  static inline uint32_t Port = 0;
  static inline std::string selectedRomName = kRomPattern;
  static inline int32_t GameClientVersion = 0;
  static inline bool configLoaded = false;
  static inline bool removeEmoji = true;

  // Parses ConfigString::value and fills the fields above. A malformed "hiscoreAddress", "Port"
  // or notification entry stops the load there with that error, and configLoaded stays false.
  [[nodiscard]] static platform::Status LoadConfig();
  // The value's text; empty (logged) when the key is missing.
  [[nodiscard]] static std::string GetValue(std::string_view key,
                                            const nlohmann::ordered_json& document);
  [[nodiscard]] static platform::Status LoadNotificationConfigs(
      const nlohmann::ordered_json& document);
  // Drops every character from U+C350 up (all emoji) from every notification text but the second.
  static void ReplaceEmoji();
  // The version text without its dots, as a number; 0 when that is no number ("1.2.3b").
  [[nodiscard]] static int32_t internalGetClientVersion();
  [[nodiscard]] static int32_t internalGetClientVersion(std::string_view version);
  // Puts every field of the build configuration back to its initial value.
  static void ResetConfig();

  // --- persisted settings
  [[nodiscard]] static int32_t indexGame();
  static void SetIndexGame(int32_t value);
  [[nodiscard]] static std::string ROMLanguageCode();
  static void SetROMLanguageCode(std::string_view value);
  [[nodiscard]] static bool ConsentAccepted();
  // Giving consent first keeps the country state it was given under.
  static void SetConsentAccepted(bool value);
  [[nodiscard]] static bool IsAdTypeGeneric();
  static void SetIsAdTypeGeneric(bool value);
  [[nodiscard]] static bool FirstLaunch();
  static void SetFirstLaunch(bool value);
  [[nodiscard]] static std::string SavedCountryCode();
  static void SetSavedCountryCode(std::string_view value);
  [[nodiscard]] static TYPE_COUNTRY_INDEX SavedCountryType();
  static void SetSavedCountryType(TYPE_COUNTRY_INDEX value);
  [[nodiscard]] static int32_t SavedLimitUnderAge();
  static void SetSavedLimitUnderAge(int32_t value);
  [[nodiscard]] static int32_t SavedLimitOverAge();
  static void SetSavedLimitOverAge(int32_t value);
  [[nodiscard]] static int32_t LegalReferenceVersion();
  static void SetLegalReferenceVersion(int32_t value);
  [[nodiscard]] static bool LegalReferenceUpdated();
  static void SetLegalReferenceUpdated(bool value);
  [[nodiscard]] static int32_t LastCountryReferenceVersion();
  static void SetLastCountryReferenceVersion(int32_t value);
  // A stored value of 1 or less is first rewritten to 2.
  [[nodiscard]] static int32_t CountryReferenceVersion();
  static void SetCountryReferenceVersion(int32_t value);
  [[nodiscard]] static bool CountryRefenrenceUpdated();
  static void SetCountryRefenrenceUpdated(bool value);

  // Settings keys whose owners are elsewhere; listed here so one place names them all.
  static constexpr const char* KEY_IS_NEW_VERSION_AVAILABLE = "IS_NEW_VERSION_AVAILABLE";
  static constexpr const char* KEY_URL_NEW_VERSION = "KEY_URL_NEW_VERSION";
  static constexpr const char* KEY_CONTROLLER_OPACITY = "KEY_CONTROLLER_OPACITY";
  static constexpr const char* KEY_CONTROLLER_STYLE = "KEY_CONTROLLER_STYLE";
  static constexpr const char* KEY_BUTTON_LAYOUT = "KEY_BUTTON_LAYOUT";
  static constexpr const char* KEY_LAST_VERSION = "KEY_LAST_VERSION";
  static constexpr const char* KEY_VIBRATION_MODE = "KEY_VIBRATION_MODE";
  static constexpr const char* KEY_EMAIL_SUBSCRIBE_COUNT = "KEY_EMAIL_COLLECTION_COUNT";
  static constexpr const char* KEY_RATE_US_COUNT = "RateUsCount";
  static constexpr const char* KEY_EMAIL_FILLED = "email_filled";
  static constexpr const char* KEY_HIDE_SUBSCRIBE_DIALOG = "HideSubscribeDialog";
  static constexpr const char* KEY_ENABLE_NOTIFICATION = "KEY_ENABLE_NOTIFICATION";
  static constexpr const char* KEY_FILTER_MODE = "key_classic_filter";
  static constexpr const char* KEY_FIREBASE_TOKEN = "KEY_FIREBASE_TOKEN";
  static constexpr const char* KEY_USER_AGE = "KEY_USER_AGE";

  // --- country state (not persisted)
  static inline std::string countryCode;
  static inline TYPE_COUNTRY_INDEX eCountryType = TYPE_COUNTRY_INDEX::coppa;
  static inline int32_t userAgeGateUnderage = 0;
  static inline int32_t userAgeGateOverAge = 0;
  static inline std::string idDefaultType = "legal";
  static inline int32_t idDefaultAge = 13;
  static inline bool isInCountryIndex = false;
  static inline bool isUpdateCountryIndexCompleted = false;
  [[nodiscard]] static const std::string& CountryCode() { return countryCode; }

  // Applies a country-regulation document. A malformed one is refused with the reason and
  // changes nothing.
  [[nodiscard]] static platform::Status UpdateCountryIndex(std::string_view country_regulations);
  // Puts the country state back to its initial values.
  static void ResetCountryState();

  // --- process-wide flags
  static inline bool isInteractableStart = true;
  static inline int32_t rewindDuration = 15;
  static inline bool isLoadedLogo = false;
  static inline float scaleFactor = 0.0f;
  static inline float nativeRender = 1.0f;
  // Folders in the private data folder: controller mappings, and downloaded documents.
  [[nodiscard]] static std::string SETTING_PATH();
  [[nodiscard]] static std::string DOWNLOAD_PATH();

  // --- helpers
  [[nodiscard]] static bool CanCollectData() { return ConsentAccepted(); }
  // False for an under-age player, else whether consent is given.
  [[nodiscard]] static bool CanPushNotify();
  // The display name of a ROM language code.
  [[nodiscard]] static std::string GetLanguage(std::string_view languageCode, bool toUpper);
  // The screen diagonal in inches (96 dots per inch when the screen reports none).
  [[nodiscard]] static float GetScreenSize();
  [[nodiscard]] static bool IsTablet() { return GetScreenSize() >= 6; }
  [[nodiscard]] static std::string Fill2Digits(int32_t digit);
  // How many keys of a JSON object contain `keyword`; 0 for anything else.
  [[nodiscard]] static int32_t FindKeyOccurence(std::string_view keyword,
                                                const nlohmann::ordered_json& document);
};

}  // namespace tw
