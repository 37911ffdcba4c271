/*
 * Keeps tokens in a database table under their SHA-256, so each lookup hashes the presented text
 * first. The kind is part of every lookup, so a token of one kind is not found as another.
 */
#include "services/TokenStore.h"

#include "services/Digest.h"

namespace Services {
namespace {

// These names are stored in the rows: changing one makes the tokens already issued under it
// impossible to find.
std::string_view KindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::Access:
      return "access";
    case TokenKind::Refresh:
      return "refresh";
    case TokenKind::SignInCode:
      return "sign-in-code";
    case TokenKind::PlaySession:
      return "play-session";
    case TokenKind::StorageForm:
      return "storage-form";
  }
  return "unknown";
}

constexpr std::int64_t kKeepExpiredMs = 7LL * 24 * 3600 * 1000;

}  // namespace

std::string TokenStore::Issue(TokenKind kind, const std::string& subject,
                              const std::string& gameKey, std::int64_t expiresMs) {
  std::string token = RandomHex(32);
  db_.Execute("INSERT INTO tokens (hash, kind, subject, game_key, expires_ms) VALUES (?,?,?,?,?)",
              {Sha256Hex(token), KindName(kind), subject, gameKey, expiresMs});
  return token;
}

std::optional<TokenHolder> TokenStore::Find(TokenKind kind, const std::string& token) {
  if (token.empty()) return std::nullopt;
  const auto rows =
      db_.Query("SELECT subject, game_key, expires_ms FROM tokens WHERE hash = ? AND kind = ?",
                {Sha256Hex(token), KindName(kind)});
  if (rows.empty()) return std::nullopt;
  return TokenHolder{rows[0].Text(0), rows[0].Text(1), rows[0].Int(2)};
}

std::optional<TokenHolder> TokenStore::Consume(TokenKind kind, const std::string& token) {
  if (token.empty()) return std::nullopt;
  return db_.Atomically([&]() -> std::optional<TokenHolder> {
    // Lookup and removal share one transaction, so that two requests with the same token do not
    // both obtain its holder.
    auto holder = Find(kind, token);
    if (holder)
      db_.Execute("DELETE FROM tokens WHERE hash = ? AND kind = ?",
                  {Sha256Hex(token), KindName(kind)});
    return holder;
  });
}

void TokenStore::Sweep(std::int64_t nowMs) {
  // A token that expired six days ago stays and can still be reported as expired; after more than
  // seven it is deleted.
  db_.Execute("DELETE FROM tokens WHERE expires_ms < ?", {nowMs - kKeepExpiredMs});
}

}  // namespace Services
