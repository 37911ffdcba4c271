// Sign-in turns a one-time code of the game services into a backend session; the rest reads and
// writes the signed-in player's own profile.
#include "services/Digest.h"
#include "services/Routes.h"

namespace Services {
namespace {

// The backend's id of a game-services player, made on the first sign-in.
std::string BackendPlayerOf(ServiceContext& c, const std::string& playId) {
  // Lookup and insert run as one Atomically step, so that no other request makes the same player's
  // row in between.
  return c.db.Atomically([&] {
    const auto rows = c.db.Query("SELECT id FROM players WHERE play_id = ?", {playId});
    if (!rows.empty()) return rows[0].Text(0);
    std::string id = RandomHex(12);
    c.db.Execute("INSERT INTO players (id, play_id, created_ms) VALUES (?,?,?)",
                 {id, playId, c.Now()});
    return id;
  });
}

// Builds the answer that both sign-in and refresh give: two new tokens bound to the player and the
// game key, each with its own lifetime. Only the access token's expiry is told to the client.
Json IssueSession(ServiceContext& c, const std::string& playerId, const std::string& gameKey) {
  const std::int64_t now = c.Now();
  c.tokens.Sweep(now);
  // Settings hold seconds and the clock milliseconds: a lifetime of 3600 adds 3600000 to now.
  const std::int64_t expires = now + c.settings.accessTokenSeconds * 1000;
  Json data;
  data["accessToken"] = c.tokens.Issue(TokenKind::Access, playerId, gameKey, expires);
  data["refreshToken"] = c.tokens.Issue(TokenKind::Refresh, playerId, gameKey,
                                        now + c.settings.refreshTokenSeconds * 1000);
  data["expireDate"] = FormatWireDate(expires);
  data["time"] = std::to_string(now);
  return data;
}

// Runs first in both handlers that issue a session, so a wrong game key is refused before Consume
// touches the code or the token.
std::string RequireFormGameKey(ServiceContext& c, const Form& form) {
  std::string key = form.Get("gameKey", "");
  if (!c.settings.IsGameKey(key))
    throw Refusal::Call(403, kUnknownGameKey,
                        key.empty() ? "Missing game key" : "Unknown game key");
  return key;
}

// The name comes from play_players and the age from players, so the join needs both rows; a player
// without a play_players row is reported as not found too.
Json Profile(ServiceContext& c, const std::string& playerId) {
  const auto rows = c.db.Query(
      "SELECT p.id, q.display_name, p.age FROM players p JOIN play_players q ON q.id = p.play_id "
      "WHERE p.id = ?",
      {playerId});
  if (rows.empty()) throw Refusal::NotFound("player");
  Json data;
  data["playerId"] = rows[0].Text(0);
  data["displayName"] = rows[0].Text(1);
  data["age"] = rows[0].Int(2);
  return data;
}

}  // namespace

void AddAuthRoutes(httplib::Server& server, ServiceContext& c) {
  server.Post(
      "/tvsso/api/auth/google", Reply([&c](const auto&, const Form& form) {
        const std::string gameKey = RequireFormGameKey(c, form);
        const auto code = c.tokens.Consume(TokenKind::SignInCode, form.Required("authCode"));
        // A code whose expiresMs equals the present millisecond still passes; it is refused from
        // the next one on.
        if (!code || code->expiresMs < c.Now())
          throw Refusal::Call(401, kSignInRefused, "The sign-in code is unknown, used or expired");
        return IssueSession(c, BackendPlayerOf(c, code->subject), gameKey);
      }));

  server.Post("/tvsso/api/auth/refresh", Reply([&c](const auto&, const Form& form) {
                const std::string gameKey = RequireFormGameKey(c, form);
                const auto held =
                    c.tokens.Consume(TokenKind::Refresh, form.Required("refreshToken"));
                // A refresh token counts only for the game it was issued to, and a mismatch gets
                // the same 401 as an unknown token. The session that follows carries a new refresh
                // token, which the client has to keep in place of this one.
                if (!held || held->expiresMs < c.Now() || held->gameKey != gameKey)
                  throw Refusal::Call(401, kSignInRefused, "The refresh token is not valid");
                return IssueSession(c, held->subject, gameKey);
              }));

  server.Post("/tvsso/api/auth/apple", Reply([](const auto&, const Form&) -> Json {
                throw Refusal::Call(400, kSignInRefused,
                                    "Sign-in with an identity signature is not offered here");
              }));

  // Open: the app asks before it has any token.
  server.Post("/api/common/time", Reply([&c](const auto&, const Form&) {
                // The same four fields as a session, but only the time carries a value.
                Json data;
                data["accessToken"] = "";
                data["refreshToken"] = "";
                data["expireDate"] = "";
                data["time"] = std::to_string(c.Now());
                return data;
              }));

  server.Get("/api/games/players/me", Reply([&c](const auto& request, const Form&) {
               return Profile(c, c.RequireSignedIn(request).playerId);
             }));

  // One handler serves the three registrations below and branches on MethodOf, not on the route. A
  // POST with the override header set to PUT writes the age; a POST without the header ends in the
  // 405.
  const auto age = Reply([&c](const httplib::Request& request, const Form& form) -> Json {
    const Caller caller = c.RequireSignedIn(request);
    const std::string method = MethodOf(request);
    if (method == "PUT") {
      c.db.Execute("UPDATE players SET age = ? WHERE id = ?",
                   {form.RequiredInteger("age", 0, 150), caller.playerId});
    } else if (method != "GET") {
      throw Refusal::Unreadable(405, "The age is read with GET and written with PUT");
    }
    // A PUT comes through here as well, so its answer is the age read back from the database.
    return Profile(c, caller.playerId)["age"];
  });
  server.Get("/api/games/players/me/age", age);
  server.Post("/api/games/players/me/age", age);
  server.Put("/api/games/players/me/age", age);

  server.Post(
      "/api/games/players/advertising", Reply([&c](const auto& request, const Form& form) {
        const Caller caller = c.RequireSignedIn(request);
        const std::string id = form.Get("advertisingId", "");
        // The limit counts bytes. An absent field arrives as an empty text and replaces the stored
        // id.
        if (id.size() > 128) throw Refusal::BadField("Field \"advertisingId\" is too long");
        c.db.Execute("UPDATE players SET advertising_id = ? WHERE id = ?", {id, caller.playerId});
        return Json("");
      }));
}

// The override header counts on a POST only, and its value is upper-cased, so "put" is returned as
// "PUT".
std::string MethodOf(const httplib::Request& request) {
  std::string method = request.method;
  if (method == "POST" && request.has_header("X-HTTP-Method-Override")) {
    method = request.get_header_value("X-HTTP-Method-Override");
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& ch : method) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return method;
}

}  // namespace Services
