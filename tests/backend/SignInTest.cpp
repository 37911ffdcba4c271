/*
 * Follows a sign-in through its life: tokens arrive in the reply, are stored sealed, come back
 * after `Wake` and are dropped by `ClearToken`. Whether a token is still good is a separate
 * question for `isAccessTokenValid`, which holds the stored expiry against the server's time or,
 * offline, against an estimate. `IsAuthenticated` speaks only for the current run, so a reloaded
 * token does not turn it on. The tests share the fixture's scripted server, settings and device
 * clock, and run frames while an answer is pending.
 */
#include <filesystem>
#include <fstream>

#include "backend/BackendFixture.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using tw::CindralSDK;
using tw::test::BackendTest;
using tw::test::Ok;
using tw::test::Outcome;
using tw::test::Refused;

using BackendSignIn = BackendTest;

// Whether any file under `root` holds `text`.
bool AnyFileHolds(const fs::path& root, const std::string& text) {
  // Looks for the plain bytes, so an encoded copy of the text would not be found. A file that
  // cannot be opened reads as empty and counts as not holding it.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    if (content.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(BackendSignIn, TokensAreSealedAndOutliveARestart) {
  std::vector<std::string> logged;
  // In place before the sign-in and kept to the end of the test, so the log of the restart and the
  // validity check is searched too. The text comes as a view, hence the copy.
  tw::platform::ScopedLogSink sink([&](tw::platform::LogLevel, std::string_view,
                                       std::string_view text) { logged.emplace_back(text); });
  SignIn("access-7f3a9c");
  EXPECT_TRUE(sdk->IsAuthenticated());
  ASSERT_TRUE(settings().HasKey(CindralSDK::TOKEN_STRING));
  ASSERT_TRUE(settings().HasKey(CindralSDK::TOKEN_REFRESH));
  EXPECT_EQ(settings().GetString(CindralSDK::TOKEN_EXPIRE), "31/12/2030 23:59:59");
  // The search result is used further down, so it must point into a list that lives as long;
  // `begin` and `end` must also come from the same one.
  const auto sent = server.requests();
  const auto signIn = std::find_if(
      sent.begin(), sent.end(), [](const auto& r) { return r.path == "/tvsso/api/auth/google"; });
  ASSERT_NE(signIn, sent.end());
  EXPECT_EQ(signIn->Field("gameKey"), tw::GameConfigs::gameKey);
  EXPECT_EQ(signIn->Field("authCode"), "code-1");

  // Nothing in the data folder gives a token away, and the key is the user's alone.
  for (const char* secret : {"access-7f3a9c", "refresh-51d0"})
    EXPECT_FALSE(AnyFileHolds(folder.path(), secret)) << secret;
  // The mask keeps the nine read, write and execute bits, and of these only the owner's read and
  // write may be set (0600).
  EXPECT_EQ(fs::status(folder / "keys" / "token.key").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Plays the restart. No file held the token in the clear, so the value found next must have been
  // unsealed from what was stored.
  Wake();
  EXPECT_EQ(sdk->accessToken, "access-7f3a9c");
  EXPECT_FALSE(sdk->IsAuthenticated());  // only a sign-in in this run does that
  Outcome<bool> valid;
  // Both true and false go through `Succeed`, which only marks that an answer came; the answer
  // itself is in `value`.
  sdk->isAccessTokenValid([&](bool v) { valid.Succeed()(v); });
  ASSERT_TRUE(Run([&] { return valid.ended(); }));
  EXPECT_TRUE(valid.value);

  for (const auto& line : logged)
    for (const char* secret : {"access-7f3a9c", "refresh-51d0", "code-1"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(BackendSignIn, ExpiryIsJudgedOnTheServersClockAndAnUnreadableOneIsExpired) {
  // Midnight UTC on 1 January 2031, one second after the expiry `31/12/2030 23:59:59` taken as
  // UTC.
  constexpr int64_t k2031 = 1'924'992'000'000;
  // The clocks disagree on purpose. In the second row the device says 2023, when the token would
  // still be good, so the false can only come from the server's time.
  struct Case {
    const char* name;
    std::string serverTime;  // the reply's `time`
    int64_t deviceMillis;
    // The day comes first: `12/31/2030` would need a month 31, cannot be read and counts as
    // expired. With none the key is deleted, to the same effect.
    std::optional<std::string> expiry;
    bool valid;
  } cases[] = {
      {"server in 2026", "1780000000000", 1'700'000'000'000, "31/12/2030 23:59:59", true},
      {"server in 2031", std::to_string(k2031), 1'700'000'000'000, "31/12/2030 23:59:59", false},
      // An unreadable time keeps the device clock: it never turns back to 1970.
      {"letters, device in 2023", "soon", 1'700'000'000'000, "31/12/2030 23:59:59", true},
      {"letters, device in 2031", "soon", k2031, "31/12/2030 23:59:59", false},
      {"expiry month first", "1780000000000", 1'700'000'000'000, "12/31/2030 23:59:59", false},
      {"no expiry", "1780000000000", 1'700'000'000'000, std::nullopt, false},
  };
  // Without a token the answer would be false at once, whatever the expiry says.
  sdk->accessToken = "t";
  for (const auto& c : cases) {
    device.clock->SetUnixMillis(c.deviceMillis);
    server.Reply("/api/common/time", Ok(R"({"time":")" + c.serverTime + R"("})"));
    if (c.expiry)
      ASSERT_TRUE(settings().SetString(CindralSDK::TOKEN_EXPIRE, *c.expiry));
    else
      ASSERT_TRUE(settings().DeleteKey(CindralSDK::TOKEN_EXPIRE));
    Outcome<bool> valid;
    sdk->isAccessTokenValid([&](bool v) { valid.Succeed()(v); });
    ASSERT_TRUE(Run([&] { return valid.ended(); })) << c.name;
    EXPECT_EQ(valid.value, c.valid) << c.name;
  }

  // Offline the answer comes at once, from the estimate.
  device.reachability->reachable = false;
  // The last row deleted the expiry, so it has to be put back.
  ASSERT_TRUE(settings().SetString(CindralSDK::TOKEN_EXPIRE, "31/12/2030 23:59:59"));
  device.clock->SetUnixMillis(1'700'000'000'000);
  std::optional<bool> offline;
  sdk->isAccessTokenValid([&](bool v) { offline = v; });
  EXPECT_EQ(offline, true);  // before the call returned
}

TEST_F(BackendSignIn, FailuresLeaveTheStateAsItWas) {
  // An expiry already past by the server's clock.
  server.Reply("/api/common/time", Ok(R"({"time":"1924992000000"})"));
  // Well formed and with status 200, so only the expiry, one second behind the server's time, can
  // turn it down. The failure then carries this envelope's own code and message.
  server.Reply(
      "/tvsso/api/auth/google",
      R"({"status":200,"code":9,"message":"late","data":{"accessToken":"a","refreshToken":"r","expireDate":"31/12/2030 23:59:59"}})");
  Outcome<tw::TokenResult> late;
  sdk->AuthenticateGG("c", late.Succeed(), late.Fail());
  ASSERT_TRUE(Run([&] { return late.ended(); }));
  EXPECT_EQ(late.failures, 1);
  EXPECT_EQ(late.code, 9);
  EXPECT_EQ(late.message, "late");

  // A refusal, and a transport failure, which the sign-in reports as 401.
  server.Reply("/tvsso/api/auth/google", Refused(401, 140, "bad code"));
  Outcome<tw::TokenResult> refused;
  sdk->AuthenticateGG("c", refused.Succeed(), refused.Fail());
  ASSERT_TRUE(Run([&] { return refused.ended(); }));
  // The envelope's code, 140, is reported and not its status, 401.
  EXPECT_EQ(refused.code, 140);
  server.Reply("/tvsso/api/auth/google", Ok("{}"), 503);
  Outcome<tw::TokenResult> down;
  sdk->AuthenticateGG("c", down.Succeed(), down.Fail());
  ASSERT_TRUE(Run([&] { return down.ended(); }));
  EXPECT_EQ(down.code, CindralSDK::ERR_UNAUTHORIZE);

  // Checked once for all three failures. The late reply did bring tokens, and even those are
  // neither held in memory nor stored.
  EXPECT_FALSE(sdk->IsAuthenticated());
  EXPECT_FALSE(sdk->accessToken.has_value());
  EXPECT_FALSE(settings().HasKey(CindralSDK::TOKEN_STRING));
}

TEST_F(BackendSignIn, SignOutForgetsBothTokens) {
  SignIn();
  sdk->ClearToken();
  EXPECT_FALSE(sdk->IsAuthenticated());
  EXPECT_FALSE(settings().HasKey(CindralSDK::TOKEN_STRING));
  EXPECT_FALSE(settings().HasKey(CindralSDK::TOKEN_REFRESH));
  // Loads from the settings again, to show that nothing was left there to bring the token back.
  Wake();
  EXPECT_FALSE(sdk->accessToken.has_value());
  std::optional<bool> valid;
  sdk->isAccessTokenValid([&](bool v) { valid = v; });
  EXPECT_EQ(valid, false);  // at once, before the call returns
}

TEST_F(BackendSignIn, AStoredTokenInTheClearIsNotTaken) {
  // Goes straight into the settings, past the sealing. Such a value must leave the token unset and
  // not be used as it stands.
  ASSERT_TRUE(settings().SetString(CindralSDK::TOKEN_STRING, "legacy-clear-token"));
  Wake();
  EXPECT_FALSE(sdk->accessToken.has_value());
}

// Answers inside `Request` itself and gives the same id whether tracking is on or off, so only the
// flag can keep the id from being sent.
class TrackingOn final : public tw::AdvertisingId {
 public:
  void Request(std::function<void(tw::AdvertisingIdAnswer)> answer) override {
    answer({"ad-id-1", tracking, ""});
  }
  bool tracking = true;
};

TEST_F(BackendSignIn, TheAdvertisingIdIsSentOnlyWhileTrackingIsOn) {
  server.Reply("/api/games/players/advertising", Ok(R"("")"));
  auto sentAdvertising = [&] {
    int count = 0;
    for (const auto& r : server.requests())
      if (r.path == "/api/games/players/advertising") ++count;
    return count;
  };
  // Off comes first, so that the newest request at the end belongs to the round with tracking on.
  for (bool tracking : {false, true}) {
    auto source = std::make_unique<TrackingOn>();
    source->tracking = tracking;
    // Ownership moves to the SDK here, so the flag must be set beforehand.
    sdk->SetAdvertisingId(std::move(source));
    SignIn();
    Settle();
  }
  // Counts both rounds together: none from the first, one from the second.
  EXPECT_EQ(sentAdvertising(), 1);
  EXPECT_EQ(server.requests().back().Field("advertisingId"), "ad-id-1");
  EXPECT_EQ(server.requests().back().Header("X-Authorization"), "Bearer access-7f3a9c");
}

}  // namespace
