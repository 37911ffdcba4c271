// Cloud cells of both versions and the controller-configuration copy: bytes go up and come back
// the same, and only their owner sees or changes them.
#include <gtest/gtest.h>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

// Every byte value, so that nothing on the way treats the file as text.
std::string SaveBytes() {
  std::string bytes;
  // 7 shares no factor with 256, so any 256 steps in a row visit each value once: 0, 7, ... 252,
  // then 259 % 256 = 3, and so on. 3000 steps go round more than eleven times, zero bytes and line
  // ends included.
  for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  return bytes;
}

// Takes the headers by value, so the player's own set stays as it was. The added header lets a
// POST stand for the PUT or DELETE named in `override`.
httplib::Headers With(httplib::Headers headers, const std::string& override) {
  headers.emplace("X-HTTP-Method-Override", override);
  return headers;
}

class Cells : public ::testing::Test {
 protected:
  // Returns the new cell's id, or an empty string when the reply has none. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::string CreateCell(const httplib::Headers& who) {
    const Reply created = server.Post(
        "/api/games/cloud/cells",
        {{"platform", "3"}, {"lang", "EN"}, {"cheat", "False"}, {"category", "0"}}, who);
    EXPECT_EQ(created.Status(), 200) << created.body;
    return created.Data().value("gameCellId", "");
  }

  // The storage form of the cell, then the storage POST with its fields in reply order.
  Reply Upload(const httplib::Headers& who, const std::string& cellId, const std::string& bytes) {
    // The form is asked for as `who`, so ownership is checked here. The storage POST that follows
    // carries no player headers, only the fields this reply handed out.
    const Reply form = server.Get("/api/games/cloud/upload/header/cells/" + cellId, who);
    EXPECT_EQ(form.Status(), 200) << form.body;
    return StoragePost(form.Data(), cellId, bytes);
  }

  Reply StoragePost(const Json& form, const std::string& cellId, const std::string& bytes) {
    httplib::MultipartFormDataItems items;
    // "actionUrl" is left out of the posted fields, and the POST goes to the fixed storage path.
    // The other values must be strings, since get<std::string>() throws on anything else.
    for (const auto& [name, value] : form.items())
      if (name != "actionUrl") items.push_back({name, value.get<std::string>(), "", ""});
    items.push_back({"Content-Type", "text/plain", "", ""});
    // The file goes last, so a reader that takes the parts in order has all the fields before the
    // bytes arrive. The cell id serves as the file name.
    items.push_back({"file", bytes, cellId, "application/octet-stream"});
    return server.PostMultipart("/storage/upload", items);
  }

  Json ListCells(const httplib::Headers& who) {
    const Reply list = server.Get("/api/games/cloud/download/cells/data", who);
    EXPECT_EQ(list.Status(), 200) << list.body;
    return list.Data();
  }

  // Order matters: the server needs the folder and the sign-ins need the server. Destruction runs
  // the other way, so the server is gone before its folder. Each test gets a fresh set, with no
  // cells left from another.
  TempDir dir;
  RunningServer server{dir.Path()};
  httplib::Headers alice = server.SignIn("alice");
  httplib::Headers bob = server.SignIn("bob");
};

TEST_F(Cells, AnUploadedCellDownloadsTheSameBytes) {
  const std::string id = CreateCell(alice);
  const std::string bytes = SaveBytes();
  const Reply stored = Upload(alice, id, bytes);
  // The storage's success is a plain HTTP 204, so this reads `http` and not the Status() used for
  // API replies.
  EXPECT_EQ(stored.http, 204) << stored.body;
  // The upload moved only bytes; this call records the details. The checksum is a made-up value,
  // not one computed from the bytes, so the list below must return what was sent.
  const Reply updated = server.Post("/api/games/cloud/cells/" + id,
                                    {{"id", id},
                                     {"checksum", "0123456789ABCDEF0123456789ABCDEF"},
                                     {"hoursNumber", "2"},
                                     {"updateDate", "1800000123000"},
                                     {"platform", "3"},
                                     {"lang", "EN"},
                                     {"cheat", "True"},
                                     {"category", "0"}},
                                    With(alice, "PUT"));
  ASSERT_EQ(updated.Status(), 200) << updated.body;
  EXPECT_EQ(updated.Data()["status"], "UPLOADED");
  // 1800000000 seconds is 15 January 2027, 08:00:00 UTC. The extra 123 seconds make it 08:02:03,
  // written day first.
  EXPECT_EQ(updated.Data()["dateUpdate"], "15/01/2027 08:02:03");

  const Json cells = ListCells(alice);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]["gameCellId"], id);
  EXPECT_EQ(cells[0]["checksum"], "0123456789ABCDEF0123456789ABCDEF");
  // The cell was created with "False", so "True" shows that the update replaced the value.
  EXPECT_EQ(cells[0]["cheat"], "True");
  const Reply download = server.Fetch(cells[0]["url"]);
  EXPECT_EQ(download.http, 200);
  EXPECT_EQ(download.body, bytes);
}

TEST_F(Cells, ASecondPlayerCanNeitherListNorChangeAnothersCell) {
  const std::string id = CreateCell(alice);
  ASSERT_EQ(Upload(alice, id, "mine").http, 204);

  EXPECT_TRUE(ListCells(bob).empty());
  // Bob uses the real id in all four requests, so it is ownership that refuses him and not an
  // unknown cell.
  const Reply form = server.Get("/api/games/cloud/upload/header/cells/" + id, bob);
  const Reply update = server.Post("/api/games/cloud/cells/" + id, {{"id", id}, {"checksum", "X"}},
                                   With(bob, "PUT"));
  const Reply remove =
      server.Post("/api/games/cloud/cells/" + id, {{"gameCellId", id}}, With(bob, "DELETE"));
  const Reply read = server.Get("/api/getGameCell?gameCellId=" + id, bob);
  for (const Reply* reply : {&form, &update, &remove, &read}) {
    EXPECT_EQ(reply->Status(), 403) << reply->body;
    EXPECT_EQ(reply->Code(), 403) << reply->body;
  }
  // A refusal must also leave no trace: after the attempted update and delete, Alice still has one
  // cell with her bytes.
  const Json cells = ListCells(alice);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(server.Fetch(cells[0]["url"]).body, "mine");
}

TEST_F(Cells, ADeletedCellLeavesTheListAndItsFileGoes) {
  const std::string id = CreateCell(alice);
  ASSERT_EQ(Upload(alice, id, "gone soon").http, 204);
  // Taken before the delete, because afterwards the list no longer gives the address.
  const std::string url = ListCells(alice)[0]["url"];
  const Reply removed =
      server.Post("/api/games/cloud/cells/" + id, {{"gameCellId", id}}, With(alice, "DELETE"));
  EXPECT_EQ(removed.Data()["status"], "DELETED");
  EXPECT_TRUE(ListCells(alice).empty());
  // The old address must fail too; an empty list alone would not show that the file went.
  EXPECT_EQ(server.Fetch(url).http, 404);
  EXPECT_EQ(server.Get("/api/games/cloud/upload/header/cells/" + id, alice).Status(), 404);
}

TEST_F(Cells, FirstVersionKeepsOneGameDataAndStoresFilesWithTheirChecksum) {
  const Fields info = {{"gameInfoId", "0f1e2d3c4b5a69788796a5b4"}};
  EXPECT_EQ(server.Post("/api/gameDataInfo", info, alice).Data()["datas"], Json::array());
  const std::string dataId = server.Post("/api/createGameData", info, alice).Data()["_id"];
  // Creating again for the same game and player returns the existing record's id, so repeating the
  // call adds no second record.
  EXPECT_EQ(server.Post("/api/createGameData", info, alice).Data()["_id"], dataId);
  EXPECT_EQ(server.Post("/api/gameDataInfo", info, alice).Data()["datas"][0]["_id"], dataId);

  const std::string cellId =
      server.Post("/api/createGameCell", {{"gameDataId", dataId}}, alice).Data()["_id"];
  // File and fields travel in one request here, unlike the separate storage POST of the newer
  // cells. No checksum is sent, so the one listed later is the server's own.
  const Reply saved = server.PostMultipart("/api/saveGameCell",
                                           {{"file", "hello", "save", "text/plain"},
                                            {"gameCellId", cellId, "", ""},
                                            {"hoursNumber", "12"},
                                            {"platformOs", "Android", "", ""}},
                                           alice);
  ASSERT_EQ(saved.Status(), 200) << saved.body;
  EXPECT_EQ(saved.Data()["id"], cellId);
  EXPECT_EQ(server.Fetch(saved.Data()["fileUrl"]).body, "hello");

  const Json cells =
      server.Get("/api/getGameCellByGameData?gameDataId=" + dataId, alice).Data()["datas"];
  ASSERT_EQ(cells.size(), 1u);
  // The MD5 of "hello" in upper-case hex.
  EXPECT_EQ(cells[0]["checkSum"], "5D41402ABC4B2A76B9719D911017C592");
  // Sent as the text "12", listed as a number. The platform key changes as well: "platformOs" goes
  // in and "platformOS" comes out.
  EXPECT_EQ(cells[0]["hoursNumber"], 12);
  EXPECT_EQ(cells[0]["platformOS"], "Android");
  // Asking for Alice's record by its id is refused, while asking by the shared game id gives Bob
  // an empty list, since he has no record of his own.
  EXPECT_EQ(server.Get("/api/getGameCellByGameData?gameDataId=" + dataId, bob).Status(), 403);
  EXPECT_TRUE(server.Post("/api/gameDataInfo", info, bob).Data()["datas"].empty());
}

TEST_F(Cells, ControllerConfigurationIsMissingUntilUploadedAndKeptPerPlayer) {
  const std::string recordId = "1a2b3c4d5e6f708192a3b4c5";
  const std::string path = "/api/getControllerConfig?controllerConfigId=" + recordId;
  // Before an upload the answer is told by Code(), and Bob must get the same 147 at the end
  // although Alice has by then uploaded under the same record id.
  EXPECT_EQ(server.Get(path, alice).Code(), 147);
  const Reply uploaded =
      server.PostMultipart("/api/updateControllerConfig",
                           {{"file", R"({"CurrentControllerName":"pad"})", "save", "text/plain"},
                            {"controllerConfigId", recordId, "", ""}},
                           alice);
  ASSERT_EQ(uploaded.Status(), 200) << uploaded.body;
  const Reply record = server.Get(path, alice);
  ASSERT_EQ(record.Status(), 200);
  EXPECT_EQ(record.Data()["_id"], recordId);
  // The record holds only an address, so the content takes a second fetch and must match the
  // uploaded text exactly.
  EXPECT_EQ(server.Fetch(record.Data()["fileUrl"]).body, R"({"CurrentControllerName":"pad"})");
  EXPECT_EQ(server.Get(path, bob).Code(), 147);
}

}  // namespace
}  // namespace ServicesTest
