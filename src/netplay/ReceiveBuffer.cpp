/*
 * Cuts length-prefixed frames out of the bytes held and hands each to a callback. Commit
 * alternates between two states told apart by msgLen: negative while a prefix is awaited,
 * otherwise the length of the body under way. Unconsumed bytes then move to the front and Grow
 * makes room, so a span taken from FreeSpace before a Commit must not be used after it.
 */
#include "netplay/ReceiveBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tw {

using platform::Fail;
using platform::Status;

namespace {

constexpr size_t kMaxPrefixBytes = 5;

}  // namespace

Status ReceiveBuffer::Commit(size_t count, const std::function<void(SocketMessage)>& deliver) {
  receivedByte += count;
  size_t position = 0;
  size_t consumed = 0;
  for (;;) {
    if (msgLen < 0) {
      if (position >= receivedByte) break;
      uint64_t length = 0;
      size_t read = 0;
      bool complete = false;
      // Low seven bits come first: AC 02 gives 0x2C + (2 << 7) = 300 with read = 2.
      while (read < kMaxPrefixBytes && position + read < receivedByte) {
        const uint8_t byte = buffer[position + read];
        length |= uint64_t{byte & 0x7Fu} << (7 * read);
        ++read;
        if (!(byte & 0x80)) {
          complete = true;
          break;
        }
      }
      if (!complete) {
        if (read == kMaxPrefixBytes) return Fail("length prefix longer than five bytes");
        break;  // the rest of the prefix is still on its way; it is read again then
      }
      if (length > BUFFER_SIZE - read)
        return Fail("frame of " + std::to_string(length) + " bytes cannot fit the " +
                    std::to_string(BUFFER_SIZE) + "-byte receive buffer");
      msgLen = static_cast<int64_t>(length);
      position += read;
      // The prefix is dropped even when its body is incomplete; msgLen carries the length into the
      // next call.
      consumed = position;
    }
    if (msgLen == 0) {
      deliver(SocketMessage{});
      msgLen = -1;
      continue;
    }
    const auto length = static_cast<size_t>(msgLen);
    if (receivedByte - position < length) break;
    const uint8_t flag = buffer[position];
    if (length == 1) {
      deliver(SocketMessage::decode(flag));
    } else {
      auto message = SocketMessage::decode(
          flag, std::span<const uint8_t>(buffer).subspan(position + 1, length - 1));
      if (!message) return message.status();
      deliver(std::move(*message));
    }
    position += length;
    consumed = position;
    msgLen = -1;
  }
  if (consumed > 0) {
    // Source and destination may overlap, which memcpy does not allow.
    std::memmove(buffer.data(), buffer.data() + consumed, receivedByte - consumed);
    receivedByte -= consumed;
  }
  Grow();
  // Cannot happen while frames are tested against the buffer, but a full buffer would stall.
  if (receivedByte == BUFFER_SIZE) return Fail("receive buffer full without a whole frame");
  return {};
}

void ReceiveBuffer::Grow() {
  // The body under way starts at the front once its prefix was taken out.
  size_t needed = receivedByte + 1;
  if (msgLen >= 0) needed = std::max(needed, static_cast<size_t>(msgLen));
  if (needed <= buffer.size() || buffer.size() >= BUFFER_SIZE) return;
  // With 64 bytes and a body of 100 under way, needed is 100 and doubling wins: 128.
  buffer.resize(std::min(BUFFER_SIZE, std::max(needed, 2 * buffer.size())));
}

}  // namespace tw
