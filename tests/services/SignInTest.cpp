// Sign-in with one-time codes, the tokens it hands out, and what survives a restart.
#include <gtest/gtest.h>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

// The LL suffix makes the product 64 bits wide. Thirty days are 2,592,000,000 ms, more than a
// 32-bit int can hold.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

TEST(SignIn, ACodeSignsInOnceAndIsRefusedTheSecondTime) {
  TempDir dir;
  RunningServer server(dir.Path());
  const std::string code = server.SignInCode(server.PlaySession("alice"));
  // Kept as one form so that both attempts send exactly the same fields.
  const Fields form = {{"gameKey", kGameKey}, {"authCode", code}};

  const Reply first = server.Post("/tvsso/api/auth/google", form);
  ASSERT_EQ(first.Status(), 200) << first.body;
  EXPECT_EQ(first.Data()["accessToken"].get<std::string>().size(), 64u);
  // The harness clock starts at 1,800,000,000,000 ms, which is 15 January 2027, 08:00:00 UTC. The
  // date is written with the day first.
  EXPECT_EQ(first.Data()["expireDate"], "14/02/2027 08:00:00");  // 30 days after the fake now
  const Reply second = server.Post("/tvsso/api/auth/google", form);
  // The refusal travels in the envelope under HTTP 200; code 140 is what tells the caller that the
  // one-time code is no good.
  EXPECT_EQ(second.http, 200);
  EXPECT_EQ(second.Status(), 401);
  EXPECT_EQ(second.Code(), 140);
}

TEST(SignIn, ACodeExpiresAfterFiveMinutes) {
  TempDir dir;
  RunningServer server(dir.Path());
  const std::string code = server.SignInCode(server.PlaySession("alice"));
  // One millisecond past the limit: 300,001 ms. The clock has to move after the code is issued,
  // since its age counts from then.
  server.AdvanceClock(5 * 60 * 1000 + 1);
  EXPECT_EQ(
      server.Post("/tvsso/api/auth/google", {{"gameKey", kGameKey}, {"authCode", code}}).Code(),
      140);
}

TEST(SignIn, TwoFoldersWithTheSameIdentityAreOnePlayer) {
  TempDir dir;
  RunningServer server(dir.Path());
  const std::string first =
      server.Get("/api/games/players/me", server.SignIn("shared-id")).Data().value("playerId", "");
  // A second, complete sign-in with the same identity. It gets another token but must lead to the
  // same player id.
  const std::string again =
      server.Get("/api/games/players/me", server.SignIn("shared-id")).Data().value("playerId", "");
  const std::string other =
      server.Get("/api/games/players/me", server.SignIn("bob")).Data().value("playerId", "");
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(SignIn, TokenAndDataSurviveARestart) {
  TempDir dir;
  // Declared outside the block below because both values must outlive the first server.
  httplib::Headers headers;
  std::string playerId;
  {
    // The inner block ends this server, including its thread, before another one opens the same
    // folder.
    RunningServer server(dir.Path());
    headers = server.SignIn("alice");
    ASSERT_EQ(server
                  .Post("/api/games/players/me/age", {{"age", "27"}},
                        [&] {
                          // The override belongs to this one request, so it goes into a copy. In
                          // the shared headers it would also be sent with the reads that follow.
                          auto h = headers;
                          h.emplace("X-HTTP-Method-Override", "PUT");
                          return h;
                        }())
                  .Status(),
              200);
    playerId = server.Get("/api/games/players/me", headers).Data().value("playerId", "");
  }
  RunningServer restarted(dir.Path());
  // Uses the old token without signing in again. The new server's clock starts at the same fixed
  // time, so the token has not expired.
  const Reply me = restarted.Get("/api/games/players/me", headers);
  ASSERT_EQ(me.Status(), 200) << me.body;
  EXPECT_EQ(me.Data()["playerId"], playerId);
  // The age was sent as form text and comes back as a JSON number.
  EXPECT_EQ(restarted.Get("/api/games/players/me/age", headers).Data(), 27);
}

TEST(SignIn, TokensAreRefusedWithTheReasonInTheEnvelope) {
  TempDir dir;
  RunningServer server(dir.Path());
  const httplib::Headers good = server.SignIn("alice");
  // Drops the seven characters of the Bearer prefix, so the bare token can be combined with other
  // game keys.
  const std::string token = good.find("X-Authorization")->second.substr(7);
  // Status and code are checked apart: a missing or unknown token gives 401 for both, while a good
  // token with a wrong or absent game key gives 403 with code 143.
  struct Case {
    const char* name;
    httplib::Headers headers;
    int status;
    int code;
  } cases[] = {
      {"no token", {{"X-Game", kGameKey}}, 401, 401},
      {"empty bearer", {{"X-Authorization", "Bearer "}, {"X-Game", kGameKey}}, 401, 401},
      {"unknown token", SignedInHeaders(std::string(64, 'a')), 401, 401},
      {"token of another game",
       {{"X-Authorization", "Bearer " + token}, {"X-Game", "0f0f0f0f-0000-4000-8000-000000000000"}},
       403,
       143},
      {"no game key", {{"X-Authorization", "Bearer " + token}}, 403, 143},
  };
  for (const auto& c : cases) {
    const Reply reply = server.Get("/api/games/players/me", c.headers);
    EXPECT_EQ(reply.http, 200) << c.name;
    EXPECT_EQ(reply.Status(), c.status) << c.name;
    EXPECT_EQ(reply.Code(), c.code) << c.name;
  }
  // Comes after the cases above because the clock cannot affect them then. One millisecond past
  // thirty days, the known token gets code 142, distinct from the 401 of an unknown one.
  server.AdvanceClock(30 * kDay + 1);
  EXPECT_EQ(server.Get("/api/games/players/me", good).Code(), 142);
}

TEST(SignIn, ARefreshTokenGivesANewPairOnce) {
  TempDir dir;
  RunningServer server(dir.Path());
  // Calls the address directly because SignIn returns only headers and would lose the refresh
  // token.
  const Reply signIn = server.Post(
      "/tvsso/api/auth/google",
      {{"gameKey", kGameKey}, {"authCode", server.SignInCode(server.PlaySession("alice"))}});
  const Fields refresh = {{"gameKey", kGameKey},
                          {"refreshToken", signIn.Data()["refreshToken"].get<std::string>()}};
  // After 31 days the access token, good for thirty, has run out. The refresh token must still
  // work.
  server.AdvanceClock(31 * kDay);
  const Reply renewed = server.Post("/tvsso/api/auth/refresh", refresh);
  ASSERT_EQ(renewed.Status(), 200) << renewed.body;
  EXPECT_EQ(server
                .Get("/api/games/players/me",
                     SignedInHeaders(renewed.Data()["accessToken"].get<std::string>()))
                .Status(),
            200);
  // The first use spent the refresh token, so the same form now gets code 140, just as a used
  // sign-in code does.
  EXPECT_EQ(server.Post("/tvsso/api/auth/refresh", refresh).Code(), 140);
}

TEST(SignIn, AWrongGameKeyIsRefusedEverywhereItIsChecked) {
  TempDir dir;
  RunningServer server(dir.Path());
  // Has the same layout as the real key, so what gets refused is its value and not its form.
  const std::string wrong = "11111111-2222-4333-8444-555555555555";
  const std::string code = server.SignInCode(server.PlaySession("alice"));
  EXPECT_EQ(server.Post("/tvsso/api/auth/google", {{"gameKey", wrong}, {"authCode", code}}).Code(),
            143);
  // This request and the next carry no access token, so code 143 shows that the game key is
  // checked on calls without a sign-in too.
  EXPECT_EQ(server.Get("/api/common/update/force/3/1", {{"X-Game", wrong}}).Code(), 143);
  EXPECT_EQ(
      server.Get("/api/common/mailchimp/subscribed/a%40b.example", {{"X-Game", wrong}}).Code(),
      143);
  // A refused sign-in does not spend the code.
  EXPECT_EQ(
      server.Post("/tvsso/api/auth/google", {{"gameKey", kGameKey}, {"authCode", code}}).Status(),
      200);
}

TEST(SignIn, ServerTimeIsTheServerClockInMilliseconds) {
  TempDir dir;
  RunningServer server(dir.Path());
  server.AdvanceClock(1234);
  const Reply reply = server.Post("/api/common/time", {{"T", "PD"}});
  // The start time plus 1234 ms, sent as text and not as a number.
  EXPECT_EQ(reply.Data()["time"], "1800000001234");
}

}  // namespace
}  // namespace ServicesTest
