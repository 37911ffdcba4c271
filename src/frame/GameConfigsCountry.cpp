// GameConfigs: the country classification from the country-regulation document.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engagement/AgeGatePolicy.h"
#include "frame/GameConfigs.h"
#include "frame/TextCase.h"
#include "utility/CountryDetectorAndroid.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using nlohmann::ordered_json;
using platform::Fail;
using platform::Result;
using platform::Status;

// An integer member, given as a number or as decimal text.
Result<int32_t> IntegerMember(const ordered_json& entry, const char* name, const std::string& id) {
  auto it = entry.find(name);
  if (it != entry.end()) {
    // The number 13 passes here and the text "13" passes below; 13.0 is floating point to the
    // parser, so it ends at the failure.
    if (it->is_number_integer()) {
      auto value = it->get<int64_t>();
      if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int32_t>(value);
    } else if (it->is_string()) {
      const auto& text = it->get_ref<const std::string&>();
      int32_t value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be consumed: "13" gives 13, while "13+", " 13" and a value beyond 32
      // bits are refused.
      if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return value;
    }
  }
  return Fail("country document: entry \"" + id + "\" has no integer \"" + name + "\"");
}

Result<std::string> TextMember(const ordered_json& entry, const char* name, const std::string& id) {
  auto it = entry.find(name);
  if (it == entry.end() || !it->is_string())
    return Fail("country document: entry \"" + id + "\" has no text \"" + name + "\"");
  return it->get<std::string>();
}

// What a document says for one country, worked out before any state changes.
struct Classification {
  // Lower-cased by the caller, because it is compared with lower-cased ids.
  std::string countryCode;
  GameConfigs::TYPE_COUNTRY_INDEX type;
  int32_t underAge = 0;
  int32_t overAge = 0;
  std::string defaultType;
  int32_t defaultAge = 0;
  bool inIndex = false;
};

// Reads the current GameConfigs values as a starting point but writes none, and returns at the
// first malformed entry. Every entry needs a text "id"; type and age are checked just for
// "default" and for the player's country.
Result<Classification> Classify(std::string_view document, std::string country) {
  auto parsed = Utility::ParseJson(document);
  if (!parsed) return Fail("country document: " + parsed.error());
  if (!parsed->is_object()) return Fail("country document is not a JSON object");
  auto list = parsed->find("countries");
  if (list == parsed->end() || !list->is_array())
    return Fail("country document has no \"countries\" list");

  // Seeded with the type and defaults in force, so a document without a "default" entry keeps the
  // earlier default type and age.
  Classification c{std::move(country),         GameConfigs::eCountryType, 0,    0,
                   GameConfigs::idDefaultType, GameConfigs::idDefaultAge, false};
  for (const auto& entry : *list) {
    if (!entry.is_object()) return Fail("country document: an entry is not an object");
    auto id = entry.find("id");
    if (id == entry.end() || !id->is_string())
      return Fail("country document: an entry has no \"id\"");
    const std::string key = AsciiLower(id->get<std::string>());
    if (key == "default") {
      auto type = TextMember(entry, "type", key);
      if (!type) return Fail(type.error());
      auto age = IntegerMember(entry, "age", key);
      if (!age) return Fail(age.error());
      c.defaultType = *type;
      c.defaultAge = *age;
    }
    // The walk goes on after a match, so if a country is listed twice the later entry's ages
    // replace the earlier ones.
    if (key == c.countryCode) {
      auto type = TextMember(entry, "type", key);
      if (!type) return Fail(type.error());
      auto age = IntegerMember(entry, "age", key);
      if (!age) return Fail(age.error());
      if (*type == GameConfigs::strRegionTypeCCPA) {
        auto over = IntegerMember(entry, "overAge", key);
        if (!over) return Fail(over.error());
        c.type = GameConfigs::TYPE_COUNTRY_INDEX::ccpa;
        c.underAge = *age;
        c.overAge = *over;
      } else {
        // Any other type leaves c.type as it stands, while the age is still taken.
        if (*type == GameConfigs::strRegionTypeCOPPA)
          c.type = GameConfigs::TYPE_COUNTRY_INDEX::coppa;
        if (*type == GameConfigs::strRegionTypeConsent)
          c.type = GameConfigs::TYPE_COUNTRY_INDEX::gdpr;
        // One age serves as both limits here: age 16 gives 16 and 16, whereas a ccpa entry with
        // age 13 and overAge 16 gives 13 and 16.
        c.underAge = c.overAge = *age;
      }
      c.inIndex = true;
    }
  }
  // This has to wait for the end of the loop, since the "default" entry may come last. With a
  // default age of 16 an unlisted country gets 16 for both limits, and the coppa type whatever the
  // default's type says.
  if (!c.inIndex) {
    c.underAge = c.overAge = c.defaultAge;
    c.type = GameConfigs::TYPE_COUNTRY_INDEX::coppa;
  }
  return c;
}

}  // namespace

Status GameConfigs::UpdateCountryIndex(std::string_view country_regulations) {
  auto classified =
      Classify(country_regulations, AsciiLower(Utility::CountryDetectorAndroid::GetCountryCode()));
  if (!classified) return classified.status();
  const Classification& c = *classified;
  countryCode = c.countryCode;
  eCountryType = c.type;
  userAgeGateUnderage = c.underAge;
  userAgeGateOverAge = c.overAge;
  idDefaultType = c.defaultType;
  idDefaultAge = c.defaultAge;
  isInCountryIndex = c.inIndex;

  // Consent given under other rules is asked for again.
  const bool otherCountry = countryCode != SavedCountryCode();
  // Changed rules alone count just when the updated flag is set: limits of 13 and 16 against saved
  // ones of 13 and 13 withdraw consent with the flag and leave it without. A different country
  // withdraws it either way.
  const bool otherRules = eCountryType != SavedCountryType() ||
                          userAgeGateUnderage != SavedLimitUnderAge() ||
                          userAgeGateOverAge != SavedLimitOverAge();
  if (otherCountry || (CountryRefenrenceUpdated() && otherRules)) {
    // Clearing the flag uses up this update: the next call for the same saved country does not
    // withdraw consent over the same difference until the flag is set again.
    SetCountryRefenrenceUpdated(false);
    SetConsentAccepted(false);
  }
  isUpdateCountryIndexCompleted = true;
  // AgeGatePolicy holds its own copies of the limits, which do not follow the fields above by
  // themselves.
  AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = userAgeGateUnderage;
  AgeGatePolicy::RESTRICTED_AGE_OVERAGE = userAgeGateOverAge;
  return Status::Ok();
}

// Touches just the in-memory fields; the saved settings and the limits copied to AgeGatePolicy
// stay as they are.
void GameConfigs::ResetCountryState() {
  countryCode.clear();
  eCountryType = TYPE_COUNTRY_INDEX::coppa;
  userAgeGateUnderage = userAgeGateOverAge = 0;
  idDefaultType = "legal";
  idDefaultAge = 13;
  isInCountryIndex = false;
  isUpdateCountryIndexCompleted = false;
}

}  // namespace tw
