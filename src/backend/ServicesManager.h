// The bridge to the platform's game services: signs the local player in, asks for a one-time
// server authorisation code and hands it to AccountManager, which turns it into a backend
// session; signs out of both; remembers whether the player has signed in before; and is the one
// door to the build's high-score leaderboard. Every sign-in step closes the shared loading dialog
// before it opens its own, and a step whose dialog cannot open goes on without it.
// Main thread only: the platform's callbacks are run from this manager's update.
//
// One header, two source files: sign-in (ServicesManager.cpp) and scores
// (ServicesManagerScores.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/CustomData.h"
#include "platform/GameServices.h"

namespace tw {

class DialogConfirmation;

class ServicesManager : public CindralSingleton<ServicesManager> {
 public:
  using ScoreCallback = std::function<void(const platform::LeaderboardScoreData&)>;

  static constexpr int32_t SIGN_IN_TIMEOUT = 8;  // seconds
  static constexpr const char* hiScorePrefs = "hiScoreGG";
  static constexpr const char* kHasSignedInOnce = "hasSignedInOnce";

  // The platform's services the next manager takes when it wakes. Without any, every request
  // fails at once.
  static void UseGameServices(std::unique_ptr<platform::GameServices> services);

  platform::LeaderboardStart mLeaderboardStart = platform::LeaderboardStart::PlayerCentered;
  platform::LeaderboardCollection mLeaderboardCollections = platform::LeaderboardCollection::Public;
  // Set by the main menu while its returning-player sign-in is under way.
  bool isSigningServer = false;
  // A backend sign-in succeeded and the player has not signed out: "hasSignedInOnce".
  bool hasSignedInBefore = false;
  // "hasSignedInOnce" as it was at start; the main menu consumes it once per run.
  bool SingleSignOn = false;
  int32_t mNumRow = 20;
  // The refresh of the sign-in button that started the sign-in under way.
  std::function<void(bool)> updateButtonStatusAction;

  // --- sign-in
  void InitPlatformServices();
  void SignIn(std::function<void(bool)> callback, bool silent);
  // A sign-in button or the sign-in-required prompt. `showsSignedIn` tells what the pressing
  // control shows: only a control that offers signing out signs out.
  void PlatformSignin(std::function<void(bool)> buttonCallback, bool showsSignedIn = false);
  void PlatformSigninAndroid(bool showsSignedIn);
  void PlatformSigninCallback(bool success);
  void SelfSignInCallBack(bool success);
  void SignInKorvaneServer(const std::string& message = {});
  void OnAuthCodeReturned(const std::string& authCode);
  void PlayServerAuthenicateCallBack(int32_t status, const std::string& authCode);
  void SignOut();
  void SetSignInStatus(bool isSigned);
  [[nodiscard]] bool IsUserSignIn() const;
  // The platform's local user, empty while not authenticated.
  [[nodiscard]] std::string LocalUserId() const;
  [[nodiscard]] std::string LocalUserName() const;
  bool isAccessTokenValid(const std::function<void(bool)>& callback = {});
  void ShowRequiredSignIn();
  void SigninToContinue(const std::string& data);

  // --- the connection check after a failed interactive sign-in
  [[nodiscard]] engine::Task checkInternetConnection(std::function<void(bool)> callback);
  void SignInCheckConnection(bool isConnected);
  DialogConfirmation* showConnectionError(TextCallback action);

  // --- scores
  void GetMyScore();
  void UpdateMyScore(const platform::LeaderboardScoreData& data);
  void LoadScores(const std::string& leaderboardId, platform::LeaderboardStart start, int32_t rows,
                  platform::LeaderboardCollection collection,
                  platform::LeaderboardTimeSpan timeSpan, ScoreCallback callback);
  void LoadLeaderBoardData(bool isGlobal, platform::LeaderboardTimeSpan timeSpan,
                           ScoreCallback callback);
  void LoadUserLeaderBoardData(bool isGlobal, platform::LeaderboardTimeSpan timeSpan,
                               ScoreCallback callback);
  void LoadMoreLeaderBoardData(const std::string& pageToken, ScoreCallback callback);
  void LoadUsersFromIDs(std::vector<std::string> playerIds,
                        std::function<void(std::vector<platform::GameServicesProfile>)> callback);
  void ReportScore(int64_t score, std::function<void(bool)> callback = {});
  void ShowLeaderboardUI();
  [[nodiscard]] static std::string GetLeaderboardID();
  [[nodiscard]] static int32_t MyHighScore();
  static void SetMyHighScore(int32_t score);

  // --- the other platform's Game Center steps; nothing in this build calls them
  void CheckForAuthenticateResult();
  void checkCallbackFromGameCenter();
  void callbackIOS_GameCenter_Authenticate() {}

 protected:
  void RegisterInstance() override;
  void Start() override;
  void Update() override;

 private:
  // Closes what the shared loading slot holds and opens a loading dialog without its button,
  // titled with `titleKey`; the slot stays empty when none can open.
  static void ReplaceLoading(const char* titleKey);
  static void CloseLoading();
  void ShowGameServerError();

  static inline std::unique_ptr<platform::GameServices> configured_;
  std::unique_ptr<platform::GameServices> services_;
  bool started_ = false;
};

}  // namespace tw
