// Cloud cells, second version: a cell per saved game, its file uploaded through the signed
// storage form and downloaded through a signed address. Only the owner lists or touches a cell.
#include "services/CellRecords.h"
#include "services/Digest.h"
#include "services/Routes.h"

namespace Services {
namespace {

// Bounds on the texts a cell keeps, so that a client cannot grow the database through them.
std::string Short(const Form& form, const std::string& name, std::size_t max) {
  std::string value = form.Get(name, "");
  // The limit counts bytes, not characters. A value of exactly max passes, and a longer one is
  // refused, not cut.
  if (value.size() > max)
    throw Refusal::BadField("Field \"" + name + "\" is longer than " + std::to_string(max));
  return value;
}

// The texts that both creating and updating a cell write; checksum and hours come with an update
// only.
struct CellFields {
  std::string platform, lang, cheat, category;
};

CellFields ReadCellFields(const Form& form) {
  // The platform is taken as an integer from 0 to 3, with 0 when absent, and then kept as text,
  // which is how the records read it.
  return {std::to_string(form.Integer("platform", 0, 0, 3)), Short(form, "lang", 16),
          Short(form, "cheat", 8), Short(form, "category", 32)};
}

// Reads the row back after a write, so that the answer shows what the database holds. The id must
// exist: at(0) throws std::out_of_range on an empty result.
Row ReadCell(ServiceContext& c, const std::string& id) {
  return std::move(
      c.db.Query(std::string("SELECT ") + kCellColumns + " FROM cells WHERE id = ?", {id}).at(0));
}

Json UpdateCell(ServiceContext& c, const Caller& caller, const std::string& id, const Form& form) {
  // Called for its throw: the UPDATE below matches on the id alone, so this check is what keeps
  // out other players' cells.
  RequireOwnCell(c, caller, id);
  // The id in the form is optional. Absent or empty it passes, but one that differs from the
  // address is refused before anything is written.
  if (const auto named = form.Get("id"); named && !named->empty() && *named != id)
    throw Refusal::BadField("Field \"id\" names another cell than the address");
  const CellFields f = ReadCellFields(form);
  // Each listed column is written every time: a form without lang stores "" and one without
  // hoursNumber stores 0, whatever the cell held before. Without updateDate the server's clock is
  // used. The status and the file stay as they are.
  c.db.Execute(
      "UPDATE cells SET checksum = ?, hours = ?, updated_ms = ?, platform = ?, lang = ?, "
      "cheat = ?, category = ? WHERE id = ?",
      {Short(form, "checksum", 64), form.Integer("hoursNumber", 0, 0, 1'000'000),
       form.Integer("updateDate", c.Now(), 0, INT64_MAX), f.platform, f.lang, f.cheat, f.category,
       id});
  return CellRecord(ReadCell(c, id));
}

Json RemoveCell(ServiceContext& c, const Caller& caller, const std::string& id) {
  const Row cell = RequireOwnCell(c, caller, id);
  DeleteCell(c, cell);
  // Built from the row read before the deletion. The DELETED status exists in this answer only and
  // is not stored.
  Json record = CellRecord(cell);
  record["status"] = "DELETED";
  return record;
}

}  // namespace

void AddCellRoutes(httplib::Server& server, ServiceContext& c) {
  server.Get("/api/games/cloud/download/cells/data", Reply([&c](const auto& request, const Form&) {
               const Caller caller = c.RequireSignedIn(request);
               Json cells = Json::array();
               // Cells made by the POST below leave game_data_id null and are listed; those that
               // carry one are left out. Sorting by id as well gives cells made in the same
               // millisecond a fixed order.
               for (const Row& cell : c.db.Query(std::string("SELECT ") + kCellColumns +
                                                     " FROM cells WHERE player_id = ? AND "
                                                     "game_key = ? AND game_data_id IS NULL "
                                                     "ORDER BY created_ms, id",
                                                 {caller.playerId, caller.gameKey}))
                 cells.push_back(CellListEntry(c, cell));
               return cells;
             }));

  server.Post("/api/games/cloud/cells", Reply([&c](const auto& request, const Form& form) {
                const Caller caller = c.RequireSignedIn(request);
                const CellFields f = ReadCellFields(form);
                const std::string id = RandomHex(12);
                const std::int64_t now = c.Now();
                // The checksum and hours are not set here; they are written by the first update.
                c.db.Execute(
                    "INSERT INTO cells (id, player_id, game_key, status, platform, lang, cheat, "
                    "category, created_ms, updated_ms) VALUES (?,?,?,'CREATED',?,?,?,?,?,?)",
                    {id, caller.playerId, caller.gameKey, f.platform, f.lang, f.cheat, f.category,
                     now, now});
                return CellRecord(ReadCell(c, id));
              }));

  server.Get(R"(/api/games/cloud/upload/header/cells/([^/]+))",
             Reply([&c](const auto& request, const Form&) {
               const Caller caller = c.RequireSignedIn(request);
               const std::string id = request.matches[1];
               // Checked before signing, since the form is made out for this cell and player.
               RequireOwnCell(c, caller, id);
               return c.signer.UploadForm(id, caller.playerId, c.Now(),
                                          c.settings.storageFormSeconds * 1000,
                                          c.settings.maxUploadBytes);
             }));

  // Shared by the three registrations below. A POST reaches the update or the removal only through
  // the override header that MethodOf reads; a plain POST gets the 405.
  const auto change = Reply([&c](const httplib::Request& request, const Form& form) {
    const Caller caller = c.RequireSignedIn(request);
    const std::string id = request.matches[1];
    const std::string method = MethodOf(request);
    if (method == "PUT") return UpdateCell(c, caller, id, form);
    if (method == "DELETE") return RemoveCell(c, caller, id);
    throw Refusal::Unreadable(405, "A cell is changed with PUT or DELETE");
  });
  // The pattern takes a single path segment, which the handler finds in matches[1].
  server.Post(R"(/api/games/cloud/cells/([^/]+))", change);
  server.Put(R"(/api/games/cloud/cells/([^/]+))", change);
  server.Delete(R"(/api/games/cloud/cells/([^/]+))", change);
}

}  // namespace Services
