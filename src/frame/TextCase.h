// Capital letters for labels that the design shows in capitals, over the scripts of the string
// table: ASCII, the Latin-1 letters and Cyrillic. Other characters pass unchanged.
#pragma once

#include <string>
#include <string_view>

namespace tw {

[[nodiscard]] std::string UpperCase(std::string_view text);

}  // namespace tw
