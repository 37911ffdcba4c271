// Video files, decoded one picture at a time. The decoders come from a module that is loaded on
// first use, so that a run that shows no video pays nothing for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

// One decoded picture: `height` rows of `width` 24-bit RGB pixels, top row first, no padding.
struct VideoFrame {
  int width = 0;
  int height = 0;
  double time = 0;  // seconds from the start of the stream
  std::vector<uint8_t> rgb;
};

// One open video stream. Not thread-safe: one thread at a time may use it.
class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  [[nodiscard]] virtual int width() const = 0;
  [[nodiscard]] virtual int height() const = 0;
  [[nodiscard]] virtual double frameRate() const = 0;  // pictures per second
  [[nodiscard]] virtual double duration() const = 0;   // seconds; 0 when the file does not say
  [[nodiscard]] virtual int audioTrackCount() const = 0;
  // Decodes the next picture into `frame`, reusing its buffer. False at the end of the stream and
  // on a damaged picture; `error()` is empty at a clean end.
  virtual bool Next(VideoFrame& frame) = 0;
  // Back to the first picture.
  virtual bool Rewind() = 0;
  [[nodiscard]] virtual const std::string& error() const = 0;
};

class VideoCodecs {
 public:
  virtual ~VideoCodecs() = default;
  // Opens a whole video file held in memory. Fails with a reason for bytes that hold no playable
  // picture stream, for pictures larger than 4096 x 4096, or when no decoder can be loaded.
  virtual Result<std::unique_ptr<VideoDecoder>> Open(std::vector<uint8_t> bytes) = 0;
};

}  // namespace tw::platform
