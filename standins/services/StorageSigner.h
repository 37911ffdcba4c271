// Signs what the storage hands out: the upload form for one cell (good for one upload before it
// expires) and download links for stored files (good until they expire). The signature is an
// HMAC-SHA256 under the server's own secret. Request threads call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/Clock.h"
#include "services/Refusal.h"
#include "services/TokenStore.h"

namespace Services {

// What a checked upload form allows.
struct UploadGrant {
  std::string cellId;
  std::string playerId;
  std::int64_t maxBytes = 0;
};

class StorageSigner {
 public:
  StorageSigner(std::string secret, std::string origin, TokenStore& tokens)
      : secret_(std::move(secret)), origin_(std::move(origin)), tokens_(tokens) {}

  // {"actionUrl", "key", "policy", "signature"}, in the order the client sends them back.
  [[nodiscard]] Json UploadForm(const std::string& cellId, const std::string& playerId,
                                std::int64_t nowMs, std::int64_t lifetimeMs, std::int64_t maxBytes);
  // Checks the fields of an upload of `fileBytes` bytes and spends the form. Throws
  // Refusal::Unreadable: 403 for a form that is forged, altered, expired or used already, 413
  // for a file larger than the form allows (the form then stays good).
  [[nodiscard]] UploadGrant SpendUploadForm(const std::string& key, const std::string& policy,
                                            const std::string& signature, std::size_t fileBytes,
                                            std::int64_t nowMs);

  // A plain GET address for a stored file, "" when there is no file.
  [[nodiscard]] std::string DownloadUrl(const std::string& blobId, std::int64_t expiresMs) const;
  [[nodiscard]] bool IsDownloadAllowed(const std::string& blobId, const std::string& expires,
                                       const std::string& signature, std::int64_t nowMs) const;

 private:
  std::string secret_;
  std::string origin_;
  TokenStore& tokens_;
};

}  // namespace Services
