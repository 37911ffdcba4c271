// The game-services stand-in: a local player per app data folder, sessions for it, one-time
// sign-in codes for the backend, and leaderboards that keep each player's best score.
#include <regex>

#include "services/Routes.h"

namespace Services {
namespace {

constexpr const char* kRanked =
    "SELECT s.play_id, s.value, p.display_name FROM scores s JOIN play_players p ON p.id = "
    "s.play_id WHERE s.leaderboard = ? ORDER BY s.value DESC, s.reached_ms, s.play_id "
    "LIMIT ? OFFSET ?";

bool IsPlayerId(const std::string& id) {
  static const std::regex kShape(R"([A-Za-z0-9._\-]{1,64})");
  return std::regex_match(id, kShape);
}

std::string RequireSession(ServiceContext& c, const httplib::Request& request) {
  const std::string token = BearerToken(request.get_header_value("Authorization"));
  const auto holder = token.empty() ? std::nullopt : c.tokens.Find(TokenKind::PlaySession, token);
  if (!holder || holder->expiresMs < c.Now())
    throw Refusal::Call(401, 401, "No game-services session");
  return holder->subject;
}

const Leaderboard& RequireLeaderboard(ServiceContext& c, const httplib::Request& request) {
  const Leaderboard* board = c.settings.FindLeaderboard(request.matches[1]);
  if (!board) throw Refusal::NotFound("leaderboard");
  return *board;
}

Json Entry(std::int64_t rank, const Row& row) {
  Json e;
  e["rank"] = rank;
  e["value"] = row.Int(1);
  e["playerId"] = row.Text(0);
  e["displayName"] = row.Text(2);
  return e;
}

// The player's rank (1 for the best), 0 when the player has no score.
std::int64_t RankOf(ServiceContext& c, const std::string& board, const std::string& playId) {
  const auto own =
      c.db.Query("SELECT value, reached_ms FROM scores WHERE leaderboard = ? AND play_id = ?",
                 {board, playId});
  if (own.empty()) return 0;
  const auto ahead = c.db.Query(
      "SELECT COUNT(*) FROM scores WHERE leaderboard = ?1 AND (value > ?2 OR (value = ?2 AND "
      "(reached_ms < ?3 OR (reached_ms = ?3 AND play_id < ?4))))",
      {board, own[0].Int(0), own[0].Int(1), playId});
  return ahead[0].Int(0) + 1;
}

Json Page(ServiceContext& c, const Leaderboard& board, const std::string& playId,
          std::int64_t offset, std::int64_t rows) {
  const std::int64_t count =
      c.db.Query("SELECT COUNT(*) FROM scores WHERE leaderboard = ?", {board.id})[0].Int(0);
  Json page;
  page["leaderboardId"] = board.id;
  page["title"] = board.title;
  page["count"] = count;
  const std::int64_t ownRank = RankOf(c, board.id, playId);
  if (ownRank > 0) {
    const auto own = c.db.Query(kRanked, {board.id, std::int64_t{1}, ownRank - 1});
    page["own"] = Entry(ownRank, own.at(0));
  } else {
    page["own"] = nullptr;
  }
  Json entries = Json::array();
  std::int64_t rank = offset;
  for (const Row& row : c.db.Query(kRanked, {board.id, rows, offset}))
    entries.push_back(Entry(++rank, row));
  page["entries"] = entries;
  page["prevPageToken"] =
      offset > 0 ? std::to_string(std::max<std::int64_t>(0, offset - rows)) : "";
  page["nextPageToken"] = offset + rows < count ? std::to_string(offset + rows) : "";
  return page;
}

}  // namespace

void AddPlayRoutes(httplib::Server& server, ServiceContext& c) {
  server.Post("/play/signin", Reply([&c](const auto&, const Form& form) {
                const std::string id = form.Required("playerId");
                if (!IsPlayerId(id))
                  throw Refusal::BadField(
                      "Field \"playerId\" must be 1 to 64 letters, digits, \".\", \"_\" or \"-\"");
                std::string name = form.Get("displayName", "");
                if (name.size() > 64) throw Refusal::BadField("Field \"displayName\" is too long");
                if (name.empty()) name = "Player " + id.substr(0, 8);
                c.db.Execute(
                    "INSERT INTO play_players (id, display_name, created_ms) VALUES (?,?,?) "
                    "ON CONFLICT (id) DO UPDATE SET display_name = excluded.display_name",
                    {id, name, c.Now()});
                const std::int64_t expires = c.Now() + c.settings.playSessionSeconds * 1000;
                Json data;
                data["playerId"] = id;
                data["displayName"] = name;
                data["sessionToken"] = c.tokens.Issue(TokenKind::PlaySession, id, "", expires);
                data["expireDate"] = FormatWireDate(expires);
                return data;
              }));

  server.Post("/play/authcode", Reply([&c](const httplib::Request& request, const Form&) {
                const std::string playId = RequireSession(c, request);
                const std::int64_t expires = c.Now() + c.settings.signInCodeSeconds * 1000;
                Json data;
                data["authCode"] = c.tokens.Issue(TokenKind::SignInCode, playId, "", expires);
                data["expireDate"] = FormatWireDate(expires);
                return data;
              }));

  server.Post(R"(/play/leaderboards/([^/]+)/scores)",
              Reply([&c](const httplib::Request& request, const Form& form) {
                const std::string playId = RequireSession(c, request);
                const Leaderboard& board = RequireLeaderboard(c, request);
                const std::int64_t score = form.RequiredInteger("score", 0, INT64_MAX);
                const bool improved =
                    c.db.Execute(
                        "INSERT INTO scores (leaderboard, play_id, value, reached_ms) VALUES "
                        "(?,?,?,?) ON CONFLICT (leaderboard, play_id) DO UPDATE SET value = "
                        "excluded.value, reached_ms = excluded.reached_ms WHERE excluded.value > "
                        "scores.value",
                        {board.id, playId, score, c.Now()}) > 0;
                const auto best =
                    c.db.Query("SELECT value FROM scores WHERE leaderboard = ? AND play_id = ?",
                               {board.id, playId});
                Json data;
                data["leaderboardId"] = board.id;
                data["value"] = best.at(0).Int(0);
                data["rank"] = RankOf(c, board.id, playId);
                data["improved"] = improved;
                return data;
              }));

  server.Get(R"(/play/leaderboards/([^/]+)/scores)",
             Reply([&c](const httplib::Request& request, const Form& form) {
               const std::string playId = RequireSession(c, request);
               const Leaderboard& board = RequireLeaderboard(c, request);
               const std::int64_t rows = form.Integer("rows", 20, 1, 50);
               const std::string start = form.Get("start", "top");
               std::int64_t offset = 0;
               if (start == "player") {
                 const std::int64_t rank = RankOf(c, board.id, playId);
                 offset = rank > 0 ? std::max<std::int64_t>(0, rank - 1 - rows / 2) : 0;
               } else if (start == "top") {
                 offset = form.Integer("pageToken", 0, 0, INT32_MAX);
               } else {
                 throw Refusal::BadField("Field \"start\" must be top or player");
               }
               return Page(c, board, playId, offset, rows);
             }));

  server.Get(
      "/play/players", Reply([&c](const httplib::Request& request, const Form& form) {
        RequireSession(c, request);
        Json players = Json::array();
        std::string ids = form.Get("ids", "");
        std::size_t start = 0;
        for (int taken = 0; start <= ids.size() && taken < 100; ++taken) {
          const std::size_t comma = std::min(ids.find(',', start), ids.size());
          const std::string id = ids.substr(start, comma - start);
          start = comma + 1;
          const auto rows =
              c.db.Query("SELECT id, display_name FROM play_players WHERE id = ?", {id});
          if (!rows.empty())
            players.push_back({{"playerId", rows[0].Text(0)}, {"displayName", rows[0].Text(1)}});
        }
        return players;
      }));
}

}  // namespace Services
