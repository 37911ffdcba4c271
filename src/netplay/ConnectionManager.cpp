/*
 * Runs one connection at a time and tells its completions from older ones by a number, attempt_.
 * Connect takes a new number and starts a socket, ConnectCallback starts the first read, and
 * ReceiveReadCallback files the parsed frames and starts the next read until an error or a close.
 * Locks are taken in the order life_->lock, clientLock_, list lock; a socket is destroyed only
 * after clientLock_ is released.
 */
#include "netplay/ConnectionManager.h"

#include "netplay/MessageGroup.h"
#include "platform/Log.h"

namespace tw {

using platform::LogLevel;
using platform::TcpConnectOutcome;

namespace {

constexpr const char* kTag = "MULTI";

}  // namespace

ConnectionManager::ConnectionManager(platform::TcpClient& tcp, const ProtoSerializer& serializer)
    : tcp_(tcp), serializer_(serializer) {}

ConnectionManager::~ConnectionManager() {
  {
    // Waits for a completion under way; later ones find the manager gone.
    std::lock_guard guard(life_->lock);
    // Cleared before Close, so no completion enters a manager being torn down. The callbacks share
    // ownership of life_, so its lock outlives the manager.
    life_->self = nullptr;
  }
  Close(std::nullopt, false);
}

void ConnectionManager::Connect(std::string host, int32_t serverPort) {
  std::unique_ptr<platform::TcpSocket> replaced;
  {
    std::lock_guard guard(clientLock_);
    ip = std::move(host);
    port = serverPort;
    // Raised before the lists are emptied. When 3 becomes 4, a frame of attempt 3 was either
    // stored already and is cleared below, or fails the number check under the list lock.
    ++attempt_;
    ClearLists();
    // Set before the attempt starts, so that its completion is never overwritten.
    state_ = NetworkStatus::CONNECTING;
    netEvent = NetworkEvent::CONNECTING;
    platform::Log(LogLevel::Info, kTag, "Connect Multi server start...............");
    replaced = doConnect(false);
  }
}

void ConnectionManager::Reconnect() {
  std::string host;
  int32_t serverPort = 0;
  {
    std::lock_guard guard(clientLock_);
    // Copied out and the lock released first, because Connect takes the same non-recursive mutex.
    host = ip;
    serverPort = port;
  }
  Connect(std::move(host), serverPort);
}

std::unique_ptr<platform::TcpSocket> ConnectionManager::doConnect(bool ip6) {
  isIp6 = ip6;
  auto replaced = std::exchange(client, tcp_.NewSocket());
  // The IPv6 try reuses the number of the IPv4 one, as both belong to one Connect call.
  const uint64_t attempt = attempt_;
  const auto serverPort = static_cast<uint16_t>(port);
  client->AsyncConnect(ip, serverPort, ip6 ? platform::IpFamily::V6 : platform::IpFamily::V4,
                       [life = life_, attempt](const TcpConnectOutcome& outcome) {
                         std::lock_guard guard(life->lock);
                         if (life->self) life->self->ConnectCallback(attempt, outcome);
                       });
  return replaced;
}

void ConnectionManager::ConnectCallback(uint64_t attempt, const TcpConnectOutcome& outcome) {
  // Declared before the guard, so it is destroyed after the guard has unlocked.
  std::unique_ptr<platform::TcpSocket> replaced;
  std::lock_guard guard(clientLock_);
  if (attempt != attempt_ || !client) return;
  switch (outcome.kind) {
    case TcpConnectOutcome::Kind::Connected:
      receive_.Reset();
      BeginRead();
      // The state is set before the event, so whoever takes CONNECTED also finds state()
      // connected.
      state_ = NetworkStatus::CONNECTED;
      netEvent = NetworkEvent::CONNECTED;
      platform::Log(LogLevel::Info, kTag, "Connect Multi server SUCCESS");
      break;
    case TcpConnectOutcome::Kind::NoAddressOfFamily:
      // isIp6 is true on the second pass, which limits this to two tries. Meanwhile the state
      // stays CONNECTING and no event is raised.
      if (!isIp6) {
        replaced = doConnect(true);
        break;
      }
      state_ = NetworkStatus::NONE;
      netEvent = NetworkEvent::CONNECTION_FAILED;
      platform::Log(LogLevel::Warning, kTag, "Connect Multi server FAILED");
      break;
    case TcpConnectOutcome::Kind::Failed:
      // The failed socket stays in client, so a later Disconnect(true) still leaves
      // CONNECTION_LOST pending.
      state_ = NetworkStatus::NONE;
      netEvent = NetworkEvent::CONNECTION_FAILED;
      platform::Log(LogLevel::Warning, kTag,
                    "Connect Multi server FAILED with error " + outcome.error);
      break;
  }
}

void ConnectionManager::BeginRead() {
  const uint64_t attempt = attempt_;
  client->AsyncRead(receive_.FreeSpace(),
                    [life = life_, attempt](const platform::Result<size_t>& read) {
                      std::lock_guard guard(life->lock);
                      if (life->self) life->self->ReceiveReadCallback(attempt, read);
                    });
}

void ConnectionManager::ReceiveReadCallback(uint64_t attempt,
                                            const platform::Result<size_t>& read) {
  if (attempt != attempt_) return;
  if (!read) return Lost(attempt, read.error());
  // A read of zero bytes means that the peer has closed its side of the stream.
  if (*read == 0) return Lost(attempt, "Stream ended!");
  auto parsed = receive_.Commit(*read, [this, attempt](SocketMessage message) {
    addReeceiveMessage(attempt, std::move(message));
  });
  if (!parsed) return Lost(attempt, parsed.error());
  std::lock_guard guard(clientLock_);
  // Checked again under the lock, since the main thread may have closed or replaced the connection
  // during parsing.
  if (attempt == attempt_ && client) BeginRead();
}

void ConnectionManager::addReeceiveMessage(uint64_t attempt, SocketMessage message) {
  // A frame of a connection closed meanwhile is dropped under the lock that the close empties.
  if (message.groupId == MessageGroup::INGAME) {
    std::lock_guard guard(rcvCindralMsgLocker);
    if (attempt == attempt_) rcvCindralMsgs.push_back(std::move(message));
    rcvCindralArrived.notify_all();
  } else {
    std::lock_guard guard(rcvMsgLocker);
    if (attempt == attempt_) rcvmsgs.push_back(std::move(message));
  }
}

void ConnectionManager::Lost(uint64_t attempt, const std::string& why) {
  platform::Log(LogLevel::Warning, kTag, "Socket Exception: " + why);
  Close(attempt, true);
}

void ConnectionManager::Disconnect(bool fireEvent) { Close(std::nullopt, fireEvent); }

void ConnectionManager::Drop(const std::string& why) {
  platform::Log(LogLevel::Warning, kTag, "Unreadable frame: " + why);
  Close(std::nullopt, true);
}

void ConnectionManager::Close(std::optional<uint64_t> attempt, bool fireEvent) {
  std::unique_ptr<platform::TcpSocket> closing;
  {
    std::lock_guard guard(clientLock_);
    if (attempt && *attempt != attempt_) return;
    state_ = NetworkStatus::NONE;
    // With nothing open there is no event, so closing twice reports one loss.
    if (!client) return;
    if (fireEvent) {
      netEvent = NetworkEvent::CONNECTION_LOST;
      platform::Log(LogLevel::Warning, kTag, "Connect Multi server LOST");
    }
    ++attempt_;
    closing = std::move(client);
  }
  ClearLists();
  // Outside clientLock_: closing waits for a completion under way, which may want the lock.
  closing.reset();
}

void ConnectionManager::ClearLists() {
  {
    // The two list locks are never held together. Connect calls this under clientLock_, so code
    // holding a list lock must not take clientLock_.
    std::lock_guard guard(rcvMsgLocker);
    rcvmsgs.clear();
  }
  std::lock_guard guard(rcvCindralMsgLocker);
  rcvCindralMsgs.clear();
}

std::vector<SocketMessage> ConnectionManager::getRcvMsgs() {
  std::lock_guard guard(rcvMsgLocker);
  // Swapping in an empty list keeps the lock short; the caller works through the frames without
  // it.
  return std::exchange(rcvmsgs, {});
}

std::vector<SocketMessage> ConnectionManager::getRcvCindralMsgs() {
  std::lock_guard guard(rcvCindralMsgLocker);
  return std::exchange(rcvCindralMsgs, {});
}

void ConnectionManager::sendMessage(int32_t group, int32_t command) {
  Send(SocketMessage::ToArray(group, command));
}

void ConnectionManager::Send(std::vector<uint8_t> frame) {
  // Under the lock, so that frames from the main and the emulation thread go out whole and in
  // the order they were sent.
  std::lock_guard guard(clientLock_);
  if (state_ != NetworkStatus::CONNECTED || !client) return;
  client->Write(std::move(frame));
}

void ConnectionManager::DropUnwritable(int32_t group, int32_t command, const std::string& why) {
  platform::Log(LogLevel::Error, kTag,
                "Message of group " + std::to_string(group) + ", command " +
                    std::to_string(command) + " not sent: " + why);
}

bool ConnectionManager::WaitForCindralMsgs(std::chrono::milliseconds limit) {
  std::unique_lock guard(rcvCindralMsgLocker);
  // The predicate guards against spurious wake-ups and supplies the result. The frames stay in the
  // list for getRcvCindralMsgs to take.
  return rcvCindralArrived.wait_for(guard, limit, [this] { return !rcvCindralMsgs.empty(); });
}

}  // namespace tw
