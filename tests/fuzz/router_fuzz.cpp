// The cross-promotion router document, walked as the promotion manager walks it: the router
// object named by the build configuration (here the document's first key), its list of ads,
// each ad's object and its fields, and each GIF address through the address check. The same
// bytes are read as the grid's metadata document, whose version router picks the set of ads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engagement/ZylPromoDataParser.h"
#include "platform/Log.h"
#include "utility/ParseJson.h"

namespace {

using namespace tw;
using Json = ZylPromoDataParser::Json;
using P = ZylPromoDataParser;

void Check(bool condition) {
  if (!condition) std::abort();
}

void Address(const std::string& address) {
  if (!IsAcceptedPromoAddress(address)) return;
  Check(address.starts_with("http://") || address.starts_with("https://"));
  Check(address.find_first_of("\r\n") == std::string::npos);
}

void Entry(const Json& entry) {
  (void)P::GetPropertyAsBool(entry, "enabled", false);
  for (const char* key : {"width", "height", "index"}) {
    const PromoInt read = P::GetPropertyAsInt(entry, key, 7);
    if (!P::FindProperty(entry, key)) Check(read.readable && read.value == 7);
  }
  for (const char* key : {"storelink", "name", "url"}) {
    auto text = P::GetPropertyAsString(entry, key);
    Check(text.has_value() == (P::FindProperty(entry, key) != nullptr));
  }
  Address(P::GetPropertyAsString(entry, "url").value_or(""));
  Address(P::GetPropertyAsString(entry, "storelink").value_or(""));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const P::MetadataContext grid{"GridRouter", *VersionNumber::Parse("1.2.0"), "fr", 1280,
                                       720};
  static const tw::platform::ScopedLogSink quiet(
      [](tw::platform::LogLevel, std::string_view, std::string_view) {});
  (void)P::ParseMetadata(text, grid);
  auto document = Utility::ParseJson(text);
  if (!document || !document->is_object() || document->empty()) return 0;
  const std::string name = document->begin().key();
  const Json* router = P::GetPropertyAsDic(*document, name);
  if (!router || router->empty()) return 0;
  (void)P::GetPropertyAsString(*router, "version");
  const Json* ads = P::GetPropertyAsObjList(*router, "ads");
  if (!ads) return 0;
  for (const Json& element : *ads) {
    const std::string id = element.is_string() ? element.get<std::string>() : element.dump();
    if (const Json* entry = P::GetPropertyAsDic(*document, id)) Entry(*entry);
  }
  return 0;
}
