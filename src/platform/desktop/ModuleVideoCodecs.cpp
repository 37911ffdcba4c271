/*
 * Loads a shared library once, asks it for its decoders and passes each Open on to them. The first
 * Open does the loading; later calls read the module_ or loadError_ it left behind.
 */
#include "platform/desktop/ModuleVideoCodecs.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace tw::platform::desktop {

namespace {

std::filesystem::path DefaultModulePath() {
  // A variable set to an empty string counts as unset.
  if (const char* given = std::getenv("TW_VIDEO_MODULE"); given && *given) return given;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // A bare name without a slash makes dlopen search the system's library paths.
  if (error) return "libtw_video.so";
  return exe.parent_path() / ".." / "lib" / "libtw_video.so";
}

}  // namespace

ModuleVideoCodecs::ModuleVideoCodecs(std::filesystem::path modulePath)
    : modulePath_(modulePath.empty() ? DefaultModulePath() : std::move(modulePath)) {}

Result<std::unique_ptr<VideoDecoder>> ModuleVideoCodecs::Open(std::vector<uint8_t> bytes) {
  std::call_once(loaded_, [this] {
    // Kept loaded: decoders made by it may live until the end of the run.
    void* handle = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
      const char* why = dlerror();
      loadError_ = "cannot load the video decoders " + modulePath_.string() + ": " +
                   (why ? why : "unknown error");
      return;
    }
    using Entry = VideoCodecs* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "tw_video_codecs"));
    if (!entry) {
      loadError_ = "the video module " + modulePath_.string() + " has no decoders";
      return;
    }
    module_ = entry();
  });
  // A failed load is not tried again: the once flag is spent, so later calls get the same error.
  if (!module_) return Fail(loadError_);
  return module_->Open(std::move(bytes));
}

}  // namespace tw::platform::desktop
