/*
 * Decides from the text alone whether a link may be opened; the first check that fails gives the
 * reason.
 */
#include "platform/LinkOpener.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>

namespace tw::platform {

Status CheckOpenableLink(std::string_view link) {
  if (link.empty()) return Fail("empty link");
  if (std::any_of(link.begin(), link.end(), [](char c) {
        // As a signed char, a UTF-8 byte above 0x7F would be negative and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
      }))
    return Fail("link holds a control character or a blank");
  const size_t colon = link.find(':');
  if (colon == std::string_view::npos) return Fail("link has no scheme");
  // Lower-cased because the list is matched exactly: "HTTPS:" passes as "https".
  std::string scheme(link.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 3> kAllowed = {"http", "https", "market"};
  if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end())
    return Fail(fmt::format("links of scheme \"{}\" are not opened", scheme));
  // "https:" has size 6 and its colon at 5.
  if (link.size() == colon + 1) return Fail("link names nothing after its scheme");
  return {};
}

}  // namespace tw::platform
