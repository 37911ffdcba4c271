// The language and country the device is set to. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace tw::platform {

class Locale {
 public:
  virtual ~Locale() = default;
  // ISO 639 code in lower case, such as "fr"; "en" when the device names none.
  virtual std::string Language() const = 0;
  // ISO 3166 code in upper case, such as "FR"; empty when the device names none.
  virtual std::string Country() const = 0;
};

struct LocaleParts {
  std::string language;
  std::string country;
  bool operator==(const LocaleParts&) const = default;
};

// Splits a POSIX locale name ("fr_FR.UTF-8", "de_AT@euro", "pt-BR", "C"). What cannot be read as a
// language gives "en"; what cannot be read as a country gives "".
LocaleParts ParseLocaleName(std::string_view name);

}  // namespace tw::platform
