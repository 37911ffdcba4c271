// The online two-player client as the play session uses it: the frames the relay has allowed,
// the relayed inputs, the state hand-overs when a player leaves or the machine restarts, and the
// messages this client sends. The connection fills the receive list from its socket threads and
// drains the outbox; the session's emulation thread takes frames.
// Threads: ReceiveInGame, SetResetState, RequestBackupState, TakeOutgoing and the flags from any
// thread; CindralUpdate, getAvailableFrame, countBuffer and TakePendingReset on the emulation
// thread; the send operations on the thread the message belongs to (each takes the outbox lock).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "frame/CindralSingleton.h"
#include "netplay/FrameInfo.h"

namespace tw {

class MultiplayerManager : public CindralSingleton<MultiplayerManager> {
 public:
  [[nodiscard]] static MultiplayerManager* Instance() { return instance(); }

  // A relayed in-game message as the connection decoded it: frame `frame` with the inputs that
  // changed (an empty array is an unchanged one), and the last frame the relay now allows.
  struct RelayedFrame {
    int32_t frame = 0;
    int32_t status = 0;
    int32_t maxFrame = 0;
    std::vector<uint8_t> input1;
    std::vector<uint8_t> input2;
  };
  // A message to the relay, in the order it was sent.
  struct Outgoing {
    enum class Kind { Ready, Input, UploadState };
    Kind kind = Kind::Ready;
    ButtonArray input{};
    std::optional<std::vector<uint8_t>> state;
    int32_t frame = 0;
  };
  // The machine started again at `frame` with that frame's compressed state (may be empty).
  struct Reset {
    int32_t frame = 0;
    std::vector<uint8_t> state;
  };

  void sendReady();
  void sendInput(const ButtonArray& input);
  void sendUploadState(std::optional<std::vector<uint8_t>> state, int32_t frame);
  [[nodiscard]] std::vector<Outgoing> TakeOutgoing();

  void ReceiveInGame(RelayedFrame message);
  // Handles the in-game messages received so far; the frames they carry become available.
  void CindralUpdate();
  // None: `framIndex` may not run yet. Otherwise the frame to run, with no inputs when they did
  // not change. Valid until the next call.
  [[nodiscard]] const FrameInfo* getAvailableFrame(int32_t framIndex);
  [[nodiscard]] int32_t countBuffer(int32_t framIndex) const { return maxFrame - framIndex; }

  // Set when a player left: the emulation thread uploads the state.
  std::atomic<bool> needBackupState{false};
  void RequestBackupState() { needBackupState = true; }
  // Set together with the reset's frame and state; taken as one by the emulation thread.
  std::atomic<bool> needResetState{false};
  void SetResetState(int32_t frame, std::vector<uint8_t> state);
  [[nodiscard]] std::optional<Reset> TakePendingReset();

  int32_t wattingSeconds = 0;

 private:
  struct Queued {
    int32_t frame;
    FrameInfo info;
  };
  std::mutex receiveLock_;
  std::vector<RelayedFrame> received_;
  std::vector<RelayedFrame> handling_;
  std::deque<Queued> frames_;
  FrameInfo current_;
  FrameInfo empty_;
  int32_t maxFrame = -1;

  std::mutex outLock_;
  std::vector<Outgoing> outbox_;

  std::mutex resetLock_;
  std::optional<Reset> reset_;
};

}  // namespace tw
