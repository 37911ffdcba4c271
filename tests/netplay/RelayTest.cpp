// The local relay and its lobby as a client sees them on the wire: tokens, versions, quick
// join, the start and the ticks, pause and resume, a leave with the state handed over, and
// large payloads compressed.
#include <gtest/gtest.h>

#include <thread>

#include "netplay/ConnectionManager.h"
#include "netplay/LoopbackPeer.h"
#include "netplay/MessageGroup.h"
#include "platform/desktop/AsioTcpClient.h"
#include "services/Relay.h"

namespace tw {
namespace {

using namespace msg_system;
using test::WaitUntil;

// A bare client of the relay: sends messages and collects what comes back.
class Client {
 public:
  Client(platform::TcpClient& tcp, int port) : connection_(tcp, codec_) {
    connection_.Connect("127.0.0.1", port);
    EXPECT_TRUE(WaitUntil([&] { return connection_.state() == NetworkStatus::CONNECTED; }));
  }
  LoginResponse Login(const std::string& token, const std::string& game = "TWC",
                      int32_t version = 7) {
    LoginRequest login;
    login.accessCode = token;
    login.gameId = game;
    login.version = version;
    connection_.sendMessage(MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN, login);
    auto m = Next(MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN);
    return m ? *codec_.Deserialize<LoginResponse>(*m->buffer) : LoginResponse{};
  }
  template <class T>
  void Send(int32_t group, int32_t command, const T& message) {
    connection_.sendMessage(group, command, message);
  }
  void Send(int32_t group, int32_t command) { connection_.sendMessage(group, command); }
  // The next frame of that group and command; others are kept for later calls.
  std::optional<SocketMessage> Next(int32_t group, int32_t command) {
    std::optional<SocketMessage> found;
    WaitUntil([&] {
      for (auto& m : connection_.getRcvMsgs()) inbox_.push_back(std::move(m));
      for (auto& m : connection_.getRcvCindralMsgs()) inbox_.push_back(std::move(m));
      for (auto it = inbox_.begin(); it != inbox_.end(); ++it)
        if (it->groupId == group && it->command == command) {
          found = std::move(*it);
          inbox_.erase(it);
          return true;
        }
      return false;
    });
    return found;
  }
  template <class T>
  std::optional<T> NextAs(int32_t group, int32_t command) {
    auto m = Next(group, command);
    if (!m || !m->buffer) return std::nullopt;
    auto value = codec_.Deserialize<T>(*m->buffer);
    return value ? std::optional<T>(*value) : std::nullopt;
  }
  void Close() { connection_.Disconnect(false); }
  [[nodiscard]] bool Connected() const { return connection_.state() == NetworkStatus::CONNECTED; }
  ProtoSerializer codec_;

 private:
  ConnectionManager connection_;
  std::vector<SocketMessage> inbox_;
};

class RelayTest : public ::testing::Test {
 protected:
  RelayTest() { EXPECT_EQ(relay.Open(), ""); }
  Services::Relay relay{{0, 5000, 1, 45, 120}};
  platform::desktop::AsioTcpClient tcp;
};

TEST_F(RelayTest, TheLobbyHandsOutOneTimeTokensForRoomsOfTheSameVersion) {
  auto room = relay.Create("TWC", "7");
  ASSERT_TRUE(room.ok);
  EXPECT_EQ(room.ticket.room.size(), 6u);
  struct Case {
    std::string game, version, code;
    int refusal;
  } cases[] = {{"TWC", "8", room.ticket.room, Services::Relay::kOtherVersion},
               {"XYZ", "7", room.ticket.room, Services::Relay::kNoSuchRoom},
               {"TWC", "7", "", Services::Relay::kNoSuchRoom},
               {"TWC", "7", "ZZZZZZ", Services::Relay::kNoSuchRoom}};
  for (const auto& c : cases) {
    auto found = relay.Find(c.game, c.version, c.code);
    EXPECT_FALSE(found.ok);
    EXPECT_EQ(found.code, c.refusal) << c.game << c.version << c.code;
  }
  // Any case of the code; the second seat is the last.
  std::string lower = room.ticket.room;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
  auto guest = relay.Find("TWC", "7", lower);
  ASSERT_TRUE(guest.ok);
  EXPECT_EQ(relay.Find("TWC", "7", room.ticket.room).code, Services::Relay::kRoomFull);

  Client host(tcp, room.ticket.port);
  LoginResponse in = host.Login(room.ticket.token);
  EXPECT_TRUE(in.result.value_or(false));
  EXPECT_EQ(in.accessCode, room.ticket.room);
  EXPECT_EQ(in.wattingSeconds, 45);
  EXPECT_EQ(in.machineStatus->status, MachineStatusCode::STATE_WAITTING_PLAYER);
  // Another version at the login is refused, and the token is spent.
  Client other(tcp, room.ticket.port);
  EXPECT_EQ(other.Login(guest.ticket.token, "TWC", 8).cause, "_MESSAGE_MULTI_OTHER_VERSION");
  Client reuse(tcp, room.ticket.port);
  EXPECT_EQ(reuse.Login(guest.ticket.token).cause, "_MESSAGE_MULTI_TOKEN_INVALID");
  EXPECT_EQ(reuse.Login(room.ticket.token).cause, "_MESSAGE_MULTI_TOKEN_INVALID");
}

TEST_F(RelayTest, QuickJoinPairsPlayersInOpenRoomsOnly) {
  auto privateRoom = relay.Create("TWC", "7");
  Client owner(tcp, privateRoom.ticket.port);
  ASSERT_TRUE(owner.Login(privateRoom.ticket.token).result.value_or(false));
  auto first = relay.QuickJoin("TWC", "7");
  EXPECT_NE(first.ticket.room, privateRoom.ticket.room);
  Client a(tcp, first.ticket.port);
  ASSERT_TRUE(a.Login(first.ticket.token).result.value_or(false));
  auto second = relay.QuickJoin("TWC", "7");
  EXPECT_EQ(second.ticket.room, first.ticket.room);
  EXPECT_NE(relay.QuickJoin("TWC", "8").ticket.room, first.ticket.room);
}

// The quick-join dialog's retry after its time-out asks for a new room: that room is where the
// next quick joiner goes. A room made by a caller with no quick join behind it stays private.
TEST_F(RelayTest, AQuickJoinRetryIsPairedWithTheNextQuickJoiner) {
  auto first = relay.QuickJoin("TWC", "7", "me");
  {
    Client waited(tcp, first.ticket.port);
    ASSERT_TRUE(waited.Login(first.ticket.token).result.value_or(false));
    waited.Close();  // nobody came in time
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the relay sees it leave
  auto retry = relay.Create("TWC", "7", "me");
  ASSERT_TRUE(retry.ok);
  Client host(tcp, retry.ticket.port);
  ASSERT_TRUE(host.Login(retry.ticket.token).result.value_or(false));
  auto privateRoom = relay.Create("TWC", "7", "friend");
  Client owner(tcp, privateRoom.ticket.port);
  ASSERT_TRUE(owner.Login(privateRoom.ticket.token).result.value_or(false));

  auto joiner = relay.QuickJoin("TWC", "7", "you");
  EXPECT_EQ(joiner.ticket.room, retry.ticket.room);
  Client guest(tcp, joiner.ticket.port);
  ASSERT_TRUE(guest.Login(joiner.ticket.token).result.value_or(false));
  EXPECT_EQ(host.NextAs<MessageMachineStatusChanged>(1, 2)->status->status,
            MachineStatusCode::STATE_READY);
  // Only once: the next room of the same caller is private again.
  auto later = relay.Create("TWC", "7", "me");
  EXPECT_NE(relay.QuickJoin("TWC", "7", "other").ticket.room, later.ticket.room);
}

TEST(RelayLogin, AConnectionThatDoesNotLogInIsClosedAndOneThatDoesStays) {
  Services::RelayOptions options;
  options.loginMillis = 300;
  Services::Relay relay(options);
  ASSERT_EQ(relay.Open(), "");
  platform::desktop::AsioTcpClient tcp;
  auto room = relay.Create("TWC", "7");
  Client idle(tcp, room.ticket.port), player(tcp, room.ticket.port);
  ASSERT_TRUE(player.Login(room.ticket.token).result.value_or(false));
  EXPECT_TRUE(WaitUntil([&] { return !idle.Connected(); }, std::chrono::seconds(3)));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(player.Connected());
}

TEST_F(RelayTest, ARunGoesThroughPauseLeaveAndReturnWithTheStateCompressed) {
  auto room = relay.Create("TWC", "7");
  auto seat = relay.Find("TWC", "7", room.ticket.room);
  Client host(tcp, room.ticket.port), guest(tcp, room.ticket.port);
  LoginResponse h = host.Login(room.ticket.token);
  LoginResponse g = guest.Login(seat.ticket.token);
  ASSERT_TRUE(h.result.value_or(false) && g.result.value_or(false));
  EXPECT_EQ(
      host.NextAs<PlayerJoinResponse>(1, SystemCommand::COMMAND_PLAYER_JOIN)->player->playerId,
      g.playerId);
  for (Client* c : {&host, &guest})
    EXPECT_EQ(c->NextAs<MessageMachineStatusChanged>(1, 2)->status->status,
              MachineStatusCode::STATE_READY);
  host.Send(0, IngameCommand::COMMAND_READY);
  guest.Send(0, IngameCommand::COMMAND_READY);
  auto start = host.Next(0, IngameCommand::COMMAND_START);
  ASSERT_TRUE(start);
  EXPECT_FALSE(start->buffer);  // the first start: frame 0, no state

  // The guest's buttons reach both players as input2 of the next update.
  msg_ingame::MessageInput input;
  input.input = std::vector<uint8_t>(13, 0);
  (*input.input)[4] = 1;
  guest.Send(0, IngameCommand::COMMAND_INPUT, input);
  for (Client* c : {&host, &guest}) {
    std::optional<msg_ingame::FrameInfo> update;
    ASSERT_TRUE(
        WaitUntil([&] { return (update = c->NextAs<msg_ingame::FrameInfo>(0, 0)).has_value(); }));
    EXPECT_FALSE(update->input1);
    EXPECT_EQ(update->input2, input.input);
  }

  // Pause by each side; the run goes on only once both resumed.
  MessagePauseRequest pause;
  pause.status = PauseStatusCode::STATUS_INTERRUPT;
  host.Send(1, SystemCommand::COMMAND_MACHINE_PAUSE, pause);
  auto paused = guest.NextAs<MessagePauseResponse>(1, 3);
  EXPECT_EQ(paused->player->playerId, h.playerId);
  EXPECT_EQ(paused->machineStatus->status, MachineStatusCode::STATE_PAUSEED);
  guest.Send(1, SystemCommand::COMMAND_MACHINE_PAUSE, pause);
  host.Send(1, SystemCommand::COMMAND_MACHINE_RESUME);
  auto stillPaused = guest.NextAs<MessageResumeResponse>(1, 4);
  EXPECT_EQ(stillPaused->machineStatus->status, MachineStatusCode::STATE_PAUSEED);
  EXPECT_EQ(stillPaused->machineStatus->owner, g.playerId);
  guest.Send(1, SystemCommand::COMMAND_MACHINE_RESUME);
  EXPECT_EQ(host.NextAs<MessageResumeResponse>(1, 4)->machineStatus->status,
            MachineStatusCode::STATE_PAUSEED);
  EXPECT_EQ(host.NextAs<MessageResumeResponse>(1, 4)->machineStatus->status,
            MachineStatusCode::STATE_RUNNING);

  // The guest leaves; the host uploads a large state; the guest comes back with its reconnect
  // token and both start again from that state, sent compressed.
  guest.Close();
  EXPECT_EQ(host.NextAs<PlayerLeaveResponse>(1, 5)->player->playerId, g.playerId);
  UploadGameState upload;
  upload.frame = 321;
  upload.state = std::vector<uint8_t>(40000);
  for (size_t i = 0; i < upload.state->size(); ++i)
    (*upload.state)[i] = static_cast<uint8_t>(i * 7);
  host.Send(1, SystemCommand::COMMAND_UPLOAD_STATE, upload);
  Client back(tcp, room.ticket.port);
  LoginResponse b = back.Login(g.reconnectToken);
  ASSERT_TRUE(b.result.value_or(false));
  EXPECT_EQ(b.playerId, g.playerId);
  EXPECT_EQ(Client(tcp, room.ticket.port).Login(g.reconnectToken).cause,
            "_MESSAGE_MULTI_TOKEN_INVALID");  // each login hands out a new one
  host.Send(0, IngameCommand::COMMAND_READY);
  back.Send(0, IngameCommand::COMMAND_READY);
  auto again = back.NextAs<msg_ingame::MessageFrameStart>(0, IngameCommand::COMMAND_START);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->frame, 321);
  EXPECT_EQ(again->state, upload.state);
}

}  // namespace
}  // namespace tw
