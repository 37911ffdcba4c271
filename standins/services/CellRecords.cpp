/*
 * Reads cell rows by position and turns them into the JSON shapes of both cloud save versions.
 * RequireOwnCell fetches a row and checks its game and owner; the record functions then work on
 * that row without another query. Deletion removes the row and its file together.
 */
#include "services/CellRecords.h"

#include "services/Blobs.h"

namespace Services {
namespace {

// Positions in kCellColumns, from kId at 0 to kBlob at 13. A column added or moved there must move
// here too, or fields are read from the wrong column.
enum Column {
  kId,
  kPlayer,
  kGameKey,
  kGameData,
  kChecksum,
  kHours,
  kPlatform,
  kStatus,
  kLang,
  kCheat,
  kCategory,
  kCreated,
  kUpdated,
  kBlob
};

}  // namespace

Row RequireOwnCell(ServiceContext& c, const Caller& caller, const std::string& cellId) {
  auto rows =
      c.db.Query(std::string("SELECT ") + kCellColumns + " FROM cells WHERE id = ?", {cellId});
  // The game is compared before the owner, so a cell of another game answers 404 even when it
  // belongs to the caller.
  if (rows.empty() || rows[0].Text(kGameKey) != caller.gameKey) throw Refusal::NotFound("cell");
  if (rows[0].Text(kPlayer) != caller.playerId) throw Refusal::NotYours("cell");
  return std::move(rows[0]);
}

Json CellRecord(const Row& cell) {
  Json r;
  r["checksum"] = cell.Text(kChecksum);
  r["dateCreate"] = FormatWireDate(cell.Int(kCreated));
  r["dateUpdate"] = FormatWireDate(cell.Int(kUpdated));
  r["gameCellId"] = cell.Text(kId);
  r["hoursNumber"] = cell.Int(kHours);
  r["platformOS"] = cell.Text(kPlatform);
  r["status"] = cell.Text(kStatus);
  r["lang"] = cell.Text(kLang);
  r["cheat"] = cell.Text(kCheat);
  r["category"] = cell.Text(kCategory);
  return r;
}

Json CellListEntry(ServiceContext& c, const Row& cell) {
  Json r;
  r["gameCellId"] = cell.Text(kId);
  r["dateUpdate"] = FormatWireDate(cell.Int(kUpdated));
  r["checksum"] = cell.Text(kChecksum);
  r["url"] = c.DownloadUrl(cell.Text(kBlob));
  r["lang"] = cell.Text(kLang);
  r["cheat"] = cell.Text(kCheat);
  r["category"] = cell.Text(kCategory);
  return r;
}

Json FirstVersionCellRecord(ServiceContext& c, const Row& cell) {
  Json r;
  r["_id"] = cell.Text(kId);
  r["gameDataId"] = cell.Text(kGameData);
  r["datePlayUpdate"] = FormatWireDate(cell.Int(kUpdated));
  r["fileUrl"] = c.DownloadUrl(cell.Text(kBlob));
  r["checkSum"] = cell.Text(kChecksum);
  r["hoursNumber"] = cell.Int(kHours);
  r["platformOS"] = cell.Text(kPlatform);
  r["status"] = cell.Text(kStatus);
  return r;
}

std::string CellBlobId(const Row& cell) { return cell.Text(kBlob); }

void DeleteCell(ServiceContext& c, const Row& cell) {
  // One transaction, so that a failure leaves neither a row without its file nor a file that no
  // row names.
  c.db.Atomically([&] {
    c.db.Execute("DELETE FROM cells WHERE id = ?", {cell.Text(kId)});
    DeleteBlob(c.db, cell.Text(kBlob));
  });
}

}  // namespace Services
