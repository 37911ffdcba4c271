// The handler of one group of relay frames: decodes the payload its command names and calls the
// session client. SystemHandler runs on the main thread, IngameHandler on the emulation thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Result.h"

namespace tw {

class MultiplayerManager;

class MessageGroupHandler {
 public:
  virtual ~MessageGroupHandler() = default;
  // Fails when the payload does not decode as the command's message.
  [[nodiscard]] virtual platform::Status procMessage(
      int32_t cmd, const std::optional<std::vector<uint8_t>>& buffer) = 0;
};

class SystemHandler final : public MessageGroupHandler {
 public:
  explicit SystemHandler(MultiplayerManager& manager) : multiManager(manager) {}
  [[nodiscard]] platform::Status procMessage(
      int32_t cmd, const std::optional<std::vector<uint8_t>>& buffer) override;

  // One step per command: decode, check, and hand to the session client.
  using Payload = std::optional<std::vector<uint8_t>>;
  [[nodiscard]] platform::Status doLoginResponse(const Payload& buffer);
  [[nodiscard]] platform::Status doMachineStatusChange(const Payload& buffer);
  [[nodiscard]] platform::Status doMachinePause(const Payload& buffer);
  [[nodiscard]] platform::Status doMachineResume(const Payload& buffer);
  [[nodiscard]] platform::Status doPlayerLeave(const Payload& buffer);
  [[nodiscard]] platform::Status doPlayerJoin(const Payload& buffer);

 private:
  MultiplayerManager& multiManager;
};

class IngameHandler final : public MessageGroupHandler {
 public:
  explicit IngameHandler(MultiplayerManager& manager) : multiManager(manager) {}
  [[nodiscard]] platform::Status procMessage(
      int32_t cmd, const std::optional<std::vector<uint8_t>>& buffer) override;

  [[nodiscard]] platform::Status doFrameUpdate(const std::optional<std::vector<uint8_t>>& buffer);
  void doStart(int32_t frame, std::optional<std::vector<uint8_t>> state);

 private:
  MultiplayerManager& multiManager;
};

}  // namespace tw
