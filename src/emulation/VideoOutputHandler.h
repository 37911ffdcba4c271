// Copies a frame of 32-bit pixels into a texture whose sides are powers of two: the frame fills
// the last HEIGHT stored rows of the texture, left-aligned, the rest stays as it was in BUFFER.
// A pixel is one int32 whose bytes, lowest first, are R, G, B, A. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "emulation/IVideoOutputHandler.h"

namespace tw {

namespace engine {
class Texture;
}

class VideoOutputHandler : public IVideoOutputHandler {
 public:
  static constexpr int32_t TEXTURE_PIXEL_SIZE = 4;  // bytes per pixel
  // The largest side a frame may have.
  static constexpr int32_t kMaxSide = 4096;

  [[nodiscard]] std::span<int32_t> DATA() override { return _IMG; }
  [[nodiscard]] int32_t HEIGHT() const override { return _HEIGHT; }
  [[nodiscard]] int32_t WIDTH() const override { return _WIDTH; }
  [[nodiscard]] const std::vector<uint8_t>& BUFFER() const { return _BUFFER; }

  // False, and nothing changed, for a side outside 1..kMaxSide or a buffer shorter than
  // width x height pixels.
  bool Link(std::span<int32_t> buffer, int32_t width, int32_t height) override;
  void Reset() override {}
  // False, and nothing changed, for a side outside 1..kMaxSide.
  bool Resize(int32_t width, int32_t height) override;
  void SetBuffer(std::span<const int32_t> ibuffer, bool filtered) override {
    (void)ibuffer;
    (void)filtered;
  }
  // Copies the frame into BUFFER and loads BUFFER into `texture`. False, and the texture left
  // as it was, when the texture is smaller than the frame or is not the size BUFFER was made
  // for.
  bool UpdateTexture(engine::Texture& texture);

  // The value itself when it is a power of two, else the next larger one; 1 for values below 1.
  [[nodiscard]] static int32_t nextPowerOfTwo(int32_t value);

 private:
  void SizeBuffer();

  int32_t _WIDTH = 0, _HEIGHT = 0;
  std::span<int32_t> _IMG;
  std::vector<int32_t> ownImage_;  // the frame made by Resize
  std::vector<uint8_t> _BUFFER;
};

}  // namespace tw
