// The game-services stand-in: a local player per app data folder, sessions for it, one-time
// sign-in codes for the backend, friends, and leaderboards that keep each player's best score
// over all time, this week and today, for everyone or among friends.
#include <regex>

#include "services/Routes.h"

namespace Services {
namespace {

// The pattern must cover the whole id: "a.b-1" passes, "a b" and an empty id do not.
bool IsPlayerId(const std::string& id) {
  static const std::regex kShape(R"([A-Za-z0-9._\-]{1,64})");
  return std::regex_match(id, kShape);
}

std::string RequireSession(ServiceContext& c, const httplib::Request& request) {
  const std::string token = BearerToken(request.get_header_value("Authorization"));
  // An empty token is never looked up. An unknown session and an expired one get the same 401, and
  // a session still counts in the very millisecond it expires.
  const auto holder = token.empty() ? std::nullopt : c.tokens.Find(TokenKind::PlaySession, token);
  if (!holder || holder->expiresMs < c.Now())
    throw Refusal::Call(401, 401, "No game-services session");
  return holder->subject;
}

// Reads the first group of the route's pattern, so it fits only routes whose first group is the
// leaderboard id. The reference points into the settings and is valid only as long as they are.
const Leaderboard& RequireLeaderboard(ServiceContext& c, const httplib::Request& request) {
  const Leaderboard* board = c.settings.FindLeaderboard(request.matches[1]);
  if (!board) throw Refusal::NotFound("leaderboard");
  return *board;
}

// Which scores a board shows: everyone or the player's friends (and the player), over all time
// or since the start of the current UTC day or week.
struct BoardView {
  // Left at their defaults, the last two fields mean everyone over all time; the score submission
  // relies on this for its rank.
  std::string board, playId;
  bool friends = false;
  std::string span = "all";  // "all", "weekly" or "daily"
};

// The remainder is the time elapsed in the current day or week. Weeks count from day 4 after the
// epoch, Monday 5 January 1970. At day 20, 05:00, (20 - 4) % 7 leaves 2 days and 5 hours, so the
// week began at day 18, again a Monday.
std::int64_t SinceMs(const BoardView& view, std::int64_t nowMs) {
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  if (view.span == "daily") return nowMs - nowMs % kDay;
  // 1970-01-01 was a Thursday: weeks start on the Monday three days later.
  if (view.span == "weekly") return nowMs - (nowMs - 4 * kDay) % (7 * kDay);
  return 0;
}

// A common table `board (play_id, value, reached_ms)` for the view, over the parameters
// ?1 board, ?2 since, ?3 player, ?4 friends only. All time reads each player's best; a time span
// reads the best that was reached within it.
std::string Board(const BoardView& view) {
  // `scores` holds one row per player and board, while `score_log` holds every submission. With a
  // single MAX, SQLite takes the bare column reached_ms from the row holding the maximum, so value
  // and time belong together.
  std::string sql =
      view.span == "all"
          ? "WITH board AS (SELECT play_id, value, reached_ms FROM scores WHERE leaderboard = ?1 "
            "AND reached_ms >= ?2"
          : "WITH board AS (SELECT play_id, MAX(value) AS value, reached_ms FROM score_log WHERE "
            "leaderboard = ?1 AND reached_ms >= ?2";
  // With ?4 = 0 the first test admits everyone; otherwise only the player and the listed friends
  // remain. This must be added before the GROUP BY, which has to follow the whole WHERE.
  sql +=
      " AND (?4 = 0 OR play_id = ?3 OR play_id IN (SELECT friend_id FROM play_friends WHERE "
      "play_id = ?3))";
  if (view.span != "all") sql += " GROUP BY play_id";
  return sql + ") ";
}

std::vector<Row> QueryBoard(ServiceContext& c, const BoardView& view, const std::string& select,
                            std::initializer_list<Param> more) {
  // The order must match ?1 to ?4 in Board, so a caller's own parameters in `more` begin at ?5.
  std::vector<Param> params{view.board, SinceMs(view, c.Now()), view.playId,
                            std::int64_t{view.friends ? 1 : 0}};
  params.insert(params.end(), more);
  return c.db.Query(Board(view) + select, std::span<const Param>(params));
}

// Expects the columns in the order of kRanked: id, value, name.
Json Entry(std::int64_t rank, const Row& row) {
  Json e;
  e["rank"] = rank;
  e["value"] = row.Int(1);
  e["playerId"] = row.Text(0);
  e["displayName"] = row.Text(2);
  return e;
}

// Equal scores go to whoever reached them first, then to the smaller id. That leaves no ties, so
// the order does not vary between pages while the scores stay unchanged. RankOf must count by the
// same rules.
constexpr const char* kRanked =
    "SELECT b.play_id, b.value, p.display_name FROM board b JOIN play_players p ON p.id = "
    "b.play_id ORDER BY b.value DESC, b.reached_ms, b.play_id LIMIT ?5 OFFSET ?6";

// The player's rank in the view (1 for the best), 0 when the player has no score there.
std::int64_t RankOf(ServiceContext& c, const BoardView& view) {
  const auto own =
      QueryBoard(c, view, "SELECT value, reached_ms FROM board WHERE play_id = ?3", {});
  if (own.empty()) return 0;
  // Counts the rows that sort before the player's own. With 900, 700 reached at time 10 and 700
  // reached at time 20, the last has two rows ahead and gets rank 3.
  const auto ahead = QueryBoard(c, view,
                                "SELECT COUNT(*) FROM board WHERE value > ?5 OR (value = ?5 AND "
                                "(reached_ms < ?6 OR (reached_ms = ?6 AND play_id < ?3)))",
                                {own[0].Int(0), own[0].Int(1)});
  return ahead[0].Int(0) + 1;
}

// A page token carries its offset, and the view when it is not everyone over all time.
std::string Token(const BoardView& view, std::int64_t offset) {
  // The plain view gives just "20"; friends over this week gives "20:friends:weekly". ReadToken
  // takes both forms.
  std::string token = std::to_string(offset);
  if (view.friends || view.span != "all")
    token += std::string(":") + (view.friends ? "friends" : "public") + ":" + view.span;
  return token;
}

Json Page(ServiceContext& c, const BoardView& view, const std::string& title, std::int64_t offset,
          std::int64_t rows) {
  const std::int64_t count = QueryBoard(c, view, "SELECT COUNT(*) FROM board", {})[0].Int(0);
  Json page;
  page["leaderboardId"] = view.board;
  page["title"] = title;
  page["count"] = count;
  const std::int64_t ownRank = RankOf(c, view);
  if (ownRank > 0) {
    // The rank is one-based and the offset zero-based, so rank - 1 with a limit of one fetches
    // exactly the player's row.
    const auto own = QueryBoard(c, view, kRanked, {std::int64_t{1}, ownRank - 1});
    page["own"] = Entry(ownRank, own.at(0));
  } else {
    page["own"] = nullptr;
  }
  Json entries = Json::array();
  // Ranks carry on from the offset: the first entry at offset 20 has rank 21.
  std::int64_t rank = offset;
  for (const Row& row : QueryBoard(c, view, kRanked, {rows, offset}))
    entries.push_back(Entry(++rank, row));
  page["entries"] = entries;
  // Going back stops at 0: offset 5 with 20 rows leads to 0, and the first page has no previous
  // token.
  page["prevPageToken"] = offset > 0 ? Token(view, std::max<std::int64_t>(0, offset - rows)) : "";
  // With offset 20 and 20 rows, a count of 41 gives the token "40" and a count of 40 gives none.
  // The token does not carry the row count, so a caller has to send `rows` again.
  page["nextPageToken"] = offset + rows < count ? Token(view, offset + rows) : "";
  return page;
}

// Both texts are checked before the view is changed, so a refusal leaves it as it was.
void ReadView(BoardView& view, const std::string& collection, const std::string& span) {
  if (collection != "public" && collection != "friends")
    throw Refusal::BadField("Field \"collection\" must be public or friends");
  if (span != "all" && span != "weekly" && span != "daily")
    throw Refusal::BadField("Field \"span\" must be all, weekly or daily");
  view.friends = collection == "friends";
  view.span = span;
}

// Reads "OFFSET" or "OFFSET:COLLECTION:SPAN" into the view; the offset.
std::int64_t ReadToken(BoardView& view, const std::string& token) {
  const auto first = token.find(':');
  const std::string number = token.substr(0, first);
  // At most nine digits and nothing else, so signs and blanks are refused and stoll below cannot
  // overflow.
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    throw Refusal::BadField("Field \"pageToken\" is not a page token");
  // A bare offset keeps the view from the query fields. In "40:friends:weekly" the two colons
  // separate collection and span; a third colon would end up in the span and be refused there.
  if (first != std::string::npos) {
    const auto second = token.find(':', first + 1);
    if (second == std::string::npos)
      throw Refusal::BadField("Field \"pageToken\" is not a page token");
    ReadView(view, token.substr(first + 1, second - first - 1), token.substr(second + 1));
  }
  return std::stoll(number);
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
                // Signing in again updates the name but keeps the row and its created_ms.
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
                // Every score is logged, even one below the player's best. With an old best of
                // 900, a 500 today changes nothing over all time but is needed for today's board.
                c.db.Execute(
                    "INSERT INTO score_log (leaderboard, play_id, value, reached_ms) VALUES "
                    "(?,?,?,?)",
                    {board.id, playId, score, c.Now()});
                // The WHERE lets the update happen only for a higher score, so no changed row
                // means no improvement. An equal score keeps the earlier time, and with it the
                // better place among ties.
                const bool improved =
                    c.db.Execute(
                        "INSERT INTO scores (leaderboard, play_id, value, reached_ms) VALUES "
                        "(?,?,?,?) ON CONFLICT (leaderboard, play_id) DO UPDATE SET value = "
                        "excluded.value, reached_ms = excluded.reached_ms WHERE excluded.value > "
                        "scores.value",
                        {board.id, playId, score, c.Now()}) > 0;
                // Read back because the stored best may be higher than the score just sent.
                const auto best =
                    c.db.Query("SELECT value FROM scores WHERE leaderboard = ? AND play_id = ?",
                               {board.id, playId});
                Json data;
                data["leaderboardId"] = board.id;
                data["value"] = best.at(0).Int(0);
                data["rank"] = RankOf(c, BoardView{board.id, playId});
                data["improved"] = improved;
                return data;
              }));

  server.Get(R"(/play/leaderboards/([^/]+)/scores)",
             Reply([&c](const httplib::Request& request, const Form& form) {
               const std::string playId = RequireSession(c, request);
               const Leaderboard& board = RequireLeaderboard(c, request);
               const std::int64_t rows = form.Integer("rows", 20, 1, 50);
               const std::string start = form.Get("start", "top");
               BoardView view{board.id, playId};
               // The query fields are checked even when a page token replaces them further down.
               ReadView(view, form.Get("collection", "public"), form.Get("span", "all"));
               std::int64_t offset = 0;
               if (start == "player") {
                 const std::int64_t rank = RankOf(c, view);
                 // Puts the player near the middle: rank 50 with 20 rows gives offset 39, so ranks
                 // 40 to 59. Near the top the offset stops at 0, and a player without a score also
                 // starts there.
                 offset = rank > 0 ? std::max<std::int64_t>(0, rank - 1 - rows / 2) : 0;
               } else if (start == "top") {
                 // A token names its own view, as the platform's do.
                 const std::string token = form.Get("pageToken", "");
                 if (!token.empty()) offset = ReadToken(view, token);
               } else {
                 throw Refusal::BadField("Field \"start\" must be top or player");
               }
               return Page(c, view, board.title, offset, rows);
             }));

  // Friends are mutual here: one request links both players.
  server.Post(
      "/play/friends", Reply([&c](const httplib::Request& request, const Form& form) {
        const std::string playId = RequireSession(c, request);
        const std::string friendId = form.Required("friendId");
        if (!IsPlayerId(friendId) || friendId == playId)
          throw Refusal::BadField("Field \"friendId\" must name another player");
        // Only a player who has signed in has a row here, so a friend must have done so first.
        if (c.db.Query("SELECT 1 FROM play_players WHERE id = ?", {friendId}).empty())
          throw Refusal::NotFound("player");
        // The friends view looks up rows by the asking player's id only, so each direction needs
        // its own row. IGNORE makes a repeated request harmless.
        for (const auto& [a, b] : {std::pair{playId, friendId}, std::pair{friendId, playId}})
          c.db.Execute("INSERT OR IGNORE INTO play_friends (play_id, friend_id) VALUES (?,?)",
                       {a, b});
        return Json::object();
      }));

  server.Get(
      "/play/players", Reply([&c](const httplib::Request& request, const Form& form) {
        RequireSession(c, request);
        Json players = Json::array();
        std::string ids = form.Get("ids", "");
        std::size_t start = 0;
        // `taken` counts every id tried, known or not, up to 100. For "a,b" the start moves from 0
        // to 2 to 4, past the size of 3, which ends the loop. Unknown ids are skipped, so the
        // answer can be shorter than the list.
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
