// The data folder in the user's XDG data home ($XDG_DATA_HOME/tusk-warden, else
// ~/.local/share/tusk-warden), or the folder given by --data-dir. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/DataFolder.h"

namespace tw::platform::desktop {

// Where the data folder is, from the override or the environment; fails with neither
// XDG_DATA_HOME nor HOME set.
Result<std::filesystem::path> FindDataFolder(const std::optional<std::filesystem::path>& override);

class XdgDataFolder final : public DataFolder {
 public:
  // Creates the folder (and its parents) when missing.
  static Result<std::unique_ptr<XdgDataFolder>> Open(std::filesystem::path root);
  ~XdgDataFolder() override;

  const std::filesystem::path& Root() const override { return root_; }
  // An exclusive flock on "<root>/.lock", held until destruction; released by the kernel if the
  // process dies, so a crash never leaves the folder locked.
  Status LockSingleInstance() override;

 private:
  explicit XdgDataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
  int lockFd_ = -1;
};

}  // namespace tw::platform::desktop
