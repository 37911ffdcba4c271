// The frame's plain-text helpers: capital letters for labels that the design shows in capitals
// (over the scripts of the string table: ASCII, the Latin-1 letters and Cyrillic; other characters
// pass unchanged), ASCII case for codes and keys, and splitting separated text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

[[nodiscard]] std::string UpperCase(std::string_view text);
// Only the ASCII letters change: for country and language codes, file names and enum keys.
[[nodiscard]] std::string AsciiLower(std::string_view text);
[[nodiscard]] std::string AsciiUpper(std::string_view text);
// Every piece between separators, empty ones included: "a,,b" gives "a", "", "b".
[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace tw
