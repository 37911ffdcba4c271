/*
 * Turns text into the two address forms the HTTP code needs, an escaped value and an origin that
 * can be compared as a plain string.
 */
#include "platform/HttpUrl.h"

#include <cctype>

namespace tw::platform {

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned, so that a byte above 0x7F shifts to an index within kHex: 0xE9 gives "%E9".
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string UrlOrigin(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
  std::string scheme(url.substr(0, schemeEnd));
  auto rest = url.substr(schemeEnd + 3);
  auto authority = rest.substr(0, rest.find_first_of("/?#"));
  // User information before the last "@" is no part of the host.
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (authority.empty()) return {};
  std::string host(authority);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A port follows the last colon, unless that colon is inside an IPv6 literal.
  const auto colon = host.rfind(':');
  const auto bracket = host.rfind(']');
  // In "[::1]" the last colon stands before the bracket, so no port is found and https gives
  // "[::1]:443".
  const bool hasPort =
      colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
  // Another scheme without a port stays without one.
  if (!hasPort) host += scheme == "https" ? ":443" : scheme == "http" ? ":80" : "";
  return scheme + "://" + host;
}

}  // namespace tw::platform
