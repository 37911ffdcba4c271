/*
 * Writes go to a temporary file next to the target, which is synced and then renamed over it, with
 * the folder synced last. A failed step is reported as a text that names it, and no text means
 * success. Reading takes a file in one piece and refuses it when its size passes the caller's
 * limit.
 */
#include "services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Services {

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                unsigned mode) {
  const std::filesystem::path temporary = target.string() + ".writing";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return "cannot create " + temporary.string() + ": " + std::strerror(errno);
  // The mode given to open is masked by the umask; a key file must end up exactly 0600.
  ::fchmod(fd, mode);
  std::size_t written = 0;
  // write may take fewer bytes than asked: if 4096 of 10000 go out, the next turn starts at offset
  // 4096 with 5904 left.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied first, since close and unlink can change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return "cannot write " + temporary.string() + ": " + why;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temporary.c_str());
    return "cannot sync " + temporary.string();
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temporary.c_str());
    return "cannot rename onto " + target.string() + ": " + why;
  }
  // The rename itself is made durable by syncing the folder.
  const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

bool ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast would turn it into a huge
  // size.
  if (size < 0 || static_cast<std::size_t>(size) > maxBytes) return false;
  in.seekg(0);
  out.resize(static_cast<std::size_t>(size));
  in.read(out.data(), size);
  return static_cast<bool>(in) || size == 0;
}

}  // namespace Services
