// Random ids, digests and signatures over OpenSSL. Any thread may call them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

// `bytes` random bytes from the system's generator, as lower-case hexadecimal.
[[nodiscard]] std::string RandomHex(std::size_t bytes);
[[nodiscard]] std::string Sha256Hex(std::string_view data);
[[nodiscard]] std::string HmacSha256Hex(std::string_view key, std::string_view data);
// The checksum the app compares: 32 upper-case hexadecimal digits.
[[nodiscard]] std::string Md5UpperHex(std::string_view data);
// Compares without leaking where the texts differ; signatures are checked with it.
[[nodiscard]] bool EqualInConstantTime(std::string_view a, std::string_view b);
[[nodiscard]] std::string Base64Encode(std::string_view data);
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Services
