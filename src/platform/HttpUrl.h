// Pieces of https addresses: percent-encoding of a value placed in a path or a query, and the
// origin (scheme, host and port) that decides whether a redirect leaves the first host.
// Any thread may call them.
#pragma once

#include <string>
#include <string_view>

namespace tw::platform {

// Every byte but the unreserved ones of RFC 3986 (letters, digits, "-", ".", "_", "~") as %XX.
[[nodiscard]] std::string PercentEncode(std::string_view value);

// "https://host:port" of an absolute address, lower-cased, with the scheme's default port
// written out; empty for an address that has no scheme or host.
[[nodiscard]] std::string UrlOrigin(std::string_view url);

}  // namespace tw::platform
