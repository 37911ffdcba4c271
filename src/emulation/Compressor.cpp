/*
 * Streams a file through zlib in fixed blocks into a ".part" file, then hands the status to
 * Finish, which renames the result over the target or deletes it. The first failure found is the
 * one returned. Streams that were written to are closed before Finish runs, so the rename sees
 * complete data.
 */
#include "emulation/Compressor.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "emulation/SaveGameUtils.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

struct GzCloser {
  void operator()(gzFile f) const {
    if (f) gzclose(f);
  }
};
using GzFile = std::unique_ptr<std::remove_pointer_t<gzFile>, GzCloser>;

// In the same directory as the target, so the rename does not cross file systems.
std::string TempBeside(const std::string& target) { return target + ".part"; }

// Moves a finished temporary file over its target, or removes it.
platform::Status Finish(const std::string& temp, const std::string& target,
                        platform::Status status) {
  std::error_code error;
  if (status) {
    fs::rename(temp, target, error);
    if (!error) return {};
    status = platform::Fail("cannot replace " + target + ": " + error.message());
  }
  // Also reached when the rename fails. The removal's own error is ignored so that the first
  // failure is returned.
  fs::remove(temp, error);
  return status;
}

}  // namespace

platform::Status Compressor::Compress(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) return platform::Fail("cannot read " + path);
  const std::string target = path + ".gz";
  const std::string temp = TempBeside(target);
  platform::Status status;
  {
    GzFile out(gzopen(temp.c_str(), "wb"));
    if (!out) return platform::Fail("cannot write " + temp);
    std::vector<char> block(kBlock);
    while (input) {
      input.read(block.data(), static_cast<std::streamsize>(block.size()));
      const auto got = static_cast<unsigned>(input.gcount());
      // The last read is usually short: 10000 bytes arrive as 4096, 4096 and 1808. A size that is
      // a multiple of the block ends with an empty read, which is skipped.
      if (got && gzwrite(out.get(), block.data(), got) != static_cast<int>(got)) {
        status = platform::Fail("cannot write " + temp);
        break;
      }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error.
    if (status && input.bad()) status = platform::Fail("cannot read " + path);
    // Closing writes the remaining data and the gzip trailer, so it can fail too. release() keeps
    // the deleter from closing the file a second time.
    if (gzclose(out.release()) != Z_OK && status) status = platform::Fail("cannot write " + temp);
  }
  return Finish(temp, target, std::move(status));
}

platform::Status Compressor::Decompress(const std::string& path) {
  const auto target = SaveGameUtils::ReplaceEnding(path, ".gz", "");
  if (!target) return platform::Fail(path + " does not end with .gz");
  GzFile in(gzopen(path.c_str(), "rb"));
  if (!in) return platform::Fail("cannot read " + path);
  // zlib would pass a file that is not gzip through as it is.
  if (gzdirect(in.get())) return platform::Fail(path + " is not a gzip file");
  const std::string temp = TempBeside(*target);
  platform::Status status;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return platform::Fail("cannot write " + temp);
    std::vector<char> block(kBlock);
    uint64_t total = 0;
    for (;;) {
      const int got = gzread(in.get(), block.data(), static_cast<unsigned>(block.size()));
      if (got < 0) {
        int code = 0;
        status = platform::Fail(path + " is not a whole gzip file: " + gzerror(in.get(), &code));
        break;
      }
      if (got == 0) break;
      total += static_cast<uint64_t>(got);
      // Checked before the block is written, so the temporary file stays within 64 MiB; exactly
      // 67,108,864 bytes is still accepted.
      if (total > kMaxUnpackedBytes) {
        status = platform::Fail(path + " unpacks to more than the largest state file");
        break;
      }
      out.write(block.data(), got);
    }
    // A truncated archive reads as a clean end in some zlib versions; the stream knows better.
    int code = Z_OK;
    gzerror(in.get(), &code);
    if (status && code != Z_OK && code != Z_STREAM_END)
      status = platform::Fail(path + " is not a whole gzip file");
    // Flushed before the check, so that errors on buffered bytes are noticed.
    out.flush();
    if (status && !out) status = platform::Fail("cannot write " + temp);
  }
  return Finish(temp, *target, std::move(status));
}

// Reports nothing itself; the caller has to check both streams.
void Compressor::CopyTo(std::istream& input, std::ostream& output) {
  std::vector<char> block(kBlock);
  while (input) {
    input.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (input.gcount() > 0) output.write(block.data(), input.gcount());
  }
}

}  // namespace tw
