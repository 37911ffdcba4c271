// Erases what this device keeps of the player: the save slots of both age folders (with the
// replaced copies and the cartridge RAM), the controller mapping files, every stored setting
// and the backend sign-in. The cloud copies on the server are not touched, nor are the
// downloaded documents and caches that any player would fetch again. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw {

class PlayerDataEraser {
 public:
  // The data folder's entries that belong to the player, relative to its root.
  static constexpr const char* kPlayerEntries[] = {"Save", "Save_Underage", "Save_Underage.partial",
                                                   "Settings", "controller.txt"};

  struct Outcome {
    // The entries that could not be removed, with the reason; empty when all went.
    std::vector<std::string> failures;
    [[nodiscard]] bool ok() const { return failures.empty(); }
  };

  // Signs out, removes the entries under `root` and clears the settings store.
  [[nodiscard]] static Outcome EraseAll(const std::filesystem::path& root);
};

}  // namespace tw
