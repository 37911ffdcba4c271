// The cell records both versions of the cloud save answer with, and the owner check every cell
// call makes. Request threads call it.
#pragma once

#include <string>

#include "services/ServiceContext.h"

namespace Services {

// The columns every cell query selects, in the order the functions below read them.
inline constexpr const char* kCellColumns =
    "id, player_id, game_key, game_data_id, checksum, hours, platform, status, lang, cheat, "
    "category, created_ms, updated_ms, blob_id";

// The cell as SELECT kCellColumns read it, when it is the caller's; throws Refusal 404 when
// there is no such cell in this game and 403 when it is another player's.
Row RequireOwnCell(ServiceContext& context, const Caller& caller, const std::string& cellId);

// Second version: GameCellDTO, and the list entry with its download address.
[[nodiscard]] Json CellRecord(const Row& cell);
[[nodiscard]] Json CellListEntry(ServiceContext& context, const Row& cell);
// First version: CloudCellDataResult.
[[nodiscard]] Json FirstVersionCellRecord(ServiceContext& context, const Row& cell);

// The id of the cell's stored file, "" when it has none.
[[nodiscard]] std::string CellBlobId(const Row& cell);

// Removes the cell and its file.
void DeleteCell(ServiceContext& context, const Row& cell);

}  // namespace Services
