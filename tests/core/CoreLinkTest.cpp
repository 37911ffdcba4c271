// The local link between two consoles, each in its own process, over loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"

using namespace coretest;
using namespace std::chrono_literals;

// Checks the local link end to end over loopback. The peer tests spawn real processes through
// Peer, let Drive collect their printed lines until a wanted one appears, and compare the final
// STATE and GAME lines, since equal digests show that both consoles reached the same state. The
// reconnect test routes the guest through Proxy, whose thread relays bytes and drops the
// connection when a flag is set. The garbage test hosts in the test process itself and sends raw
// bytes to the port. A host must have printed VALUE before its guest starts, because the guest
// takes that number as an argument.
extern char** environ;

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

// Binds to port 0 so that the kernel picks an unused port, reads the choice back with getsockname,
// and closes the socket so that the caller can bind the number itself.
uint32_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(kLoopback);
  // A port that cannot be had reads as 0, which the link refuses, and the test says so.
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return 0;
  }
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  close(fd);
  return ntohs(sa.sin_port);
}

int Listen(uint32_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(uint16_t(port));
  sa.sin_addr.s_addr = htonl(kLoopback);
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int Connect(uint32_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(uint16_t(port));
  sa.sin_addr.s_addr = htonl(kLoopback);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sits between guest and host and can cut their connection, as a failing network would.
struct Proxy {
  explicit Proxy(uint32_t target) : target(target), port(FreePort()), listenFd(Listen(port)) {}
  ~Proxy() {
    // Run notices the flag within one poll timeout of 20 ms. The listener is closed only after the
    // join, because the thread still uses it until then.
    stop = true;
    thread.join();
    close(listenFd);
  }
  void Run() {
    int a = -1, b = -1;
    while (!stop) {
      // exchange takes the request and clears it in one step, so one CUT line makes one cut.
      if (cut.exchange(false) && a >= 0) close(a), close(b), a = b = -1, ++cuts;
      // poll skips negative descriptors, so only the listener is watched while no guest is
      // connected.
      pollfd fds[3] = {{listenFd, POLLIN, 0}, {a, POLLIN, 0}, {b, POLLIN, 0}};
      if (poll(fds, 3, 20) <= 0) continue;
      // One guest is served at a time. After a cut, a is -1 again, so the guest's reconnect is
      // accepted here and gets a fresh connection to the host.
      if ((fds[0].revents & POLLIN) && a < 0) {
        a = accept(listenFd, nullptr, nullptr);
        b = Connect(target);
        if (b < 0) close(a), a = -1;
        continue;
      }
      // The condition tests a again because the first side may just have closed both sockets, and
      // the second entry would then name a closed descriptor.
      for (int i = 1; i <= 2 && a >= 0; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[65536];
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        // End of stream, an error or a short write on one side drops both, so each end sees the
        // loss. Such drops are not added to cuts, which counts the requested ones.
        if (n <= 0 || write(i == 1 ? b : a, buf, size_t(n)) != n) close(a), close(b), a = b = -1;
      }
    }
    if (a >= 0) close(a), close(b);
  }
  uint32_t target, port;
  int listenFd;
  std::atomic<bool> stop{false}, cut{false};
  std::atomic<int> cuts{0};
  // Declared last so that the sockets and flags are initialized before Run starts to use them.
  std::thread thread{[this] { Run(); }};
};

struct Peer {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string buffer;
  std::vector<std::string> lines;

  void Start(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept fromChild[1] open, reading from out would
    // never report the end of the output.
    close(toChild[0]);
    close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
  }
  // Reads what is there; true when a new complete line arrived.
  void Pump() {
    char buf[4096];
    // read blocks when nothing is waiting, so Drive calls this only after poll has reported the
    // descriptor.
    const ssize_t n = read(out, buf, sizeof buf);
    if (n <= 0) return;
    buffer.append(buf, size_t(n));
    // A line may arrive in pieces: "VALUE 2" and then "13\nSTA" give the line "VALUE 213" and
    // leave "STA" in buffer for the next read.
    for (size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1))
      lines.push_back(buffer.substr(0, nl));
  }
  bool Has(const std::string& prefix) const {
    for (auto& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Gives the first match or an empty string, on which the callers' substr(6) would throw, so they
  // wait for the line first.
  std::string Line(const std::string& prefix) const {
    for (auto& l : lines)
      if (l.rfind(prefix, 0) == 0) return l;
    return {};
  }
  // The peer waits for input before it leaves, so a line is sent. It then has 500 waits of 10 ms,
  // about 5 s, before it is killed, which gives -1. Clearing pid makes a later call, such as the
  // destructor's, return at once.
  int Finish() {
    if (pid < 0) return -1;
    [[maybe_unused]] ssize_t n = write(in, "quit\n", 5);
    int status = 0;
    for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(10ms);
    // If the loop has already reaped the peer, this call returns -1 and not 0, so nothing is
    // killed and status keeps the exit code.
    if (waitpid(pid, &status, WNOHANG) == 0) kill(pid, SIGKILL), waitpid(pid, &status, 0);
    close(in), close(out);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Transcript() const {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
  }
  ~Peer() { Finish(); }
};

// Pumps both peers until `done` holds or time runs out; `onLine` sees each new line.
template <typename Done, typename OnLine>
bool Drive(Peer& a, Peer& b, std::chrono::seconds limit, Done done, OnLine onLine) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Counting restarts on each call, so onLine also sees the lines that earlier calls collected.
  size_t seenA = 0, seenB = 0;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    pollfd fds[2] = {{a.out, POLLIN, 0}, {b.out, POLLIN, 0}};
    poll(fds, 2, 50);
    if (fds[0].revents) a.Pump();
    // A test with only a host so far passes it twice. A second Pump would then block on output
    // that the first had taken.
    if (fds[1].revents && &b != &a) b.Pump();
    for (; seenA < a.lines.size(); ++seenA) onLine(a.lines[seenA]);
    for (; &b != &a && seenB < b.lines.size(); ++seenB) onLine(b.lines[seenB]);
  }
  return true;
}

std::string PeerProgram() { return TW_LINK_PEER; }

}  // namespace

TEST(CoreLink, TwoProcessesStayInStepThroughAPauseAndAReconnect) {
  signal(SIGPIPE, SIG_IGN);
  const uint32_t hostPort = FreePort();
  Peer host, guest;
  host.Start({PeerProgram(), "host", std::to_string(hostPort), CartridgePath(), "3000", "900"});
  ASSERT_TRUE(Drive(
      host, host, 10s, [&] { return host.Has("VALUE"); }, [](auto&) {}));
  const std::string value = host.Line("VALUE").substr(6);
  EXPECT_EQ(value, std::to_string(kLoopback));

  Proxy proxy(hostPort);
  guest.Start(
      {PeerProgram(), "guest", value, std::to_string(proxy.port), CartridgePath(), "3000", "2000"});
  const bool finished = Drive(
      host, guest, 120s, [&] { return host.Has("STATE") && guest.Has("STATE"); },
      [&](const std::string& line) {
        if (line == "CUT") proxy.cut = true;
      });
  ASSERT_TRUE(finished) << "host:\n" << host.Transcript() << "guest:\n" << guest.Transcript();
  EXPECT_EQ(proxy.cuts, 1);
  EXPECT_EQ(host.Line("STATE"), guest.Line("STATE"));
  // Two equal lines could also both read "STATE wrongrom 0", so the frame count is checked as
  // well.
  EXPECT_EQ(host.Line("STATE").rfind("STATE 3000 ", 0), 0u);
  // The guest saw the host's pause and its end; each side saw the cut and the mend.
  EXPECT_TRUE(guest.Has("NOTICE pause"));
  EXPECT_TRUE(guest.Has("NOTICE retry"));
  EXPECT_TRUE(host.Has("NOTICE code " + value));
  EXPECT_TRUE(host.Has("NOTICE close linked"));
  EXPECT_TRUE(guest.Has("NOTICE close linked"));
  EXPECT_EQ(host.Finish(), 0);
  EXPECT_EQ(guest.Finish(), 0);
}

// The tapper sets and clears START in two input calls with no step between them, so the core has
// to hold the press until its next frame. The idler sends no input, so a started game can only
// come from that tap.
TEST(CoreLink, AStartTappedBetweenTwoFramesReachesBothConsoles) {
  signal(SIGPIPE, SIG_IGN);
  const uint32_t port = FreePort();
  Peer host, guest;
  host.Start({PeerProgram(), "tapper", std::to_string(port), CartridgePath(), "400", "120"});
  ASSERT_TRUE(Drive(
      host, host, 10s, [&] { return host.Has("VALUE"); }, [](auto&) {}));
  guest.Start({PeerProgram(), "idler", host.Line("VALUE").substr(6), std::to_string(port),
               CartridgePath(), "400"});
  ASSERT_TRUE(Drive(
      host, guest, 60s, [&] { return host.Has("GAME") && guest.Has("GAME"); }, [](auto&) {}))
      << "host:\n"
      << host.Transcript() << "guest:\n"
      << guest.Transcript();
  // Player 1 started a game alone, and the guest's console saw it as the host's did.
  EXPECT_EQ(host.Line("GAME"), "GAME 1 1 0");
  EXPECT_EQ(guest.Line("GAME"), "GAME 1 1 0");
  EXPECT_EQ(host.Line("STATE"), guest.Line("STATE"));
}

TEST(CoreLink, AnotherCartridgeIsReportedOnBothSides) {
  // A peer that reports a wrong cartridge leaves without waiting for input, so Finish may write to
  // a pipe that nobody reads, and SIGPIPE would end the test process.
  signal(SIGPIPE, SIG_IGN);
  // The same game under another edition's identity: header region and identity rewritten.
  Bytes rom = ReadAll(CartridgePath());
  ASSERT_GT(rom.size(), 40u);
  rom[32] = 'F', rom[33] = 'R';
  const uint32_t payloadCrc = uint32_t(rom[12]) | uint32_t(rom[13]) << 8 | uint32_t(rom[14]) << 16 |
                              uint32_t(rom[15]) << 24;
  // The checksum covers bytes 16 to 35, which include the region changed at 32, so it is computed
  // after that edit. The result goes to bytes 36 to 39, low byte first.
  const uint32_t id = uint32_t(crc32(0, rom.data() + 16, 20)) ^ payloadCrc;
  for (int i = 0; i < 4; ++i) rom[36 + size_t(i)] = uint8_t(id >> (8 * i));
  const std::string other = testing::TempDir() + "/R_FR";
  WriteAll(other, rom);

  const uint32_t port = FreePort();
  Peer host, guest;
  host.Start({PeerProgram(), "host", std::to_string(port), CartridgePath(), "600"});
  ASSERT_TRUE(Drive(
      host, host, 10s, [&] { return host.Has("VALUE"); }, [](auto&) {}));
  guest.Start(
      {PeerProgram(), "guest", host.Line("VALUE").substr(6), std::to_string(port), other, "600"});
  ASSERT_TRUE(Drive(
      host, guest, 30s, [&] { return host.Has("STATE") && guest.Has("STATE"); }, [](auto&) {}));
  EXPECT_TRUE(host.Has("NOTICE wrongrom"));
  EXPECT_TRUE(guest.Has("NOTICE wrongrom"));
  std::remove(other.c_str());
}

TEST(CoreLink, GarbageFromAPeerEndsItsLinkAndTheHostServesTheNext) {
  const uint32_t port = FreePort();
  ASSERT_EQ(CreateServerJorvane("127.0.0.1", port), kLoopback);
  // A message is a type byte, a 32-bit little-endian length and the payload: 1, 3, 0, 0, 0
  // announces type 1 with three bytes to follow.
  const std::vector<std::vector<uint8_t>> garbage = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},             // a length past any message
      {9, 0, 0, 0, 0},                            // a state before any greeting
      {1, 3, 0, 0, 0, 'T', 'W', 'L'},             // a greeting of the wrong length
      {1, 6, 0, 0, 0, 'X', 'W', 'L', 'K', 1, 0},  // the wrong magic
      {42, 0, 0, 0, 0},                           // no such message
  };
  for (const auto& bytes : garbage) {
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    // The host hangs up on it.
    pollfd p{fd, POLLIN, 0};
    char buf[64];
    ASSERT_EQ(poll(&p, 1, 3000), 1);
    // 0 means an orderly close; a reply would give a positive count and a reset -1.
    EXPECT_EQ(read(fd, buf, sizeof buf), 0);
    close(fd);
    EXPECT_EQ(IsClientConnectedJorvane(), 0);
  }
  // An honest greeting still gets the host's answer.
  const int fd = Connect(port);
  const uint8_t hello[] = {1, 6, 0, 0, 0, 'T', 'W', 'L', 'K', 1, 0};
  ASSERT_EQ(write(fd, hello, sizeof hello), ssize_t(sizeof hello));
  uint8_t reply[11] = {};
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 3000), 1);
  ASSERT_EQ(read(fd, reply, sizeof reply), ssize_t(sizeof reply));
  EXPECT_EQ(reply[0], 2);  // welcome
  EXPECT_EQ(std::memcmp(reply + 5, hello + 5, 6), 0);
  for (int i = 0; i < 100 && !IsClientConnectedJorvane(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(IsClientConnectedJorvane(), 1);
  close(fd);
  // The second call checks that tearing down a link that is already gone is accepted.
  DestroyedClientServerJorvane();
  DestroyedClientServerJorvane();
  EXPECT_EQ(IsClientConnectedJorvane(), 0);
}
