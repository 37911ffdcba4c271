// The one TCP connection of online play to the relay server. Connects asynchronously (IPv4
// first, IPv6 when the host has no IPv4 address) and leaves the outcome as a pending network
// event; cuts the incoming stream into frames and sorts them into two locked lists, in-game
// frames for the emulation thread and all others for the main thread; writes frames without
// waiting. No time-outs of its own, and it never reconnects by itself.
// Threads: Connect, Reconnect, Disconnect, getRcvMsgs, TakeNetEvent on the main thread;
// getRcvCindralMsgs on the emulation thread; state(), Drop and the sends from either. The
// completions run on the TcpClient's worker thread and only fill the lists and set the two atomics.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "netplay/ProtoSerializer.h"
#include "netplay/ReceiveBuffer.h"
#include "netplay/SocketMessage.h"
#include "platform/TcpClient.h"

namespace tw {

enum class NetworkStatus : int32_t { NONE = 0, CONNECTING = 1, CONNECTED = 2 };

enum class NetworkEvent : int32_t {
  NONE = 0,
  CONNECTING = 1,
  CONNECTED = 2,
  CONNECTION_FAILED = 3,
  CONNECTION_LOST = 4,
};

class ConnectionManager {
 public:
  static constexpr size_t BUFFER_SIZE = ReceiveBuffer::BUFFER_SIZE;

  // Both must outlive the manager.
  ConnectionManager(platform::TcpClient& tcp, const ProtoSerializer& serializer);
  // Closes without an event.
  ~ConnectionManager();
  ConnectionManager(const ConnectionManager&) = delete;
  ConnectionManager& operator=(const ConnectionManager&) = delete;

  // Empties both lists and starts connecting; CONNECTING is pending at once.
  void Connect(std::string ip, int32_t port);
  // Connect to the last host and port.
  void Reconnect();
  // Closes from this side. With `fireEvent`, CONNECTION_LOST is left pending, but only when a
  // connection had been started since the last close.
  void Disconnect(bool fireEvent);
  // Any thread: ends the connection as lost, with CONNECTION_LOST pending, because what it
  // carried could not be read (`why` is logged).
  void Drop(const std::string& why);

  // Fire and forget; dropped while not connected.
  void sendMessage(int32_t group, int32_t command);
  template <class T>
  void sendMessage(int32_t group, int32_t command, const T& message) {
    auto frame = SocketMessage::ToArray(group, command, message, serializer_);
    if (!frame) return DropUnwritable(group, command, frame.error());
    Send(std::move(*frame));
  }

  // The frames received since the last call, oldest first.
  [[nodiscard]] std::vector<SocketMessage> getRcvMsgs();
  [[nodiscard]] std::vector<SocketMessage> getRcvCindralMsgs();
  // Emulation thread: waits until in-game frames are there or `limit` has passed; true when
  // there are some.
  bool WaitForCindralMsgs(std::chrono::milliseconds limit);

  [[nodiscard]] NetworkStatus state() const { return state_; }
  // The pending event, which is reset to NONE in the same step. A newer event replaces one that
  // was not taken.
  [[nodiscard]] NetworkEvent TakeNetEvent() { return netEvent.exchange(NetworkEvent::NONE); }

 private:
  // Starts an attempt on a new client; hands back the one it replaces, to be dropped after
  // clientLock_ is let go. Under clientLock_.
  [[nodiscard]] std::unique_ptr<platform::TcpSocket> doConnect(bool isIp6);
  void BeginRead();  // under clientLock_
  void ConnectCallback(uint64_t attempt, const platform::TcpConnectOutcome& outcome);
  void ReceiveReadCallback(uint64_t attempt, const platform::Result<size_t>& read);
  void addReeceiveMessage(uint64_t attempt, SocketMessage message);
  // A read or parse error of `attempt`: logged, and the connection ends as lost.
  void Lost(uint64_t attempt, const std::string& why);
  // Closes `attempt`, or whatever is open when none is given.
  void Close(std::optional<uint64_t> attempt, bool fireEvent);
  void ClearLists();
  void Send(std::vector<uint8_t> frame);
  void DropUnwritable(int32_t group, int32_t command, const std::string& why);

  platform::TcpClient& tcp_;
  const ProtoSerializer& serializer_;

  // What the socket completions reach the manager through: the manager's destructor clears it
  // and waits for a completion that runs, so none runs on a destroyed manager.
  struct Life {
    explicit Life(ConnectionManager* manager) : self(manager) {}
    std::recursive_mutex lock;
    ConnectionManager* self;
  };
  std::shared_ptr<Life> life_ = std::make_shared<Life>(this);

  std::mutex clientLock_;                       // guards the fields down to port_
  std::unique_ptr<platform::TcpSocket> client;  // none when closed
  bool isIp6 = false;
  std::string ip;
  int32_t port = 0;

  // Which connection the completions belong to; bumped by every Connect and close, so that a
  // late completion of an earlier one changes nothing.
  std::atomic<uint64_t> attempt_{0};
  std::atomic<NetworkStatus> state_{NetworkStatus::NONE};
  std::atomic<NetworkEvent> netEvent{NetworkEvent::NONE};

  std::mutex rcvMsgLocker;
  std::vector<SocketMessage> rcvmsgs;  // every group but 0, for the main thread
  std::mutex rcvCindralMsgLocker;
  std::vector<SocketMessage> rcvCindralMsgs;  // group 0, for the emulation thread
  std::condition_variable rcvCindralArrived;

  ReceiveBuffer receive_;  // completions only: they run one at a time
};

}  // namespace tw
