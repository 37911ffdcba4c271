// A frame-to-texture copier for 32-bit pixels: it holds a frame of WIDTH x HEIGHT pixels (DATA)
// and a byte buffer (BUFFER) the size of the power-of-two texture the frame is shown in.
// Main thread only.
#pragma once

#include <cstdint>
#include <span>

namespace tw {

class IVideoOutputHandler {
 public:
  virtual ~IVideoOutputHandler() = default;
  [[nodiscard]] virtual std::span<int32_t> DATA() = 0;
  [[nodiscard]] virtual int32_t HEIGHT() const = 0;
  [[nodiscard]] virtual int32_t WIDTH() const = 0;
  // Takes `buffer` (width x height pixels, row after row, kept by the caller) as the frame.
  virtual bool Link(std::span<int32_t> buffer, int32_t width, int32_t height) = 0;
  virtual void Reset() = 0;
  // A frame of its own of the new size.
  virtual bool Resize(int32_t width, int32_t height) = 0;
  virtual void SetBuffer(std::span<const int32_t> ibuffer, bool filtered) = 0;
};

}  // namespace tw
