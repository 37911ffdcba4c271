/*
 * Sends one ICMP echo request per call and measures the time until its reply. Start checks
 * reachability and the address on the calling thread, then hands back either a request that has
 * already failed or one that owns a worker thread. The worker does all socket work and stores a
 * single final result in an atomic, which IsDone and RoundTripMs read without blocking. Destroying
 * the request wakes the worker through an eventfd and joins it, so a pending ping ends early.
 */
#include "platform/desktop/IcmpPing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace tw::platform::desktop {
namespace {

// Both markers are negative, so neither can be mistaken for a measured time, which may be 0.
constexpr int kRunning = -2;
constexpr int kFailed = -1;

class FailedPing final : public PingRequest {
 public:
  bool IsDone() const override { return true; }
  int RoundTripMs() const override { return kFailed; }
};

// Ones' complement sum of big-endian 16-bit words, with carries folded back in: 0xffff + 0x0001
// gives 0x10000, which folds to 0x0001 and returns 0xfffe. An odd last byte counts as the high
// half of a word.
uint16_t Checksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2)
    sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += static_cast<uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class IcmpPingRequest final : public PingRequest {
 public:
  IcmpPingRequest(in_addr address, std::chrono::milliseconds timeout)
      : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        worker_([this, address, timeout] { result_.store(Run(address, timeout)); }) {}

  ~IcmpPingRequest() override {
    const uint64_t one = 1;
    // Makes the worker's poll return at once; without it, join could block for the rest of the
    // timeout.
    [[maybe_unused]] const ssize_t ignored = ::write(wake_.get(), &one, sizeof one);
    worker_.join();
  }

  bool IsDone() const override { return result_.load() != kRunning; }
  // Gives -1 both while running and after a failure, so only IsDone tells the two apart.
  int RoundTripMs() const override {
    const int result = result_.load();
    return result == kRunning ? kFailed : result;
  }

 private:
  int Run(in_addr address, std::chrono::milliseconds timeout) const {
    // The unprivileged kind first; kernels limit it to ping_group_range, so fall back to raw.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    const bool raw = fd < 0;
    if (raw) fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    Socket socket(fd);
    if (socket.get() < 0 || wake_.get() < 0) return kFailed;

    static std::atomic<uint16_t> sequenceCounter{0};
    // Atomic because the workers of several requests may get here at once; it wraps from 65535 to
    // 0.
    const uint16_t sequence = sequenceCounter.fetch_add(1);
    // The kernel replaces the identifier on an unprivileged socket; on a raw one it tells our
    // replies from those of other processes.
    const uint16_t identifier = static_cast<uint16_t>(::getpid());

    std::array<uint8_t, 8 + 16> packet{};
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<uint8_t>(identifier >> 8);
    packet[5] = static_cast<uint8_t>(identifier);
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence);
    std::memcpy(packet.data() + 8, "tusk-warden-ping", 16);
    // Summed while bytes 2 and 3 are still zero, as the ICMP checksum requires, and stored there
    // afterwards.
    const uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr = address;
    const auto sent = std::chrono::steady_clock::now();
    if (::sendto(socket.get(), packet.data(), packet.size(), 0,
                 reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
      return kFailed;

    const auto deadline = sent + timeout;
    std::array<uint8_t, 1500> reply{};
    for (;;) {
      // Worked out afresh on each pass, so unrelated packets cannot extend the wait: with a
      // timeout of 1000 ms, one arriving after 300 ms leaves 700. Less than a whole millisecond
      // counts as expired.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return kFailed;
      pollfd fds[2] = {{socket.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
      const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0 || (fds[1].revents & POLLIN)) return kFailed;  // cancelled
      if (!(fds[0].revents & POLLIN)) continue;

      const ssize_t got = ::recv(socket.get(), reply.data(), reply.size(), 0);
      if (got < 0) continue;
      size_t offset = 0;
      if (raw) {  // a raw socket hands over the IP header too
        if (got < 20) continue;
        // The low four bits give the header length in 32-bit words: 0x45 means 5 * 4 = 20 bytes
        // before the ICMP part.
        offset = static_cast<size_t>(reply[0] & 0x0f) * 4;
      }
      if (static_cast<size_t>(got) < offset + 8) continue;
      const uint8_t* icmp = reply.data() + offset;
      const uint16_t replyId = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
      const uint16_t replySequence = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
      // A raw socket also sees our own request on loopback, and other processes' replies.
      if (icmp[0] != ICMP_ECHOREPLY || replySequence != sequence || (raw && replyId != identifier))
        continue;
      return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - sent)
                                  .count());
    }
  }

  Socket wake_;
  std::atomic<int> result_{kRunning};
  std::thread worker_;  // last: starts once the members it uses exist
};

}  // namespace

std::unique_ptr<PingRequest> IcmpPing::Start(std::string_view ipv4,
                                             std::chrono::milliseconds timeout) {
  in_addr address{};
  // Only a dotted IPv4 address passes; a host name is not looked up and yields the failed request.
  if (!reachability_.IsReachable() ||
      ::inet_pton(AF_INET, std::string(ipv4).c_str(), &address) != 1)
    return std::make_unique<FailedPing>();
  return std::make_unique<IcmpPingRequest>(address, timeout);
}

}  // namespace tw::platform::desktop
