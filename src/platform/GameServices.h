// The platform's game services: the local player's sign-in, one-time server authorisation codes
// that the backend turns into a session, and the build's leaderboards. Every request ends in
// exactly one callback, run from Update on the main thread, never inside the call that made it.
// Authorisation codes and session secrets are never logged. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::platform {

// The platform's published values.
enum class LeaderboardStart : int32_t { TopScores = 1, PlayerCentered = 2 };
enum class LeaderboardCollection : int32_t { Public = 1, Social = 2 };
enum class LeaderboardTimeSpan : int32_t { Daily = 1, Weekly = 2, AllTime = 3 };

struct LeaderboardScore {
  int64_t rank = 0;
  int64_t value = 0;
  std::string playerId;
  std::string displayName;
};

// One page of a leaderboard. `valid` is false when the query failed; the rest is then empty.
struct LeaderboardScoreData {
  std::string id;
  std::string title;
  int32_t status = 0;  // 0 for a good page, else the service's refusal code
  bool valid = false;
  uint64_t approximateCount = 0;
  std::optional<LeaderboardScore> playerScore;  // the requesting player's own entry
  std::vector<LeaderboardScore> scores;
  std::string prevPageToken;  // empty when there is no such page
  std::string nextPageToken;
};

struct GameServicesProfile {
  std::string playerId;
  std::string displayName;
};

class GameServices {
 public:
  virtual ~GameServices() = default;

  // Authenticates the local player. A silent sign-in only succeeds for a player who signed in
  // on this device before; an interactive one may ask the player.
  virtual void Authenticate(bool silent, std::function<void(bool success)> done) = 0;
  [[nodiscard]] virtual bool IsAuthenticated() const = 0;
  // The authenticated local player's id and display name; empty while not authenticated.
  [[nodiscard]] virtual std::string LocalPlayerId() const = 0;
  [[nodiscard]] virtual std::string LocalPlayerName() const = 0;
  virtual void SignOut() = 0;
  // A fresh one-time code for the backend's sign-in, empty when none could be had. With
  // `allowReauthentication` a player who is not authenticated is signed in silently first.
  virtual void RequestServerAuthCode(bool allowReauthentication,
                                     std::function<void(std::string code)> done) = 0;

  virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rows,
                          LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                          std::function<void(LeaderboardScoreData)> done) = 0;
  // The page after `pageToken`, of `rows` entries.
  virtual void LoadMoreScores(const std::string& leaderboardId, const std::string& pageToken,
                              int rows, std::function<void(LeaderboardScoreData)> done) = 0;
  virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool success)> done) = 0;
  // The profiles of the players known among `playerIds`.
  virtual void LoadUsers(std::vector<std::string> playerIds,
                         std::function<void(std::vector<GameServicesProfile>)> done) = 0;
  // Opens the platform's own leaderboard screen; false when the platform has none.
  virtual bool ShowLeaderboardUI(const std::string& leaderboardId) = 0;

  // Advances the requests under way and runs the callbacks of those that ended.
  virtual void Update() = 0;
};

}  // namespace tw::platform
