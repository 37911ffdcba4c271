// The grid metadata document: router, promotion set, button texts, ads and their images.
#include <cmath>
#include <limits>

#include "engagement/ZylPromoDataParser.h"
#include "platform/Log.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using Json = ZylPromoDataParser::Json;

void Say(const std::string& line) { platform::Log(platform::LogLevel::Debug, "ZylPromo", line); }

// Two decimals make nearly equal shapes compare as equal: 1560 / 720 and 2340 / 1080 both give
// 2.17.
double RoundTo2(double value) { return std::round(value * 100) / 100; }

}  // namespace

// Follows the document in steps: router, version key, set name, set, then the ads the set names. A
// break in that chain rejects the whole document, while a bad ad costs only itself.
std::optional<ZylPromoMetaData> ZylPromoDataParser::ParseMetadata(
    std::optional<std::string_view> text, const MetadataContext& context) {
  if (!text) return std::nullopt;
  auto document = Utility::ParseJson(*text);
  if (!document || !document->is_object()) {
    Say("ZylPromoDataParser : metadata is no JSON object");
    return std::nullopt;
  }
  const Json* router = GetPropertyAsDic(*document, context.RouterPropertyName);
  if (!router) {
    Say("ZylPromoDataParser : missing " + context.RouterPropertyName);
    return std::nullopt;
  }
  auto versionKey = ParseVersionRouter(*router, context.AppVersion);
  if (!versionKey) {
    Say("ZylPromoDataParser : missing metaRoot specified from " + context.RouterPropertyName);
    return std::nullopt;
  }
  // The key comes from this same router, so it exists; the const operator[] must not be used with
  // a missing key.
  const Json& setName = (*router)[*versionKey];
  // The set is looked up with the platform preference too: for the name "setA", an object under
  // "setA-android" wins.
  const Json* set = GetPropertyAsDic(
      *document, setName.is_string() ? setName.get_ref<const std::string&>() : setName.dump());
  if (!set) {
    Say("ZylPromoDataParser : missing metaRoot: " + *versionKey);
    return std::nullopt;
  }
  ZylPromoMetaData meta;
  // A missing or unreadable flag leaves the system off. The number 1 and the text "1" switch it
  // on, but a JSON true is no readable integer and does not.
  meta.IsSystemEnabled = GetPropertyAsBool(*set, "SystemEnabled", false).value != 0;
  meta.launchButtonMeta.FirstAd = GetPropertyAsString(*set, "FirstAd").value_or("");
  meta.PressToPlayString = FindPressToPlayString(*document, context.LanguageId);
  const Json* names = GetPropertyAsObjList(*set, "Ads");
  // A set without the array fails even when it is switched off; an empty array is accepted and
  // gives metadata without ads.
  if (!names) {
    Say("ZylPromoDataParser : missing Ads array in metaRoot " + *versionKey);
    return std::nullopt;
  }
  // Ads keep the order of the array, and the ad indices used by the placements count the accepted
  // ones only. A name listed twice gives two entries.
  for (const Json& element : *names) {
    std::string name = element.is_string() ? element.get<std::string>() : element.dump();
    const Json* ad = GetPropertyAsDic(*document, name);
    if (!ad) {
      Say("ZylPromoDataParser : missing ad " + name + " in metaRoot " + *versionKey);
      continue;
    }
    if (auto parsed = ParseAdData(name, *ad, context)) meta.allAds.push_back(std::move(*parsed));
  }
  return meta;
}

// With the keys "1.0", "1.2" and "2.0", app version 1.5 gets "1.2", 2.0 gets "2.0" by equality,
// and 0.9 gets none.
std::optional<std::string> ZylPromoDataParser::ParseVersionRouter(const Json& router,
                                                                  const VersionNumber& appVersion) {
  if (!router.is_object()) return std::nullopt;
  // Every key is read first, so that one that is no version fails the router wherever it is.
  std::vector<std::pair<VersionNumber, std::string>> keys;
  for (const auto& [key, value] : router.items()) {
    auto version = VersionNumber::Parse(key);
    if (!version) {
      Say("ZylPromoDataParser : router key is no version number: " + key);
      return std::nullopt;
    }
    // The text is kept beside the number because the caller looks the entry up by it: "1.02" reads
    // as version 1.2 but is a different key.
    keys.emplace_back(*version, key);
  }
  std::optional<std::string> best;
  std::optional<VersionNumber> bestVersion;
  for (const auto& [version, key] : keys) {
    if (version == appVersion) return key;
    // Parts not given order before 0, so the key "1.2" still serves app version 1.2.0.
    if (version > appVersion) continue;
    if (!bestVersion || version > *bestVersion) {
      bestVersion = version;
      best = key;
    }
  }
  return best;
}

std::optional<std::string> ZylPromoDataParser::FindPressToPlayString(const Json& document,
                                                                     std::string_view languageId) {
  const Json* texts = GetPropertyAsDic(document, "PressToPlayString");
  if (!texts) return std::nullopt;
  // An empty text for the language counts as missing and falls back on "default".
  if (auto own = GetPropertyAsString(*texts, languageId); own && !own->empty()) return own;
  return GetPropertyAsString(*texts, "default");
}

// An ad needs its enabled flag, store link, icon and a main image. The first one missing drops the
// ad with a logged reason, so an accepted ad is complete.
std::optional<ZylPromoAd> ZylPromoDataParser::ParseAdData(std::string_view name, const Json& ad,
                                                          const MetadataContext& context) {
  const std::string who(name);
  PromoInt enabled = GetPropertyAsBool(ad, "enabled", false);
  if (!enabled.readable || enabled.value == 0) {
    Say("ZylPromoDataParser : ad not enabled: " + who);
    return std::nullopt;
  }
  // Read with FindProperty because GetPropertyAsString would turn a number or object into text and
  // let it pass as a link.
  const Json* store = FindProperty(ad, "storelink");
  if (!store || !store->is_string() || store->get_ref<const std::string&>().empty()) {
    Say("ZylPromoDataParser : missing storelink property in ad " + who);
    return std::nullopt;
  }
  const Json* icon = GetPropertyAsDic(ad, "iconimage");
  if (!icon) {
    Say("ZylPromoDataParser : missing iconimage in ad " + who);
    return std::nullopt;
  }
  auto iconTexture = ParseTexture(*icon);
  if (!iconTexture) {
    Say("ZylPromoDataParser : no iconimage found in ad " + who);
    return std::nullopt;
  }
  const Json* mains = GetPropertyAsObjList(ad, "mainimages");
  if (!mains) {
    Say("ZylPromoDataParser : missing mainimages in ad " + who);
    return std::nullopt;
  }
  auto main = ParseMainImage(*mains, context.ScreenWidth, context.ScreenHeight);
  if (!main) {
    Say("ZylPromoDataParser : no mainimages found in ad " + who);
    return std::nullopt;
  }
  return ZylPromoAd{who, std::move(*iconTexture), std::move(*main), store->get<std::string>()};
}

// Returns only textures with a non-empty address and sizes above zero; ParseMainImage relies on
// this when it divides by the width.
std::optional<ZylPromoTexture> ZylPromoDataParser::ParseTexture(const Json& image) {
  if (!image.is_object()) return std::nullopt;
  PromoInt width = GetPropertyAsInt(image, "width", 0);
  PromoInt height = GetPropertyAsInt(image, "height", 0);
  // An unreadable size counts as none; a negative one cannot describe a picture either.
  if (!width.readable || !height.readable || width.value <= 0 || height.value <= 0)
    return std::nullopt;
  const Json* url = FindProperty(image, "url");
  if (!url || !url->is_string() || url->get_ref<const std::string&>().empty()) return std::nullopt;
  return ZylPromoTexture(url->get<std::string>(),
                         {static_cast<float>(width.value), static_cast<float>(height.value)});
}

// On a 1080 x 2340 screen the target is 2.17. An image of 1080 x 1920 has 1.78 and loses to one of
// 720 x 1560, which has 2.17. A later 1440 x 3120 has the same shape and is also 780 off in
// height, so the earlier one stays.
std::optional<ZylPromoTexture> ZylPromoDataParser::ParseMainImage(const Json& images,
                                                                  int screenWidth,
                                                                  int screenHeight) {
  if (!images.is_array()) return std::nullopt;
  // A screen of unknown size has no shape to match: the first usable image serves.
  if (screenWidth <= 0 || screenHeight <= 0) {
    for (const Json& element : images)
      if (auto texture = ParseTexture(element)) return texture;
    return std::nullopt;
  }
  // The early return above has ruled out a zero width.
  const double target = RoundTo2(static_cast<double>(screenHeight) / screenWidth);
  std::optional<ZylPromoTexture> best;
  double bestRatio = 0;
  for (const Json& element : images) {
    auto texture = ParseTexture(element);
    if (!texture) continue;
    const double w = texture->Resolution.x, h = texture->Resolution.y;
    const double ratio = RoundTo2(h / w);
    // An exact match ends the search, whatever was found before it.
    if (h == screenHeight && w == screenWidth) return texture;
    // Comparing the ratios with == works because both come from the same rounding. Strict
    // comparisons keep the earlier image on a tie.
    const bool better = !best || std::fabs(target - ratio) < std::fabs(target - bestRatio) ||
                        (ratio == bestRatio && std::fabs(h - screenHeight) <
                                                   std::fabs(best->Resolution.y - screenHeight));
    if (better) {
      best = std::move(texture);
      bestRatio = ratio;
    }
  }
  // Empty when the list held no usable image, which makes ParseAdData drop the ad.
  return best;
}

}  // namespace tw
