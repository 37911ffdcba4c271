// Readers of the promotion documents' JSON objects. Each key is looked up with the platform
// preference: the key with "-android" appended wins over the plain key when both are present.
// Any thread may call them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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
};

// Whether a GIF address has the accepted shape: "http://" or "https://", then runs of letters,
// digits, "_" and "-" with one separator between runs (at least two runs), and at most one
// closing "/" with one of " ./?%&=". Linear in the length of the address.
[[nodiscard]] bool IsAcceptedPromoAddress(std::string_view address);

}  // namespace tw
