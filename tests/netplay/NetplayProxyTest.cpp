// Two players, each a process with the real core, play online through the local relay behind a
// proxy that delays every byte by about 100 ms: pauses by each side, a leave and a return, and
// a connection that the proxy cuts. Their whole states must agree wherever both ran a frame.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/Relay.h"

// Runs two player processes against a relay inside the test's own process, hands them the port of
// a delaying proxy instead of the relay's, and compares the state digests they print. Bytes from a
// player pass from an accepted socket through a timed queue to a second socket at the relay, and
// replies return through a queue of their own. The test follows the players by the lines on their
// standard output and ends them by closing their standard input.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Port 0 in the zeroed address lets the kernel pick a free port, which PortOf reads back.
int ListenLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0) return -1;
  return fd;
}

int PortOf(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  return ntohs(sa.sin_port);
}

int ConnectLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Forwards every connection to the relay, holding each chunk for 100 ms plus up to 30 ms of
// jitter while keeping the byte order; can cut a connection as a failing network would.
class DelayProxy {
 public:
  explicit DelayProxy(int target) : target_(target), listen_(ListenLoopback()) {
    accept_ = std::thread([this] { Accept(); });
  }
  // The accept thread is joined before lock_ is taken, because Accept needs that lock to store its
  // last link and holding it across the join could block both for good. After the join no link can
  // be added, so the two loops reach them all.
  ~DelayProxy() {
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    accept_.join();
    std::lock_guard lock(lock_);
    for (auto& link : links_) link->Cut();
    for (auto& link : links_) link->Join();
  }
  [[nodiscard]] int Port() const { return PortOf(listen_); }
  [[nodiscard]] int Links() {
    std::lock_guard lock(lock_);
    return static_cast<int>(links_.size());
  }
  // Links are numbered from 0 in the order they were accepted and stay in the list after they end,
  // so an index never shifts.
  void Cut(int link) {
    std::lock_guard lock(lock_);
    links_.at(static_cast<size_t>(link))->Cut();
  }

 private:
  struct Pipe {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::pair<Clock::time_point, std::string>> queue;
    bool done = false;
  };
  struct Link {
    int a = -1, b = -1;
    Pipe up, down;
    std::vector<std::thread> threads;
    std::mt19937 random{7};
    std::mutex randomLock;
    // Shuts down without closing: threads blocked in read or send wake up, while the descriptor
    // numbers stay taken until Join has seen the threads end.
    void Cut() {
      shutdown(a, SHUT_RDWR);
      shutdown(b, SHUT_RDWR);
    }
    void Join() {
      for (auto& t : threads) t.join();
      close(a);
      close(b);
    }
    // Both readers of a link share the generator, hence the lock. The remainder is 0 to 30, so a
    // chunk waits 100 to 130 ms.
    Clock::duration Delay() {
      std::lock_guard lock(randomLock);
      return 100ms + std::chrono::milliseconds(random() % 31);
    }
    void Read(int from, Pipe& pipe) {
      char buf[65536];
      Clock::time_point last{};
      for (;;) {
        const ssize_t n = read(from, buf, sizeof buf);
        std::lock_guard lock(pipe.lock);
        if (n <= 0) {
          pipe.done = true;
          pipe.wake.notify_all();
          return;
        }
        // A chunk is never due before its predecessor, which keeps the byte order. One read at 0
        // ms with a delay of 130 is due at 130; one read at 5 ms with a delay of 100 would be due
        // at 105 and is moved to 130.
        last = std::max(last, Clock::now() + Delay());
        pipe.queue.emplace_back(last, std::string(buf, static_cast<size_t>(n)));
        pipe.wake.notify_all();
      }
    }
    void Write(int to, Pipe& pipe) {
      for (;;) {
        std::unique_lock lock(pipe.lock);
        pipe.wake.wait(lock, [&] { return pipe.done || !pipe.queue.empty(); });
        if (pipe.queue.empty()) break;
        auto [due, bytes] = pipe.queue.front();
        pipe.queue.pop_front();
        // Unlocked while waiting, so the reader can go on stamping new chunks as they arrive; the
        // delays then overlap instead of adding up.
        lock.unlock();
        std::this_thread::sleep_until(due);
        // MSG_NOSIGNAL makes sending to a closed connection return an error; the default SIGPIPE
        // would end the whole test process.
        if (send(to, bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(bytes.size()))
          break;
      }
      // The end of one direction ends the connection, as a dropped network does.
      Cut();
    }
  };

  void Accept() {
    for (;;) {
      const int a = accept(listen_, nullptr, nullptr);
      if (a < 0 || stop_) {
        if (a >= 0) close(a);
        return;
      }
      const int b = ConnectLoopback(target_);
      auto link = std::make_unique<Link>();
      link->a = a;
      link->b = b;
      // The Link lives on the heap, so its address stays the same when the unique_ptr moves into
      // links_ and the threads can keep using it.
      Link* l = link.get();
      l->threads.emplace_back([l] { l->Read(l->a, l->up); });
      l->threads.emplace_back([l] { l->Write(l->b, l->up); });
      l->threads.emplace_back([l] { l->Read(l->b, l->down); });
      l->threads.emplace_back([l] { l->Write(l->a, l->down); });
      std::lock_guard lock(lock_);
      links_.push_back(std::move(link));
    }
  }

  int target_;
  int listen_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::unique_ptr<Link>> links_;
  std::thread accept_;
};

class Peer {
 public:
  void Start(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    // Close-on-exec, so that the next peer does not hold this one's standard input open.
    ASSERT_EQ(pipe2(toChild, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(fromChild, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates made by dup2 do not inherit close-on-exec, so the player keeps 0 and 1 while
    // the original pipe ends close on exec.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~Peer() { Finish(); }
  // Reads what is there within 10 ms.
  void Pump() {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) return;
    char buf[8192];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return;
    buffer_.append(buf, static_cast<size_t>(n));
    // A line cut off by the end of the read stays in buffer_ until a later Pump brings its
    // newline.
    for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos; buffer_.erase(0, nl + 1))
      lines.push_back(buffer_.substr(0, nl));
  }
  [[nodiscard]] bool Said(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  [[nodiscard]] int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  [[nodiscard]] std::map<int, std::string> Digests() const {
    std::map<int, std::string> out;
    for (const auto& l : lines)
      if (l.rfind("D ", 0) == 0) {
        std::stringstream s(l.substr(2));
        int frame = 0;
        std::string digest;
        s >> frame >> digest;
        out[frame] = digest;
      }
    return out;
  }
  // Closing the player's standard input is its signal to leave. Its output is still read while
  // waiting, since a player blocked on a full pipe could not exit. After 20 seconds it is killed,
  // which gives -1, as does a player that was never started. Resetting pid_ lets the destructor
  // call this again without effect.
  int Finish() {
    if (pid_ < 0) return -1;
    close(in_);
    int status = 0;
    const auto until = Clock::now() + 20s;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      Pump();
    }
    close(out_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> lines;

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

TEST(OnlinePlay, TwoPlayersStayInStepThroughDelayPausesALeaveAndACutConnection) {
  // A fast relay: every 2 ms an update that lets two frames run.
  Services::Relay relay({0, 2000, 2, 60, 120});
  ASSERT_EQ(relay.Open(), "");
  DelayProxy proxy(relay.Port());
  const auto host = relay.Create("TWC", "7");
  ASSERT_TRUE(host.ok);
  const auto guest = relay.Find("TWC", "7", host.ticket.room);
  ASSERT_TRUE(guest.ok) << guest.message;
  const std::string port = std::to_string(proxy.Port());
  constexpr int kFrames = 10000;

  Peer a, b;
  a.Start({TW_NETPLAY_PEER, TW_ROM, port, host.ticket.token, "11", std::to_string(kFrames),
           "pause:2000:400,pause:7000:300"});
  const auto until = Clock::now() + 240s;
  while (!a.Said("LOGIN " + host.ticket.room) && Clock::now() < until) a.Pump();
  ASSERT_TRUE(a.Said("LOGIN " + host.ticket.room));
  b.Start({TW_NETPLAY_PEER, TW_ROM, port, guest.ticket.token, "22", std::to_string(kFrames),
           "pause:3500:500,leave:5000:800,pause:7000:600"});

  bool cut = false;
  while ((!a.Said("END") || !b.Said("END")) && Clock::now() < until) {
    a.Pump();
    b.Pump();
    // The host's first connection is the proxy's first link.
    if (!cut && a.Said("AT 8500")) {
      // Frame 8500 comes after the last scripted steps at 7000, so the cut is not mixed up with a
      // pause or the leave.
      proxy.Cut(0);
      cut = true;
    }
    if (a.Said("EMULATION_ENDED") || b.Said("EMULATION_ENDED")) break;
  }
  ASSERT_TRUE(a.Said("END") && b.Said("END"))
      << "host at " << a.lines.back() << ", guest at " << b.lines.back();
  // Every trouble happened: the guest's leave, the host's lost connection and both returns.
  EXPECT_GE(a.Count("OTHER_LEFT"), 1);
  EXPECT_GE(b.Count("OTHER_LEFT"), 1);
  EXPECT_GE(a.Count("LOST"), 1);
  EXPECT_GE(a.Count("READY"), 2);
  // The guest gets ready at the first start, after its own return and after the host's return.
  EXPECT_GE(b.Count("READY"), 3);
  // Two first connections, the guest's return and the host's reconnect make four.
  EXPECT_GE(proxy.Links(), 4);

  const auto da = a.Digests(), db = b.Digests();
  int compared = 0;
  for (const auto& [frame, digest] : da) {
    auto other = db.find(frame);
    if (other == db.end()) continue;
    ++compared;
    EXPECT_EQ(digest, other->second) << "frame " << frame;
  }
  // Frames 50 to 10000 in steps of 50 give 200 digests. Frames known to one side only are skipped
  // above, so this bound keeps the test from passing on a handful of matches.
  EXPECT_GE(compared, 180);
  EXPECT_EQ(a.Finish(), 0);
  EXPECT_EQ(b.Finish(), 0);
}

}  // namespace
