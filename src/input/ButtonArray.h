// One player's console buttons as the core and the relay carry them: 13 bytes, one per button in
// the order of GameInputController::BUTTON (A, B, C, X, Y, Z, START, MODE, UP, DOWN, LEFT, RIGHT,
// REWIND), 1 while the button is down. Bytes from outside become a ButtonArray only through
// ButtonArrayFromBytes, which refuses any other length. A plain value; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tw {

inline constexpr size_t NUM_KEYS = 13;

using ButtonArray = std::array<uint8_t, NUM_KEYS>;
// Both players' arrays, player 1 first.
using PlayerKeys = std::array<ButtonArray, 2>;

// None unless `bytes` is exactly 13 bytes long.
[[nodiscard]] inline std::optional<ButtonArray> ButtonArrayFromBytes(
    std::span<const uint8_t> bytes) {
  if (bytes.size() != NUM_KEYS) return std::nullopt;
  ButtonArray keys{};
  for (size_t i = 0; i < NUM_KEYS; ++i) keys[i] = bytes[i];
  return keys;
}

}  // namespace tw
