#include "services/Database.h"

#include <stdexcept>

namespace Services {
namespace {

// Every table the server keeps. Ids are random hexadecimal text; times are milliseconds since
// 1970 UTC. Files live in `blobs` and are named by the records that hold them.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS play_players (
  id TEXT PRIMARY KEY, display_name TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, play_id TEXT NOT NULL UNIQUE, age INTEGER NOT NULL DEFAULT -1,
  advertising_id TEXT NOT NULL DEFAULT '', created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  hash TEXT PRIMARY KEY, kind TEXT NOT NULL, subject TEXT NOT NULL, game_key TEXT NOT NULL,
  expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS blobs (id TEXT PRIMARY KEY, bytes BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS game_data (
  id TEXT PRIMARY KEY, player_id TEXT NOT NULL, game_info_id TEXT NOT NULL,
  game_key TEXT NOT NULL, UNIQUE (player_id, game_info_id));
CREATE TABLE IF NOT EXISTS cells (
  id TEXT PRIMARY KEY, player_id TEXT NOT NULL, game_key TEXT NOT NULL,
  game_data_id TEXT, checksum TEXT NOT NULL DEFAULT '', hours INTEGER NOT NULL DEFAULT 0,
  platform TEXT NOT NULL DEFAULT '', status TEXT NOT NULL, lang TEXT NOT NULL DEFAULT '',
  cheat TEXT NOT NULL DEFAULT '', category TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL, updated_ms INTEGER NOT NULL, blob_id TEXT);
CREATE INDEX IF NOT EXISTS cells_by_player ON cells (player_id, game_key);
CREATE TABLE IF NOT EXISTS controller_configs (
  id TEXT NOT NULL, player_id TEXT NOT NULL, game_data_id TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL, blob_id TEXT, PRIMARY KEY (player_id, id));
CREATE TABLE IF NOT EXISTS scores (
  leaderboard TEXT NOT NULL, play_id TEXT NOT NULL, value INTEGER NOT NULL,
  reached_ms INTEGER NOT NULL, PRIMARY KEY (leaderboard, play_id));
CREATE TABLE IF NOT EXISTS score_log (
  leaderboard TEXT NOT NULL, play_id TEXT NOT NULL, value INTEGER NOT NULL,
  reached_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS score_log_by_board ON score_log (leaderboard, reached_ms);
CREATE TABLE IF NOT EXISTS play_friends (
  play_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (play_id, friend_id));
CREATE TABLE IF NOT EXISTS subscribers (
  address TEXT PRIMARY KEY, id TEXT NOT NULL, game_key TEXT NOT NULL, created_ms INTEGER NOT NULL);
)sql";

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

[[noreturn]] void Fail(sqlite3* connection, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(connection));
}

void Bind(sqlite3* connection, sqlite3_stmt* statement, std::span<const Param> params) {
  int index = 1;
  for (const Param& param : params) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(param)) {
      rc = sqlite3_bind_null(statement, index);
    } else if (const auto* number = std::get_if<std::int64_t>(&param)) {
      rc = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string_view>(&param)) {
      rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
    } else {
      const auto& blob = std::get<BlobParam>(param);
      rc = sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(),
                               SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(connection, "bind");
    ++index;
  }
}

}  // namespace

std::string Row::Text(int column) const {
  const auto& value = values_.at(static_cast<std::size_t>(column));
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return {};
}

std::int64_t Row::Int(int column) const {
  const auto& value = values_.at(static_cast<std::size_t>(column));
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  return 0;
}

bool Row::IsNull(int column) const {
  return std::holds_alternative<std::monostate>(values_.at(static_cast<std::size_t>(column)));
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string& error) {
  sqlite3* connection = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open " + file.string() + ": " +
            (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    sqlite3_close(connection);
    return nullptr;
  }
  std::unique_ptr<Database> db(new Database(connection));
  char* message = nullptr;
  if (sqlite3_exec(connection, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = "cannot set up " + file.string() + ": " + (message ? message : "unknown error");
    sqlite3_free(message);
    return nullptr;
  }
  return db;
}

Database::~Database() { sqlite3_close(connection_); }

std::vector<Row> Database::Query(std::string_view sql, std::initializer_list<Param> params) {
  return Query(sql, std::span<const Param>(params.begin(), params.size()));
}

std::vector<Row> Database::Query(std::string_view sql, std::span<const Param> params) {
  std::lock_guard lock(mutex_);
  Statement statement;
  if (sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement.handle,
                         nullptr) != SQLITE_OK)
    Fail(connection_, "prepare");
  Bind(connection_, statement.handle, params);
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(statement.handle);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) Fail(connection_, "step");
    Row row;
    const int columns = sqlite3_column_count(statement.handle);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement.handle, c)) {
        case SQLITE_NULL:
          row.values_.emplace_back(std::monostate{});
          break;
        case SQLITE_INTEGER:
          row.values_.emplace_back(
              static_cast<std::int64_t>(sqlite3_column_int64(statement.handle, c)));
          break;
        default: {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.handle, c));
          const int size = sqlite3_column_bytes(statement.handle, c);
          row.values_.emplace_back(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int Database::Execute(std::string_view sql, std::initializer_list<Param> params) {
  std::lock_guard lock(mutex_);
  Query(sql, params);
  return sqlite3_changes(connection_);
}

}  // namespace Services
