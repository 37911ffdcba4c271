/*
 * Packs the machine state and the record into framed byte blocks, unpacks them again, and moves
 * such blocks to and from disk. Both encoders build a payload and let WithHeader put the frame
 * before it; both decoders read nothing from the payload until CheckHeader has accepted the frame.
 * The disk functions know nothing of the format, so a caller encodes and then writes, or reads and
 * then decodes. Nothing is shared between calls except the counter behind temporary file names.
 */
#include "files.h"

#include <fcntl.h>
#include <lz4.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace core {
namespace {

constexpr char kStateFileMagic[4] = {'T', 'W', 'S', 'V'};
constexpr char kBramMagic[4] = {'T', 'W', 'B', 'R'};
constexpr uint16_t kStateFileVersion = 1;
constexpr uint16_t kBramFileVersion = 1;
// The literal 24 in kMaxStateFile repeats this size, so the two must change together.
constexpr size_t kHeader = 24;  // magic, u16 version, u16 0, cart id, raw size, size, crc

// Shifting fixes the order as low byte first on any host: 0x01020304 is stored as 04 03 02 01.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

Bytes WithHeader(const char* magic, uint16_t version, uint32_t cartId, uint32_t rawSize,
                 const uint8_t* payload, size_t size) {
  // The vector starts zeroed, which leaves bytes 6 and 7 at the zero CheckHeader insists on.
  Bytes out(kHeader + size);
  std::memcpy(out.data(), magic, 4);
  out[4] = uint8_t(version), out[5] = uint8_t(version >> 8);
  Put32(&out[8], cartId);
  Put32(&out[12], rawSize);
  Put32(&out[16], uint32_t(size));
  Put32(&out[20], uint32_t(crc32(0, payload, uInt(size))));
  std::memcpy(out.data() + kHeader, payload, size);
  return out;
}

// The payload of a file whose header matches; null when anything disagrees.
const uint8_t* CheckHeader(const Bytes& file, const char* magic, uint16_t version, uint32_t cartId,
                           uint32_t rawSize, size_t& size) {
  // The length test must come first: the reads below reach byte 23, and the later subtraction of
  // kHeader would wrap on a shorter file.
  if (file.size() < kHeader || std::memcmp(file.data(), magic, 4) != 0) return nullptr;
  if ((file[4] | file[5] << 8) != version || file[6] || file[7]) return nullptr;
  if (Get32(&file[8]) != cartId || Get32(&file[12]) != rawSize) return nullptr;
  size = Get32(&file[16]);
  // An exact match turns away both a cut-off file and one with extra bytes at the end.
  if (size != file.size() - kHeader) return nullptr;
  const uint8_t* payload = file.data() + kHeader;
  if (uint32_t(crc32(0, payload, uInt(size))) != Get32(&file[20])) return nullptr;
  return payload;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const Bytes& bytes) {
  static std::atomic<unsigned> counter{0};
  if (path.empty()) return false;
  // The process id keeps processes apart and the counter keeps calls within one process apart. The
  // name stays in the target's directory because rename cannot cross file systems.
  const std::string tmp =
      path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin without progress.
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  ok = ok && fsync(fd) == 0;
  // close stands on the left so that the descriptor is released even when an earlier step failed.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk too, or a crash could bring the old file back.
  const int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

std::optional<Bytes> ReadSmallFile(const std::string& path, size_t maxSize) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Bytes out;
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // The limit is tested before the chunk is appended. End of file, a read error and an overlong
    // file all leave here, and only the first returns data; an empty file gives empty bytes, not
    // nullopt.
    if (n <= 0 || out.size() + size_t(n) > maxSize) {
      close(fd);
      if (n == 0) return out;
      return std::nullopt;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
}

bool IsStateFor(const Machine& m, uint32_t cartId) {
  return m.magic == kStateMagic && m.layout == kStateLayout && m.cartId == cartId;
}

// The struct's memory is the payload, so its layout and byte order are part of the format. An
// empty result means that compression failed.
Bytes EncodeStateFile(const Machine& m) {
  Bytes packed(size_t(LZ4_COMPRESSBOUND(kStateSize)));
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(&m),
                                     reinterpret_cast<char*>(packed.data()), int(kStateSize),
                                     int(packed.size()));
  if (n <= 0) return {};
  return WithHeader(kStateFileMagic, kStateFileVersion, m.cartId, uint32_t(kStateSize),
                    packed.data(), size_t(n));
}

bool DecodeStateFile(const Bytes& file, uint32_t cartId, Machine& out) {
  size_t size = 0;
  const uint8_t* payload =
      CheckHeader(file, kStateFileMagic, kStateFileVersion, cartId, uint32_t(kStateSize), size);
  if (!payload) return false;
  // Unpacking goes to a scratch block, so a failure halfway leaves the caller's machine as it was.
  auto m = std::make_unique<Machine>();
  const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(payload),
                                    reinterpret_cast<char*>(m.get()), int(size), int(kStateSize));
  // A negative count means malformed data and a smaller one an incomplete block. The block's own
  // identity fields are then checked as well as the file header's.
  if (n != int(kStateSize) || !IsStateFor(*m, cartId)) return false;
  out = *m;
  return true;
}

// The record fills the first four payload bytes; the other four stay zero and are not interpreted
// on reading.
Bytes EncodeBramFile(uint32_t cartId, uint32_t record) {
  uint8_t payload[8] = {};
  Put32(payload, record);
  return WithHeader(kBramMagic, kBramFileVersion, cartId, sizeof payload, payload, sizeof payload);
}

std::optional<uint32_t> DecodeBramFile(const Bytes& file, uint32_t cartId) {
  size_t size = 0;
  const uint8_t* payload = CheckHeader(file, kBramMagic, kBramFileVersion, cartId, 8, size);
  if (!payload || size != 8) return std::nullopt;
  const uint32_t record = Get32(payload);
  // Scores stop at 99 and the in-game record holds two decimal digits, so a larger value is
  // refused.
  if (record > 99) return std::nullopt;
  return record;
}

}  // namespace core
