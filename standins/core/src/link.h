// The local two-player link: one console hosts, the other joins over TCP, and both run the
// game in lock-step. Each side sends its pad for frame n + kDelay before it runs frame n, and
// runs a frame only with both pads for it, so the two states never part. The host is player 1.
//
// Whenever a guest (re)joins, the host sends its whole state and both sides go on from it with
// empty pads for the next kDelay frames. Notices for the play scene (the peer paused or
// resumed, quit or was lost, came back, runs another cartridge) go out through the five
// registered callbacks, always from the link's own thread and never under a lock.
//
// Lives outside the core's session: the menus host and join before InitJorvane. Any thread
// may call it; the core's lock is always taken before the link's, never after.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "machine.h"

namespace core {

enum class Notice { kPause, kClose, kWaitWithCode, kRetry, kWrongRom, kCount };
using NoticeFn = void (*)(const char*);
using NoticeEntry = void (*)(NoticeFn, const char*);
using Pad = std::array<uint8_t, kPadKeys>;

// What the link asks of the core when a guest joins: the host's state to send, and on the
// guest the state to take. Both return false when no game runs or the state is not for it.
struct LinkHooks {
  bool (*capture)(Machine& out) = nullptr;
  bool (*apply)(const Machine& state) = nullptr;
};

class Link {
 public:
  static constexpr uint32_t kDelay = 3;  // frames of input delay

  static Link& Get();

  uint32_t Host(const char* address, uint32_t port);
  bool Join(uint32_t address, uint32_t port);
  bool HasGuest();
  bool JoinedHost();
  void Reconnect();
  void Teardown();
  void SetTwoPlayerMode(bool on);
  bool TwoPlayerMode();
  void SendQuit();
  void LocalPaused();
  void LocalResumed();
  void SetNotice(Notice which, NoticeFn fn, NoticeEntry entry);

  // Core side.
  void SetHooks(LinkHooks hooks);
  void SetLocalCart(uint32_t id);
  void SetLocalPad(const uint8_t* pad);
  // Waits up to `wait` for both pads of `frame`; false when the frame cannot run yet.
  bool PadsFor(uint32_t frame, std::chrono::milliseconds wait, uint8_t* p1, uint8_t* p2,
               uint64_t& generation);
  uint64_t Generation();
  // Starts the lock-step afresh at `frame`: both pads empty for the next kDelay frames.
  void ResetPads(uint32_t frame);

  // Takes bytes as they came from the peer and handles every message they complete, as the
  // link thread does after each read. False when the peer broke the protocol: the link thread
  // then drops the connection.
  bool Receive(const uint8_t* data, size_t size);

 private:
  enum class Role { kNone, kHost, kGuest };
  using Clock = std::chrono::steady_clock;

  void Run();
  void Start();
  void StopLocked(std::unique_lock<std::mutex>& lock);
  void BeginConnect();
  void OnConnected();
  void DropPeer(bool notify);
  bool HandleInput();  // reads what the peer sent, then handles the inbox
  bool HandleInbox();
  bool HandleMessage(uint8_t type, const uint8_t* body, uint32_t size);
  void Queue(uint8_t type, const uint8_t* body = nullptr, uint32_t size = 0);
  // Tells the peer which cartridge this side runs, once one is known.
  void QueueCartId();
  void Wake();
  void Notify(Notice which, std::string text);
  void Deliver();
  void SyncGuest(std::unique_lock<std::mutex>& lock);
  bool InSession() const { return twoPlayer_ && localCart_ != 0; }
  // The local pad for the next frame sent: the oldest change not yet sent, else the last one.
  Pad NextLocalPad();

  std::mutex mu_;
  std::condition_variable cv_;
  std::thread thread_;
  bool stop_ = false;
  int wakeFd_ = -1, listenFd_ = -1, peerFd_ = -1;
  Role role_ = Role::kNone;
  uint32_t serverValue_ = 0, address_ = 0, port_ = 0;
  bool connecting_ = false, retrying_ = false;
  Clock::time_point connectDeadline_, nextAttempt_, lastHeard_, lastPing_;
  std::vector<uint8_t> inbox_, outbox_;

  bool twoPlayer_ = false, greeted_ = false, synced_ = false, quitting_ = false;
  bool peerPaused_ = false, sentPause_ = false, wrongRomShown_ = false;
  uint32_t localCart_ = 0, peerCart_ = 0;
  Pad localPad_{};
  // The local pad's changes not yet sent, oldest first, and the pad last sent: a press and its
  // release between two frames go out one frame apart, so a short tap is not lost.
  std::deque<Pad> padChanges_;
  Pad sentPad_{};
  std::map<uint32_t, Pad> localPads_, remotePads_;
  uint32_t nextLocalFrame_ = 0, padBase_ = 0;
  uint64_t generation_ = 0;
  LinkHooks hooks_;

  std::vector<std::pair<Notice, std::string>> pending_;
  std::mutex noticeMu_;
  std::array<std::pair<NoticeFn, NoticeEntry>, size_t(Notice::kCount)> notices_{};
};

}  // namespace core
