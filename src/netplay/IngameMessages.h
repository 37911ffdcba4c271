// The lock-step messages of the relay protocol (group INGAME), as plain values. The wire schema
// is proto/msg_ingame.proto; ProtoSerializer reads and writes them. Button payloads are carried
// as the bytes that came, whatever their length: they become ButtonArrays only where they reach
// the core. Every message keeps the fields it read but does not know, and writes them back.
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tw::msg_ingame {

// Part of the schema; no field carries it.
enum class IngameResultCode : int32_t {
  JOIN_SUCCESS = 1,
};

// Raw fields, tag included, in the order they were read.
using UnknownFields = std::vector<uint8_t>;

// One relayed frame: its status and the buttons of each player that changed.
struct FrameInfo {
  int32_t status = 0;
  std::optional<std::vector<uint8_t>> input1;
  std::optional<std::vector<uint8_t>> input2;
  UnknownFields unknownFields;
  bool operator==(const FrameInfo&) const = default;
};

// The machine starts, or starts again, at `frame` with that frame's save state.
struct MessageFrameStart {
  int32_t frame = 0;
  std::optional<std::vector<uint8_t>> state;
  UnknownFields unknownFields;
  bool operator==(const MessageFrameStart&) const = default;
};

// The local player's buttons.
struct MessageInput {
  std::optional<std::vector<uint8_t>> input;
  UnknownFields unknownFields;
  bool operator==(const MessageInput&) const = default;
};

}  // namespace tw::msg_ingame
