// Cuts the relay's byte stream into frames. Reads land in one buffer of at most BUFFER_SIZE;
// whole frames are taken out as soon as they are complete and the rest is moved to the front.
// A frame's length is tested against BUFFER_SIZE before its bytes are awaited. A buffer made
// smaller grows, up to BUFFER_SIZE, only as the frame under way needs it.
// Threads: one caller at a time (the connection's read completions).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "netplay/SocketMessage.h"
#include "platform/Result.h"

namespace tw {

class ReceiveBuffer {
 public:
  static constexpr size_t BUFFER_SIZE = 1048576;

  explicit ReceiveBuffer(size_t initialSize = BUFFER_SIZE)
      : buffer(initialSize < kMinSize      ? kMinSize
               : initialSize > BUFFER_SIZE ? BUFFER_SIZE
                                           : initialSize) {}

  // Forgets every byte: the start of a new connection.
  void Reset() {
    msgLen = -1;
    receivedByte = 0;
  }

  // Where the next read goes; never empty after Commit succeeded.
  [[nodiscard]] std::span<uint8_t> FreeSpace() {
    return std::span<uint8_t>(buffer).subspan(receivedByte);
  }
  // The bytes held now.
  [[nodiscard]] size_t Capacity() const { return buffer.size(); }

  // Takes `count` bytes just read into FreeSpace() and hands each frame they complete to
  // `deliver`, in order, as soon as it is cut. Fails for a length prefix longer than five
  // bytes, a frame that cannot fit the buffer, or a payload that does not inflate; the stream
  // cannot be read on after that.
  [[nodiscard]] platform::Status Commit(size_t count,
                                        const std::function<void(SocketMessage)>& deliver);

 private:
  static constexpr size_t kMinSize = 64;
  // Makes room for the frame under way and for the next read.
  void Grow();

  std::vector<uint8_t> buffer;
  // The length of the frame under way once its prefix has been taken out; -1 before.
  int64_t msgLen = -1;
  size_t receivedByte = 0;  // bytes at the front of `buffer` not yet consumed
};

}  // namespace tw
