// The controller-configuration copy: one record per player and record id (every player's copy
// goes by the same id of the build), holding the mapping file.
#include "services/Blobs.h"
#include "services/Digest.h"
#include "services/Routes.h"

namespace Services {
namespace {

constexpr const char* kColumns = "id, game_data_id, player_id, status, blob_id";

Json Record(ServiceContext& c, const Row& row) {
  Json r;
  r["_id"] = row.Text(0);
  r["gameDataId"] = row.Text(1);
  r["userId"] = row.Text(2);
  r["status"] = row.Text(3);
  r["fileUrl"] = c.DownloadUrl(row.Text(4));
  return r;
}

std::optional<Row> Find(ServiceContext& c, const Caller& caller, const std::string& id) {
  auto rows = c.db.Query(
      std::string("SELECT ") + kColumns + " FROM controller_configs WHERE player_id = ? AND id = ?",
      {caller.playerId, id});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

std::string RecordId(const Form& form) {
  std::string id = form.Required("controllerConfigId");
  if (id.size() > 64) throw Refusal::BadField("Field \"controllerConfigId\" is too long");
  return id;
}

}  // namespace

void AddControllerConfigRoutes(httplib::Server& server, ServiceContext& c) {
  server.Get("/api/getControllerConfig", Reply([&c](const auto& request, const Form& form) {
               const Caller caller = c.RequireSignedIn(request);
               const auto row = Find(c, caller, RecordId(form));
               if (!row)
                 throw Refusal::Call(404, kNoControllerConfig,
                                     "No controller configuration for this player");
               return Record(c, *row);
             }));

  server.Post("/api/createControllerConfig", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const std::string gameDataId = form.Required("gameDataId");
                const auto owner =
                    c.db.Query("SELECT player_id FROM game_data WHERE id = ?", {gameDataId});
                if (owner.empty()) throw Refusal::NotFound("game data");
                if (owner[0].Text(0) != caller.playerId) throw Refusal::NotYours("game data");
                const std::string id = RandomHex(12);
                c.db.Execute(
                    "INSERT INTO controller_configs (id, player_id, game_data_id, status) VALUES "
                    "(?,?,?,'CREATED')",
                    {id, caller.playerId, gameDataId});
                return Record(c, *Find(c, caller, id));
              }));

  server.Post("/api/updateControllerConfig", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const std::string id = RecordId(form);
                const std::string& bytes = form.RequiredFile("file");
                if (static_cast<std::int64_t>(bytes.size()) > c.settings.maxUploadBytes)
                  throw Refusal::Unreadable(413, "The file is larger than the upload limit");
                c.db.Atomically([&] {
                  const std::string blob = StoreBlob(c.db, bytes);
                  if (const auto old = Find(c, caller, id)) {
                    DeleteBlob(c.db, old->Text(4));
                    c.db.Execute(
                        "UPDATE controller_configs SET blob_id = ?, status = 'UPLOADED' WHERE "
                        "player_id = ? AND id = ?",
                        {blob, caller.playerId, id});
                    return;
                  }
                  // A first upload under the build's fixed id makes the record.
                  const auto data = c.db.Query(
                      "SELECT id FROM game_data WHERE player_id = ? AND game_key = ? LIMIT 1",
                      {caller.playerId, caller.gameKey});
                  c.db.Execute(
                      "INSERT INTO controller_configs (id, player_id, game_data_id, status, "
                      "blob_id) VALUES (?,?,?,'UPLOADED',?)",
                      {id, caller.playerId, data.empty() ? std::string() : data[0].Text(0), blob});
                });
                return Record(c, *Find(c, caller, id));
              }));
}

}  // namespace Services
