// The server's SQLite database: one connection shared by the request threads, each statement
// run under one lock, and `Atomically` for the few calls that read and then write. Any thread
// may call it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Services {

// Bytes bound as a BLOB rather than as text.
struct BlobParam {
  std::string_view bytes;
};
using Param = std::variant<std::nullptr_t, std::int64_t, std::string_view, BlobParam>;

class Row {
 public:
  [[nodiscard]] std::string Text(int column) const;
  [[nodiscard]] std::int64_t Int(int column) const;
  [[nodiscard]] bool IsNull(int column) const;

 private:
  friend class Database;
  // Null columns are kept as nullopt-like monostate.
  std::vector<std::variant<std::monostate, std::int64_t, std::string>> values_;
};

class Database {
 public:
  // Opens or creates the file and brings its tables up to date; nothing with `error` set when
  // that fails.
  [[nodiscard]] static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                                      std::string& error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Throw std::runtime_error on an SQLite failure: that is a fault of the server, not of the
  // request.
  std::vector<Row> Query(std::string_view sql, std::initializer_list<Param> params = {});
  std::vector<Row> Query(std::string_view sql, std::span<const Param> params);
  // The number of rows changed.
  int Execute(std::string_view sql, std::initializer_list<Param> params = {});

  // Runs `work` inside one transaction that no other thread interleaves with; an exception
  // rolls it back and goes on. Transactions do not nest: `work` must not call Atomically.
  template <class Work>
  auto Atomically(Work&& work) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Execute("COMMIT");
      } else {
        auto result = work();
        Execute("COMMIT");
        return result;
      }
    } catch (...) {
      Execute("ROLLBACK");
      throw;
    }
  }

 private:
  explicit Database(sqlite3* connection) : connection_(connection) {}
  sqlite3* connection_;
  std::recursive_mutex mutex_;
};

}  // namespace Services
