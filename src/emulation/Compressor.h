// Packs a file into a gzip file beside it and unpacks it again, in blocks of 4,096 bytes. Each
// result is written beside its target and renamed over it only when whole, so a failure leaves
// the target as it was; unpacking stops past a bound, so a hostile archive cannot fill the disk.
// Any thread may call the static operations for different files; an object serves one worker.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "platform/Result.h"

namespace tw {

class Compressor {
 public:
  static constexpr size_t kBlock = 4096;
  // More than any state file; an archive that unpacks to more is refused.
  static constexpr uint64_t kMaxUnpackedBytes = uint64_t{64} << 20;

  // Writes path + ".gz"; the source stays.
  [[nodiscard]] static platform::Status Compress(const std::string& path);
  // Writes the file named without its ".gz" ending; the packed file stays. A name without that
  // ending is refused.
  [[nodiscard]] static platform::Status Decompress(const std::string& path);
  // Copies until the input ends.
  static void CopyTo(std::istream& input, std::ostream& output);

  std::string filePathToWork;
  [[nodiscard]] platform::Status DoCompress() const { return Compress(filePathToWork); }
  [[nodiscard]] platform::Status DoDecompress() const { return Decompress(filePathToWork); }
};

}  // namespace tw
