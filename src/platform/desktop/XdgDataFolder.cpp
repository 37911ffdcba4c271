/*
 * Finds the path of the data folder, creates it on disk and guards it with a file lock against a
 * second running instance. A caller resolves the path with FindDataFolder, passes it to Open, and
 * then calls LockSingleInstance on the folder it gets, since Open takes no lock itself. Failures
 * come back as text in the Result or Status.
 */
#include "platform/desktop/XdgDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace tw::platform::desktop {

Result<std::filesystem::path> FindDataFolder(const std::optional<std::filesystem::path>& override) {
  if (override) return std::filesystem::absolute(*override);
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "tusk-warden";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::filesystem::path(home) / ".local/share/tusk-warden";
  return Fail("no data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
}

Result<std::unique_ptr<XdgDataFolder>> XdgDataFolder::Open(std::filesystem::path root) {
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error || !std::filesystem::is_directory(root))
    return Fail(fmt::format("cannot make the data folder {}: {}", root.string(),
                            error ? error.message() : "not a folder"));
  return std::unique_ptr<XdgDataFolder>(new XdgDataFolder(std::move(root)));
}

XdgDataFolder::~XdgDataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

Status XdgDataFolder::LockSingleInstance() {
  // A repeated call succeeds at once. Opening the file again would give a second descriptor, whose
  // flock would clash with the one this object already holds.
  if (lockFd_ >= 0) return {};
  const std::filesystem::path lockFile = root_ / ".lock";
  // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the lock
  // after this process ends.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return Fail(fmt::format("cannot open {}: {}", lockFile.string(), std::strerror(errno)));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may overwrite errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
      return Fail(fmt::format("Another Tusk Warden is already running with data folder {}",
                              root_.string()));
    return Fail(fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(why)));
  }
  lockFd_ = fd;
  return {};
}

}  // namespace tw::platform::desktop
