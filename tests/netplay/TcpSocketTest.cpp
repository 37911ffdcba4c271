// The Asio TCP socket on loopback: connecting by family, echo, failures, and no handler after
// close.
#include <gtest/gtest.h>

#include "netplay/LoopbackPeer.h"
#include "platform/desktop/AsioTcpClient.h"

namespace tw {
namespace {

using platform::IpFamily;
using platform::TcpConnectOutcome;
using Kind = TcpConnectOutcome::Kind;
using test::WaitUntil;

// Records the outcomes of one socket's handlers, which arrive on the worker thread.
struct Recorder {
  // Guards the fields below. Handlers write them on the worker thread while the test thread polls
  // through kind() and bytes(), so direct access from a test needs this lock as long as a handler
  // may still run.
  std::mutex lock;
  std::optional<TcpConnectOutcome> connected;
  std::vector<uint8_t> read;
  std::optional<std::string> readError;
  int reads = 0;

  // Stays empty until the connect handler has run, so it serves as the done signal as well as the
  // result.
  std::optional<Kind> kind() {
    std::lock_guard guard(lock);
    return connected ? std::optional(connected->kind) : std::nullopt;
  }
  size_t bytes() {
    std::lock_guard guard(lock);
    return read.size();
  }
};

// Turns the asynchronous connect into a blocking step. The handler keeps a reference to the
// recorder, which must outlive it. ASSERT_TRUE leaves only this function on a timeout, and the
// caller carries on.
void ConnectAndWait(platform::TcpSocket& socket, Recorder& recorder, std::string host,
                    uint16_t port, IpFamily family) {
  socket.AsyncConnect(std::move(host), port, family, [&recorder](const TcpConnectOutcome& outcome) {
    std::lock_guard guard(recorder.lock);
    recorder.connected = outcome;
  });
  ASSERT_TRUE(WaitUntil([&] { return recorder.kind().has_value(); }));
}

// Keeps one read outstanding by starting the next from inside the handler, until an error or the
// end of the stream. Socket, recorder and chunk are held by reference across all these reads.
void ReadInto(platform::TcpSocket& socket, Recorder& recorder, std::array<uint8_t, 64>& chunk) {
  socket.AsyncRead(chunk, [&socket, &recorder, &chunk](platform::Result<size_t> count) {
    std::lock_guard guard(recorder.lock);
    // Counted before the outcome is looked at, so errors and end of stream count as handler runs
    // too.
    ++recorder.reads;
    if (!count.ok()) {
      recorder.readError = count.error();
      return;
    }
    if (*count == 0) {
      recorder.readError = "end";
      return;
    }
    // Only the first *count bytes are new, and they must be copied out before the next read reuses
    // the chunk.
    recorder.read.insert(recorder.read.end(), chunk.begin(), chunk.begin() + *count);
    // The lock is still held here, so AsyncRead must not run the new handler inline: locking a
    // std::mutex twice on one thread would deadlock.
    ReadInto(socket, recorder, chunk);
  });
}

TEST(AsioTcpSocket, EchoesOverIpv4AndIpv6Loopback) {
  platform::desktop::AsioTcpClient client;
  for (bool ipv6 : {false, true}) {
    SCOPED_TRACE(ipv6 ? "::1" : "127.0.0.1");
    test::LoopbackPeer peer(ipv6, /*echo=*/true);
    auto socket = client.NewSocket();
    Recorder recorder;
    ConnectAndWait(*socket, recorder, ipv6 ? "::1" : "127.0.0.1", peer.port(),
                   ipv6 ? IpFamily::V6 : IpFamily::V4);
    ASSERT_EQ(recorder.kind(), Kind::Connected) << recorder.connected->error;
    std::array<uint8_t, 64> chunk{};
    ReadInto(*socket, recorder, chunk);
    // TCP keeps no borders between writes, so the wait below is for 100 * 2 = 200 bytes, not for a
    // number of reads.
    for (uint8_t i = 0; i < 100; ++i) socket->Write({i, static_cast<uint8_t>(i + 1)});
    ASSERT_TRUE(WaitUntil([&] { return recorder.bytes() == 200; }));
    std::lock_guard guard(recorder.lock);
    // Write i starts at byte 2 * i, so byte 6 must be 3; a swapped or lost write would show here.
    for (uint8_t i = 0; i < 100; ++i) EXPECT_EQ(recorder.read[2 * i], i);
  }
}

TEST(AsioTcpSocket, ConnectOutcomesSayWhyThereIsNoConnection) {
  platform::desktop::AsioTcpClient client;
  test::LoopbackPeer peer4(false), peer6(true);
  // An address literal of the other family is told apart from a failed attempt, even though a peer
  // listens at that very address.
  const struct {
    std::string host;
    uint16_t port;
    IpFamily family;
    Kind expected;
  } cases[] = {
      {"::1", peer6.port(), IpFamily::V4, Kind::NoAddressOfFamily},
      {"127.0.0.1", peer4.port(), IpFamily::V6, Kind::NoAddressOfFamily},
      {"127.0.0.1", test::UnusedPort(), IpFamily::V4, Kind::Failed},
      {"localhost", peer4.port(), IpFamily::V4, Kind::Connected},
  };
  for (const auto& c : cases) {
    auto socket = client.NewSocket();
    Recorder recorder;
    ConnectAndWait(*socket, recorder, c.host, c.port, c.family);
    EXPECT_EQ(recorder.kind(), c.expected) << c.host;
    if (c.expected == Kind::Failed) {
      EXPECT_FALSE(recorder.connected->error.empty());
    }
  }
}

TEST(AsioTcpSocket, NoHandlerRunsOnceClosed) {
  platform::desktop::AsioTcpClient client;
  test::LoopbackPeer peer(false);
  auto socket = client.NewSocket();
  Recorder recorder;
  ConnectAndWait(*socket, recorder, "127.0.0.1", peer.port(), IpFamily::V4);
  ASSERT_TRUE(WaitUntil([&] { return peer.accepted() == 1; }));
  std::array<uint8_t, 64> chunk{};
  ReadInto(*socket, recorder, chunk);
  // The read started above is still pending here. Its handler must stay silent even about being
  // cancelled.
  socket->Close();
  peer.Send({1, 2, 3});
  peer.Close();
  socket->Write({4});  // dropped: closed
  // There is no condition to wait for when nothing should happen, so a stray handler gets a fixed
  // time to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::lock_guard guard(recorder.lock);
  EXPECT_EQ(recorder.reads, 0);
  EXPECT_TRUE(peer.received().empty());
}

}  // namespace
}  // namespace tw
