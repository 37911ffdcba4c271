// The console core's shared library, loaded at run time and kept open while any session uses it.
// Loading resolves every entry point of the core at once, so a library that lacks one is refused
// before the first call rather than failing in the middle of play. Main thread only (loading);
// the entry table may then be read from any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "emulation/JorvaneApi.h"
#include "platform/Result.h"

namespace tw {

class CoreLibrary {
 public:
  ~CoreLibrary();
  CoreLibrary(const CoreLibrary&) = delete;
  CoreLibrary& operator=(const CoreLibrary&) = delete;

  // Opens the library at `path` and resolves its entry points; says which one is missing.
  [[nodiscard]] static platform::Result<std::shared_ptr<CoreLibrary>> Open(
      const std::filesystem::path& path);
  // The library beside the program: <folder of the executable>/../lib/libjOrvaneDX.so. Tests and
  // tools may name another with the environment variable TW_CORE_LIBRARY.
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // The one library of the process, opened on first use from DefaultPath() and kept open.
  [[nodiscard]] static platform::Result<std::shared_ptr<CoreLibrary>> Shared();

  [[nodiscard]] const JorvaneApi& api() const { return api_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  CoreLibrary() = default;
  void* handle_ = nullptr;
  JorvaneApi api_{};
  std::filesystem::path path_;
};

}  // namespace tw
