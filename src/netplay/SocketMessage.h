// One frame of the relay protocol: varint length L, then (when L > 0) a flag byte naming the
// group and command and marking a gzip-compressed payload, then L - 1 payload bytes. The single
// byte 00 is group 0, command 0 without payload. This client never compresses what it sends
// but inflates what it receives, up to MAX_INFLATED_BYTES.
// Static helpers and a plain value; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "netplay/ProtoSerializer.h"
#include "platform/Result.h"

namespace tw {

struct SocketMessage {
  static constexpr uint8_t COMPRESS_MASK_FLAG = 128;
  static constexpr uint8_t GROUP_MASK_FLAG = 96;
  static constexpr uint8_t COMMAND_MASK_FLAG = 31;
  // Compression would start at this size; nothing sends compressed.
  static constexpr int32_t COMPRESS_THRESHOLE = 6144;
  // No inflated payload may be larger, so a small frame cannot grow without bound.
  static constexpr size_t MAX_INFLATED_BYTES = size_t{1} << 20;

  int32_t groupId = 0;  // 0 to 3
  int32_t command = 0;  // 0 to 31
  // The payload, inflated; none for a frame without one.
  std::optional<std::vector<uint8_t>> buffer;

  bool operator==(const SocketMessage&) const = default;

  // A frame without payload: 01 and the flag, or the single byte 00 when the flag is 0.
  [[nodiscard]] static std::vector<uint8_t> ToArray(int32_t group, int32_t command);
  // A frame with `payload`; an empty one makes a frame without payload.
  [[nodiscard]] static std::vector<uint8_t> ToArray(int32_t group, int32_t command,
                                                    std::span<const uint8_t> payload);
  // A frame with `message` as payload; fails when the message cannot be serialized.
  template <class T>
  [[nodiscard]] static platform::Result<std::vector<uint8_t>> ToArray(
      int32_t group, int32_t command, const T& message, const ProtoSerializer& serializer) {
    auto payload = serializer.Serialize(message);
    if (!payload) return platform::Fail(payload.error());
    return ToArray(group, command, *payload);
  }

  static void writeRawVarint32(std::vector<uint8_t>& stream, uint32_t value);

  [[nodiscard]] static uint8_t Flag(int32_t group, int32_t command);
  [[nodiscard]] static SocketMessage decode(uint8_t flag);
  // Inflates the payload when the flag says it is compressed; fails on bad gzip data or when it
  // inflates beyond MAX_INFLATED_BYTES.
  [[nodiscard]] static platform::Result<SocketMessage> decode(uint8_t flag,
                                                              std::span<const uint8_t> payload);
  // gzip (RFC 1952), members one after another allowed, at most MAX_INFLATED_BYTES out.
  [[nodiscard]] static platform::Result<std::vector<uint8_t>> Decompress(
      std::span<const uint8_t> bytes);
};

}  // namespace tw
