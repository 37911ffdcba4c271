// The desktop's game services: the local player is an identity kept in the data folder (two
// folders holding the same identity are the same player), and every request goes over HTTPS to
// the game-services host of local-services. The session lives in memory only; the identity is
// no secret, since the services trust the device as a phone's platform would. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/HttpClient.h"

namespace tw::platform::desktop {

class StandInGameServices final : public GameServices {
 public:
  // `host` is "name:port" without scheme; `identityFile` holds the local player's identity and
  // is made on the first interactive sign-in.
  StandInGameServices(HttpClient& http, std::filesystem::path identityFile, std::string host);
  ~StandInGameServices() override;

  void Authenticate(bool silent, std::function<void(bool)> done) override;
  [[nodiscard]] bool IsAuthenticated() const override { return !session_.empty(); }
  [[nodiscard]] std::string LocalPlayerId() const override {
    return IsAuthenticated() ? playerId_ : std::string();
  }
  [[nodiscard]] std::string LocalPlayerName() const override {
    return IsAuthenticated() ? displayName_ : std::string();
  }
  void SignOut() override;
  void RequestServerAuthCode(bool allowReauthentication,
                             std::function<void(std::string)> done) override;
  void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rows,
                  LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                  std::function<void(LeaderboardScoreData)> done) override;
  void LoadMoreScores(const std::string& leaderboardId, const std::string& pageToken, int rows,
                      std::function<void(LeaderboardScoreData)> done) override;
  void ReportScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool)> done) override;
  void LoadUsers(std::vector<std::string> playerIds,
                 std::function<void(std::vector<GameServicesProfile>)> done) override;
  bool ShowLeaderboardUI(const std::string& leaderboardId) override;
  void Update() override;

  // The identity of this data folder, made when missing; empty when it cannot be stored.
  [[nodiscard]] std::string Identity(bool create);

 private:
  // The `data` member of a good reply, or none (with a reason for the log).
  struct Reply;
  using Handler = std::function<void(const Reply&)>;
  struct Pending {
    std::unique_ptr<HttpTransfer> transfer;
    Handler handler;
  };

  void Send(HttpRequest request, Handler handler);
  void SignInAs(const std::string& identity, std::function<void(bool)> done);
  void FetchCode(std::function<void(std::string)> done);
  void LoadPage(const std::string& leaderboardId, const std::string& query,
                std::function<void(LeaderboardScoreData)> done);
  [[nodiscard]] HttpRequest SessionRequest(HttpRequest::Method method,
                                           const std::string& path) const;
  [[nodiscard]] std::string Url(const std::string& path) const;

  HttpClient& http_;
  std::filesystem::path identityFile_;
  std::string host_;
  std::string session_;
  std::string playerId_;
  std::string displayName_;
  std::vector<Pending> pending_;
  // Answers known at once, given from the next Update.
  std::vector<std::function<void()>> later_;
};

}  // namespace tw::platform::desktop
