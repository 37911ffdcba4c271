// The controller-configuration copy against a scripted backend: the fixed record id, the upload
// when the backend has no record, and downloads that may or may not replace the mapping.
#include <filesystem>
#include <fstream>

#include "backend/AccountManager.h"
#include "backend/BackendFixture.h"
#include "input/ControllerConfig.h"
#include "platform/AtomicFile.h"
#include "support/FileBytes.h"
#include "utility/ParseJson.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class ControllerConfigCopy : public BackendTest {
 protected:
  void SetUp() override {
    (*runtime)->scenes().persistentScene().CreateRoot("AccountManager").Add<AccountManager>();
    runtime->Frame();
    // The id is set both in the SDK and in the settings; a remembered record is later judged by
    // the stored game data.
    sdk->gameDataID = "gd1";
    ASSERT_TRUE(settings().SetString(CindralSDK::GAME_DATA_STRING, "gd1").ok());
    // Loads "Local pad" into memory without writing the file. Tests give the file and the download
    // other names, so the live name tells which source was applied last.
    account().ControllerConfigManager().LoadJSON(
        Utility::ParseJson(R"({"CurrentControllerName":"Local pad","ListController":[]})").value());
  }
  AccountManager& account() { return *AccountManager::instance(); }
  std::string Live() { return account().ControllerConfigManager().CurrentControllerName(); }
  // A full lookup reply for the fixed record id. The game data id is a parameter so that a test
  // can tie the record to the stored game data, and the file address leads back to this server.
  std::string Record(const std::string& gameData, const std::string& file) {
    return Ok(R"({"_id":")" + CindralSDK::ControllerConfigID() + R"(","gameDataId":")" + gameData +
              R"(","userId":"p1","status":"UPLOADED","fileUrl":")" + server.url(file) + R"("})");
  }
  void Serve(const std::string& path, const std::string& bytes) {
    server.On(path, [bytes](const SeenRequest&, httplib::Response& res) {
      res.set_content(bytes, "text/plain");
    });
  }
  // Counts exact paths since the list of requests was last cleared. Scripted replies outlive a
  // clear, so tests may script first and clear afterwards.
  int Count(const std::string& path) {
    int n = 0;
    for (const auto& p : server.paths()) n += p == path ? 1 : 0;
    return n;
  }
};

TEST_F(ControllerConfigCopy, WithoutARecordTheLocalMappingIsUploadedUnderTheFixedId) {
  SignIn();
  ASSERT_EQ(CindralSDK::ControllerConfigID().size(), 24u);
  // This refusal, 404 with code 147, is the answer that means there is no record yet, and it is
  // what sets off the upload. Compare the 503 in the offline test, which must not.
  server.Reply("/api/getControllerConfig", Refused(404, 147, "No controller configuration"));
  server.Reply("/api/updateControllerConfig", Ok(R"({"_id":"x","status":"UPLOADED"})"));
  account().LoadControllerConfig();
  ASSERT_TRUE(Run([&] { return Count("/api/updateControllerConfig") == 1; }));
  // A copy kept for the rest of the test, because the pointer taken from it below must stay valid.
  const auto requests = server.requests();
  const SeenRequest* upload = nullptr;
  for (const auto& r : requests)
    if (r.path == "/api/updateControllerConfig") upload = &r;
  ASSERT_NE(upload, nullptr);
  ASSERT_NE(upload->Part("controllerConfigId"), nullptr);
  EXPECT_EQ(upload->Part("controllerConfigId")->content, CindralSDK::ControllerConfigID());
  ASSERT_NE(upload->Part("file"), nullptr);
  EXPECT_NE(upload->Part("file")->content.find("Local pad"), std::string::npos);
  // The mapping was only in memory until now, so finding it in the file shows that the upload path
  // saves it locally too.
  EXPECT_NE(ReadBytes(ControllerConfig::FILE_PATH()).find("Local pad"), std::string::npos);
}

TEST_F(ControllerConfigCopy, DownloadsReplaceTheMappingOnlyWithAMapping) {
  SignIn();
  const std::string local = R"({"CurrentControllerName":"Saved pad","ListController":[]})";
  ASSERT_TRUE(platform::WriteFileAtomic(ControllerConfig::FILE_PATH(), local));
  // One download per case, with the file's content and the live name expected afterwards. Neither
  // a success status nor valid JSON is enough: the empty body and the array both come with 200 and
  // must still be turned down.
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string fileAfter;
    std::string liveAfter;
  };
  const std::string cloud = R"({"CurrentControllerName":"Cloud pad","ListController":[]})";
  const Case cases[] = {
      // A failed or useless download keeps the file, and the file is applied again.
      {"missing", "gone", 404, local, "Saved pad"},
      {"empty", "", 200, local, "Saved pad"},
      {"malformed", "{\"CurrentControllerName\": [", 200, local, "Saved pad"},
      {"not an object", "[1,2]", 200, local, "Saved pad"},
      {"a mapping", cloud, 200, cloud, "Cloud pad"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Each case starts from the same state, "Saved pad" in the file and "Local pad" live, whatever
    // the case before it left behind.
    ASSERT_TRUE(platform::WriteFileAtomic(ControllerConfig::FILE_PATH(), local));
    account().ControllerConfigManager().LoadJSON(
        Utility::ParseJson(R"({"CurrentControllerName":"Local pad","ListController":[]})").value());
    // Every case gets an address of its own, "/files/0" to "/files/4", so its handler can't answer
    // for another case.
    const std::string file = "/files/" + std::to_string(index++);
    server.Reply("/api/getControllerConfig", Record("gd1", file));
    // The case is copied into the handler, which stays registered after this pass of the loop.
    server.On(file, [c](const SeenRequest&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "text/plain");
    });
    // Forgets the record found in the previous case; otherwise the lookup would be skipped and the
    // old address used again.
    account().mCloudControllerConfig.reset();
    server.clear();
    account().LoadControllerConfig();
    // The live name changes in every case, to "Saved pad" or "Cloud pad", so this wait also proves
    // that something was applied. The file is read straight afterwards and must already be in its
    // final state.
    ASSERT_TRUE(Run([&] { return Live() != "Local pad"; })) << c.name;
    EXPECT_EQ(ReadBytes(ControllerConfig::FILE_PATH()), c.fileAfter) << c.name;
    EXPECT_EQ(Live(), c.liveAfter) << c.name;
    // A bad download must not be taken for a missing record, which would send the local mapping up
    // over the one in the cloud.
    EXPECT_EQ(Count("/api/updateControllerConfig"), 0) << c.name;
  }
}

TEST_F(ControllerConfigCopy, ARememberedRecordIsUsedOnlyForTheStoredGameData) {
  SignIn();
  const std::string cloud = R"({"CurrentControllerName":"Cloud pad","ListController":[]})";
  Serve("/files/m", cloud);
  server.Reply("/api/getControllerConfig", Record("gd1", "/files/m"));
  // The remembered record carries the stored game data id, gd1, so the file is fetched from its
  // address without a lookup.
  account().mCloudControllerConfig = CloudControllerConfigResult{
      CindralSDK::ControllerConfigID(), "gd1", "p1", "UPLOADED", server.url("/files/m")};
  server.clear();
  account().LoadControllerConfig();
  ASSERT_TRUE(Run([&] { return Live() == "Cloud pad"; }));
  EXPECT_EQ(Count("/api/getControllerConfig"), 0);

  // With another game data id the remembered record no longer fits: it must be looked up again and
  // replaced by the one in the reply.
  account().mCloudControllerConfig->gameDataId = "another";
  server.clear();
  account().LoadControllerConfig();
  // Waits for the request and not for the live name, which is already "Cloud pad" from the first
  // half and would end the wait at once.
  ASSERT_TRUE(Run([&] { return Count("/files/m") == 1; }));
  EXPECT_EQ(Count("/api/getControllerConfig"), 1);
  EXPECT_EQ(account().mCloudControllerConfig->gameDataId, "gd1");
}

TEST_F(ControllerConfigCopy, AnOfflineLookupUploadsNothingAndChangesNothing) {
  SignIn();
  server.Reply("/api/getControllerConfig", "down", 503);
  server.clear();
  account().LoadControllerConfig();
  ASSERT_TRUE(Run([&] { return Count("/api/getControllerConfig") == 1; }));
  // The wait above ends when the lookup arrives, before its answer has been handled. These further
  // frames give a wrong upload time to appear.
  Settle();
  EXPECT_EQ(Count("/api/updateControllerConfig"), 0);
  EXPECT_EQ(Live(), "Local pad");
}

TEST_F(ControllerConfigCopy, AnUploadReportsEveryFailedStep) {
  Outcome<CloudControllerConfigUploadResult> signedOut;
  // Refused before the path is looked at, and reported before the call returns, so no frames are
  // run here.
  sdk->UploadControllerConfig("x", std::nullopt, signedOut.Succeed(), signedOut.Fail());
  EXPECT_EQ(signedOut.code, 401);
  EXPECT_EQ(signedOut.message, "Unauthorized");

  SignIn();
  ASSERT_TRUE(platform::WriteFileAtomic(ControllerConfig::FILE_PATH(), "{}"));
  struct Case {
    const char* name;
    std::function<void()> script;
    std::optional<std::string> id;
    std::string path;
    int32_t code;
  };
  // The id decides which step can fail. With "id" given, creation is skipped and the upload itself
  // is refused; with nullopt or an empty string a record is created first. The first case fails on
  // the local file with 404, and refusals hand on the backend's code, so 403 with 143 gives 143.
  const Case cases[] = {
      {"no file", [] {}, "id", "/no/such/file", 404},
      {"creation refused",
       [&] { server.Reply("/api/createControllerConfig", Refused(403, 143, "not yours")); },
       std::nullopt, ControllerConfig::FILE_PATH(), 143},
      {"creation without an id", [&] { server.Reply("/api/createControllerConfig", Ok("{}")); },
       std::string(), ControllerConfig::FILE_PATH(), 102},
      {"upload refused",
       [&] { server.Reply("/api/updateControllerConfig", Refused(413, 413, "too large")); }, "id",
       ControllerConfig::FILE_PATH(), 413},
  };
  for (const Case& c : cases) {
    // Replies from earlier cases stay in force, so each case scripts the step it wants to fail.
    c.script();
    Outcome<CloudControllerConfigUploadResult> upload;
    sdk->UploadControllerConfig(c.path, c.id, upload.Succeed(), upload.Fail());
    ASSERT_TRUE(Run([&] { return upload.ended(); })) << c.name;
    // Exactly one report per upload: a failed creation must not be followed by a second failure
    // from the step after it.
    EXPECT_EQ(upload.failures, 1) << c.name;
    EXPECT_EQ(upload.code, c.code) << c.name;
  }
}

}  // namespace
}  // namespace tw::test
