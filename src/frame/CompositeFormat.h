// Fills numbered placeholders ("{0}", "{1}") in a localized text. A placeholder with no argument
// and any other brace stay as written, so a faulty translation shows instead of failing.
// Any thread may call it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tw {

[[nodiscard]] std::string FormatComposite(std::string_view pattern,
                                          std::initializer_list<std::string_view> args);

}  // namespace tw
