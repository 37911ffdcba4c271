// What every route shares: the database, the settings, the clock, the tokens, the storage
// signer and the documents, plus the checks that open a signed-in or game-key call. Built once
// by the server; request threads use it at the same time, so everything here is either
// immutable or locks for itself.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "services/Clock.h"
#include "services/Content.h"
#include "services/Database.h"
#include "services/Form.h"
#include "services/Refusal.h"
#include "services/Settings.h"
#include "services/StorageSigner.h"
#include "services/TokenStore.h"

namespace Services {

// The player behind a signed-in call, and the game it is for.
struct Caller {
  std::string playerId;
  std::string gameKey;
};

struct ServiceContext {
  Database& db;
  const Settings& settings;
  Clock clock;
  std::string origin;  // "https://127.0.0.1:PORT"
  TokenStore& tokens;
  StorageSigner& signer;
  const Content& content;

  [[nodiscard]] std::int64_t Now() const { return clock(); }
  // "X-Game" must be a known game key; throws Refusal otherwise.
  std::string RequireGameKey(const httplib::Request& request) const;
  // "X-Game" and "X-Authorization: Bearer TOKEN" of a signed-in call; throws Refusal.
  [[nodiscard]] Caller RequireSignedIn(const httplib::Request& request) const;
  // A download address for a stored file that stays good for the configured time.
  [[nodiscard]] std::string DownloadUrl(const std::string& blobId) const;
};

// A route whose reply is the envelope: reads the form, sends the returned `data`, and sends any
// Refusal it throws.
using EnvelopeHandler = std::function<Json(const httplib::Request&, const Form&)>;
[[nodiscard]] httplib::Server::Handler Reply(EnvelopeHandler handler);
// A route that writes its own reply; a Refusal it throws is still sent as an envelope.
[[nodiscard]] httplib::Server::Handler Guard(httplib::Server::Handler handler);

// The bearer token of an "Authorization"-style header, "" when there is none.
[[nodiscard]] std::string BearerToken(const std::string& header);

}  // namespace Services
