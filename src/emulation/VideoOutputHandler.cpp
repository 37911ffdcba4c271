/*
 * Link borrows a caller's frame or Resize makes one, either of them sizes BUFFER to match, and
 * UpdateTexture then copies the frame row by row into BUFFER and loads that into the texture.
 */
#include "emulation/VideoOutputHandler.h"

#include <cstring>

#include "engine/draw/Texture.h"

namespace tw {

namespace {
bool SideOk(int32_t side) { return side >= 1 && side <= VideoOutputHandler::kMaxSide; }
}  // namespace

// 240 gives 256 and 256 stays 256. The stop at 2^30 keeps the shift from overflowing.
int32_t VideoOutputHandler::nextPowerOfTwo(int32_t value) {
  int32_t power = 1;
  while (power < value && power < (int32_t{1} << 30)) power <<= 1;
  return power;
}

void VideoOutputHandler::SizeBuffer() {
  _BUFFER.assign(
      static_cast<size_t>(nextPowerOfTwo(_WIDTH)) * nextPowerOfTwo(_HEIGHT) * TEXTURE_PIXEL_SIZE,
      0);
}

bool VideoOutputHandler::Link(std::span<int32_t> buffer, int32_t width, int32_t height) {
  if (!SideOk(width) || !SideOk(height) ||
      buffer.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  // The pixels are borrowed, so the caller must keep them alive while they are linked.
  _IMG = buffer;
  _WIDTH = width;
  _HEIGHT = height;
  SizeBuffer();
  return true;
}

bool VideoOutputHandler::Resize(int32_t width, int32_t height) {
  if (!SideOk(width) || !SideOk(height)) return false;
  _WIDTH = width;
  _HEIGHT = height;
  ownImage_.assign(static_cast<size_t>(width) * height, 0);
  // Set after the assign, which may move the storage and leave an older span dangling.
  _IMG = ownImage_;
  SizeBuffer();
  return true;
}

bool VideoOutputHandler::UpdateTexture(engine::Texture& texture) {
  const size_t w = static_cast<size_t>(texture.width()), h = static_cast<size_t>(texture.height());
  const size_t frameW = static_cast<size_t>(_WIDTH), frameH = static_cast<size_t>(_HEIGHT);
  if (frameW == 0 || frameW > w || frameH > h || _BUFFER.size() != w * h * TEXTURE_PIXEL_SIZE ||
      _IMG.size() < frameW * frameH)
    return false;
  // A 320x240 frame in a 512x256 texture starts 16 rows in, at byte 32768. Each step then moves on
  // 2048 bytes but copies 1280.
  const size_t row = frameW * TEXTURE_PIXEL_SIZE;
  for (size_t r = 0; r < frameH; ++r)
    std::memcpy(_BUFFER.data() + (w * (h - frameH) + r * w) * TEXTURE_PIXEL_SIZE,
                reinterpret_cast<const uint8_t*>(_IMG.data()) + r * row, row);
  return texture.LoadRawData(_BUFFER);
}

}  // namespace tw
