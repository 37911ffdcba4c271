// Stored files: the bytes of a cell or a controller configuration, kept in the database under
// a random id that the record names. Request threads call it, inside or outside a transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/Database.h"

namespace Services {

// Stores the bytes under a new id and returns it.
[[nodiscard]] std::string StoreBlob(Database& db, std::string_view bytes);
void DeleteBlob(Database& db, const std::string& id);
[[nodiscard]] std::optional<std::string> ReadBlob(Database& db, const std::string& id);

}  // namespace Services
