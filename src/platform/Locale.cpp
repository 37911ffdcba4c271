/*
 * Cuts a locale name into language and country, checks each by length and letters alone, and
 * brings both to one case. No list of real codes is consulted.
 */
#include "platform/Locale.h"

#include <algorithm>
#include <cctype>

namespace tw::platform {
namespace {

bool IsLetters(std::string_view text, size_t minLength, size_t maxLength) {
  return text.size() >= minLength && text.size() <= maxLength &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view text, int (*change)(int)) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

LocaleParts ParseLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]; some systems write a hyphen instead.
  name = name.substr(0, name.find_first_of(".@"));
  // Only the first separator splits: "zh_Hans_CN" leaves "Hans_CN", which is no two-letter
  // country, so the country stays empty.
  const size_t split = name.find_first_of("_-");
  const std::string_view language = name.substr(0, split);
  const std::string_view country =
      split == std::string_view::npos ? std::string_view() : name.substr(split + 1);

  // The fallback stands unless the language passes. The country is read only after that, so "C_FR"
  // gives "en" with no country.
  LocaleParts parts{"en", ""};
  // "C" and "POSIX" are no languages; ISO 639 codes have two or three letters.
  if (IsLetters(language, 2, 3) && language != "C" && language != "POSIX") {
    parts.language = Cased(language, std::tolower);
    if (IsLetters(country, 2, 2)) parts.country = Cased(country, std::toupper);
  }
  return parts;
}

}  // namespace tw::platform
