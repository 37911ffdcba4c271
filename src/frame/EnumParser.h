// Enum values from their member names, remembered per enumeration and lower-cased name: once a
// name has been read in one form, every other capitalisation of it gives the same value, while a
// name never seen must match a member exactly. Main thread only.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/EnumCollection.h"

namespace tw {

// The members of an enumeration by name; specialised for each enumeration the parser reads.
template <class E>
struct EnumNames;

template <>
struct EnumNames<EnumCollection::SettingsType> {
  using E = EnumCollection::SettingsType;
  static constexpr std::string_view type = "SettingsType";
  static constexpr std::array<std::pair<std::string_view, E>, 16> members{{
      {"GameCenter", E::GameCenter},
      {"GooglePlus", E::GooglePlus},
      {"Invite", E::Invite},
      {"CloudSave", E::CloudSave},
      {"ChangeAge", E::ChangeAge},
      {"ZarnShop", E::ZarnShop},
      {"Music", E::Music},
      {"GraphicFilter", E::GraphicFilter},
      {"GraphicSetting", E::GraphicSetting},
      {"ControlSettings", E::ControlSettings},
      {"GameVersion", E::GameVersion},
      {"Notification", E::Notification},
      {"Information", E::Information},
      {"SendMessage", E::SendMessage},
      {"DeleteAllData", E::DeleteAllData},
      {"InterestBasedAds", E::InterestBasedAds},
  }};
};

template <>
struct EnumNames<EnumCollection::SubscribedTopic> {
  using E = EnumCollection::SubscribedTopic;
  static constexpr std::string_view type = "SubscribedTopic";
  static constexpr std::array<std::pair<std::string_view, E>, 3> members{{
      {"Under_13", E::Under_13},
      {"Equal_Or_Greater_Than_13", E::Equal_Or_Greater_Than_13},
      {"App_Version", E::App_Version},
  }};
};

class EnumParser {
 public:
  // None for a name that is no member and has not been read before in another form.
  template <class E>
  [[nodiscard]] static std::optional<E> ConvertToEnum(std::string_view key) {
    std::string cacheKey = std::string(EnumNames<E>::type) + "." + Lower(key);
    auto& db = EnumDB();
    if (auto it = db.find(cacheKey); it != db.end()) return static_cast<E>(it->second);
    for (const auto& [name, value] : EnumNames<E>::members)
      if (name == key) {
        db.emplace(std::move(cacheKey), static_cast<int>(value));
        return value;
      }
    return std::nullopt;
  }

  // What has been read so far, by enumeration and lower-cased name.
  [[nodiscard]] static std::map<std::string, int>& EnumDB();

 private:
  [[nodiscard]] static std::string Lower(std::string_view text);
};

}  // namespace tw
