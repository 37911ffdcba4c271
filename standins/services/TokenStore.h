// Bearer tokens, refresh tokens, one-time sign-in codes, game-services sessions and storage-form
// nonces: random texts handed out once and kept only as their SHA-256, with an expiry, so that
// a copy of the database does not sign anybody in. Request threads call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/Database.h"

namespace Services {

enum class TokenKind { Access, Refresh, SignInCode, PlaySession, StorageForm };

struct TokenHolder {
  std::string subject;  // whom or what the token stands for
  std::string gameKey;  // the game it was issued for, "" when none
  std::int64_t expiresMs = 0;
};

class TokenStore {
 public:
  explicit TokenStore(Database& db) : db_(db) {}

  // A new random token of 64 hexadecimal digits.
  [[nodiscard]] std::string Issue(TokenKind kind, const std::string& subject,
                                  const std::string& gameKey, std::int64_t expiresMs);
  // The holder of a token, expired or not: the caller tells the two apart.
  [[nodiscard]] std::optional<TokenHolder> Find(TokenKind kind, const std::string& token);
  // Removes the token and returns its holder: a second use finds nothing.
  [[nodiscard]] std::optional<TokenHolder> Consume(TokenKind kind, const std::string& token);
  // Forgets tokens that expired long enough ago that nobody needs to hear "expired" any more.
  void Sweep(std::int64_t nowMs);

 private:
  Database& db_;
};

}  // namespace Services
