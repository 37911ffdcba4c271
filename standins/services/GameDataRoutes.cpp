// Game data and cells, first version: one game-data record per player and game, cells under it,
// files uploaded straight into the cell.
#include <array>

#include "services/Blobs.h"
#include "services/CellRecords.h"
#include "services/Digest.h"
#include "services/Routes.h"

namespace Services {
namespace {

Json GameDataRecord(const Row& row) {
  Json r;
  r["_id"] = row.Text(0);
  r["gameId"] = row.Text(1);
  r["userId"] = row.Text(2);
  r["status"] = "ACTIVE";
  return r;
}

// Throws 404 when there is no such record in this game and 403 when it is another player's.
void RequireOwnGameData(ServiceContext& c, const Caller& caller, const std::string& id) {
  const auto rows = c.db.Query("SELECT player_id, game_key FROM game_data WHERE id = ?", {id});
  if (rows.empty() || rows[0].Text(1) != caller.gameKey) throw Refusal::NotFound("game data");
  if (rows[0].Text(0) != caller.playerId) throw Refusal::NotYours("game data");
}

std::string GameInfoId(const Form& form) {
  std::string id = form.Required("gameInfoId");
  if (id.size() > 64) throw Refusal::BadField("Field \"gameInfoId\" is too long");
  return id;
}

Json CellsOf(ServiceContext& c, const std::string& gameDataId) {
  Json cells = Json::array();
  for (const Row& cell :
       c.db.Query(std::string("SELECT ") + kCellColumns +
                      " FROM cells WHERE game_data_id = ? ORDER BY created_ms, id",
                  {gameDataId}))
    cells.push_back(FirstVersionCellRecord(c, cell));
  return cells;
}

}  // namespace

void AddGameDataRoutes(httplib::Server& server, ServiceContext& c) {
  server.Post("/api/gameDataInfo", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                Json list = Json::array();
                for (const Row& row : c.db.Query(
                         "SELECT id, game_info_id, player_id FROM game_data WHERE player_id = ? "
                         "AND game_info_id = ? AND game_key = ?",
                         {caller.playerId, GameInfoId(form), caller.gameKey}))
                  list.push_back(GameDataRecord(row));
                return Json{{"datas", list}};
              }));

  server.Post("/api/createGameData", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const std::string gameInfoId = GameInfoId(form);
                // One record per player and game: asking again returns the same one.
                return c.db.Atomically([&] {
                  auto rows = c.db.Query(
                      "SELECT id, game_info_id, player_id FROM game_data WHERE player_id = ? AND "
                      "game_info_id = ?",
                      {caller.playerId, gameInfoId});
                  if (rows.empty()) {
                    c.db.Execute(
                        "INSERT INTO game_data (id, player_id, game_info_id, game_key) VALUES "
                        "(?,?,?,?)",
                        {RandomHex(12), caller.playerId, gameInfoId, caller.gameKey});
                    rows = c.db.Query(
                        "SELECT id, game_info_id, player_id FROM game_data WHERE player_id = ? "
                        "AND game_info_id = ?",
                        {caller.playerId, gameInfoId});
                  }
                  return GameDataRecord(rows.at(0));
                });
              }));

  server.Post("/api/createGameCell", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const std::string gameDataId = form.Required("gameDataId");
                RequireOwnGameData(c, caller, gameDataId);
                const std::string id = RandomHex(12);
                const std::int64_t now = c.Now();
                c.db.Execute(
                    "INSERT INTO cells (id, player_id, game_key, game_data_id, status, "
                    "created_ms, updated_ms) VALUES (?,?,?,?,'CREATED',?,?)",
                    {id, caller.playerId, caller.gameKey, gameDataId, now, now});
                return FirstVersionCellRecord(c, RequireOwnCell(c, caller, id));
              }));

  server.Get("/api/getGameCellByGameData", Reply([&c](const auto& request, const Form& form) {
               const Caller caller = c.RequireSignedIn(request);
               const std::string gameDataId = form.Required("gameDataId");
               RequireOwnGameData(c, caller, gameDataId);
               return Json{{"datas", CellsOf(c, gameDataId)}};
             }));

  server.Get("/api/getGameCell", Reply([&c](const auto& request, const Form& form) {
               const Caller caller = c.RequireSignedIn(request);
               return FirstVersionCellRecord(
                   c, RequireOwnCell(c, caller, form.Required("gameCellId")));
             }));

  server.Post("/api/deleteGameCell", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const Row cell = RequireOwnCell(c, caller, form.Required("gameCellId"));
                DeleteCell(c, cell);
                Json record = FirstVersionCellRecord(c, cell);
                record["fileUrl"] = "";
                record["status"] = "DELETED";
                return record;
              }));

  server.Post(
      "/api/saveGameCell", Reply([&c](const auto& request, const Form& form) {
        const Caller caller = c.RequireSignedIn(request);
        const std::string id = form.Required("gameCellId");
        const Row cell = RequireOwnCell(c, caller, id);
        const std::string& bytes = form.RequiredFile("file");
        if (static_cast<std::int64_t>(bytes.size()) > c.settings.maxUploadBytes)
          throw Refusal::Unreadable(413, "The file is larger than the upload limit");
        static constexpr std::array<const char*, 4> kPlatforms = {"UNKNOWN", "PC", "iOS",
                                                                  "Android"};
        const std::string platform = form.Get("platformOs", "UNKNOWN");
        if (std::find(kPlatforms.begin(), kPlatforms.end(), platform) == kPlatforms.end())
          throw Refusal::BadField("Field \"platformOs\" is not UNKNOWN, PC, iOS or Android");
        const std::int64_t hours = form.Integer("hoursNumber", 0, 0, 1'000'000);
        const std::int64_t now = c.Now();
        const std::string blob = c.db.Atomically([&] {
          std::string stored = StoreBlob(c.db, bytes);
          c.db.Execute(
              "UPDATE cells SET blob_id = ?, checksum = ?, hours = ?, platform = ?, "
              "status = 'UPLOADED', updated_ms = ? WHERE id = ?",
              {stored, Md5UpperHex(bytes), hours, platform, now, id});
          DeleteBlob(c.db, CellBlobId(cell));
          return stored;
        });
        Json r;
        r["datePlayUpdate"] = FormatWireDate(now);
        r["fileUrl"] = c.DownloadUrl(blob);
        r["cellName"] = "save";
        r["id"] = id;
        return r;
      }));
}

}  // namespace Services
