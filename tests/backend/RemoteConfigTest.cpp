/*
 * Checks the documents the client fetches from the web: the legal index with its country table,
 * the newsletter reply, the forced-update answer, the controller mapping and the game
 * configuration. The legal tests script the server through ServeLegal and then run CheckLegal,
 * which waits for a callback and lets a following table download finish. Results are read from the
 * static GameConfigs values and from the stored files. Both carry over from step to step inside a
 * test, so the order of the steps matters.
 */
#include <filesystem>

#include "backend/BackendFixture.h"

namespace {

namespace fs = std::filesystem;
using tw::CindralSDK;
using tw::GameConfigs;
using tw::test::BackendTest;
using tw::test::Ok;
using tw::test::Outcome;
using tw::test::Refused;

// Each table has its own default age, so idDefaultAge tells which one was applied: 21 for this
// one, 18 for the stored one and 16 for the packaged one.
constexpr const char* kDownloadedTable =
    R"({"countries": [{"id": "default", "type": "consent", "age": "21"}]})";
constexpr const char* kStoredTable =
    R"({"countries": [{"id": "default", "type": "consent", "age": "18"}]})";

class RemoteConfig : public BackendTest {
 protected:
  // Runs the legal check; true for onDone, false for onError.
  bool CheckLegal() {
    // Counters rather than flags, so that a second callback arriving while things settle is caught
    // too.
    int done = 0, errors = 0;
    sdk->CheckForUpdateLegal([&] { ++done; }, [&] { ++errors; });
    EXPECT_TRUE(Run([&] { return done + errors > 0; }));
    Settle();  // a country table download, and nothing more
    EXPECT_EQ(done + errors, 1);
    return done == 1;
  }
  // The index and its status are copied into the handler, but table_ and tableStatus are read
  // through the fixture at each request, so a test can change them without calling this again.
  void ServeLegal(const std::string& index, int status = 200) {
    server.On("/wp-admin/admin-ajax.php",
              [index, status, this](const tw::test::SeenRequest& r, httplib::Response& res) {
                // The index and the country table share one path and differ only in the query, so
                // the handler looks at the whole target.
                const bool table = r.target.find("action=agegate") != std::string::npos;
                res.status = table ? tableStatus : status;
                res.set_content(table ? table_ : index, "application/json");
              });
  }
  std::string Stored(const std::string& path) { return tw::testing::TempFolder::Read(path); }

  std::string table_ = kDownloadedTable;
  int tableStatus = 200;
};

TEST_F(RemoteConfig, TheLegalIndexDecidesVersionsConsentAndTheCountryTable) {
  // Consent starts as accepted so that the false below proves the check withdrew it.
  GameConfigs::SetConsentAccepted(true);
  ServeLegal(R"({"L": 3, "C": 2})");
  EXPECT_TRUE(CheckLegal());
  EXPECT_EQ(GameConfigs::LegalReferenceVersion(), 3);
  EXPECT_TRUE(GameConfigs::LegalReferenceUpdated());
  EXPECT_FALSE(GameConfigs::ConsentAccepted());
  // The server offers a table with age 21, so 16 also shows that "C" at 2 started no download.
  EXPECT_EQ(GameConfigs::idDefaultAge, 16);  // no stored copy: the packaged table, now stored
  EXPECT_EQ(Stored(CindralSDK::PATH_COUNTRYINDEX()), kPackagedTable);
  EXPECT_EQ(Stored(CindralSDK::PATH_LEGAL()), R"({"L": 3, "C": 2})");

  // The same index again changes nothing, and the stored copy is what applies.
  folder.Write(fs::relative(CindralSDK::PATH_COUNTRYINDEX(), folder.path()), kStoredTable);
  // Both flags are put back by hand; if the check took the same "L" for a new version, it would
  // flip them again.
  GameConfigs::SetLegalReferenceUpdated(false);
  GameConfigs::SetConsentAccepted(true);
  EXPECT_TRUE(CheckLegal());
  EXPECT_FALSE(GameConfigs::LegalReferenceUpdated());
  EXPECT_TRUE(GameConfigs::ConsentAccepted());
  EXPECT_EQ(GameConfigs::idDefaultAge, 18);

  // "C" above the stored version: onDone at once, then the new table is stored and counted.
  ServeLegal(R"({"L": "3", "C": "3"})");
  EXPECT_TRUE(CheckLegal());
  // The versions came as strings this time and still count as numbers. The download has ended by
  // now because CheckLegal settles before it returns.
  EXPECT_EQ(GameConfigs::idDefaultAge, 21);
  EXPECT_EQ(GameConfigs::CountryReferenceVersion(), 3);
  EXPECT_EQ(GameConfigs::LastCountryReferenceVersion(), 3);
  EXPECT_EQ(Stored(CindralSDK::PATH_COUNTRYINDEX()), kDownloadedTable);

  // A damaged stored copy falls back on the packaged table.
  folder.Write(fs::relative(CindralSDK::PATH_COUNTRYINDEX(), folder.path()), "{\"countries\": 5}");
  // The index still says 3, which is the version already counted, so no download hides the
  // fallback.
  EXPECT_TRUE(CheckLegal());
  EXPECT_EQ(GameConfigs::idDefaultAge, 16);
}

TEST_F(RemoteConfig, AnUnusableDocumentNeverReplacesWhatIsStored) {
  // A good check first leaves version 2 and a stored index, which the bad replies below must not
  // disturb.
  ServeLegal(R"({"L": 2, "C": 2})");
  ASSERT_TRUE(CheckLegal());
  const std::string legalBefore = Stored(CindralSDK::PATH_LEGAL());
  struct Case {
    const char* name;
    std::string index;
    // The cases fail at different points: the status, the parsing, the type of "L", and 100000
    // open brackets, which must end in onError too instead of exhausting the stack.
    int status;
  } cases[] = {{"HTTP error", "{}", 500},
               {"not JSON", "<html>", 200},
               {"no integer L", R"({"L": "three", "C": 2})", 200},
               {"nested deep", std::string(100000, '['), 200}};
  for (const auto& c : cases) {
    // Zero matches none of the tables, so 16 afterwards was set by this pass and is not left over
    // from the one before.
    GameConfigs::idDefaultAge = 0;
    ServeLegal(c.index, c.status);
    EXPECT_FALSE(CheckLegal()) << c.name;                // onError
    EXPECT_EQ(GameConfigs::idDefaultAge, 16) << c.name;  // after the packaged table
    EXPECT_EQ(Stored(CindralSDK::PATH_LEGAL()), legalBefore) << c.name;
    EXPECT_EQ(GameConfigs::LegalReferenceVersion(), 2) << c.name;
  }

  // A country table that does not apply: the packaged one is used, nothing is stored or counted.
  const std::string tableBefore = Stored(CindralSDK::PATH_COUNTRYINDEX());
  // The body is the same in both passes: with 200 only its content can rule it out, with 404 the
  // status does as well.
  for (int status : {200, 404}) {
    table_ = "{\"countries\": [{\"id\": 1}]}";
    tableStatus = status;
    ServeLegal(R"({"L": 2, "C": 9})");
    GameConfigs::idDefaultAge = 0;
    // The check still succeeds, since its answer does not depend on the table.
    EXPECT_TRUE(CheckLegal());
    // The table's download ends after the check has answered.
    EXPECT_TRUE(Run([] { return GameConfigs::idDefaultAge == 16; })) << status;
    // Staying at 2 keeps 9 a newer version, so the second pass asks for the table again.
    EXPECT_EQ(GameConfigs::CountryReferenceVersion(), 2);
    EXPECT_EQ(Stored(CindralSDK::PATH_COUNTRYINDEX()), tableBefore);
    EXPECT_FALSE(GameConfigs::CountryRefenrenceUpdated());
  }
}

TEST_F(RemoteConfig, NewsletterForcedUpdateAndConfigurationFiles) {
  struct Case {
    std::string body;
    // Both callbacks are folded into one string. Even an error with an empty code and message
    // gives "|", so an empty string means that no callback has run yet.
    std::string outcome;  // "ok:..." or "code|message"
  } cases[] = {
      {Ok(R"("{\"status\":\"subscribed\",\"email_address\":\"a@b.c\"}")"), "ok:subscribed"},
      {Ok(R"("{\"title\":\"Invalid Resource\",\"status\":\"400\",\"detail\":\"bad\"}")"),
       "Invalid Resource|bad"},
      {Refused(400, 17, "M"), "17|M"},
      {Ok(R"("not json")"), "102|"},
  };
  // The reply's data is itself a string of JSON. One with a title is an error despite the
  // successful reply, giving "Invalid Resource|bad", while a refusal passes its own code on as
  // text, as in "17|M".
  for (const auto& c : cases) {
    server.Reply("/api/common/mailchimp/subscribed/a+b@c.d", c.body);
    std::string outcome;
    sdk->sendSubcriberMail(
        "a+b@c.d", [&](const std::string& s) { outcome = "ok:" + s; },
        [&](const std::string& code, const std::string& message) {
          // The message that comes with 102 is dropped, so its wording is not part of the check.
          outcome = code + "|" + (code == "102" ? "" : message);
        });
    ASSERT_TRUE(Run([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, c.outcome);
  }
  // The reply is registered under the plain address, while the target shows what was sent: "+" as
  // %2B and "@" as %40.
  EXPECT_EQ(server.requests().back().target, "/api/common/mailchimp/subscribed/a%2Bb%40c.d");
  EXPECT_EQ(server.requests().back().Header("X-Game"), GameConfigs::gameKey);
  EXPECT_FALSE(server.requests().back().HasHeader("X-Authorization"));
  // The newsletter form hands the address over escaped already: it arrives escaped once.
  server.Reply("/api/common/mailchimp/subscribed/a.b+c@d.example", cases[0].body);
  std::string escapedOutcome;
  sdk->sendSubcriberMail(
      "a%2Eb%2Bc%40d%2Eexample", [&](const std::string& s) { escapedOutcome = "ok:" + s; },
      [&](const std::string& code, const std::string& message) {
        escapedOutcome = code + "|" + message;
      });
  ASSERT_TRUE(Run([&] { return !escapedOutcome.empty(); }));
  EXPECT_EQ(escapedOutcome, "ok:subscribed");
  // Escaping a second time would have turned %2E into %252E.
  EXPECT_EQ(server.requests().back().target,
            "/api/common/mailchimp/subscribed/a%2Eb%2Bc%40d%2Eexample");

  server.Reply("/api/common/update/force/3/120",
               Ok(R"({"supported":false,"downloadUrl":"https://x/y","version":130})"));
  Outcome<tw::ForceUpdateResponse> update;
  // The path takes the third argument before the second, so 120 and 3 become 3/120, and the first
  // argument does not appear in it.
  sdk->onCheckNewVersionAvaiable("ignored", 120, 3, update.Succeed(), update.Fail());
  ASSERT_TRUE(Run([&] { return update.ended(); }));
  EXPECT_FALSE(update.value.supported);
  EXPECT_EQ(update.value.version, 130);

  // The mapping table replaces the stored copy only with a table that reads.
  const std::string mapping = GameConfigs::SETTING_PATH() + "/updated_controller_mapping.txt";
  // The good table must come first, so that the other two have something to overwrite. The last
  // body is readable JSON, which leaves status 500 as the only reason to reject it.
  for (const auto& [body, status] : {std::pair{R"({"Android":{}})", 200}, std::pair{"{oops", 200},
                                     std::pair{R"({"Android":[]})", 500}}) {
    server.Reply("/CindralStandalone/controller_mapping.txt", body, status);
    // Forgetting earlier requests makes the wait below see this download's own request. There is
    // no callback, so settling gives the client time to handle the reply.
    server.clear();
    sdk->DownloadControllerMappingFromServer();
    Run([&] { return !server.requests().empty(); });
    Settle();
  }
  EXPECT_EQ(Stored(mapping), R"({"Android":{}})");

  server.Reply(
      "/CindralStandalone/config.txt",
      R"({"RESPONSE":[{"country":"US"},{"country":"KR"}],"configuration":{"uselocalname":"0","name":"Tusk"}})");
  // Asking starts the download when none has run; an earlier one may already have answered.
  (void)sdk->GetUnderAgeAdBlockedRegions();
  ASSERT_TRUE(Run([&] { return !sdk->adBlockedRegions.empty(); }));
  EXPECT_EQ(sdk->adBlockedRegions, (std::vector<std::string>{"US", "KR"}));
  // The title is read with no further wait, so it must be in place once the regions are.
  EXPECT_EQ(sdk->GetGameTitle(), "Tusk");
}

}  // namespace
