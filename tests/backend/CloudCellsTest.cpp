/*
 * Drives the SDK's cloud cell calls against a scripted server and checks both what the caller is
 * told and which requests arrived. The newer upload is a chain: create a cell when none is given,
 * fetch the storage form, post the file to storage, then update the cell record. The first version
 * looks up or creates the game data, then works on cells that belong to it. Replies are scripted
 * before a call starts, frames are run until its Outcome has ended, and the server's list of
 * requests then shows the order of the steps.
 */
#include "backend/BackendFixture.h"

namespace {

using tw::CindralSDK;
using tw::test::BackendTest;
using tw::test::Ok;
using tw::test::Outcome;
using tw::test::Refused;

class CloudCells : public BackendTest {
 protected:
  CloudCells() {
    // The explicit length of 12 (one zero byte, ten letters and signs, one 0xff) is needed because
    // the text starts with a zero byte; built from the bare literal, the string would be empty.
    // Both odd bytes show that the upload carries raw data.
    folder.Write("slot0.sav", std::string("\0save-bytes\xff", 12));
    savePath = (folder / "slot0.sav").string();
  }
  // Scripts every step of a successful upload for one cell. Tests of a failing step call this
  // first and then replace a single reply, so the steps before it still succeed.
  void ServeUpload(const std::string& cell) {
    server.Reply("/api/games/cloud/cells",
                 Ok(R"({"gameCellId":")" + cell + R"(","status":"CREATED"})", 201));
    // The form's address points back to this same server, so the post to storage is recorded in
    // line with the API calls.
    server.Reply("/api/games/cloud/upload/header/cells/" + cell,
                 Ok(R"({"actionUrl":")" + server.url("/storage/upload") + R"(","key":"cells/)" +
                    cell + R"(","policy":"p0","signature":"5a"})"));
    server.On("/storage/upload",
              [](const tw::test::SeenRequest&, httplib::Response& res) { res.status = 204; });
    server.Reply("/api/games/cloud/cells/" + cell,
                 Ok(R"({"gameCellId":")" + cell +
                    R"(","checksum":"ABC","dateUpdate":"01/06/2026 10:00:00"})"));
  }
  // Requests after the sign-in, in order.
  std::vector<std::string> CloudPaths() {
    std::vector<std::string> paths;
    // Matches by prefix, so paths with a cell id at the end are kept too, while unrelated requests
    // such as the server-time refresh drop out and can't upset the order checks.
    for (const auto& p : server.paths())
      if (p.rfind("/api/games/cloud", 0) == 0 || p.rfind("/storage", 0) == 0 ||
          p.rfind("/api/create", 0) == 0 || p.rfind("/api/save", 0) == 0 ||
          p.rfind("/api/gameData", 0) == 0 || p.rfind("/api/getGameCellBy", 0) == 0)
        paths.push_back(p);
    return paths;
  }
  std::string savePath;
};

TEST_F(CloudCells, AnUploadWithoutACellCreatesOneFillsTheStorageFormAndUpdatesTheRecord) {
  SignIn();
  ServeUpload("c9");
  tw::GameConfigs::SetIndexGame(0);
  Outcome<tw::GameCellDTO> upload;
  // No cell id is passed, which is what makes the chain start with a creation. The play date is
  // too large for 32 bits, so the update form below would show a different number if it were
  // narrowed on the way.
  sdk->UploadSave_New(savePath, std::nullopt, "ABC", 12, 1'780'000'000'123, "en", true, 3,
                      upload.Succeed(), upload.Fail());
  ASSERT_TRUE(Run([&] { return upload.ended(); }));
  ASSERT_EQ(upload.successes, 1) << upload.message;
  EXPECT_EQ(upload.value.gameCellId, "c9");
  EXPECT_EQ(CloudPaths(), (std::vector<std::string>{
                              "/api/games/cloud/cells", "/api/games/cloud/upload/header/cells/c9",
                              "/storage/upload", "/api/games/cloud/cells/c9"}));
  const auto seen = server.requests();
  // The chain ends with four requests: create, form, storage, update. That puts the creation at
  // size - 4 and the storage post at size - 2.
  const auto& create = seen[seen.size() - 4];
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // Fields is a vector of pairs, so the order of the fields is compared as well as their values.
  // The flag passed as true must arrive as "True", with a capital.
  EXPECT_EQ(create.Form(),
            (Fields{{"platform", "3"}, {"lang", "en"}, {"cheat", "True"}, {"category", "0"}}));

  // The storage gets its own fields first, in reply order, and never the player's token.
  const auto& storage = seen[seen.size() - 2];
  EXPECT_FALSE(storage.HasHeader("X-Authorization"));
  EXPECT_FALSE(storage.HasHeader("X-Game"));
  std::vector<std::string> names;
  for (const auto& part : storage.parts) names.push_back(part.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"key", "policy", "signature", "Content-Type", "file"}));
  // The file part carries the cell id as its name, not the local name slot0.sav.
  EXPECT_EQ(storage.Part("file")->fileName, "c9");
  EXPECT_EQ(storage.Part("file")->contentType, "application/octet-stream");
  EXPECT_EQ(storage.Part("file")->content, std::string("\0save-bytes\xff", 12));

  const auto& update = seen.back();
  EXPECT_EQ(update.Header("X-HTTP-Method-Override"), "PUT");
  EXPECT_EQ(update.Form(), (Fields{{"id", "c9"},
                                   {"checksum", "ABC"},
                                   {"hoursNumber", "12"},
                                   {"updateDate", "1780000000123"},
                                   {"platform", "3"},
                                   {"lang", "en"},
                                   {"cheat", "True"},
                                   {"category", "0"}}));
  EXPECT_TRUE(settings().HasKey(CindralSDK::CLOUD_SAVE_LAST_TIMESTAMP));
}

TEST_F(CloudCells, AFailingStepEndsTheUploadOnceAndACellIsCreatedAtMostOnce) {
  // One failing step per case, with the code the caller must get. A code in the backend's reply
  // wins over the HTTP status, so 403 with 143 gives 143; a storage refusal or a reply lacking a
  // needed value gives 102.
  struct Case {
    const char* name;
    std::function<void()> serve;
    int32_t code;
    int creates;
  } cases[] = {
      {"create refused", [&] { server.Reply("/api/games/cloud/cells", Refused(403, 143, "no")); },
       143, 1},
      {"create without an id", [&] { server.Reply("/api/games/cloud/cells", Ok("{}")); }, 102, 1},
      {"storage refuses",
       [&] {
         ServeUpload("c1");
         server.On("/storage/upload",
                   [](const tw::test::SeenRequest&, httplib::Response& res) { res.status = 403; });
       },
       102, 1},
      {"form without an address",
       [&] {
         ServeUpload("c1");
         server.Reply("/api/games/cloud/upload/header/cells/c1", Ok(R"({"key":"k"})"));
       },
       102, 1},
  };
  SignIn();
  for (const auto& c : cases) {
    // Empties the list of requests so that creations are counted per case.
    server.clear();
    c.serve();
    Outcome<tw::GameCellDTO> upload;
    // An empty cell id counts as no cell, just like nullopt in the test above, so each case begins
    // with a creation.
    sdk->UploadSave_New(savePath, "", "ABC", 0, 1, "en", false, 3, upload.Succeed(), upload.Fail());
    ASSERT_TRUE(Run([&] { return upload.ended(); })) << c.name;
    // Runs on after the first report, so that a second report or a repeated creation would still
    // be caught by the counts below.
    Settle();
    EXPECT_EQ(upload.failures, 1) << c.name;
    EXPECT_EQ(upload.successes, 0) << c.name;
    EXPECT_EQ(upload.code, c.code) << c.name;
    const auto paths = server.paths();
    // Compares whole paths: "/api/games/cloud/cells/c1" is an update and doesn't count as a
    // creation.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/games/cloud/cells"), c.creates)
        << c.name;
  }

  // Not signed in, or a file that cannot be read: reported at once, nothing sent.
  server.clear();
  ServeUpload("c1");
  Outcome<tw::GameCellDTO> unreadable;
  sdk->UploadSave_New((folder / "none.sav").string(), "c1", "", 0, 0, "en", false, 3,
                      unreadable.Succeed(), unreadable.Fail());
  ASSERT_TRUE(Run([&] { return unreadable.ended(); }));
  EXPECT_EQ(unreadable.code, CindralSDK::ERR_FILE_NOT_FOUND);
  EXPECT_EQ(unreadable.message, "File not found");
  sdk->ClearToken();
  // Cleared after the sign-out, so the final check for an empty list covers the signed-out call
  // alone.
  server.clear();
  Outcome<tw::GameCellDTO> signedOut;
  sdk->UploadSave_New(savePath, "c1", "", 0, 0, "en", false, 3, signedOut.Succeed(),
                      signedOut.Fail());
  EXPECT_EQ(signedOut.failures, 1);  // before the call returned
  EXPECT_EQ(signedOut.code, CindralSDK::ERR_UNAUTHORIZE);
  EXPECT_EQ(signedOut.message, "Unauthorized");
  Settle();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CloudCells, ListsAreReadFromTheParsedReply) {
  // The closing brackets inside the id and the address would cut the list short if it were taken
  // out of the text by searching for "]". The second cell has no url or category and must still be
  // listed.
  server.Reply(
      "/api/games/cloud/download/cells/data",
      Ok(R"([{"gameCellId":"a]","url":"https://x/]","category":"0"},{"gameCellId":"b"}])", 201));
  Outcome<std::vector<tw::GameCellDownloadDTO>> cells;
  sdk->GetGameCellList_New(cells.Succeed(), cells.Fail());
  ASSERT_TRUE(Run([&] { return cells.ended(); }));
  ASSERT_EQ(cells.value.size(), 2u);
  EXPECT_EQ(cells.value[0].gameCellId, "a]");
  EXPECT_EQ(cells.value[0].url, "https://x/]");
  EXPECT_EQ(cells.value[1].gameCellId, "b");

  // A reply with no list in it, though its text holds both "data" and a bracket, must end as an
  // error and not as an empty list.
  server.Reply("/api/games/cloud/download/cells/data", Ok(R"({"note":"data ]"})"));
  Outcome<std::vector<tw::GameCellDownloadDTO>> noList;
  sdk->GetGameCellList_New(noList.Succeed(), noList.Fail());
  ASSERT_TRUE(Run([&] { return noList.ended(); }));
  EXPECT_EQ(noList.code, CindralSDK::ERR_EXCEPTION);

  // First version: the game data is looked up first, and an empty lookup is "Exception".
  sdk->gameInfoID = "0f1e2d3c4b5a69788796a5b4";
  server.Reply("/api/gameDataInfo", Ok(R"({"datas":[{"_id":"gd1","status":"x]"}]})"));
  server.Reply("/api/getGameCellByGameData", Ok(R"({"datas":[{"_id":"c1","hoursNumber":3}]})"));
  Outcome<std::vector<tw::CloudCellDataResult>> v1;
  sdk->GetGameCellList(v1.Succeed(), v1.Fail());
  ASSERT_TRUE(Run([&] { return v1.ended(); }));
  ASSERT_EQ(v1.value.size(), 1u);
  EXPECT_EQ(v1.value[0].hoursNumber, 3);
  EXPECT_EQ(sdk->gameDataID, "gd1");
  EXPECT_EQ(sdk->GameDataID(), "gd1");
  EXPECT_EQ(server.requests().back().target, "/api/getGameCellByGameData?gameDataId=gd1");
  // A remembered game data id makes the call skip the lookup, so it is emptied here to have the
  // backend asked again.
  sdk->gameDataID = "";
  server.Reply("/api/gameDataInfo", Ok(R"({"datas":[]})"));
  Outcome<std::vector<tw::CloudCellDataResult>> none;
  sdk->GetGameCellList(none.Succeed(), none.Fail());
  ASSERT_TRUE(Run([&] { return none.ended(); }));
  EXPECT_EQ(none.code, 102);
  EXPECT_EQ(none.message, "Exception");
}

TEST_F(CloudCells, FirstVersionUploadCreatesWhatIsMissingAndReportsAFailedCreation) {
  SignIn();
  sdk->gameInfoID = "0f1e2d3c4b5a69788796a5b4";
  // The game data is created and gets the id gd7, then the creation of the cell fails; the caller
  // must receive that step's own code, 77.
  server.Reply("/api/createGameData", Ok(R"({"_id":"gd7"})"));
  server.Reply("/api/createGameCell", Refused(500, 77, "full"));
  Outcome<tw::CloudCellUploadResult> refused;
  sdk->UploadSave(savePath, std::nullopt, 12, CindralSDK::PlatformOS::Android, refused.Succeed(),
                  refused.Fail());
  ASSERT_TRUE(Run([&] { return refused.ended(); }));
  EXPECT_EQ(refused.code, 77);

  server.clear();
  server.Reply("/api/createGameCell", Ok(R"({"_id":"c3"})"));
  server.Reply("/api/saveGameCell", Ok(R"({"id":"c3","datePlayUpdate":"01/06/2026 10:00:00"})"));
  Outcome<tw::CloudCellUploadResult> upload;
  sdk->UploadSave(savePath, "", 12, CindralSDK::PlatformOS::Android, upload.Succeed(),
                  upload.Fail());
  ASSERT_TRUE(Run([&] { return upload.ended(); }));
  ASSERT_EQ(upload.successes, 1) << upload.message;
  EXPECT_EQ(upload.value.id, "c3");
  // No second "/api/createGameData" appears, because the id from the failed attempt is kept. The
  // empty cell id passed here asks for a new cell, as nullopt did before.
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"/api/createGameCell", "/api/saveGameCell"}));
  const auto save = server.requests().back();
  // This version sends the platform by name, where the newer upload sends a number.
  EXPECT_EQ(save.Part("platformOs")->content, "Android");
  EXPECT_EQ(save.Part("hoursNumber")->content, "12");
  EXPECT_EQ(save.Part("gameCellId")->content, "c3");
  EXPECT_EQ(save.Part("file")->fileName, "save");
}

}  // namespace
