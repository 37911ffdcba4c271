/*
 * Keeps file bytes as rows of the blobs table, one random id to a row.
 */
#include "services/Blobs.h"

#include "services/Digest.h"

namespace Services {

std::string StoreBlob(Database& db, std::string_view bytes) {
  std::string id = RandomHex(12);
  db.Execute("INSERT INTO blobs (id, bytes) VALUES (?, ?)", {id, BlobParam{bytes}});
  return id;
}

void DeleteBlob(Database& db, const std::string& id) {
  if (!id.empty()) db.Execute("DELETE FROM blobs WHERE id = ?", {id});
}

std::optional<std::string> ReadBlob(Database& db, const std::string& id) {
  const auto rows = db.Query("SELECT bytes FROM blobs WHERE id = ?", {id});
  // No row gives nullopt; a stored empty file gives an empty string.
  if (rows.empty()) return std::nullopt;
  return rows[0].Text(0);
}

}  // namespace Services
