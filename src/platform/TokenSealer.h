// Seals short secrets, such as the backend's tokens, before they go into the settings: AES-256-GCM
// under a key of its own file, which only the user can read (0600 in a 0700 folder) and which is
// kept apart from the settings. A sealed text is bound to its label, so a value moved to another
// key does not open. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tw::platform {

class TokenSealer {
 public:
  // The key file is made on the first Seal when it does not exist.
  explicit TokenSealer(std::filesystem::path keyFile);

  // "tw1:" followed by base64 of nonce, cipher text and tag.
  [[nodiscard]] Result<std::string> Seal(std::string_view plain, std::string_view label);
  // Fails for a text that was not sealed under this key and label, or was changed.
  [[nodiscard]] Result<std::string> Open(std::string_view sealed, std::string_view label);

  [[nodiscard]] const std::filesystem::path& keyFile() const { return keyFile_; }

 private:
  using Key = std::array<uint8_t, 32>;
  [[nodiscard]] Result<Key> LoadKey(bool create);

  std::filesystem::path keyFile_;
  std::optional<Key> key_;
};

}  // namespace tw::platform
