// The client side of one online two-player session with a relay machine: the session identity
// (lobby token, room code, player id, reconnect token, waiting time, machine status), the TCP
// connection and its codec, the two group handlers and the ping; the server's messages become
// MultiEvent notices for at most one listener per event, always delivered on the main thread;
// the lock-step frame buffer feeds the emulation thread of online play.
// Threads: listeners, connection control, the system messages, event delivery, the ping and the
// login, ready, input, pause and resume senders on the main thread; CindralUpdate,
// getAvailableFrame, countBuffer, the reset and backup fields and sendUploadState on the
// emulation thread. The frame buffer is guarded by one lock, the event queue by another.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "backend/LoobyDataResult.h"
#include "frame/CindralSingleton.h"
#include "input/ButtonArray.h"
#include "netplay/ConnectionManager.h"
#include "netplay/FrameInfo.h"
#include "netplay/MessageGroupHandler.h"
#include "netplay/MultiEvent.h"
#include "netplay/Pinger.h"
#include "netplay/ProtoSerializer.h"

namespace tw {

class MultiplayerManager : public CindralSingleton<MultiplayerManager> {
 public:
  [[nodiscard]] static MultiplayerManager* Instance() { return instance(); }

  MultiplayerManager();
  ~MultiplayerManager() override;

  // --- session and listeners (main thread)
  void onLoobyResult(const LoobyDataResult& result);
  void Connect(const std::string& domain, int32_t port);
  void Reconnect();
  void Disconnect(bool fireEvent);
  void addListeners(const EventDelegate& delegate, std::span<const MultiEvent> events);
  void addListeners(const EventDelegate& delegate, std::initializer_list<MultiEvent> events) {
    addListeners(delegate, std::span<const MultiEvent>(events.begin(), events.size()));
  }
  void removeListener(MultiEvent event);
  void removeListener(const EventDelegate& delegate);
  void removeListener(MultiEvent event, const EventDelegate& delegate);
  // Delivers now on the main thread; from another thread the event waits, without its data,
  // for the next per-frame step.
  void fire(MultiEvent event, const EventData& data = {});
  void PerFrameUpdate();
  [[nodiscard]] bool HasListener(MultiEvent event) const { return listeners.count(event) > 0; }
  [[nodiscard]] bool IsBoundTo(MultiEvent event, const EventDelegate& delegate) const {
    auto it = listeners.find(event);
    return it != listeners.end() && it->second.SameAs(delegate);
  }

  [[nodiscard]] const std::string& AccessKey() const { return accessKey; }
  [[nodiscard]] const std::string& MultiToken() const { return multiToken; }
  [[nodiscard]] const std::string& PlayerId() const { return playerId; }
  [[nodiscard]] int32_t WattingSeconds() const { return wattingSeconds; }
  [[nodiscard]] const msg_system::MachineStatus& CloudState() const { return cloudState; }
  [[nodiscard]] const ProtoSerializer& Serializer() const { return serializer; }
  [[nodiscard]] ConnectionManager* Connection() { return connection_.get(); }
  [[nodiscard]] Pinger& GetPinger() { return *pinger; }
  [[nodiscard]] bool IsConnected() const;

  // --- senders: fire and forget, nothing while no connection is open
  void sendLogin(const std::string& gameId, int32_t version);
  void sendReady();
  void sendInput(const ButtonArray& input);
  void sendPause(msg_system::PauseStatusCode code);
  void sendResume();
  void sendUploadState(std::optional<std::vector<uint8_t>> state, int32_t frame);
  void sendPing(int64_t index, std::optional<std::string> payload);
  void sendNetworkCheckResponse();

  // --- handler entry points
  void onLoginSuccess(const msg_system::LoginResponse& response);
  void onLoginFailed(const std::string& cause);
  void onStatusChange(const msg_system::MachineStatus& status);
  void onCloudPause(msg_system::PauseStatusCode code, const msg_system::PlayerInfo& player,
                    const msg_system::MachineStatus& machineStatus);
  void onCloudResume(const msg_system::PlayerInfo& player,
                     const msg_system::MachineStatus& machineStatus);
  void onPlayerJoin(const msg_system::PlayerInfo& player,
                    const msg_system::MachineStatus& machineStatus);
  void onPlayerLeave(const msg_system::PlayerInfo& player,
                     const msg_system::MachineStatus& machineStatus);
  // Emulation thread. False when the frame number is refused (negative, or it would overflow).
  bool onCloudStart(int32_t frame, std::optional<std::vector<uint8_t>> state);
  bool FrameUpdate(std::optional<FrameInfo> frame);
  // Routes one received frame; fails when its payload does not decode.
  platform::Status onNetworkReceive(int32_t group, int32_t command,
                                    const std::optional<std::vector<uint8_t>>& buffer);

  // --- emulation thread
  // Dispatches the in-game frames received so far. A frame that does not decode fails the call:
  // the rest of that batch and the frames still allowed are dropped, and the connection ends as
  // lost, so that the main thread offers the retry.
  [[nodiscard]] platform::Status CindralUpdate();
  // None: frame `framIndex` may not run yet. Valid until the next call.
  [[nodiscard]] const FrameInfo* getAvailableFrame(int32_t framIndex);
  // How many frames beyond `framIndex` the relay has allowed.
  [[nodiscard]] int32_t countBuffer(int32_t framIndex);
  // Waits up to `limit` for relayed in-game frames, so that a frame runs as soon as the relay
  // allows it rather than after a whole sleep.
  void WaitForFrames(std::chrono::milliseconds limit);
  // Set when the other player left; the emulation thread uploads its state and clears it.
  std::atomic<bool> needBackupState{false};
  // The resume point of a frame start above 0, taken as one by the emulation thread.
  struct Reset {
    int32_t frame = 0;
    std::vector<uint8_t> state;
  };
  [[nodiscard]] bool NeedResetState();
  [[nodiscard]] std::optional<Reset> TakeResetState();
  [[nodiscard]] int32_t FramePerUpdate() const { return framePerUpdate; }

 protected:
  void RegisterInstance() override;
  void Update() override { PerFrameUpdate(); }
  void OnDestroy() override;

 private:
  void EmptyFrameBuffer();
  // The connection over the device's TCP, made once the device has one.
  bool MakeConnection();
  void Deliver(MultiEvent event, const EventData& data);
  template <class T>
  void Send(int32_t group, int32_t command, const T& message);

  ProtoSerializer serializer;
  std::string accessKey;
  std::string multiToken;
  std::string playerId;
  int32_t wattingSeconds = 0;
  std::unique_ptr<ConnectionManager> connection_;
  std::unique_ptr<Pinger> pinger;
  std::unique_ptr<SystemHandler> systemHandler;
  std::unique_ptr<IngameHandler> ingameHandler;
  std::thread::id mainThread;
  std::map<MultiEvent, EventDelegate> listeners;
  std::recursive_mutex eventLock;  // delivery holds it, and a listener may disconnect meanwhile
  std::deque<MultiEvent> events;
  // Bumped by every connect and disconnect: a batch of frames of an older connection stops.
  uint64_t generation_ = 0;
  msg_system::MachineStatus cloudState;
  std::atomic<bool> startedRunning_{false};  // a frame start came on the emulation thread

  std::mutex frameLock;  // the fields below
  int32_t framePerUpdate = 1;
  int32_t fasterFrame = 0;
  int32_t maxFrame = -1;
  bool needResetState = false;
  int32_t resetFrame = 0;
  std::vector<uint8_t> resetState;
  std::deque<int32_t> frameDataIndexs;
  std::deque<FrameInfo> frameDatas;
  FrameInfo defaultFrame;
  FrameInfo current_;
};

}  // namespace tw
