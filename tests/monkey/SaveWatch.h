// Watches the save files of a data folder (slots, battery RAM, kept copies) between the walker's
// steps. A save that was whole once must stay readable, or its bytes must live on under another
// name, unless the player deleted it. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

class SaveWatch {
 public:
  explicit SaveWatch(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  // Looks again; returns one line for each save lost since the last look. `mayGo` forgives a
  // save, by its path in the data folder, that is gone altogether (the player deleted it, or a
  // newer save took its place), never one that is damaged.
  [[nodiscard]] std::vector<std::string> Look(const std::function<bool(const std::string&)>& mayGo);
  // Whether the last look found a save that is new or was written again, even with its old bytes.
  [[nodiscard]] bool wroteSince() const { return wrote_; }
  [[nodiscard]] size_t watched() const { return seen_.size(); }
  // Every save that has been whole at some look, by its path in the data folder.
  [[nodiscard]] size_t everSeen() const { return everSeen_; }

 private:
  struct Seen {
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    size_t digest = 0;
  };
  std::filesystem::path dataDir_;
  std::map<std::string, Seen> seen_;
  size_t everSeen_ = 0;
  bool wrote_ = false;
};

}  // namespace tw::test
