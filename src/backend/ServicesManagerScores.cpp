/*
 * Connects the game's stored high score with the platform's leaderboard. Loads go through
 * services_ with a caller's callback, and when there is no service that callback is still run at
 * once with a default result, so a waiting caller is not left hanging. GetMyScore, UpdateMyScore
 * and ReportScore form a loop that brings a better leaderboard score back to this device. The
 * local score lives in MySettings and needs no service.
 */
#include "backend/ServicesManager.h"

#include "engine/core/Bind.h"
#include "frame/BuildSettings.h"
#include "platform/Log.h"
#include "utility/MySettings.h"

namespace tw {

using platform::LeaderboardCollection;
using platform::LeaderboardScoreData;
using platform::LeaderboardStart;
using platform::LeaderboardTimeSpan;

std::string ServicesManager::GetLeaderboardID() { return BuildSettings::Get("leaderboardId"); }

// Reads 0 when nothing is stored yet, so UpdateMyScore takes over a positive leaderboard value on
// a fresh device.
int32_t ServicesManager::MyHighScore() { return Utility::MySettings::GetInt(hiScorePrefs, 0); }

void ServicesManager::SetMyHighScore(int32_t score) {
  Utility::MySettings::SetInt(hiScorePrefs, score);
}

void ServicesManager::GetMyScore() {
  LoadScores(GetLeaderboardID(), LeaderboardStart::PlayerCentered, 1, LeaderboardCollection::Public,
             LeaderboardTimeSpan::AllTime, engine::Bind(this, &ServicesManager::UpdateMyScore));
}

void ServicesManager::UpdateMyScore(const LeaderboardScoreData& data) {
  // An invalid reply, or one without a score for this player, leaves the stored score as it is.
  if (!data.valid || !data.playerScore) return;
  const int64_t value = data.playerScore->value;
  // The leaderboard knows a better score than this device: keep it, and send it once more.
  if (MyHighScore() < value) ReportScore(value);
}

// The final callback may be empty, and calling an empty std::function throws, so it is tested both
// here and in the wrapper handed to the service. Without a service the callback runs before this
// method returns.
void ServicesManager::LoadScores(const std::string& leaderboardId, LeaderboardStart start,
                                 int32_t rows, LeaderboardCollection collection,
                                 LeaderboardTimeSpan timeSpan, ScoreCallback callback) {
  if (!services_) {
    if (callback) callback(LeaderboardScoreData{});
    return;
  }
  services_->LoadScores(leaderboardId, start, rows, collection, timeSpan,
                        [callback = std::move(callback)](const LeaderboardScoreData& data) {
                          if (callback) callback(data);
                        });
}

void ServicesManager::LoadLeaderBoardData(bool isGlobal, LeaderboardTimeSpan timeSpan,
                                          ScoreCallback callback) {
  LoadScores(GetLeaderboardID(), LeaderboardStart::TopScores, mNumRow,
             isGlobal ? LeaderboardCollection::Public : LeaderboardCollection::Social, timeSpan,
             std::move(callback));
}

void ServicesManager::LoadUserLeaderBoardData(bool isGlobal, LeaderboardTimeSpan timeSpan,
                                              ScoreCallback callback) {
  LoadScores(GetLeaderboardID(), LeaderboardStart::PlayerCentered, 1,
             isGlobal ? LeaderboardCollection::Public : LeaderboardCollection::Social, timeSpan,
             std::move(callback));
}

void ServicesManager::LoadMoreLeaderBoardData(const std::string& pageToken,
                                              ScoreCallback callback) {
  // Repeats the guard of LoadScores because a further page is asked for by token and does not pass
  // through that method.
  if (!services_) {
    if (callback) callback(LeaderboardScoreData{});
    return;
  }
  services_->LoadMoreScores(GetLeaderboardID(), pageToken, mNumRow,
                            [callback = std::move(callback)](const LeaderboardScoreData& data) {
                              if (callback) callback(data);
                            });
}

void ServicesManager::LoadUsersFromIDs(
    std::vector<std::string> playerIds,
    std::function<void(std::vector<platform::GameServicesProfile>)> callback) {
  if (!services_) {
    if (callback) callback({});
    return;
  }
  services_->LoadUsers(std::move(playerIds), [callback = std::move(callback)](
                                                 std::vector<platform::GameServicesProfile> p) {
    if (callback) callback(std::move(p));
  });
}

// A lower score replaces a higher stored one. With 1500 stored, ReportScore(900) leaves 900 on the
// device; if the leaderboard still holds 1500, the next GetMyScore finds 900 < 1500 and reports
// 1500, which stores it again.
void ServicesManager::ReportScore(int64_t score, std::function<void(bool)> callback) {
  // Stored first, whatever the leaderboard holds: the last score submitted.
  SetMyHighScore(static_cast<int32_t>(score));
  // The score is already stored here, so false means only that it was not submitted.
  if (!services_) {
    if (callback) callback(false);
    return;
  }
  services_->ReportScore(GetLeaderboardID(), score, [callback = std::move(callback)](bool ok) {
    if (callback) callback(ok);
  });
}

void ServicesManager::ShowLeaderboardUI() {
  if (!IsUserSignIn()) return;
  if (!services_->ShowLeaderboardUI(GetLeaderboardID()))
    platform::Log(platform::LogLevel::Info, "ServicesManager",
                  "the platform has no leaderboard screen of its own");
}

}  // namespace tw
