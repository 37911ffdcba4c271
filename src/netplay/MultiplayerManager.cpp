/*
 * Runs one online session on two threads that meet in a frame buffer and an event queue. On the
 * main thread PerFrameUpdate turns connection changes and system messages into events, then
 * delivers those queued by other threads. On the emulation thread CindralUpdate routes in-game
 * messages, which raise maxFrame, the last frame allowed to run, and getAvailableFrame hands out
 * frames up to it. A session goes from Connect through sendLogin and onLoginSuccess, which sets
 * the frames per update, to onCloudStart, which sets the first frame. Connecting and disconnecting
 * empty the buffer and raise generation_, so messages of an older connection are not handled.
 */
#include "netplay/MultiplayerManager.h"

#include <limits>

#include "netplay/MessageGroup.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
constexpr const char* kTag = "MultiplayerManager";
void Info(const std::string& text) { platform::Log(platform::LogLevel::Info, kTag, text); }
void Warn(const std::string& text) { platform::Log(platform::LogLevel::Warning, kTag, text); }
}  // namespace

// The table is indexed by the event's number, so its order must follow the enum: INGAME_PAUSE is
// 12 and takes the thirteenth name. A negative value becomes a huge size_t and falls to UNKNOWN as
// well.
const char* MultiEventName(MultiEvent event) {
  static constexpr const char* kNames[] = {
      "CONNECTING",   "CONNECTION_SUCCESS", "CONNECTION_FAILED", "CONNECTION_LOST", "LOGIN_SUCCESS",
      "LOGIN_FAILED", "STATUS_CHANGED",     "PLAYER_PAUSED",     "PLAYER_RESUMED",  "PLAYER_LEAVE",
      "PLAYER_JOIN",  "INGAME_READY",       "INGAME_PAUSE",      "INGAME_RESUME"};
  const auto i = static_cast<size_t>(event);
  return i < std::size(kNames) ? kNames[i] : "UNKNOWN";
}

MultiplayerManager::MultiplayerManager()
    : pinger(std::make_unique<Pinger>(*this)),
      systemHandler(std::make_unique<SystemHandler>(*this)),
      ingameHandler(std::make_unique<IngameHandler>(*this)),
      mainThread(std::this_thread::get_id()) {}
MultiplayerManager::~MultiplayerManager() = default;

// The registering thread becomes the one on which fire delivers at once. A duplicate stops before
// it makes a connection of its own.
void MultiplayerManager::RegisterInstance() {
  CindralSingleton::RegisterInstance();
  if (isDuplicate()) return;
  mainThread = std::this_thread::get_id();
  MakeConnection();
}

// Keeps the connection it has. False means that the device or its TCP is not there yet, so Connect
// tries again.
bool MultiplayerManager::MakeConnection() {
  if (!connection_)
    if (auto* device = Utility::MyDevice::Get(); device && device->tcp)
      connection_ = std::make_unique<ConnectionManager>(*device->tcp, serializer);
  return connection_ != nullptr;
}

void MultiplayerManager::OnDestroy() {
  if (!isDuplicate()) Disconnect(false);
}

bool MultiplayerManager::IsConnected() const {
  return connection_ && connection_->state() == NetworkStatus::CONNECTED;
}

// --- session and listeners

void MultiplayerManager::onLoobyResult(const LoobyDataResult& result) {
  // Stored before connecting, since sendLogin sends it as the access code.
  multiToken = result.token;
  Connect(result.domain, result.port);
}

void MultiplayerManager::Connect(const std::string& domain, int32_t port) {
  if (!MakeConnection()) {
    Warn("no TCP on this device: the relay cannot be reached");
    return fire(MultiEvent::CONNECTION_FAILED);
  }
  // The attempt under way goes on, and the new domain and port are not used.
  if (connection_->state() == NetworkStatus::CONNECTING) return;
  // Closing an open connection this way also removes all listeners, so they must be bound again
  // after this call.
  if (connection_->state() == NetworkStatus::CONNECTED) Disconnect(false);
  ++generation_;
  needBackupState = false;  // a leave of the last match is no concern of this one
  EmptyFrameBuffer();
  connection_->Connect(domain, port);
  cloudState = msg_system::MachineStatus{msg_system::MachineStatusCode::STATE_INIT, {}, {}};
}

// Unlike Connect, this leaves needBackupState as it is when the connection was already down. The
// login that follows sends the reconnect token, which onLoginSuccess put into multiToken.
void MultiplayerManager::Reconnect() {
  if (!connection_) return fire(MultiEvent::CONNECTION_FAILED);
  if (connection_->state() == NetworkStatus::CONNECTING) return;
  if (connection_->state() == NetworkStatus::CONNECTED) Disconnect(false);
  ++generation_;
  EmptyFrameBuffer();
  connection_->Reconnect();
  cloudState = msg_system::MachineStatus{msg_system::MachineStatusCode::STATE_INIT, {}, {}};
}

// Drops the listeners, queued events and buffered frames along with the connection, but keeps the
// tokens and the player id. A listener may call this during delivery, which is why the event lock
// is recursive.
void MultiplayerManager::Disconnect(bool fireEvent) {
  ++generation_;
  if (connection_) connection_->Disconnect(fireEvent);
  needBackupState = false;
  EmptyFrameBuffer();
  listeners.clear();
  std::lock_guard guard(eventLock);
  events.clear();
}

void MultiplayerManager::addListeners(const EventDelegate& delegate,
                                      std::span<const MultiEvent> list) {
  // An event has one listener, so this replaces the one bound before.
  for (MultiEvent e : list) listeners[e] = delegate;
}

void MultiplayerManager::removeListener(MultiEvent event) { listeners.erase(event); }

void MultiplayerManager::removeListener(const EventDelegate& delegate) {
  std::erase_if(listeners, [&](const auto& entry) { return entry.second.SameAs(delegate); });
}

// Removes the listener only if it is still this one, so a late removal leaves a successor in
// place.
void MultiplayerManager::removeListener(MultiEvent event, const EventDelegate& delegate) {
  auto it = listeners.find(event);
  if (it != listeners.end() && it->second.SameAs(delegate)) listeners.erase(it);
}

void MultiplayerManager::fire(MultiEvent event, const EventData& data) {
  if (std::this_thread::get_id() == mainThread) return Deliver(event, data);
  std::lock_guard guard(eventLock);
  events.push_back(event);
}

void MultiplayerManager::Deliver(MultiEvent event, const EventData& data) {
  auto it = listeners.find(event);
  // An event without a listener is lost, not kept for one bound later.
  if (it == listeners.end()) return;
  // A copy: the listener may replace or drop itself.
  EventDelegate delegate = it->second;
  if (delegate.call) delegate.call(event, data);
}

void MultiplayerManager::PerFrameUpdate() {
  if (connection_) {
    switch (connection_->TakeNetEvent()) {
      case NetworkEvent::CONNECTING:
        fire(MultiEvent::CONNECTING);
        break;
      case NetworkEvent::CONNECTED:
        fire(MultiEvent::CONNECTION_SUCCESS);
        break;
      case NetworkEvent::CONNECTION_FAILED:
        fire(MultiEvent::CONNECTION_FAILED);
        break;
      case NetworkEvent::CONNECTION_LOST:
        fire(MultiEvent::CONNECTION_LOST);
        break;
      case NetworkEvent::NONE:
        break;
    }
    // Read after the connection event was delivered, so a listener that reconnected there has
    // already raised the count and the loop below is not cut short by it.
    const uint64_t batch = generation_;
    for (const SocketMessage& m : connection_->getRcvMsgs()) {
      if (generation_ != batch) break;  // a listener closed the connection these came on
      if (auto routed = onNetworkReceive(m.groupId, m.command, m.buffer); !routed)
        Warn("system message " + std::to_string(m.command) + " dropped: " + routed.error());
    }
  }
  // Taken after the system messages and before the queued events, so that a listener told of
  // INGAME_READY finds the status running.
  if (startedRunning_.exchange(false))
    cloudState.status = msg_system::MachineStatusCode::STATE_RUNNING;
  {
    std::lock_guard guard(eventLock);
    while (!events.empty()) {
      // Copied and removed before delivery, because the listener may disconnect and so clear the
      // queue.
      MultiEvent e = events.front();
      events.pop_front();
      Deliver(e, {});
    }
  }
  if (pinger) pinger->Update();
}

platform::Status MultiplayerManager::onNetworkReceive(
    int32_t group, int32_t command, const std::optional<std::vector<uint8_t>>& buffer) {
  if (group == MessageGroup::INGAME) return ingameHandler->procMessage(command, buffer);
  if (group == MessageGroup::SYSTEM) return systemHandler->procMessage(command, buffer);
  // An unknown group is not a failure: on the emulation thread a failure would end the connection.
  Warn("Received a message with unknown GROUP [" + std::to_string(group) + "]");
  return {};
}

// --- senders

template <class T>
void MultiplayerManager::Send(int32_t group, int32_t command, const T& message) {
  // The connection object stays after a disconnect, so this test only tells that one was made, not
  // that the relay is connected.
  if (connection_) connection_->sendMessage(group, command, message);
}

void MultiplayerManager::sendLogin(const std::string& gameId, int32_t version) {
  msg_system::LoginRequest login;
  // The lobby token at first; after a successful login, the reconnect token.
  login.accessCode = multiToken;
  login.gameId = gameId;
  login.version = version;
  Send(MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN, login);
}

void MultiplayerManager::sendReady() {
  if (connection_) connection_->sendMessage(MessageGroup::INGAME, IngameCommand::COMMAND_READY);
}

void MultiplayerManager::sendInput(const ButtonArray& input) {
  msg_ingame::MessageInput message;
  message.input = std::vector<uint8_t>(input.begin(), input.end());
  Send(MessageGroup::INGAME, IngameCommand::COMMAND_INPUT, message);
}

void MultiplayerManager::sendPause(msg_system::PauseStatusCode code) {
  msg_system::MessagePauseRequest pause;
  pause.status = code;
  Send(MessageGroup::SYSTEM, SystemCommand::COMMAND_MACHINE_PAUSE, pause);
}

void MultiplayerManager::sendResume() {
  if (connection_)
    connection_->sendMessage(MessageGroup::SYSTEM, SystemCommand::COMMAND_MACHINE_RESUME);
}

void MultiplayerManager::sendUploadState(std::optional<std::vector<uint8_t>> state, int32_t frame) {
  msg_system::UploadGameState upload;
  upload.frame = frame;
  upload.state = std::move(state);
  Send(MessageGroup::SYSTEM, SystemCommand::COMMAND_UPLOAD_STATE, upload);
}

void MultiplayerManager::sendPing(int64_t index, std::optional<std::string> payload) {
  msg_system::PingRequest ping;
  ping.index = index;
  if (payload) ping.payload = *payload;
  Send(MessageGroup::SYSTEM, SystemCommand::COMMAND_PING, ping);
}

void MultiplayerManager::sendNetworkCheckResponse() {
  if (connection_)
    connection_->sendMessage(MessageGroup::SYSTEM, SystemCommand::COMMAND_NETWORK_CHECK);
}

// --- handler entry points

void MultiplayerManager::onLoginSuccess(const msg_system::LoginResponse& response) {
  // A machine that lets no frame run per update would stall the run for good.
  if (response.framePerUpdate < 1) {
    // With 0 frames per update fasterFrame would be -1, and FrameUpdate would leave maxFrame where
    // it was: -1 + 1 - 1 = -1.
    Warn("a login with " + std::to_string(response.framePerUpdate) + " frames per update refused");
    return onLoginFailed("_MESSAGE_MULTI_SERVER_ERROR");
  }
  accessKey = response.accessCode;
  playerId = response.playerId;
  wattingSeconds = response.wattingSeconds;
  // Without a status in the answer, the one set when connecting stays.
  if (response.machineStatus) cloudState = *response.machineStatus;
  multiToken = response.reconnectToken;
  {
    std::lock_guard guard(frameLock);
    framePerUpdate = response.framePerUpdate;
    // The frames an update allows beyond its first: 2 when the server runs 3 per update. The
    // emulation thread reads it, hence the lock.
    fasterFrame = framePerUpdate - 1;
  }
  Info("Login Success: playerId: " + playerId);
  fire(MultiEvent::LOGIN_SUCCESS, response);
}

void MultiplayerManager::onLoginFailed(const std::string& cause) {
  Warn("Login Error: " + cause);
  fire(MultiEvent::LOGIN_FAILED, cause);
  // The refused session is over: closed without an event, so that the next attempt connects
  // afresh and keeps the listener it binds.
  if (connection_ && connection_->state() != NetworkStatus::NONE) {
    // Makes PerFrameUpdate leave the batch that brought the refusal.
    ++generation_;
    connection_->Disconnect(false);
    EmptyFrameBuffer();
  }
}

void MultiplayerManager::onStatusChange(const msg_system::MachineStatus& status) {
  cloudState = status;
  fire(MultiEvent::STATUS_CHANGED, status);
}

void MultiplayerManager::onCloudPause(msg_system::PauseStatusCode,
                                      const msg_system::PlayerInfo& player,
                                      const msg_system::MachineStatus& machineStatus) {
  // Stored before the event is raised, so a listener that reads CloudState sees the new status.
  // The other handlers below keep the same order.
  cloudState = machineStatus;
  fire(MultiEvent::PLAYER_PAUSED, player.playerId.value_or("") == playerId);
}

void MultiplayerManager::onCloudResume(const msg_system::PlayerInfo& player,
                                       const msg_system::MachineStatus& machineStatus) {
  cloudState = machineStatus;
  fire(MultiEvent::PLAYER_RESUMED, player.playerId.value_or("") == playerId);
}

void MultiplayerManager::onPlayerJoin(const msg_system::PlayerInfo& player,
                                      const msg_system::MachineStatus& machineStatus) {
  cloudState = machineStatus;
  fire(MultiEvent::PLAYER_JOIN, player);
}

void MultiplayerManager::onPlayerLeave(const msg_system::PlayerInfo& player,
                                       const msg_system::MachineStatus& machineStatus) {
  cloudState = machineStatus;
  needBackupState = true;
  fire(MultiEvent::PLAYER_LEAVE, player);
}

// --- the frame buffer

void MultiplayerManager::EmptyFrameBuffer() {
  std::lock_guard guard(frameLock);
  // Not even frame 0 may run until a start or an update raises this. The frames per update stay as
  // the login set them.
  maxFrame = -1;
  needResetState = false;
  frameDataIndexs.clear();
  frameDatas.clear();
}

bool MultiplayerManager::onCloudStart(int32_t frame, std::optional<std::vector<uint8_t>> state) {
  {
    std::lock_guard guard(frameLock);
    // Keeps maxFrame + 1 within range. With fasterFrame at 2 the highest start accepted is
    // 2147483644, which gives a maxFrame of 2147483646.
    if (frame < 0 || frame > std::numeric_limits<int32_t>::max() - fasterFrame - 1) {
      Warn("a frame start at " + std::to_string(frame) + " refused");
      return false;
    }
    frameDataIndexs.clear();
    frameDatas.clear();
    // A start at 120 with fasterFrame at 2 allows frames 120 to 122, and the next update is for
    // 123.
    maxFrame = frame + fasterFrame;
    if (frame > 0) {
      resetFrame = frame;
      // A start above 0 without a state still asks for a reset, with empty bytes.
      resetState = state ? std::move(*state) : std::vector<uint8_t>{};
      needResetState = true;
    }
  }
  // The machine status is the main thread's: it takes the change in its next step.
  startedRunning_ = true;
  return true;
}

bool MultiplayerManager::FrameUpdate(std::optional<FrameInfo> frame) {
  std::lock_guard guard(frameLock);
  if (maxFrame > std::numeric_limits<int32_t>::max() - fasterFrame - 1) {
    Warn("a frame update past the last frame number refused");
    return false;
  }
  // The buttons belong to the first frame of the update, and the rest run unchanged. With maxFrame
  // at 122 and fasterFrame at 2, they are stored for 123 and maxFrame becomes 125.
  const int32_t i = maxFrame + 1;
  if (frame) {
    // The two queues are pushed and popped together, so equal positions belong to the same frame.
    frameDataIndexs.push_back(i);
    frameDatas.push_back(*frame);
  }
  maxFrame = i + fasterFrame;
  return true;
}

platform::Status MultiplayerManager::CindralUpdate() {
  if (!connection_) return {};
  for (const SocketMessage& m : connection_->getRcvCindralMsgs())
    if (auto routed = onNetworkReceive(m.groupId, m.command, m.buffer); !routed) {
      // Lock-step cannot skip a frame: what follows would run out of step with the other side.
      EmptyFrameBuffer();
      // Drop and not this class's Disconnect, which would clear the listeners that the main thread
      // needs to hear of the loss.
      connection_->Drop(routed.error());
      return routed;
    }
  return {};
}

const FrameInfo* MultiplayerManager::getAvailableFrame(int32_t framIndex) {
  std::lock_guard guard(frameLock);
  if (framIndex > maxFrame) return nullptr;
  // Only the front entry is compared, so frames must be asked for one by one in rising order: a
  // skipped entry would stay in front and hide those behind it. Asking again for a frame already
  // taken gives the default one.
  if (!frameDataIndexs.empty() && frameDataIndexs.front() == framIndex) {
    current_ = frameDatas.front();
    frameDataIndexs.pop_front();
    frameDatas.pop_front();
    return &current_;
  }
  // An allowed frame without an entry: status 0 and no change for either player.
  return &defaultFrame;
}

int32_t MultiplayerManager::countBuffer(int32_t framIndex) {
  std::lock_guard guard(frameLock);
  // With maxFrame at 122, frame 120 gives 2 and frame 122 gives 0. The result is negative when
  // framIndex may not run yet.
  return maxFrame - framIndex;
}

void MultiplayerManager::WaitForFrames(std::chrono::milliseconds limit) {
  // Waits without the frame lock, so other threads can use the buffer meanwhile. Without a
  // connection it sleeps the whole limit, which keeps a polling caller from spinning.
  if (connection_)
    connection_->WaitForCindralMsgs(limit);
  else
    std::this_thread::sleep_for(limit);
}

bool MultiplayerManager::NeedResetState() {
  std::lock_guard guard(frameLock);
  return needResetState;
}

std::optional<MultiplayerManager::Reset> MultiplayerManager::TakeResetState() {
  std::lock_guard guard(frameLock);
  if (!needResetState) return std::nullopt;
  // Cleared under the same lock as the test, so each reset point is handed out once. The state is
  // moved out, not copied.
  needResetState = false;
  Reset reset{resetFrame, std::move(resetState)};
  resetFrame = 0;
  resetState.clear();
  return reset;
}

}  // namespace tw
