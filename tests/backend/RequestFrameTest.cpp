/*
 * Sends the SDK's calls to a scripted HTTPS test server and checks both ends: the address and
 * headers that arrive there, and the callback that comes back. A test sets replies by path on
 * `server`, starts a call with the two callbacks of an `Outcome`, then lets `Run` turn frames
 * until that outcome has ended. Broken servers are covered the same way, by pointing
 * `BASE_CLOUD_URL` at each of them in turn. The configuration test at the end needs no server and
 * checks how hosts and a certificate are loaded.
 */
#include <string>

#include "backend/BackendFixture.h"

namespace {

using tw::CindralSDK;
using tw::test::BackendTest;
using tw::test::Ok;
using tw::test::Outcome;
using tw::test::Refused;

using RequestFrame = BackendTest;

TEST_F(RequestFrame, SignedInCallsCarryTheBearerAndTheGameKeyEvenWithoutAToken) {
  server.Reply("/api/games/players/me", Ok(R"({"playerId":12345})"));
  Outcome<std::string> profile;
  sdk->GetUserID_New(profile.Succeed(), profile.Fail());
  ASSERT_TRUE(Run([&] { return profile.ended(); }));
  EXPECT_EQ(profile.value, "12345");  // a number is read as its text
  EXPECT_EQ(sdk->playerID, "12345");

  // The time and the profile may arrive in either order: they travel side by side.
  const auto seen = server.last("/api/games/players/me");
  EXPECT_EQ(seen.Header("X-Authorization"), "Bearer");  // "Bearer " with the space trimmed
  EXPECT_EQ(seen.Header("X-Game"), tw::GameConfigs::gameKey);
  // Open calls carry neither.
  const auto time = server.last("/api/common/time");
  // The two header checks below would also hold for an empty record, so the path is compared first
  // to prove that a time request was seen.
  EXPECT_EQ(time.path, "/api/common/time");
  EXPECT_FALSE(time.HasHeader("X-Authorization"));
  EXPECT_FALSE(time.HasHeader("X-Game"));
}

// Each row feeds the same body and HTTP status to two calls that judge it differently:
// `GetUserAge` accepts an envelope status of 201, `GetGameCellInfo` does not. A good envelope
// under HTTP 500 fails for both.
TEST_F(RequestFrame, EveryReplyEndsInExactlyOneCallback) {
  struct Case {
    const char* name;
    std::string body;
    int httpStatus;
    bool lenientSucceeds;  // GetUserAge: CheckResult
    // False in every row; a strict success is seen in the next test, where the data is a cell
    // record.
    bool strictSucceeds;   // GetGameCellInfo: status 200 only
    // Compared for the lenient call only, and only when it fails. The 102 and 0 of the first two
    // rows are therefore never read.
    int32_t code;          // of a failure
  } cases[] = {
      {"200", Ok("7"), 200, true, false, 102},  // strict: "7" is no cell record
      {"201", Ok("7", 201), 200, true, false, 0},
      {"refused by the envelope", Refused(400, 17, "M"), 200, false, false, 17},
      {"HTTP 500 with an envelope", Ok("7"), 500, false, false, 102},
      {"no status", R"({"code":5,"message":"m"})", 200, false, false, 5},
      {"not JSON", "<html>busy</html>", 200, false, false, 102},
      {"nested 100,000 deep", std::string(100000, '['), 200, false, false, 102},
      {"success without data", R"({"status":200})", 200, false, false, 102},
  };
  for (const auto& c : cases) {
    server.Reply("/api/games/players/me/age", c.body, c.httpStatus);
    server.Reply("/api/getGameCell", c.body, c.httpStatus);
    Outcome<int32_t> age;
    Outcome<tw::CloudCellDataResult> cell;
    sdk->GetUserAge(age.Succeed(), age.Fail());
    sdk->GetGameCellInfo("c1", cell.Succeed(), cell.Fail());
    ASSERT_TRUE(Run([&] { return age.ended() && cell.ended(); })) << c.name;
    // `Run` stops as soon as both calls have ended, so a second callback could still be on its
    // way; it gets its chance to arrive before the counts are taken.
    Settle();
    EXPECT_EQ(age.successes + age.failures, 1) << c.name;
    EXPECT_EQ(cell.successes + cell.failures, 1) << c.name;
    EXPECT_EQ(age.successes, c.lenientSucceeds ? 1 : 0) << c.name;
    EXPECT_EQ(cell.successes, c.strictSucceeds ? 1 : 0) << c.name;
    // One check serves both results: a success must carry the 7 from the body, a failure the row's
    // code, such as 17 for the refused envelope.
    EXPECT_EQ(c.lenientSucceeds ? age.value : age.code, c.lenientSucceeds ? 7 : c.code) << c.name;
  }
  // Without callbacks the request is still sent.
  server.clear();
  sdk->GetUserAge({}, {});
  // With no callback to wait for, the server's record is watched instead. It was emptied just
  // before, so the requests of the table above do not count.
  ASSERT_TRUE(Run([&] { return server.requests().size() == 1; }));
}

TEST_F(RequestFrame, IdsInAnAddressArePercentEncoded) {
  server.Reply("/api/getGameCell", Ok(R"({"_id":"a/b c?&x=1"})"));
  server.Reply("/api/games/cloud/cells/a/b c?&x=1", Ok("{}"));
  Outcome<tw::CloudCellDataResult> cell;
  sdk->GetGameCellInfo("a/b c?&x=1", cell.Succeed(), cell.Fail());
  ASSERT_TRUE(Run([&] { return cell.ended(); }));
  EXPECT_EQ(cell.value._id, "a/b c?&x=1");
  const auto seen = server.requests().back();
  // Slash, space, question mark, ampersand and equals sign become %2F, %20, %3F, %26 and %3D. Left
  // as it was, `&x=1` would be read as a second query parameter.
  EXPECT_EQ(seen.target, "/api/getGameCell?gameCellId=a%2Fb%20c%3F%26x%3D1");

  Outcome<tw::GameCellDTO> removed;
  sdk->DeleteSave_New("../x", removed.Succeed(), removed.Fail());
  // The result itself is not looked at; the wait only makes sure that the request has been
  // recorded.
  ASSERT_TRUE(Run([&] { return removed.ended(); }));
  // The dots may stay, but a bare slash would make `..` a path segment of its own and lead out of
  // `cells/`.
  EXPECT_EQ(server.requests().back().target, "/api/games/cloud/cells/..%2Fx");
  EXPECT_EQ(server.requests().back().Header("X-HTTP-Method-Override"), "DELETE");
}

TEST_F(RequestFrame, BadServersGiveOneFailureEachAndTheFrameLoopNeverBlocks) {
  tw::test::TestCertificate stranger;
  tw::test::TestHttpsServer impostor(stranger);  // a certificate nobody trusts
  impostor.Reply("/api/games/players/me", Ok(R"({"playerId":"p"})"));
  tw::test::SilentListener silent;
  // The body is a good profile, so only the HTTP status can make this call fail.
  server.Reply("/500/api/games/players/me", Ok(R"({"playerId":"p"})"), 500);
  server.Reply("/flat/api/games/players/me", "not json");
  server.Reply("/deep/api/games/players/me", std::string(100000, '{'));
  // Announces 100 bytes, sends 5 and gives up, so the connection ends in the middle of the
  // promised body.
  server.On("/cut/api/games/players/me", [](const tw::test::SeenRequest&, httplib::Response& res) {
    res.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("{\"sta", 5);
      return false;
    });
  });
  server.On("/stall/api/games/players/me",
            [this](const tw::test::SeenRequest&, httplib::Response& res) {
              res.set_chunked_content_provider("application/json",
                                               [this](size_t offset, httplib::DataSink& sink) {
                                                 // One byte goes out at once, so the reply has begun;
                                                 // after that the handler sits in `WaitForRelease`
                                                 // and sends nothing more.
                                                 if (offset == 0) return sink.write("{", 1);
                                                 server.WaitForRelease(std::chrono::seconds(20));
                                                 return false;
                                               });
            });
  server.On("/endless/api/games/players/me",
            [](const tw::test::SeenRequest&, httplib::Response& res) {
              res.set_chunked_content_provider(
                  "application/json", [](size_t offset, httplib::DataSink& sink) {
                    // Chunks of 256 KiB up to 1 GiB make 4096 writes. Spaces are legal ahead of a
                    // JSON value, so the content gives no early reason to reject the reply. A
                    // failed write, as when the client hangs up, ends it sooner.
                    static const std::string chunk(256 * 1024, ' ');
                    return offset < (uint64_t{1} << 30) && sink.write(chunk.data(), chunk.size());
                  });
            });

  struct Case {
    const char* name;
    std::string base;
    // Rows that fail by themselves use 0. Those that only a limit is meant to end use 0.5, which
    // passes a 10 s limit in about 20 frames without the test waiting 10 real seconds.
    double clockStep;  // device seconds per frame, for the transport's limits
  } cases[] = {
      {"wrong certificate", "https://" + impostor.host() + "/api/", 0},
      {"refused", "https://127.0.0.1:" + std::to_string(tw::test::RefusingPort()) + "/api/", 0},
      {"stalled before a word", "https://127.0.0.1:" + std::to_string(silent.port()) + "/api/",
       0.5},
      {"stalled mid-reply", server.url("/stall/api/"), 0.5},
      {"cut off", server.url("/cut/api/"), 0},
      {"HTTP 500", server.url("/500/api/"), 0},
      {"not JSON", server.url("/flat/api/"), 0},
      {"nested 100,000 deep", server.url("/deep/api/"), 0},
      {"endless body", server.url("/endless/api/"), 0.5},
  };
  for (const auto& c : cases) {
    sdk->BASE_CLOUD_URL = c.base;
    // Kept by the fixture across calls, so without this reset one slow frame would fail the later
    // rows too.
    longestFrame = {};
    Outcome<std::string> profile;
    sdk->GetUserID_New(profile.Succeed(), profile.Fail());
    // The device clock moves only once our server has the request, so that a slow handshake on a
    // busy machine is not taken for a stall.
    const bool ours = c.base.rfind(server.url(""), 0) == 0;
    // The part after scheme and host, as the server records it: `/stall/api/` gives
    // `/stall/api/games/players/me`. It means something only for our own server; for the others
    // `seen` answers before reading it.
    const std::string path = c.base.substr(server.url("").size()) + "games/players/me";
    auto seen = [&] {
      // Requests to the other listeners never show up in our record, so waiting for them here
      // would keep the clock still for good.
      if (!ours) return true;
      for (const auto& p : server.paths())
        if (p == path) return true;
      return false;
    };
    const bool ended = Run(
        [&] {
          if (seen()) device.clock->Advance(c.clockStep);
          return profile.ended();
        },
        60);
    ASSERT_TRUE(ended) << c.name;
    Settle();
    EXPECT_EQ(profile.failures, 1) << c.name;
    EXPECT_EQ(profile.successes, 0) << c.name;
    // Certificate, connection, time limit, HTTP status and parsing all come back as this one code.
    EXPECT_EQ(profile.code, CindralSDK::ERR_EXCEPTION) << c.name;
    EXPECT_FALSE(profile.message.empty()) << c.name;
    // A blocked frame would wait out the transport's 10 s or 30 s; a busy machine takes far less.
    EXPECT_LT(longestFrame, std::chrono::seconds(2)) << c.name;
  }
  // Lets a stalled handler that is still in `WaitForRelease` finish.
  server.release();
}

}  // namespace

namespace {

TEST(BackendConfig, ComesFromTheBuildSettingsOrAServicesFile) {
  const auto shipped = tw::BackendConfig::FromBuildSettings();
  // Names under `.invalid` are reserved and never resolve, so these settings lead to no real
  // server.
  EXPECT_EQ(shipped.backendHost, "backend.invalid");
  EXPECT_EQ(shipped.bucketHost, "storage.invalid");
  EXPECT_EQ(shipped.legalFeedIndexLink,
            "https://legal.invalid/wp-admin/"
            "admin-ajax.php?action=legals2-version&game=tusk-warden-classic");

  tw::testing::TempFolder folder;
  folder.Write("cert.pem", "-----BEGIN CERTIFICATE-----\n");
  const std::string cert = (folder / "cert.pem").string();
  // Each bad row breaks one thing. The row without a host names a certificate file that exists, so
  // the complaint can only be about the host.
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
    // A fragment the error must contain; empty marks the row that must load.
    const char* error;
  } cases[] = {
      {"no file", std::nullopt, "cannot be read"},
      {"not JSON", "{host", "not JSON"},
      {"no host", R"({"certificate": ")" + cert + R"("})", "\"host\""},
      {"no certificate file", R"({"host": "127.0.0.1:1", "certificate": "/none.pem"})",
       "certificate"},
      {"good", R"({"host": "127.0.0.1:4431", "certificate": ")" + cert + R"("})", ""},
  };
  for (const auto& c : cases) {
    // Clears the file of the row before, so that a row without text really finds none. Removing a
    // file that is not there is no error.
    std::filesystem::remove(folder / "services.json");
    if (c.text) folder.Write("services.json", *c.text);
    auto config = tw::BackendConfig::FromServicesFile(folder / "services.json");
    if (!*c.error) {
      ASSERT_TRUE(config) << config.error();
      EXPECT_EQ(config->backendHost, "127.0.0.1:4431");
      // A services file names a single host, which fills both fields.
      EXPECT_EQ(config->bucketHost, "127.0.0.1:4431");
      // The file holds only a header line, so loading takes the text as it is and does not parse
      // it as a certificate.
      EXPECT_EQ(config->certificatePem, "-----BEGIN CERTIFICATE-----\n");
      EXPECT_EQ(config->countryRegulationIndexLink.rfind("https://127.0.0.1:4431/", 0), 0u);
    } else {
      ASSERT_FALSE(config) << c.name;
      EXPECT_NE(config.error().find(c.error), std::string::npos)
          << c.name << ": " << config.error();
    }
  }
}

}  // namespace
