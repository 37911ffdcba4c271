// Sign-in, sign-out and the account state through the real managers, the desktop game services
// and a real local-services.
#include <fstream>

#include "backend/AccountFixture.h"
#include "backend/GoogleSignIn.h"
#include "engagement/AgeGatePolicy.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"

namespace tw::test {
namespace {

using platform::desktop::StandInGameServices;

class Account : public AccountFixture {
 protected:
  void SetUp() override {
    StartServices();
    StartApp();
  }

  // Presses the sign-in and waits for the signed-in confirmation.
  void SignIn() {
    servicesManager()->PlatformSignin([this](bool signedIn) { buttonTold.push_back(signedIn); });
    ASSERT_TRUE(Run([&] {
      return TopText().find(L("_DIALOG_CONTENT_SIGNED_IN_SUCCESS")) != std::string::npos;
    })) << TopText();
    ASSERT_TRUE(Run([&] { return account()->mListCell.has_value(); }));
  }

  // A sign-in button on the menu, with its label.
  GoogleSignIn& AddButton() {
    auto* canvas = rt->scenes().activeScene()->FindRoot("Canvas");
    engine::Object& object = canvas->AddChild("SignInButton");
    auto& button = object.Add<GoogleSignIn>();
    button.text = &object.AddChild("Label").Add<engine::Text>();
    rt.Frame();
    return button;
  }

  std::vector<bool> buttonTold;
};

TEST_F(Account, SignInOpensASessionThatOutlivesARestartOfBothAndLeavesNoTokenReadable) {
  LogCapture log;
  ASSERT_TRUE(account()->IsCloudSave());
  account()->SetIsCloudSave(false);
  SignIn();

  EXPECT_TRUE(AccountManager::IsAuthenticated());
  EXPECT_EQ(settings().GetInt(ServicesManager::kHasSignedInOnce, 0), 1);
  EXPECT_TRUE(account()->IsCloudSave()) << "signing in switches cloud saving on";
  EXPECT_EQ(settings().GetInt(AccountManager::kCloudSave, -1), 1) << "stored when it changes";
  EXPECT_EQ(buttonTold, std::vector<bool>{true});
  EXPECT_TRUE(account()->mListCell->empty());
  // The waiting message stays behind the confirmation until the player confirms.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"DialogLoading", "DialogConfirmation"}));
  EXPECT_FALSE(account()->IsReadyToPromptForCloudSaveTransfer);
  auto* confirmation = dynamic_cast<DialogConfirmation*>(scene().dialogs().back().get());
  ASSERT_NE(confirmation, nullptr);
  rt.Run(0.6);  // the dialog has come in
  Tap(*confirmation->btnOK);
  ASSERT_TRUE(Run([&] { return Stack().empty(); })) << Stack().size();
  EXPECT_TRUE(account()->IsReadyToPromptForCloudSaveTransfer);
  EXPECT_EQ(account()->mDialogLoginSuccess.get(), nullptr);

  ASSERT_TRUE(sdk()->accessToken.has_value());
  const std::string token = *sdk()->accessToken;
  ASSERT_GE(token.size(), 32u);
  EXPECT_EQ(AllBytes(folder.path()).find(token), std::string::npos) << "the token is sealed";
  EXPECT_EQ(log.lines().find(token), std::string::npos) << "nor is it logged";

  // Restart both: the server on its data, the app on its folder.
  StopApp();
  StartServices();
  StartApp();
  EXPECT_FALSE(AccountManager::IsAuthenticated()) << "a stored token alone is not a sign-in";
  EXPECT_TRUE(servicesManager()->hasSignedInBefore);
  EXPECT_TRUE(servicesManager()->SingleSignOn);
  std::optional<bool> valid;
  servicesManager()->isAccessTokenValid([&](bool v) { valid = v; });
  ASSERT_TRUE(Run([&] { return valid.has_value(); }));
  EXPECT_TRUE(*valid);
  std::optional<std::string> playerId;
  sdk()->GetUserID_New([&](const std::string& id) { playerId = id; },
                       [&](int32_t, const std::string& m) { playerId = "failed: " + m; });
  ASSERT_TRUE(Run([&] { return playerId.has_value(); }));
  EXPECT_EQ(playerId->size(), 24u) << *playerId;
  EXPECT_EQ(AllBytes(folder.path()).find(token), std::string::npos);
}

TEST_F(Account, SignOutForgetsTheSessionTheCellsTheScoreAndTheFlag) {
  SignIn();
  rt.Run(0.6);
  Tap(*dynamic_cast<DialogConfirmation*>(scene().dialogs().back().get())->btnOK);
  (void)settings().SetInt(ServicesManager::hiScorePrefs, 1200);
  auto& button = AddButton();
  ASSERT_TRUE(button.showsSignedIn());
  EXPECT_EQ(button.text->text(), L("_SIGN_IN_LOG_OUT"));

  button.OnButtonClick();
  Settle();
  EXPECT_FALSE(AccountManager::IsAuthenticated());
  EXPECT_FALSE(account()->mListCell.has_value()) << "the next account must not see these cells";
  EXPECT_FALSE(servicesManager()->isAccessTokenValid());
  EXPECT_FALSE(servicesManager()->IsUserSignIn());
  EXPECT_EQ(settings().GetInt(ServicesManager::kHasSignedInOnce, -1), 0);
  EXPECT_FALSE(settings().HasKey(ServicesManager::hiScorePrefs));
  EXPECT_FALSE(button.showsSignedIn());
  EXPECT_EQ(button.text->text(), L("_SIGN_IN_GOOGLE"));
  EXPECT_TRUE(Stack().empty());
}

// A returning player whose stored token is gone sees "sign in": the button and the prompt both
// sign in, rather than sign out.
TEST_F(Account, ControlsThatOfferSignInSignInAReturningPlayer) {
  (void)settings().SetInt(ServicesManager::kHasSignedInOnce, 1);
  StartApp();
  ASSERT_TRUE(servicesManager()->hasSignedInBefore);
  auto& button = AddButton();
  EXPECT_FALSE(button.showsSignedIn());
  EXPECT_EQ(button.text->text(), L("_SIGN_IN_GOOGLE"));
  button.OnButtonClick();
  ASSERT_TRUE(WaitForDialog("DialogConfirmation"));
  EXPECT_TRUE(AccountManager::IsAuthenticated());
  ASSERT_TRUE(Run([&] { return button.showsSignedIn(); }));

  // Signed out again, the prompt's sign-in button signs in too.
  servicesManager()->SignOut();
  scene().CloseAllDialog("");
  GameManager::mLoadingDialog.reset();
  Settle();
  (void)settings().SetInt(ServicesManager::kHasSignedInOnce, 1);
  servicesManager()->hasSignedInBefore = true;
  servicesManager()->ShowRequiredSignIn();
  ASSERT_TRUE(WaitForDialog("Dialog2Buttons"));
  auto* prompt = dynamic_cast<Dialog2Buttons*>(scene().dialogs().back().get());
  ASSERT_NE(prompt, nullptr);
  EXPECT_NE(TopText().find(L("_DIALOG_TITLE_SIGN_IN_REQUIRED")), std::string::npos);
  rt.Run(0.6);
  Tap(prompt->bgPositiveButton->object());
  ASSERT_TRUE(Run([&] { return AccountManager::IsAuthenticated(); }));
}

// Every way the hand-over to the backend can fail ends in the game-server error, with the loading
// dialog gone, the cloud switch as it was and the button told.
TEST_F(Account, FailedHandOversShowTheGameServerErrorAndRestoreTheCloudSwitch) {
  struct Case {
    const char* name;
    std::function<void(ServicesManager&)> step;
  };
  const std::vector<Case> cases = {
      {"empty code", [](ServicesManager& s) { s.PlayServerAuthenicateCallBack(0, ""); }},
      {"failure status", [](ServicesManager& s) { s.PlayServerAuthenicateCallBack(4, "x"); }},
      {"code the backend refuses",
       [](ServicesManager& s) { s.PlayServerAuthenicateCallBack(0, "never-issued"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account()->SetIsCloudSave(false);
    buttonTold.clear();
    servicesManager()->isSigningServer = true;
    servicesManager()->updateButtonStatusAction = [this](bool s) { buttonTold.push_back(s); };
    // The waiting message of the hand-over, as SignInKorvaneServer opens it.
    GameManager::mLoadingDialog =
        gm().CreateLoadingDialog("", L("_DIALOG_TITLE_SIGN_IN_GAME_SERVER"), nullptr);
    ASSERT_NE(GameManager::mLoadingDialog.get(), nullptr);
    c.step(*servicesManager());
    ASSERT_TRUE(Run([&] {
      return TopText().find(L("_DIALOG_CONTENT_SIGN_IN_ERROR_GAME_SERVER")) != std::string::npos;
    })) << TopText();
    Settle();
    EXPECT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
    EXPECT_EQ(GameManager::mLoadingDialog.get(), nullptr);
    EXPECT_FALSE(AccountManager::IsAuthenticated());
    EXPECT_FALSE(account()->IsCloudSave());
    EXPECT_EQ(settings().GetInt(AccountManager::kCloudSave, -1), 0);
    EXPECT_FALSE(servicesManager()->isSigningServer);
    EXPECT_EQ(buttonTold, std::vector<bool>{false});
    scene().CloseAllDialog("");
    Settle();
  }
  // The account manager itself does nothing with an empty code.
  account()->LoginGooglePlay("");
  Settle();
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(account()->IsCloudSave());
}

// A button whose screen closed mid sign-in, or a scene where no dialog can open, does not stop
// the sign-in or crash it.
TEST_F(Account, ASignInWhoseScreenIsGoneOrWhoseDialogsCannotOpenStillCompletes) {
  auto& button = AddButton();
  button.OnButtonClick();
  engine::Object::Destroy(button.object());
  ASSERT_TRUE(Run([&] { return AccountManager::IsAuthenticated(); }));
  ASSERT_TRUE(WaitForDialog("DialogConfirmation"));

  withDialogs = false;
  servicesManager()->SignOut();
  StartApp();
  ASSERT_EQ(GameManager::instance(), nullptr);
  servicesManager()->PlatformSignin(nullptr);
  ASSERT_TRUE(Run([&] { return account()->mListCell.has_value(); }));
  EXPECT_TRUE(AccountManager::IsAuthenticated());
  EXPECT_EQ(GameManager::mLoadingDialog.get(), nullptr);
  EXPECT_EQ(account()->mDialogLoginSuccess.get(), nullptr);
}

TEST_F(Account, ForcedUpdateAnswerIsStoredAndOutlivesAFailedCheck) {
  // The first frames after the configuration loaded asked once; this build is supported.
  ASSERT_TRUE(Run([&] { return account()->newVersionChecked; }));
  EXPECT_EQ(settings().GetInt(AccountManager::kIsNewVersionAvailable, -1), 0);
  EXPECT_EQ(settings().GetString(AccountManager::kUrlNewVersion, "unset"), "");

  // The services now want a version above this one.
  StopApp();
  {
    std::ofstream config(servicesDir.Path() / "config.json");
    config << R"({"minimumVersion": 999999, "updateUrl": "market://details?id=tw.next"})";
  }
  StartServices();
  StartApp();
  ASSERT_TRUE(Run([&] { return account()->newVersionChecked; }));
  EXPECT_EQ(settings().GetInt(AccountManager::kIsNewVersionAvailable, -1), 1);
  EXPECT_EQ(settings().GetString(AccountManager::kUrlNewVersion, ""),
            "market://details?id=tw.next");

  // A run whose check fails keeps the block.
  StopApp();
  backend.backendHost = "127.0.0.1:1";
  StartApp();
  ASSERT_TRUE(Run([&] { return account()->newVersionChecked; }));
  EXPECT_FALSE(account()->isCheckingNewVersion);
  EXPECT_EQ(settings().GetInt(AccountManager::kIsNewVersionAvailable, -1), 1);
}

TEST_F(Account, NewsBadgeShowsUntilTheFetchedNewsIsOpened) {
  EXPECT_TRUE(AccountManager::IsNewNews()) << "a fresh install has news";
  account()->LoadNewsUpdate();
  ASSERT_TRUE(
      Run([&] { return AccountManager::NewsNewDay() != AccountManager::NewsDigest("new"); }));
  // What is kept is the digest of the body, not the body.
  const std::string fetched = settings().GetString(AccountManager::kNewsNewDay, "");
  EXPECT_TRUE(fetched.starts_with("sha256:")) << fetched;
  EXPECT_EQ(fetched.size(), 7u + 64u) << fetched;
  EXPECT_TRUE(AccountManager::IsNewNews());
  AccountManager::SetIsNewNews(true);
  EXPECT_TRUE(AccountManager::IsNewNews()) << "setting true does nothing";
  AccountManager::SetIsNewNews(false);
  EXPECT_FALSE(AccountManager::IsNewNews());

  // The same news again keeps the badge off; a failed check changes nothing.
  const std::string seen = AccountManager::NewsLastDay();
  (void)settings().SetString(AccountManager::kNewsNewDay, "stale");
  account()->LoadNewsUpdate();
  ASSERT_TRUE(Run([&] { return AccountManager::NewsNewDay() == seen; }));
  EXPECT_FALSE(AccountManager::IsNewNews());
  device.reachability->reachable = false;
  (void)settings().SetString(AccountManager::kNewsNewDay, AccountManager::NewsDigest("offline"));
  account()->LoadNewsUpdate();
  Settle();
  EXPECT_EQ(AccountManager::NewsNewDay(), AccountManager::NewsDigest("offline"));
}

// An older version stored the news bodies whole: a player who had read them keeps the badge off,
// and the file holds digests from then on. A reply beyond the bound is a failed check.
TEST_F(Account, StoredNewsBodiesBecomeDigestsAndAnOversizedReplyChangesNothing) {
  const std::string body = R"({"id": 1, "title": "Welcome"})";
  (void)settings().SetString(AccountManager::kNewsLastDay, body);
  (void)settings().SetString(AccountManager::kNewsNewDay, body);
  EXPECT_FALSE(AccountManager::IsNewNews());
  EXPECT_EQ(settings().GetString(AccountManager::kNewsLastDay, ""),
            AccountManager::NewsDigest(body));
  EXPECT_EQ(settings().GetString(AccountManager::kNewsNewDay, ""),
            AccountManager::NewsDigest(body));
  (void)settings().SetString(AccountManager::kNewsNewDay, "a newer body");
  EXPECT_TRUE(AccountManager::IsNewNews());

  const std::string seen = AccountManager::NewsDigest("seen");
  (void)settings().SetString(AccountManager::kNewsNewDay, seen);
  {
    std::ofstream huge(servicesDir.Path() / "content" / "latest-article.json");
    huge << R"({"title": ")" << std::string(AccountManager::kNewsMaxBytes, 'x') << R"("})";
  }
  account()->LoadNewsUpdate();
  Run([] { return false; }, 3);
  EXPECT_EQ(AccountManager::NewsNewDay(), seen);
}

// Two data folders holding the same identity are one player of the game services; the sign-in
// takes the better score of the leaderboard, and a submitted score always replaces the stored one.
TEST_F(Account, ScoresFollowTheLeaderboardOfTheSamePlayer) {
  auto& http = *device.device().http;
  testing::TempFolder other;
  StandInGameServices first(http, folder / "game-services-player", backend.gameServicesHost);
  const std::string identity = first.Identity(true);
  ASSERT_FALSE(identity.empty());
  { std::ofstream(other / "game-services-player") << identity << "\n"; }
  StandInGameServices second(http, other / "game-services-player", backend.gameServicesHost);
  std::optional<bool> signedIn;
  second.Authenticate(true, [&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(Run([&] {
    second.Update();
    return signedIn.has_value();
  }));
  ASSERT_TRUE(*signedIn);
  std::optional<bool> reported;
  second.ReportScore(ServicesManager::GetLeaderboardID(), 5000, [&](bool ok) { reported = ok; });
  ASSERT_TRUE(Run([&] {
    second.Update();
    return reported.has_value();
  }));
  ASSERT_TRUE(*reported);

  (void)settings().SetInt(ServicesManager::hiScorePrefs, 300);
  SignIn();
  ASSERT_TRUE(Run([&] { return ServicesManager::MyHighScore() == 5000; }))
      << ServicesManager::MyHighScore();

  std::optional<platform::LeaderboardScoreData> page;
  servicesManager()->LoadLeaderBoardData(
      true, platform::LeaderboardTimeSpan::AllTime,
      [&](const platform::LeaderboardScoreData& d) { page = d; });
  ASSERT_TRUE(Run([&] { return page.has_value(); }));
  ASSERT_TRUE(page->valid);
  ASSERT_EQ(page->scores.size(), 1u);
  EXPECT_EQ(page->scores[0].value, 5000);
  EXPECT_EQ(page->scores[0].rank, 1);
  ASSERT_TRUE(page->playerScore.has_value());

  std::optional<bool> lower;
  servicesManager()->ReportScore(10, [&](bool ok) { lower = ok; });
  EXPECT_EQ(ServicesManager::MyHighScore(), 10) << "stored first, even when lower";
  ASSERT_TRUE(Run([&] { return lower.has_value(); }));
  EXPECT_TRUE(*lower);
}

// The desktop game services alone: a silent sign-in needs an earlier one, codes are one-time and
// never logged, and sign-out holds until the player signs in again.
TEST_F(Account, DesktopGameServicesSignInSilentlyOnlyAfterAnInteractiveSignIn) {
  LogCapture log;
  StandInGameServices games(*device.device().http, folder / "elsewhere" / "player",
                            backend.gameServicesHost);
  std::filesystem::create_directories(folder / "elsewhere");
  auto signIn = [&](bool silent) {
    std::optional<bool> result;
    games.Authenticate(silent, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "answers come from Update";
    EXPECT_TRUE(Run([&] {
      games.Update();
      return result.has_value();
    }));
    return result.value_or(false);
  };
  auto code = [&](bool reauthenticate) {
    std::optional<std::string> result;
    games.RequestServerAuthCode(reauthenticate, [&](const std::string& c) { result = c; });
    EXPECT_TRUE(Run([&] {
      games.Update();
      return result.has_value();
    }));
    return result.value_or("");
  };
  EXPECT_FALSE(signIn(true));
  EXPECT_EQ(code(true), "") << "no player yet";
  EXPECT_TRUE(signIn(false));
  const std::string first = code(false);
  const std::string second = code(false);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  games.SignOut();
  EXPECT_FALSE(games.IsAuthenticated());
  EXPECT_EQ(code(false), "");
  EXPECT_FALSE(signIn(true)) << "signed out stays signed out";
  EXPECT_TRUE(signIn(false));
  EXPECT_TRUE(signIn(true));
  EXPECT_EQ(log.lines().find(first), std::string::npos);
  EXPECT_EQ(log.lines().find(second), std::string::npos);
}

// When the platform cannot sign the player in, a ping tells a sign-in failure from a missing
// network; the waiting message stays up while it is asked.
TEST_F(Account, AFailedPlatformSignInTellsAnErrorFromAMissingNetwork) {
  backend.gameServicesHost = "127.0.0.1:1";  // nothing listens there
  StartApp();
  struct Case {
    bool answered;
    int roundTripMs;
    const char* content;
  };
  for (const Case& c : {Case{true, 4, "_DIALOG_CONTENT_SIGN_IN_ERROR_ANDROID"},
                        Case{true, -1, "_DIALOG_CONTENT_NO_INTERNET"},
                        Case{false, -1, "_DIALOG_CONTENT_NO_INTERNET"}}) {
    SCOPED_TRACE(c.content);
    device.ping->state->answered = false;
    buttonTold.clear();
    servicesManager()->PlatformSignin([this](bool s) { buttonTold.push_back(s); });
    ASSERT_TRUE(Run([&] { return !device.ping->started.empty(); }));
    EXPECT_EQ(Stack(), std::vector<std::string>{"DialogLoading"});
    device.ping->state->answered = c.answered;
    device.ping->state->roundTripMs = c.roundTripMs;
    ASSERT_TRUE(Run([&] { return TopText().find(L(c.content)) != std::string::npos; }))
        << TopText();
    Settle();
    EXPECT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
    EXPECT_TRUE(buttonTold.empty()) << "the button is not refreshed";
    EXPECT_EQ(settings().GetInt(ServicesManager::kHasSignedInOnce, 0), 0);
    device.ping->started.clear();
    scene().CloseAllDialog("");
    Settle();
  }
}

// Offline, the button offers a retry, which presses it again once the network is back.
TEST_F(Account, AnOfflinePressOffersARetryThatSignsIn) {
  auto& button = AddButton();
  device.reachability->reachable = false;
  button.OnButtonClick();
  ASSERT_TRUE(WaitForDialog("Dialog2Buttons"));
  EXPECT_FALSE(servicesManager()->IsUserSignIn());
  device.reachability->reachable = true;
  auto* retry = dynamic_cast<Dialog2Buttons*>(scene().dialogs().back().get());
  ASSERT_NE(retry, nullptr);
  rt.Run(0.6);
  Tap(retry->bgPositiveButton->object());
  ASSERT_TRUE(Run([&] { return AccountManager::IsAuthenticated(); }));
  ASSERT_TRUE(Run([&] { return button.showsSignedIn(); }));
}

TEST_F(Account, AgeTypeFollowsTheLimitsInForce) {
  struct Case {
    int32_t under, over, age;
    GameConfigs::TYPE_AGE type;
  };
  using T = GameConfigs::TYPE_AGE;
  for (const Case& c :
       {Case{13, 13, -1, T::overage}, Case{13, 13, 12, T::underage}, Case{13, 13, 13, T::overage},
        Case{13, 16, 13, T::midage}, Case{13, 16, 15, T::midage}, Case{13, 16, 16, T::overage},
        Case{13, 16, 0, T::underage}}) {
    SCOPED_TRACE(::testing::Message() << c.under << "/" << c.over << " age " << c.age);
    AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = c.under;
    AgeGatePolicy::RESTRICTED_AGE_OVERAGE = c.over;
    AccountManager::SetUserAge(c.age);
    EXPECT_EQ(settings().GetInt(GameConfigs::KEY_USER_AGE, -2), c.age);
    EXPECT_EQ(AccountManager::AgeType(), c.type);
  }
}

TEST_F(Account, AdBlockedRegionsMatchTheCountryInAnyCase) {
  const std::string country = AccountManager::Country();
  ASSERT_FALSE(country.empty());
  std::string lower = country;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  sdk()->adBlockedRegions = {"zz", lower};
  EXPECT_TRUE(account()->GetAdBlockedStatusByRegion());
  EXPECT_EQ(account()->blockedRegions->size(), 2u);
  sdk()->adBlockedRegions = {"zz"};
  EXPECT_FALSE(account()->IsInAdBlockedRegion());
}

// A wait that began before the app went away starts afresh when it does: the sync watchdog then
// runs its full 15 seconds again, and the upload delay waits as long.
TEST_F(Account, GoingToTheBackgroundRestartsTheRunningWaits) {
  std::vector<AccountManager::ESaveSyncingError> failures;
  account()->mIsDownloadingSaves[0] = true;  // a slot download that never ends
  account()->RegisterSaveSyncingCallback(
      [] {}, [&](AccountManager::ESaveSyncingError e) { failures.push_back(e); }, 15);
  rt.Run(10);
  rt->NotifyApplicationPause(true);
  rt->NotifyApplicationPause(false);
  rt.Run(10);
  EXPECT_TRUE(failures.empty()) << "20 seconds in, but only 10 since the app came back";
  rt.Run(6);
  EXPECT_EQ(failures, std::vector{AccountManager::ESaveSyncingError::TIMEOUT});

  account()->mTimerUploadSave = Utility::MyTimer(0.1f);
  rt->NotifyApplicationPause(true);
  ASSERT_TRUE(account()->mTimerUploadSave.has_value());
  EXPECT_FLOAT_EQ(account()->mTimerUploadSave->GetTargetTime(), account()->timeCountDown);
  account()->mTimerUploadSave.reset();
  rt->NotifyApplicationPause(false);
  EXPECT_FALSE(account()->mTimerUploadSave.has_value()) << "a timer that is not running stays so";
}

}  // namespace
}  // namespace tw::test
