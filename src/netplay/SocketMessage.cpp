/*
 * Builds outgoing frames and decodes received ones, keeping no state between calls. The length
 * written covers the flag byte plus the payload. On the way in, ReceiveBuffer has already cut the
 * frame, so decoding starts from the flag and inflates through zlib when its top bit is set.
 */
#include "netplay/SocketMessage.h"

#include <zlib.h>

#include <array>
#include <string>

namespace tw {

using platform::Fail;
using platform::Result;

// Seven bits per byte, lowest first, the high bit meaning more follow: 300 becomes AC 02.
void SocketMessage::writeRawVarint32(std::vector<uint8_t>& stream, uint32_t value) {
  while (value >= 0x80) {
    stream.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  stream.push_back(static_cast<uint8_t>(value));
}

// Masking keeps each number in its own bits and the compression bit clear: group 1, command 5
// gives 37.
uint8_t SocketMessage::Flag(int32_t group, int32_t command) {
  return static_cast<uint8_t>((command & COMMAND_MASK_FLAG) + 32 * (group & 3));
}

std::vector<uint8_t> SocketMessage::ToArray(int32_t group, int32_t command) {
  const uint8_t flag = Flag(group, command);
  if (flag == 0) return {0};
  return {1, flag};
}

std::vector<uint8_t> SocketMessage::ToArray(int32_t group, int32_t command,
                                            std::span<const uint8_t> payload) {
  if (payload.empty()) return ToArray(group, command);
  std::vector<uint8_t> frame;
  // Six covers the longest length prefix, five bytes, and the flag.
  frame.reserve(payload.size() + 6);
  writeRawVarint32(frame, static_cast<uint32_t>(payload.size() + 1));
  frame.push_back(Flag(group, command));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

SocketMessage SocketMessage::decode(uint8_t flag) {
  return {(flag & GROUP_MASK_FLAG) >> 5, flag & COMMAND_MASK_FLAG, std::nullopt};
}

Result<SocketMessage> SocketMessage::decode(uint8_t flag, std::span<const uint8_t> payload) {
  SocketMessage message = decode(flag);
  if (flag & COMPRESS_MASK_FLAG) {
    auto inflated = Decompress(payload);
    if (!inflated) return Fail(inflated.error());
    message.buffer = std::move(*inflated);
  } else {
    // Copied, because ReceiveBuffer passes a view into storage it shifts and refills.
    message.buffer.emplace(payload.begin(), payload.end());
  }
  return message;
}

Result<std::vector<uint8_t>> SocketMessage::Decompress(std::span<const uint8_t> bytes) {
  z_stream stream{};
  // Adding 16 makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Fail("gzip: cannot start inflating");
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());

  std::vector<uint8_t> out;
  std::array<uint8_t, 16384> chunk;
  std::string error;
  for (;;) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int result = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = chunk.size() - stream.avail_out;
    // Tested before appending, so out never exceeds the limit.
    if (out.size() + produced > MAX_INFLATED_BYTES) {
      error = "gzip: payload inflates beyond " + std::to_string(MAX_INFLATED_BYTES) + " bytes";
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(produced));
    if (result == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      // Another member follows.
      if (inflateReset(&stream) != Z_OK) {
        error = "gzip: cannot read the next member";
        break;
      }
      continue;
    }
    if (result == Z_OK) continue;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) {
      error = "gzip: data ends before the stream does";
    } else {
      error = std::string("gzip: ") + (stream.msg ? stream.msg : "invalid data");
    }
    break;
  }
  // Every exit from the loop is a break, so the zlib state is released on errors too.
  inflateEnd(&stream);
  if (!error.empty()) return Fail(std::move(error));
  return out;
}

}  // namespace tw
