// The relay connection against a loopback server: events, frames sorted by group across split
// reads, whole frames from two sending threads, and every stream fault ending as lost.
#include <gtest/gtest.h>

#include "netplay/ConnectionManager.h"
#include "netplay/Gzip.h"
#include "netplay/LoopbackPeer.h"
#include "platform/Log.h"
#include "platform/desktop/AsioTcpClient.h"

namespace tw {
namespace {

using Bytes = std::vector<uint8_t>;
using test::WaitUntil;
using namespace std::chrono_literals;

// Takes the first block by value, so the caller's bytes stay as they were and several pieces can
// be put into one Send, which makes it likely that the client meets them in one read.
Bytes Join(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class Connection : public testing::Test {
 protected:
  // Waits for the next event other than CONNECTING.
  NetworkEvent NextEvent() {
    // When WaitUntil runs out after five seconds, the last event taken is returned, NONE or
    // CONNECTING, so the caller's comparison fails instead of hanging.
    NetworkEvent event = NetworkEvent::NONE;
    WaitUntil([&] {
      event = connection.TakeNetEvent();
      return event != NetworkEvent::NONE && event != NetworkEvent::CONNECTING;
    });
    return event;
  }
  // Returns void because gtest's ASSERT macros return from the function they stand in.
  void ConnectTo(test::LoopbackPeer& peer, const std::string& host = "127.0.0.1") {
    // The peer's count runs on over all its connections, so a second connect to the same peer is
    // told apart by the rise from here.
    const int before = peer.accepted();
    connection.Connect(host, peer.port());
    ASSERT_EQ(NextEvent(), NetworkEvent::CONNECTED);
    ASSERT_EQ(connection.state(), NetworkStatus::CONNECTED);
    // The client can report CONNECTED before the peer's accept handler has run. The peer stores
    // the socket before it counts up, so after this a Send or Close finds the new connection.
    ASSERT_TRUE(WaitUntil([&] { return peer.accepted() == before + 1; }));
  }
  // Collects frames of both lists until `count` have come.
  void Collect(size_t count) {
    // `count` is the total held by both lists since the test began, not the number still to come.
    // A timeout passes silently here, and the comparison that follows shows which frames are
    // absent.
    WaitUntil([&] {
      for (auto& m : connection.getRcvMsgs()) system.push_back(std::move(m));
      for (auto& m : connection.getRcvCindralMsgs()) ingame.push_back(std::move(m));
      return system.size() + ingame.size() >= count;
    });
  }

  // Declared before the connection that is built from them, so both are destroyed after it.
  platform::desktop::AsioTcpClient tcp;
  ProtoSerializer serializer;
  ConnectionManager connection{tcp, serializer};
  std::vector<SocketMessage> system, ingame;
};

TEST_F(Connection, SortsFramesByGroupAcrossSplitReads) {
  test::LoopbackPeer peer(false);
  connection.Connect("127.0.0.1", peer.port());
  EXPECT_NE(connection.state(), NetworkStatus::NONE);  // connecting at once
  ASSERT_EQ(NextEvent(), NetworkEvent::CONNECTED);
  // The peer sends only on a connection it has taken; before that its bytes would go nowhere.
  ASSERT_TRUE(WaitUntil([&] { return peer.accepted() == 1; }));

  // L counts the flag byte as well: 1 + 299 = 300. Its low seven bits are 44, sent as 0xAC with
  // the continuation bit, and the next byte is 2: 44 + 2 * 128 = 300.
  const Bytes payload(299, 0x33);
  const Bytes frameInfo = *serializer.Serialize(msg_ingame::FrameInfo{0, Bytes(13, 1), {}, {}});
  Bytes last = SocketMessage::ToArray(0, 0, frameInfo);
  // Both prefix bytes of L = 300 in separate reads; a frame cut between flag and payload.
  peer.Send({0x00, 0x01, 0x01, 0xAC});
  // Gives the client time to read what it has, so that the next bytes come in a separate read.
  std::this_thread::sleep_for(30ms);
  // 0x02 ends the length and 0x22 is group 1, command 2. Only 100 of the 299 payload bytes follow;
  // the remaining 199 come joined to a whole frame.
  peer.Send(Join({0x02, 0x22}, Bytes(payload.begin(), payload.begin() + 100)));
  std::this_thread::sleep_for(30ms);
  peer.Send(Join(Bytes(payload.begin() + 100, payload.end()), last));
  Collect(4);

  EXPECT_EQ(system, (std::vector<SocketMessage>{{1, 2, payload}}));
  // Each list keeps the order of arrival. The lone 0x00 has length zero and no flag byte, and
  // reads as group 0, command 0 without a payload, unlike the last frame, which has the same group
  // and command but carries one.
  EXPECT_EQ(ingame, (std::vector<SocketMessage>{
                        {0, 0, std::nullopt}, {0, 1, std::nullopt}, {0, 0, frameInfo}}));
}

TEST_F(Connection, FramesFromTwoThreadsArriveWholeAndInOrder) {
  test::LoopbackPeer peer(false);
  ConnectTo(peer);
  constexpr int kEach = 300;
  std::thread emulation([this] {
    for (int i = 0; i < kEach; ++i)
      connection.sendMessage(0, 3, msg_ingame::MessageInput{Bytes(13, static_cast<uint8_t>(i))});
  });
  for (int i = 0; i < kEach; ++i)
    connection.sendMessage(1, 1, msg_system::PingRequest{"", i + 1, {}});
  // Joined before the first ASSERT: one that fails returns from the test, and destroying a thread
  // that is still joinable ends the process.
  emulation.join();

  std::vector<SocketMessage> frames;
  ReceiveBuffer reader;
  ASSERT_TRUE(WaitUntil([&] {
    const Bytes bytes = peer.received();
    frames.clear();
    // received() returns everything since the accept, so each poll parses from the first byte with
    // an emptied reader; what an earlier poll left over would otherwise be counted twice.
    reader.Reset();
    std::copy(bytes.begin(), bytes.end(), reader.FreeSpace().begin());
    return reader.Commit(bytes.size(), [&](SocketMessage m) { frames.push_back(std::move(m)); })
               .ok() &&
           frames.size() == 2 * kEach;
  }));
  int inputs = 0, pings = 0;
  for (const auto& frame : frames) {
    if (frame.groupId == 0) {
      auto input = serializer.Deserialize<msg_ingame::MessageInput>(*frame.buffer);
      ASSERT_TRUE(input.ok());
      // Order is checked for each sender alone, as the two may interleave freely. The fill byte
      // wraps on both sides alike: input 256 is filled with 0 again.
      EXPECT_EQ(input->input, Bytes(13, static_cast<uint8_t>(inputs++)));
    } else {
      EXPECT_EQ(serializer.Deserialize<msg_system::PingRequest>(*frame.buffer)->index, ++pings);
    }
  }
}

TEST_F(Connection, EveryStreamFaultEndsTheConnectionAsLost) {
  Bytes bombFrame = SocketMessage::ToArray(1, 2, test::Gzip(Bytes(4 << 20, 0)));
  // Four MiB of zeros shrink to about 4 KB, a length that takes two prefix bytes, so the flag is
  // at index 2.
  bombFrame[2] |= SocketMessage::COMPRESS_MASK_FLAG;
  // The first case promises five bytes and gives two. The overlong prefix still continues after
  // five bytes, 35 bits in all. 0x80 0x80 0x40 is 64 * 16384 = 1,048,576 bytes. 0xA2 is 0x22 with
  // the compression bit set.
  const struct {
    const char* what;
    Bytes bytes;
    bool thenClose;
  } cases[] = {
      {"the server closes mid-frame", {0x05, 0x21, 0x01}, true},
      {"an overlong length prefix", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, false},
      {"a frame longer than the buffer", {0x80, 0x80, 0x40, 0x21}, false},
      {"a gzip bomb", bombFrame, false},
      {"a compressed payload that is not gzip", {0x04, 0xA2, 0x01, 0x02, 0x03}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::mutex lock;
    std::vector<std::string> lines;
    platform::ScopedLogSink sink([&](platform::LogLevel, std::string_view, std::string_view text) {
      std::lock_guard guard(lock);
      lines.emplace_back(text);
    });
    // The peer is new in each round but the connection is the same, so each round also shows that
    // it can connect again after the fault before.
    test::LoopbackPeer peer(false);
    ConnectTo(peer);
    // 0x01 0x21 is a system frame and 0x00 an in-game one, so both lists have something to drop.
    peer.Send(Join({0x01, 0x21, 0x00}, c.bytes));  // frames before the fault are dropped too
    // In the other cases the peer keeps its socket open, so the client itself has to end the
    // connection.
    if (c.thenClose) peer.Close();
    EXPECT_EQ(NextEvent(), NetworkEvent::CONNECTION_LOST);
    EXPECT_EQ(connection.state(), NetworkStatus::NONE);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(connection.getRcvMsgs().empty());
    EXPECT_TRUE(connection.getRcvCindralMsgs().empty());
    std::lock_guard guard(lock);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("Socket Exception: ");
    }));
  }
}

TEST_F(Connection, FailedConnectsAndClosesFromThisSide) {
  connection.Disconnect(true);  // nothing was ever started
  EXPECT_EQ(connection.TakeNetEvent(), NetworkEvent::NONE);

  connection.Connect("127.0.0.1", test::UnusedPort());
  EXPECT_EQ(NextEvent(), NetworkEvent::CONNECTION_FAILED);
  EXPECT_EQ(connection.state(), NetworkStatus::NONE);

  test::LoopbackPeer peer(false);
  ConnectTo(peer);
  connection.Disconnect(false);
  EXPECT_EQ(connection.state(), NetworkStatus::NONE);
  peer.Send({0x01, 0x21});
  connection.sendMessage(0, 1);  // dropped while closed
  // That nothing happens cannot be polled for, so the test waits a fixed time before looking.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(connection.TakeNetEvent(), NetworkEvent::NONE);
  EXPECT_TRUE(connection.getRcvMsgs().empty());
  EXPECT_TRUE(peer.received().empty());

  // Reconnect reaches the same server again; connected then lost leaves only the loss.
  connection.Reconnect();
  // Polls the state and not the event, so that CONNECTED is still untaken when the loss comes.
  ASSERT_TRUE(WaitUntil([&] { return connection.state() == NetworkStatus::CONNECTED; }));
  ASSERT_TRUE(WaitUntil([&] { return peer.accepted() == 2; }));
  peer.Close();
  ASSERT_TRUE(WaitUntil([&] { return connection.state() == NetworkStatus::NONE; }));
  EXPECT_EQ(connection.TakeNetEvent(), NetworkEvent::CONNECTION_LOST);
  EXPECT_EQ(connection.TakeNetEvent(), NetworkEvent::NONE);
}

TEST_F(Connection, AnIpv6OnlyHostIsReachedOnTheSecondAttempt) {
  // The peer listens on ::1 alone, so an attempt over IPv4 cannot reach it.
  test::LoopbackPeer peer(true);
  ConnectTo(peer, "::1");
  connection.sendMessage(0, 1);
  ASSERT_TRUE(WaitUntil([&] { return peer.received() == Bytes{0x01, 0x01}; }));
  // 0x28 is group 1 (1 << 5) with command 8.
  peer.Send({0x01, 0x28});
  Collect(1);
  EXPECT_EQ(system, (std::vector<SocketMessage>{{1, 8, std::nullopt}}));
}

}  // namespace
}  // namespace tw
