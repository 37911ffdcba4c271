// The readable pages the app's web view opens: privacy policy, terms of use, FAQ, contact and
// news. Plain HTML with one small style sheet and no scripts. Any thread may call it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Services {

// The page named `name` ("privacy-policy", "terms-of-use", "faq", "contact", "news") in
// `language` (en, fr, it, de, es, pt, ru; English for any other), nothing for another name.
// `newsTitle` is the latest news item's title.
[[nodiscard]] std::optional<std::string> WebPage(std::string_view name,
                                                 const std::string& productName,
                                                 const std::string& newsTitle,
                                                 std::string_view language = "en");

}  // namespace Services
