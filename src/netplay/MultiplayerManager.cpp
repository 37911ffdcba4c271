#include "netplay/MultiplayerManager.h"

#include "platform/Log.h"

namespace tw {

namespace {

// Relayed bytes reach the core only as a whole button array.
std::optional<ButtonArray> Checked(const std::vector<uint8_t>& bytes, const char* which) {
  if (bytes.empty()) return std::nullopt;
  auto keys = ButtonArrayFromBytes(bytes);
  if (!keys)
    platform::Log(
        platform::LogLevel::Warning, "MULTI",
        std::string("relayed ") + which + " of " + std::to_string(bytes.size()) + " bytes dropped");
  return keys;
}

}  // namespace

void MultiplayerManager::sendReady() {
  std::lock_guard guard(outLock_);
  outbox_.push_back({Outgoing::Kind::Ready, {}, std::nullopt, 0});
}

void MultiplayerManager::sendInput(const ButtonArray& input) {
  std::lock_guard guard(outLock_);
  outbox_.push_back({Outgoing::Kind::Input, input, std::nullopt, 0});
}

void MultiplayerManager::sendUploadState(std::optional<std::vector<uint8_t>> state, int32_t frame) {
  std::lock_guard guard(outLock_);
  outbox_.push_back({Outgoing::Kind::UploadState, {}, std::move(state), frame});
}

std::vector<MultiplayerManager::Outgoing> MultiplayerManager::TakeOutgoing() {
  std::lock_guard guard(outLock_);
  return std::exchange(outbox_, {});
}

void MultiplayerManager::ReceiveInGame(RelayedFrame message) {
  std::lock_guard guard(receiveLock_);
  received_.push_back(std::move(message));
}

void MultiplayerManager::CindralUpdate() {
  {
    std::lock_guard guard(receiveLock_);
    handling_.swap(received_);
  }
  for (auto& m : handling_) {
    if (m.maxFrame > maxFrame) maxFrame = m.maxFrame;
    FrameInfo info{m.status, Checked(m.input1, "input1"), Checked(m.input2, "input2")};
    if (info.input1 || info.input2) frames_.push_back({m.frame, std::move(info)});
  }
  handling_.clear();
}

const FrameInfo* MultiplayerManager::getAvailableFrame(int32_t framIndex) {
  if (framIndex > maxFrame) return nullptr;
  // Frames the session has already passed (after a reset) can never run.
  while (!frames_.empty() && frames_.front().frame < framIndex) frames_.pop_front();
  if (!frames_.empty() && frames_.front().frame == framIndex) {
    current_ = frames_.front().info;
    frames_.pop_front();
    return &current_;
  }
  return &empty_;
}

void MultiplayerManager::SetResetState(int32_t frame, std::vector<uint8_t> state) {
  std::lock_guard guard(resetLock_);
  reset_ = Reset{frame, std::move(state)};
  needResetState = true;
}

std::optional<MultiplayerManager::Reset> MultiplayerManager::TakePendingReset() {
  std::lock_guard guard(resetLock_);
  needResetState = false;
  return std::exchange(reset_, std::nullopt);
}

}  // namespace tw
