// Linux implementation of the atomic whole-file writes declared in platform/AtomicFile.h.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/FaultInjection.h"

namespace tw::platform {
namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// it.
std::string Why(std::string_view what, const std::filesystem::path& path) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

// Closes on every path out, keeping errno of the failure that matters.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  // A negative descriptor means that open failed or that Close() has already given it up, so
  // nothing is closed twice.
  ~Fd() {
    if (fd_ >= 0) {
      const int saved = errno;
      ::close(fd_);
      errno = saved;
    }
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // close() can report a deferred write error (NFS), so it is checked once on success.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// write may take only part of the bytes. If it takes 4 of 10, the span shrinks to the last 6 and
// the loop goes on; a call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

// Writes a temporary file, syncs it and renames it over the target, so a reader sees the old
// content or the new, never a part. The sync must come before the rename, or a crash could leave
// the new name on incomplete data.
Status WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  if (FaultInjection::Hit(FaultSite::File, "write"))
    return Fail("cannot write " + target.string() + ": injected fault");
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // Unique per process and call, so that concurrent writers of one target never share a temp.
  std::filesystem::path temp = target;
  // The temporary file lies beside the target because rename works only within one file system.
  temp += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));

  // O_EXCL makes an existing file of that name an error instead of writing into it.
  Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file.get() < 0) return Fail(Why("cannot create", temp));
  // Takes the finished message, so the caller's Why has read errno before unlink can change it.
  const auto discard = [&](std::string why) {
    ::unlink(temp.c_str());
    return Fail(std::move(why));
  };
  if (!WriteAll(file.get(), bytes)) return discard(Why("cannot write", temp));
  if (::fsync(file.get()) != 0) return discard(Why("cannot sync", temp));
  if (!file.Close()) return discard(Why("cannot close", temp));
  if (::rename(temp.c_str(), target.c_str()) != 0) return discard(Why("cannot replace", target));

  // The rename itself is only durable once the folder's entry is on disk.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failure here comes after the rename: the target already holds the new bytes, only their
  // survival of a crash is not assured.
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) return Fail(Why("cannot sync folder", folder));
  return {};
}

Status WriteFileAtomic(const std::filesystem::path& target, std::string_view text) {
  return WriteFileAtomic(target,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Reads at most the size that fstat reports at the start; bytes appended later are left out. A
// file of exactly maxBytes is still accepted.
Result<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes) {
  if (FaultInjection::Hit(FaultSite::File, "read"))
    return Fail("cannot read " + path.string() + ": injected fault");
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return Fail(Why("cannot open", path));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Fail(Why("cannot inspect", path));
  if (!S_ISREG(info.st_mode)) return Fail(fmt::format("{} is not a file", path.string()));
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    return Fail(fmt::format("{} is larger than {} bytes", path.string(), maxBytes));

  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(Why("cannot read", path));
    if (got == 0) break;  // shrank while we read: keep what is there
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

// Gives the source file a second name. Unlike rename, link fails when the target exists, so it
// never replaces a file. As in WriteFileAtomic, a failed folder sync is reported although the new
// name is already there.
Status LinkFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (FaultInjection::Hit(FaultSite::File, "link"))
    return Fail("cannot link " + target.string() + ": injected fault");
  if (::link(source.c_str(), target.c_str()) != 0) return Fail(Why("cannot link", target));
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) return Fail(Why("cannot sync folder", folder));
  return {};
}

Status RemoveFile(const std::filesystem::path& path) {
  if (FaultInjection::Hit(FaultSite::File, "remove"))
    return Fail("cannot remove " + path.string() + ": injected fault");
  // A file that is already gone counts as removed, so calling this twice succeeds.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(Why("cannot remove", path));
  return {};
}

}  // namespace tw::platform
