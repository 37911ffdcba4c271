/*
 * Runs a two-player session over one TCP connection: a background thread polls the sockets, parses
 * messages and sends what is queued, while callers change fields under mu_ and wake it. A
 * connection passes through stages kept in flags: connecting_, greeted_ after HELLO and WELCOME,
 * and synced_ once the host's state has been sent or applied. Pads are queued and matched by frame
 * number only while synced_ holds, and losing the peer clears these flags. The hooks and the
 * notices run with mu_ released, so what was read before them must be checked again afterwards.
 */
#include "link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <lz4.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace core {
namespace {

using namespace std::chrono_literals;

// Wire: u8 type, u32 length (little-endian), then the body. Every type has a fixed length
// but SYNC, whose body is the frame, the raw size and one LZ4 block of the state.
enum Type : uint8_t { kHello = 1, kWelcome, kCart, kPadMsg, kPause, kResume, kQuit, kPing, kSync };
constexpr uint8_t kGreeting[6] = {'T', 'W', 'L', 'K', 1, 0};  // magic and protocol version
// The largest body is a SYNC: 8 bytes of frame and raw size, plus LZ4's worst case for 140,620
// bytes (140,620 + 551 + 16), so 141,195 in total.
constexpr uint32_t kMaxMessage = 8 + uint32_t(LZ4_COMPRESSBOUND(kStateSize));
// Room for two of the largest messages with their 5-byte heads, 282,400 bytes. A peer that would
// fill more is refused, so the inbox cannot grow without end.
constexpr size_t kMaxInbox = 2 * (5 + size_t(kMaxMessage));
constexpr auto kSilence = 3s;  // a peer heard from less often is lost
constexpr auto kPingEvery = 250ms;
constexpr auto kJoinPatience = 4s;  // how long a guest keeps trying to connect
constexpr uint32_t kMaxLead = 600;  // frames a peer's pad may run ahead; no honest peer does
// The last frame the lock-step runs, so that no frame number it computes wraps around. Honest
// play never gets there (over two years at 60 frames a second); a state from outside may.
constexpr uint32_t kLastFrame = UINT32_MAX - Link::kDelay - kMaxLead - 1;

// Goes byte by byte, so the wire order does not depend on the machine: 0x01020304 is sent as 04 03
// 02 01.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A pad message is only 22 bytes. Without TCP_NODELAY the kernel may hold such small writes back
// to merge them, and the lock-step would stall on the delay.
void NoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

Link& Link::Get() {
  static Link* link = new Link;  // never destroyed: the link thread may outlive static teardown
  return *link;
}

uint32_t Link::Host(const char* address, uint32_t port) {
  in_addr a{};
  if (!address || port == 0 || port > 65535 || inet_pton(AF_INET, address, &a) != 1) return 0;
  const uint32_t value = ntohl(a.s_addr);
  if (value == 0) return 0;
  // The old session goes first, so that its listener no longer holds the port when bind runs. Bad
  // arguments have returned by now and leave a running session alone.
  Teardown();
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(uint16_t(port));
  sa.sin_addr = a;
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 2) != 0) {
    close(fd);
    return 0;
  }
  std::unique_lock lock(mu_);
  role_ = Role::kHost;
  listenFd_ = fd;
  serverValue_ = value;
  port_ = port;
  Start();
  return value;
}

// True only means that the attempts have begun. The link thread makes them until connectDeadline_,
// and JoinedHost turns true once the host has answered with WELCOME.
bool Link::Join(uint32_t address, uint32_t port) {
  if (address == 0 || port == 0 || port > 65535) return false;
  Teardown();
  std::unique_lock lock(mu_);
  role_ = Role::kGuest;
  address_ = address;
  port_ = port;
  retrying_ = true;
  connectDeadline_ = Clock::now() + kJoinPatience;
  nextAttempt_ = Clock::now();
  Start();
  return true;
}

// Called with mu_ held, so the new thread blocks at its first lock until the caller has finished
// setting up. stop_ is cleared here because StopLocked may have left it set.
void Link::Start() {
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  stop_ = false;
  thread_ = std::thread(&Link::Run, this);
}

bool Link::HasGuest() {
  std::lock_guard lock(mu_);
  return role_ == Role::kHost && greeted_;
}

bool Link::JoinedHost() {
  std::lock_guard lock(mu_);
  return role_ == Role::kGuest && greeted_;
}

// Keeps the address and port from Join and only reopens the window for attempts. The old peer is
// dropped without a notice, and the wake lets the thread try at once.
void Link::Reconnect() {
  std::lock_guard lock(mu_);
  if (role_ != Role::kGuest) return;
  if (peerFd_ >= 0) DropPeer(false);
  quitting_ = false;
  retrying_ = true;
  connectDeadline_ = Clock::now() + kJoinPatience;
  nextAttempt_ = Clock::now();
  Wake();
}

void Link::Teardown() {
  std::unique_lock lock(mu_);
  if (thread_.get_id() == std::this_thread::get_id()) return;  // not from a notice
  // Let a last QUIT reach the peer before the socket closes.
  cv_.wait_for(lock, 300ms, [&] { return outbox_.empty() || peerFd_ < 0 || !thread_.joinable(); });
  StopLocked(lock);
}

void Link::StopLocked(std::unique_lock<std::mutex>& lock) {
  if (thread_.joinable()) {
    stop_ = true;
    Wake();
    // Run needs mu_ to see stop_ and leave its loop, so joining with the lock held would wait
    // forever. The descriptors are closed only after the join, when no poll uses them.
    lock.unlock();
    thread_.join();
    lock.lock();
  }
  for (int* fd : {&wakeFd_, &listenFd_, &peerFd_})
    if (*fd >= 0) close(*fd), *fd = -1;
  // What belongs to one session is cleared here; hooks_, notices_ and localPad_ stay for the next
  // one.
  role_ = Role::kNone;
  serverValue_ = address_ = port_ = 0;
  connecting_ = retrying_ = greeted_ = synced_ = quitting_ = false;
  peerPaused_ = sentPause_ = wrongRomShown_ = twoPlayer_ = false;
  localCart_ = peerCart_ = 0;
  inbox_.clear();
  outbox_.clear();
  localPads_.clear();
  remotePads_.clear();
  padChanges_.clear();
  sentPad_ = Pad{};
  pending_.clear();
  ++generation_;
  cv_.notify_all();
}

void Link::SetTwoPlayerMode(bool on) {
  std::lock_guard lock(mu_);
  twoPlayer_ = on && role_ != Role::kNone;
}

bool Link::TwoPlayerMode() {
  std::lock_guard lock(mu_);
  return twoPlayer_;
}

// quitting_ keeps DropPeer from reporting a lost peer when the other side reads QUIT and closes
// the connection.
void Link::SendQuit() {
  std::lock_guard lock(mu_);
  if (peerFd_ < 0 || !greeted_) return;
  Queue(kQuit);
  quitting_ = true;
}

void Link::LocalPaused() {
  std::lock_guard lock(mu_);
  // A pause that answers the peer's own pause notice is not announced back.
  if (!synced_ || peerPaused_ || sentPause_) return;
  sentPause_ = true;
  Queue(kPause);
}

// Clears sentPause_ even when the link is out of sync, so that a later pause can be announced
// again.
void Link::LocalResumed() {
  std::lock_guard lock(mu_);
  if (!sentPause_) return;
  sentPause_ = false;
  if (synced_) Queue(kResume);
}

// Guarded by noticeMu_ alone, which Deliver holds just long enough to copy the pair, so a callback
// may register another one without a deadlock.
void Link::SetNotice(Notice which, NoticeFn fn, NoticeEntry entry) {
  std::lock_guard lock(noticeMu_);
  notices_[size_t(which)] = {fn, entry};
}

void Link::SetHooks(LinkHooks hooks) {
  std::lock_guard lock(mu_);
  hooks_ = hooks;
}

// An id of 0 makes InSession false and is not sent, since the peer's HandleMessage refuses a zero
// id. Any call also rearms the wrong-cartridge notice.
void Link::SetLocalCart(uint32_t id) {
  std::lock_guard lock(mu_);
  localCart_ = id;
  wrongRomShown_ = false;
  if (greeted_ && id) {
    uint8_t body[4];
    Put32(body, id);
    Queue(kCart, body, 4);
  }
}

void Link::SetLocalPad(const uint8_t* pad) {
  std::lock_guard lock(mu_);
  Pad next;
  std::memcpy(next.data(), pad, kPadKeys);
  if (next == localPad_) return;
  localPad_ = next;
  // Past 16 waiting changes the oldest is lost, so the queue still ends with the buttons held now.
  if (padChanges_.size() >= 16) padChanges_.pop_front();
  padChanges_.push_back(next);
}

// Needs mu_ held. If A is tapped between two frames, the queue is A, then released: one call
// returns A, the next the release, and later calls repeat it. Entries equal to sentPad_ are
// skipped so that they do not use up a frame.
Pad Link::NextLocalPad() {
  while (!padChanges_.empty() && padChanges_.front() == sentPad_) padChanges_.pop_front();
  if (!padChanges_.empty()) {
    sentPad_ = padChanges_.front();
    padChanges_.pop_front();
  }
  return sentPad_;
}

uint64_t Link::Generation() {
  std::lock_guard lock(mu_);
  return generation_;
}

// For frame 100, frames 100 to 102 get empty pads on both sides and 103 is the first to carry real
// input. The new generation lets a caller tell pads fetched before the restart from those after
// it.
void Link::ResetPads(uint32_t frame) {
  std::lock_guard lock(mu_);
  localPads_.clear();
  remotePads_.clear();
  if (frame <= kLastFrame)
    for (uint32_t f = frame; f < frame + kDelay; ++f) localPads_[f] = remotePads_[f] = Pad{};
  // The pads start released; the buttons held now follow.
  sentPad_ = Pad{};
  padChanges_.clear();
  if (localPad_ != sentPad_) padChanges_.push_back(localPad_);
  nextLocalFrame_ = frame + kDelay;
  padBase_ = frame;
  ++generation_;
  cv_.notify_all();
}

// The waits share one deadline, so the call takes about `wait` at most. The generation is read
// under the same lock as the pads and so belongs to them.
bool Link::PadsFor(uint32_t frame, std::chrono::milliseconds wait, uint8_t* p1, uint8_t* p2,
                   uint64_t& generation) {
  std::unique_lock lock(mu_);
  const auto deadline = Clock::now() + wait;
  if (!cv_.wait_until(lock, deadline, [&] { return synced_ || stop_; }) || !synced_) return false;
  if (frame > kLastFrame) {  // a state at the end of time: the game cannot go on in step
    cv_.wait_until(lock, deadline, [&] { return stop_; });
    return false;
  }
  // Normally sends one pad: after a start at 100, the call for frame 100 sends the pad for 103. A
  // retry finds nextLocalFrame_ already past frame + kDelay, so it cannot send a second pad for
  // the same frame.
  while (nextLocalFrame_ <= frame + kDelay) {
    const Pad pad = NextLocalPad();
    localPads_[nextLocalFrame_] = pad;
    uint8_t body[4 + kPadKeys];
    Put32(body, nextLocalFrame_);
    std::memcpy(body + 4, pad.data(), kPadKeys);
    Queue(kPadMsg, body, sizeof body);
    ++nextLocalFrame_;
  }
  cv_.wait_until(lock, deadline, [&] { return !synced_ || remotePads_.count(frame); });
  auto local = localPads_.find(frame), remote = remotePads_.find(frame);
  if (!synced_ || local == localPads_.end() || remote == remotePads_.end()) return false;
  // Both machines must fill p1 and p2 alike, so the host's pad is p1 on either side.
  const bool host = role_ == Role::kHost;
  std::memcpy(p1, (host ? local : remote)->second.data(), kPadKeys);
  std::memcpy(p2, (host ? remote : local)->second.data(), kPadKeys);
  // Erases only earlier frames. This frame's pads stay, so the same frame can be asked for again.
  localPads_.erase(localPads_.begin(), local);
  remotePads_.erase(remotePads_.begin(), remote);
  generation = generation_;
  return true;
}

void Link::QueueCartId() {
  if (!localCart_) return;
  uint8_t id[4];
  Put32(id, localCart_);
  Queue(kCart, id, 4);
}

// Needs mu_ held. It only appends to the outbox; the wake makes Run poll again, this time for
// POLLOUT, and messages leave in the order they were queued.
void Link::Queue(uint8_t type, const uint8_t* body, uint32_t size) {
  uint8_t head[5] = {type};
  Put32(head + 1, size);
  outbox_.insert(outbox_.end(), head, head + 5);
  if (size) outbox_.insert(outbox_.end(), body, body + size);
  Wake();
}

// The eventfd stays readable until Run reads it, so a wake that comes before the thread reaches
// poll is not lost.
void Link::Wake() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

// Called under mu_, so it only stores the notice; Deliver makes the call once the lock is free.
void Link::Notify(Notice which, std::string text) { pending_.emplace_back(which, std::move(text)); }

void Link::Deliver() {
  // Called by the link thread without mu_: a callback may call straight back into the link.
  std::vector<std::pair<Notice, std::string>> list;
  {
    std::lock_guard lock(mu_);
    list.swap(pending_);
  }
  for (auto& [which, text] : list) {
    std::pair<NoticeFn, NoticeEntry> n;
    {
      std::lock_guard lock(noticeMu_);
      n = notices_[size_t(which)];
    }
    if (n.second && n.first) {
      n.second(n.first, text.c_str());
    } else if (n.first) {
      n.first(text.c_str());
    }
  }
}

void Link::BeginConnect() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Moved on before anything can fail, so that failed attempts stay 200 ms apart instead of
  // filling every pass of Run.
  nextAttempt_ = Clock::now() + 200ms;
  if (fd < 0) return;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(uint16_t(port_));
  sa.sin_addr.s_addr = htonl(address_);
  const int rc = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  // EINPROGRESS is the usual answer on a non-blocking socket: Run then waits for POLLOUT and reads
  // the outcome from SO_ERROR.
  if (rc != 0 && errno != EINPROGRESS) {
    close(fd);
    return;
  }
  peerFd_ = fd;
  connecting_ = true;
  if (rc == 0) OnConnected();
}

// The guest speaks first. Setting lastHeard_ now gives the host the full kSilence to reply.
void Link::OnConnected() {
  connecting_ = false;
  retrying_ = false;
  NoDelay(peerFd_);
  inbox_.clear();
  outbox_.clear();
  lastHeard_ = lastPing_ = Clock::now();
  Queue(kHello, kGreeting, sizeof kGreeting);
}

// Needs mu_ held. The host's listener stays open for another guest, while a guest whose connection
// is lost makes no new attempt until Reconnect. Clearing synced_ and notifying frees a PadsFor
// that waits for this peer's pad.
void Link::DropPeer(bool notify) {
  if (peerFd_ >= 0) close(peerFd_);
  peerFd_ = -1;
  connecting_ = greeted_ = synced_ = peerPaused_ = sentPause_ = false;
  peerCart_ = 0;
  inbox_.clear();
  outbox_.clear();
  cv_.notify_all();
  if (!notify || !InSession() || quitting_) return;
  if (role_ == Role::kHost) {
    Notify(Notice::kWaitWithCode, std::to_string(serverValue_));
  } else {
    Notify(Notice::kRetry, "lost");
  }
}

// The host's half of a join. capture runs without mu_ because the core's lock must be taken before
// the link's. The peer may go in that gap, so the flags are checked again; if nothing is sent, Run
// tries again on a later pass.
void Link::SyncGuest(std::unique_lock<std::mutex>& lock) {
  auto state = std::make_unique<Machine>();
  const LinkHooks hooks = hooks_;
  lock.unlock();
  const bool ok = hooks.capture && hooks.capture(*state);
  lock.lock();
  if (!ok || peerFd_ < 0 || !greeted_ || synced_) return;
  std::vector<uint8_t> body(kMaxMessage);
  Put32(body.data(), state->ram.frame);
  Put32(body.data() + 4, uint32_t(kStateSize));
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(state.get()),
                                     reinterpret_cast<char*>(body.data() + 8), int(kStateSize),
                                     int(body.size() - 8));
  if (n <= 0) return;
  // SYNC is queued before synced_ turns true, and PadsFor queues pads only while it is true, so
  // the guest gets the state ahead of the pads that build on it.
  Queue(kSync, body.data(), uint32_t(8 + n));
  synced_ = true;
  Notify(Notice::kClose, "linked");
}

// False ends the connection. The cases check the stage and the size before they read the body, so
// a short message is not read past its end.
bool Link::HandleMessage(uint8_t type, const uint8_t* body, uint32_t size) {
  const bool host = role_ == Role::kHost;
  switch (type) {
    case kHello:
      if (!host || greeted_ || size != sizeof kGreeting ||
          std::memcmp(body, kGreeting, sizeof kGreeting) != 0)
        return false;
      greeted_ = true;
      synced_ = wrongRomShown_ = false;
      Queue(kWelcome, kGreeting, sizeof kGreeting);
      QueueCartId();
      cv_.notify_all();
      return true;
    case kWelcome:
      if (host || greeted_ || size != sizeof kGreeting ||
          std::memcmp(body, kGreeting, sizeof kGreeting) != 0)
        return false;
      greeted_ = true;
      wrongRomShown_ = false;
      QueueCartId();
      cv_.notify_all();
      return true;
    case kCart:
      if (!greeted_ || size != 4) return false;
      peerCart_ = Get32(body);
      return peerCart_ != 0;
    case kPadMsg: {
      if (!greeted_ || size != 4 + kPadKeys) return false;
      if (!synced_) return true;  // from before the resync; the peer starts again after it
      const uint32_t frame = Get32(body);
      // Limits how many future pads a peer can make this side store. For frames the lock-step runs
      // the sum cannot wrap: running kLastFrame leaves nextLocalFrame_ at UINT32_MAX - 600.
      if (frame > nextLocalFrame_ + kMaxLead) return false;
      Pad pad;
      std::memcpy(pad.data(), body + 4, kPadKeys);
      // Earlier frames already have their empty pads, and emplace keeps the first pad of a frame,
      // so a repeated message changes nothing.
      if (frame >= padBase_ + kDelay) remotePads_.emplace(frame, pad);
      cv_.notify_all();
      return true;
    }
    case kPause:
    case kResume:
    case kPing:
    case kQuit:
      if (!greeted_ || size != 0) return false;
      if (type == kPause && !peerPaused_) {
        peerPaused_ = true;
        Notify(Notice::kPause, "pause");
      }
      if (type == kResume && peerPaused_) {
        peerPaused_ = false;
        Notify(Notice::kClose, "resume");
      }
      // A valid QUIT still returns false, which makes the link thread drop the peer and report the
      // loss.
      return type != kQuit;
    case kSync:
      return !host && greeted_ && size > 8 && size <= kMaxMessage &&
             Get32(body + 4) == uint32_t(kStateSize);
    default:
      return false;
  }
}

bool Link::HandleInput() {
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = recv(peerFd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return false;
    }
    if (inbox_.size() + size_t(n) > kMaxInbox) return false;
    inbox_.insert(inbox_.end(), chunk, chunk + n);
    // Any bytes count as a sign of life, which is why a bare PING is enough to keep an idle link
    // open.
    lastHeard_ = Clock::now();
  }
  return HandleInbox();
}

bool Link::Receive(const uint8_t* data, size_t size) {
  std::unique_lock lock(mu_);
  if (inbox_.size() + size > kMaxInbox) return false;
  inbox_.insert(inbox_.end(), data, data + size);
  return HandleInbox();
}

// Needs mu_ held, and releases it while a state is applied. `at` counts the bytes already handled;
// they are erased together at the end, and an incomplete message stays for the next read.
bool Link::HandleInbox() {
  size_t at = 0;
  bool ok = true;
  while (ok && inbox_.size() - at >= 5) {
    const uint8_t type = inbox_[at];
    const uint32_t size = Get32(&inbox_[at + 1]);
    if (size > kMaxMessage) return false;
    if (inbox_.size() - at < 5 + size_t(size)) break;
    const uint8_t* body = inbox_.data() + at + 5;
    ok = HandleMessage(type, body, size);
    if (ok && type == kSync) {
      // The guest takes the host's state; decoded here, applied by the core outside our lock.
      auto state = std::make_unique<Machine>();
      ok = LZ4_decompress_safe(reinterpret_cast<const char*>(body + 8),
                               reinterpret_cast<char*>(state.get()), int(size - 8),
                               int(kStateSize)) == int(kStateSize) &&
           state->ram.frame <= kLastFrame;
      if (ok) {
        const LinkHooks hooks = hooks_;
        // Another thread may clear inbox_ while mu_ is free, so the bytes after the SYNC are kept
        // in `rest` and then put back in front. `at` is 0 again, and `continue` skips the advance
        // for a message that is already gone.
        std::vector<uint8_t> rest(inbox_.begin() + long(at + 5 + size), inbox_.end());
        inbox_.clear();
        at = 0;
        const int peer = peerFd_;
        mu_.unlock();
        ok = hooks.apply && hooks.apply(*state);
        mu_.lock();
        if (peerFd_ != peer) return true;  // dropped meanwhile: the rest is of no use
        inbox_.insert(inbox_.begin(), rest.begin(), rest.end());
        if (ok) {
          synced_ = true;
          Notify(Notice::kClose, "linked");
        }
        continue;
      }
    }
    at += 5 + size;
  }
  inbox_.erase(inbox_.begin(), inbox_.begin() + long(at));
  return ok;
}

// mu_ is released only around poll, the hooks and the notices. The 50 ms timeout keeps pings,
// silence and connection attempts checked when no socket stirs.
void Link::Run() {
  std::unique_lock lock(mu_);
  while (!stop_) {
    pollfd fds[3];
    int n = 0, li = -1, pi = -1;
    fds[n++] = {wakeFd_, POLLIN, 0};
    if (listenFd_ >= 0) li = n, fds[n++] = {listenFd_, POLLIN, 0};
    const int peer = peerFd_;
    if (peer >= 0) {
      // POLLOUT is asked for only with something to send. An idle socket is usually writable, and
      // poll would return at once on every pass.
      const short events = connecting_ ? POLLOUT : short(POLLIN | (outbox_.empty() ? 0 : POLLOUT));
      pi = n, fds[n++] = {peer, events, 0};
    }
    lock.unlock();
    poll(fds, nfds_t(n), 50);
    lock.lock();
    if (stop_) break;
    if (fds[0].revents) {
      // Reading resets the eventfd; otherwise every later poll would return immediately.
      uint64_t count;
      [[maybe_unused]] ssize_t r = read(wakeFd_, &count, sizeof count);
    }
    const auto now = Clock::now();

    if (li >= 0 && (fds[li].revents & POLLIN)) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0 && peerFd_ >= 0) {
        close(fd);  // one guest at a time
      } else if (fd >= 0) {
        peerFd_ = fd;
        NoDelay(fd);
        greeted_ = synced_ = quitting_ = false;
        inbox_.clear();
        outbox_.clear();
        lastHeard_ = lastPing_ = now;
      }
    }
    // The peer may have changed while mu_ was free, so the events count only if the descriptor is
    // still the one polled.
    if (pi >= 0 && peerFd_ == peer && fds[pi].revents) {
      if (connecting_) {
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(peer, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err == 0 && !(fds[pi].revents & (POLLERR | POLLHUP))) {
          OnConnected();
        } else {
          close(peer);
          peerFd_ = -1;
          connecting_ = false;
        }
      } else if ((fds[pi].revents & (POLLIN | POLLHUP | POLLERR)) && !HandleInput()) {
        DropPeer(true);
      }
    }
    if (role_ == Role::kGuest && peerFd_ < 0 && retrying_) {
      if (now >= connectDeadline_) {
        retrying_ = false;
        if (InSession()) Notify(Notice::kRetry, "lost");
      } else if (now >= nextAttempt_) {
        BeginConnect();
      }
    }
    if (peerFd_ >= 0 && !connecting_) {
      // Pings wait for the greeting because HandleMessage refuses them before it. The silence
      // limit applies earlier too, so a guest that connects and says nothing frees the place after
      // 3 seconds.
      if (now - lastPing_ >= kPingEvery && greeted_) {
        Queue(kPing);
        lastPing_ = now;
      }
      if (now - lastHeard_ > kSilence) DropPeer(true);
    }
    if (greeted_ && peerCart_ && localCart_ && peerCart_ != localCart_ && !wrongRomShown_) {
      wrongRomShown_ = true;
      Notify(Notice::kWrongRom, "wrongrom");
    }
    // InSession means that localCart_ is not 0, so equal ids also prove that the peer has named
    // its cartridge.
    if (role_ == Role::kHost && greeted_ && !synced_ && InSession() && peerCart_ == localCart_)
      SyncGuest(lock);

    // send may take only part of the outbox. The rest stays in order and goes out when the socket
    // has room again.
    while (peerFd_ >= 0 && !connecting_ && !outbox_.empty()) {
      const ssize_t sent =
          send(peerFd_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent > 0) {
        outbox_.erase(outbox_.begin(), outbox_.begin() + sent);
      } else {
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        DropPeer(true);
      }
    }
    if (outbox_.empty()) cv_.notify_all();
    if (!pending_.empty()) {
      lock.unlock();
      Deliver();
      lock.lock();
    }
  }
}

}  // namespace core
