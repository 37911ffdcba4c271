// The device's video decoders: the decoder module (libtw_video.so beside the emulator core, in
// the lib folder next to the program's folder) is loaded on the first Open and kept to the end.
// Any thread may call Open.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/VideoDecoder.h"

namespace tw::platform::desktop {

class ModuleVideoCodecs final : public VideoCodecs {
 public:
  // `modulePath` empty: $TW_VIDEO_MODULE, else ../lib/libtw_video.so from the program's folder.
  explicit ModuleVideoCodecs(std::filesystem::path modulePath = {});
  Result<std::unique_ptr<VideoDecoder>> Open(std::vector<uint8_t> bytes) override;

 private:
  std::filesystem::path modulePath_;
  std::once_flag loaded_;
  VideoCodecs* module_ = nullptr;
  std::string loadError_;
};

}  // namespace tw::platform::desktop
