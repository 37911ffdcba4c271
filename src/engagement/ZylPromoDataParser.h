// Readers of the promotion documents' JSON objects. Each key is looked up with the platform
// preference: the key with "-android" appended wins over the plain key when both are present.
// The grid client's metadata document is read here too: its version router, promotion set, ads
// and images. Any thread may call them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engagement/ZylPromoData.h"

namespace tw {

// A number read from a document: none when the key is missing, an error when it is unreadable.
struct PromoInt {
  bool readable = true;
  int32_t value = 0;
};

class ZylPromoDataParser {
 public:
  using Json = nlohmann::ordered_json;

  [[nodiscard]] static const Json* FindProperty(const Json& obj, std::string_view name);
  // A string as it stands; any other value as its JSON text.
  [[nodiscard]] static std::optional<std::string> GetPropertyAsString(const Json& obj,
                                                                      std::string_view name);
  // A JSON integer, or a string of decimal digits with an optional sign, in 32 bits; `fallback`
  // when the key is missing. Booleans, fractions and other text are unreadable.
  [[nodiscard]] static PromoInt GetPropertyAsInt(const Json& obj, std::string_view name,
                                                 int32_t fallback);
  // Not 0 as an integer.
  [[nodiscard]] static PromoInt GetPropertyAsBool(const Json& obj, std::string_view name,
                                                  bool fallback);
  [[nodiscard]] static const Json* GetPropertyAsObjList(const Json& obj, std::string_view name);
  [[nodiscard]] static const Json* GetPropertyAsDic(const Json& obj, std::string_view name);

  // --- the grid metadata document

  // What reading a metadata document depends on: the host's settings and the screen in pixels.
  struct MetadataContext {
    std::string RouterPropertyName;
    VersionNumber AppVersion;
    std::string LanguageId;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
  };
  // None, with the reason logged, when the text is no JSON object, has no router or no usable
  // version in it, names a missing promotion set, or the set has no "Ads" array. A missing or
  // refused ad is skipped.
  [[nodiscard]] static std::optional<ZylPromoMetaData> ParseMetadata(
      std::optional<std::string_view> text, const MetadataContext& context);
  // The key equal to `appVersion`, else the highest below it; none when there is neither or when
  // any key, wherever it stands, is no version number.
  [[nodiscard]] static std::optional<std::string> ParseVersionRouter(
      const Json& router, const VersionNumber& appVersion);
  [[nodiscard]] static std::optional<std::string> FindPressToPlayString(
      const Json& document, std::string_view languageId);
  [[nodiscard]] static std::optional<ZylPromoAd> ParseAdData(std::string_view name, const Json& ad,
                                                             const MetadataContext& context);
  [[nodiscard]] static std::optional<ZylPromoTexture> ParseTexture(const Json& image);
  // The image for a screen of `screenWidth` x `screenHeight`: an exact match, else the closest
  // shape, and between equal shapes the closest height. On a screen of unknown size, the first.
  [[nodiscard]] static std::optional<ZylPromoTexture> ParseMainImage(const Json& images,
                                                                     int screenWidth,
                                                                     int screenHeight);
};

// Whether a GIF address has the accepted shape: "http://" or "https://", then runs of letters,
// digits, "_" and "-" with one separator between runs (at least two runs), and at most one
// closing "/" with one of " ./?%&=". Linear in the length of the address.
[[nodiscard]] bool IsAcceptedPromoAddress(std::string_view address);

}  // namespace tw
