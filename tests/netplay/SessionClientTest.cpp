// The session client: its lock-step frame buffer, listeners and events, the message handlers,
// the ping, and whole sessions with the local relay on loopback.
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "engine/core/Object.h"
#include "netplay/LoopbackPeer.h"
#include "netplay/MessageGroup.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/SocketMessage.h"
#include "platform/desktop/AsioTcpClient.h"
#include "platform/desktop/SystemClock.h"
#include "services/Relay.h"
#include "utility/MyDevice.h"

namespace tw {
namespace {

using namespace msg_system;
using test::WaitUntil;

// Records every event it hears; can be told to disconnect on one.
class Ear : public engine::Lived {
 public:
  void OnEvent(MultiEvent e, const EventData& data) {
    heard.push_back(e);
    last[e] = data;
    if (manager && e == disconnectOn) manager->Disconnect(false);
  }
  void Other(MultiEvent e, const EventData&) { other.push_back(e); }
  std::vector<MultiEvent> heard, other;
  std::map<MultiEvent, EventData> last;
  MultiplayerManager* manager = nullptr;
  MultiEvent disconnectOn = MultiEvent::INGAME_RESUME;
};

class Session : public ::testing::Test {
 public:
  ~Session() override {
    manager->Disconnect(false);
    Utility::MyDevice::Set(nullptr);
  }

 protected:
  Session() {
    device.clock = std::make_unique<platform::desktop::SystemClock>();
    device.tcp = std::make_unique<platform::desktop::AsioTcpClient>();
    Utility::MyDevice::Set(&device);
    manager = &holder.Add<MultiplayerManager>();
  }
  void Listen(std::initializer_list<MultiEvent> events) {
    manager->addListeners(Delegate(&ear, &Ear::OnEvent), events);
  }
  template <class T>
  void System(int32_t command, const T& message) {
    ASSERT_TRUE(manager
                    ->onNetworkReceive(MessageGroup::SYSTEM, command,
                                       *manager->Serializer().Serialize(message))
                    .ok());
  }
  void Login(const std::string& id, int32_t framePerUpdate) {
    LoginResponse r;
    r.result = true;
    r.playerId = id;
    r.accessCode = "K7Q2PM";
    r.framePerUpdate = framePerUpdate;
    System(SystemCommand::COMMAND_LOGIN, r);
  }
  static PlayerInfo Player(const std::string& id) {
    PlayerInfo p;
    p.playerId = id;
    return p;
  }
  static MachineStatus Status(MachineStatusCode code, const std::string& owner = "") {
    return MachineStatus{code, owner, {}};
  }
  // Runs the main thread's step until `done`.
  template <class F>
  bool Step(F done) {
    return WaitUntil([&] {
      manager->PerFrameUpdate();
      return done();
    });
  }

  platform::Device device;
  engine::Object holder{"Multiplayer"};
  MultiplayerManager* manager = nullptr;
  Ear ear;
};

TEST_F(Session, TheFrameBufferLetsFramesRunInStepWithTheRelay) {
  // Frame start at 0, one frame per update.
  ASSERT_TRUE(manager->onCloudStart(0, std::nullopt));
  const FrameInfo* f = manager->getAvailableFrame(0);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->input1 || f->input2);
  EXPECT_EQ(manager->getAvailableFrame(1), nullptr);
  ButtonArray pressed{};
  pressed[0] = 1;
  manager->FrameUpdate(FrameInfo{0, pressed, std::nullopt});
  ASSERT_NE(f = manager->getAvailableFrame(1), nullptr);
  EXPECT_EQ(f->input1, pressed);

  // Three frames per update: the first gets the relayed frame, the next two the default one.
  Login("me", 3);
  ASSERT_TRUE(manager->onCloudStart(0, std::nullopt));
  EXPECT_EQ(manager->countBuffer(0), 2);
  manager->FrameUpdate(FrameInfo{0, std::nullopt, pressed});
  manager->FrameUpdate(std::nullopt);  // authorises, queues nothing
  EXPECT_EQ(manager->countBuffer(0), 8);
  EXPECT_EQ(manager->getAvailableFrame(9), nullptr);  // above the last: none, queue untouched
  for (int n = 1; n <= 8; ++n) {
    ASSERT_NE(f = manager->getAvailableFrame(n), nullptr) << n;
    EXPECT_EQ(f->input2.has_value(), n == 3) << n;
  }

  // A start at 250 with a state is a resume point; 251 waits for the next update.
  Login("me", 1);
  ASSERT_TRUE(manager->onCloudStart(250, std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(manager->NeedResetState());
  auto reset = manager->TakeResetState();
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->frame, 250);
  EXPECT_EQ(reset->state, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(manager->NeedResetState());
  EXPECT_EQ(manager->getAvailableFrame(251), nullptr);
  manager->FrameUpdate(std::nullopt);
  EXPECT_NE(manager->getAvailableFrame(251), nullptr);
}

TEST_F(Session, FrameNumbersAndUpdateSizesThatWouldBreakTheRunAreRefused) {
  Listen({MultiEvent::LOGIN_SUCCESS, MultiEvent::LOGIN_FAILED});
  Login("me", 0);
  EXPECT_EQ(ear.heard, (std::vector<MultiEvent>{MultiEvent::LOGIN_FAILED}));
  EXPECT_EQ(manager->FramePerUpdate(), 1);
  EXPECT_EQ(manager->PlayerId(), "");

  EXPECT_FALSE(manager->onCloudStart(-1, std::nullopt));
  EXPECT_FALSE(manager->onCloudStart(std::numeric_limits<int32_t>::max(), std::nullopt));
  ASSERT_TRUE(manager->onCloudStart(std::numeric_limits<int32_t>::max() - 1, std::nullopt));
  EXPECT_TRUE(manager->FrameUpdate(std::nullopt));  // the last frame number still fits
  EXPECT_FALSE(manager->FrameUpdate(std::nullopt));
  EXPECT_EQ(manager->countBuffer(std::numeric_limits<int32_t>::max() - 1), 1);
}

TEST_F(Session, ListenersAreOnePerEventAndGoByName) {
  Ear second;
  Listen({MultiEvent::CONNECTING, MultiEvent::LOGIN_FAILED, MultiEvent::STATUS_CHANGED});
  manager->addListeners(Delegate(&second, &Ear::OnEvent), {MultiEvent::STATUS_CHANGED});
  manager->addListeners(Delegate(&second, &Ear::Other), {MultiEvent::PLAYER_JOIN});
  manager->fire(MultiEvent::STATUS_CHANGED);
  EXPECT_TRUE(ear.heard.empty());  // replaced by the later binding
  EXPECT_EQ(second.heard.size(), 1u);

  manager->removeListener(MultiEvent::CONNECTING, Delegate(&second, &Ear::OnEvent));  // not its
  manager->removeListener(Delegate(&second, &Ear::OnEvent));
  manager->fire(MultiEvent::STATUS_CHANGED);
  manager->fire(MultiEvent::PLAYER_JOIN);
  manager->fire(MultiEvent::CONNECTING);
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_EQ(second.other.size(), 1u);  // the other method of the same object stays
  EXPECT_EQ(ear.heard, (std::vector<MultiEvent>{MultiEvent::CONNECTING}));
}

TEST_F(Session, EventsFromAnotherThreadWaitAndLoseTheirDataAndAListenerMayDisconnect) {
  Listen({MultiEvent::INGAME_READY, MultiEvent::PLAYER_JOIN, MultiEvent::PLAYER_LEAVE});
  ear.manager = manager;
  ear.disconnectOn = MultiEvent::PLAYER_JOIN;
  std::thread([&] {
    manager->fire(MultiEvent::INGAME_READY, 12);
    manager->fire(MultiEvent::PLAYER_JOIN);
    manager->fire(MultiEvent::PLAYER_LEAVE);
  }).join();
  EXPECT_TRUE(ear.heard.empty());
  manager->PerFrameUpdate();
  // The join's listener disconnected: the leave queued behind it went with every listener.
  EXPECT_EQ(ear.heard,
            (std::vector<MultiEvent>{MultiEvent::INGAME_READY, MultiEvent::PLAYER_JOIN}));
  EXPECT_FALSE(ear.last[MultiEvent::INGAME_READY].has_value());
  EXPECT_FALSE(manager->HasListener(MultiEvent::PLAYER_LEAVE));
}

TEST_F(Session, SystemMessagesBecomeEventsAndBadOnesAreDropped) {
  Listen({MultiEvent::PLAYER_PAUSED, MultiEvent::PLAYER_RESUMED, MultiEvent::PLAYER_LEAVE,
          MultiEvent::STATUS_CHANGED, MultiEvent::LOGIN_FAILED});
  Login("me", 1);
  MessagePauseResponse pause;
  pause.status = PauseStatusCode::STATUS_MAINMENU;
  pause.machineStatus = Status(MachineStatusCode::STATE_PAUSEED, "me");
  for (const char* who : {"me", "you"}) {
    pause.player = Player(who);
    System(SystemCommand::COMMAND_MACHINE_PAUSE, pause);
    EXPECT_EQ(std::any_cast<bool>(ear.last[MultiEvent::PLAYER_PAUSED]), std::string(who) == "me");
  }
  EXPECT_EQ(manager->CloudState().owner, "me");

  PlayerLeaveResponse leave;
  leave.player = Player("you");
  leave.machineStatus = Status(MachineStatusCode::STATE_WAITTING_PLAYER);
  manager->addListeners(Delegate(&ear, &Ear::Other), {MultiEvent::PLAYER_LEAVE});
  // The backup is asked for before anyone hears of the leave.
  bool backupFirst = false;
  struct Check : engine::Lived {
    Check(MultiplayerManager* m, bool* seen) : m(m), seen(seen) {}
    MultiplayerManager* m;
    bool* seen;
    void On(MultiEvent, const EventData&) { *seen = m->needBackupState.load(); }
  } check(manager, &backupFirst);
  manager->addListeners(Delegate(&check, &Check::On), {MultiEvent::PLAYER_LEAVE});
  System(SystemCommand::COMMAND_PLAYER_LEAVE, leave);
  EXPECT_TRUE(backupFirst);

  // Missing status, missing player, an unreadable payload: no event, no change.
  const size_t before = ear.heard.size();
  EXPECT_FALSE(
      manager
          ->onNetworkReceive(1, SystemCommand::COMMAND_MACHINE_STATUS_CHANGED,
                             *manager->Serializer().Serialize(MessageMachineStatusChanged{}))
          .ok());
  MessageResumeResponse resume;
  resume.machineStatus = Status(MachineStatusCode::STATE_RUNNING);
  EXPECT_FALSE(manager
                   ->onNetworkReceive(1, SystemCommand::COMMAND_MACHINE_RESUME,
                                      *manager->Serializer().Serialize(resume))
                   .ok());
  EXPECT_FALSE(manager->onNetworkReceive(1, SystemCommand::COMMAND_LOGIN, std::nullopt).ok());
  EXPECT_FALSE(manager
                   ->onNetworkReceive(1, SystemCommand::COMMAND_PLAYER_LEAVE,
                                      std::vector<uint8_t>{0x0A, 0x05})
                   .ok());
  EXPECT_EQ(ear.heard.size(), before);
  EXPECT_EQ(manager->CloudState().status, MachineStatusCode::STATE_WAITTING_PLAYER);

  // A refused login reports its cause and keeps the session's data.
  LoginResponse refused;
  refused.result = false;
  refused.cause = "_MESSAGE_MULTI_ROOM_FULL";
  refused.playerId = "intruder";
  System(SystemCommand::COMMAND_LOGIN, refused);
  EXPECT_EQ(std::any_cast<std::string>(ear.last[MultiEvent::LOGIN_FAILED]),
            "_MESSAGE_MULTI_ROOM_FULL");
  EXPECT_EQ(manager->PlayerId(), "me");
}

TEST_F(Session, ThePingRatesTheLinkAndANetworkCheckIsAnsweredBare) {
  test::LoopbackPeer relay(false);
  int64_t now = 1'000'000;
  Pinger pinger(*manager, [&] { return now; });
  EXPECT_EQ(pinger.number(), 0);
  manager->Connect("127.0.0.1", relay.port());
  ASSERT_TRUE(Step([&] { return manager->IsConnected(); }));
  // The relay sends only on a connection it has taken; before that its bytes would go nowhere.
  ASSERT_TRUE(Step([&] { return relay.accepted() == 1; }));
  struct Row {
    int64_t after;
    int32_t quality;
  } rows[] = {{69, 3}, {70, 2}, {149, 2}, {150, 1}};
  for (const auto& row : rows) {
    now += Pinger::TIME_IDLE_MILLIS;
    pinger.Update();  // sends
    const int64_t sent = now;
    now += row.after;
    PingResponse late;
    late.index = sent - 1;
    pinger.onPong(late);  // not the outstanding one
    PingResponse pong;
    pong.index = sent;
    pinger.onPong(pong);
    EXPECT_EQ(pinger.number(), row.quality) << row.after;
  }
  // Unanswered for 3 s: lost; the next ping 3 s after that.
  now += Pinger::TIME_IDLE_MILLIS;
  pinger.Update();
  now += Pinger::TIME_OUT_MILLIS;
  pinger.Update();
  EXPECT_EQ(pinger.number(), 0);

  // A network check is answered with the bare frame, whatever it carried.
  relay.Send(SocketMessage::ToArray(1, 8, std::vector<uint8_t>{0xFF, 0xFF}));
  ASSERT_TRUE(Step([&] {
    auto bytes = relay.received();
    const auto bare = SocketMessage::ToArray(1, 8);
    return std::search(bytes.begin(), bytes.end(), bare.begin(), bare.end()) != bytes.end();
  }));
  relay.Close();
  ASSERT_TRUE(Step([&] { return !manager->IsConnected(); }));
  EXPECT_EQ(manager->GetPinger().number(), 0);
}

// With the local relay: a refused login closes the session, so the next attempt's listener
// stays bound and that attempt gets in; an old match's leave does not carry over.
TEST_F(Session, ARefusedLoginLeavesTheNextAttemptWorking) {
  Services::Relay relay({});
  ASSERT_EQ(relay.Open(), "");
  Listen({MultiEvent::CONNECTION_SUCCESS, MultiEvent::LOGIN_SUCCESS, MultiEvent::LOGIN_FAILED,
          MultiEvent::CONNECTION_LOST});
  struct Login : engine::Lived {
    explicit Login(MultiplayerManager* m) : m(m) {}
    MultiplayerManager* m;
    void On(MultiEvent, const EventData&) { m->sendLogin("TWC", 7); }
  } login(manager);
  manager->addListeners(Delegate(&login, &Login::On), {MultiEvent::CONNECTION_SUCCESS});
  manager->onLoobyResult({"127.0.0.1", relay.Port(), "no-such-token", 0});
  ASSERT_TRUE(Step([&] { return ear.last.count(MultiEvent::LOGIN_FAILED) > 0; }));
  EXPECT_EQ(std::any_cast<std::string>(ear.last[MultiEvent::LOGIN_FAILED]),
            "_MESSAGE_MULTI_TOKEN_INVALID");
  EXPECT_FALSE(manager->IsConnected());
  manager->needBackupState = true;

  auto room = relay.Create("TWC", "7");
  ASSERT_TRUE(room.ok);
  manager->onLoobyResult({"127.0.0.1", room.ticket.port, room.ticket.token, 0});
  EXPECT_FALSE(manager->needBackupState);
  ASSERT_TRUE(Step([&] { return ear.last.count(MultiEvent::LOGIN_SUCCESS) > 0; }));
  EXPECT_EQ(manager->AccessKey(), room.ticket.room);
  EXPECT_EQ(manager->CloudState().status, MachineStatusCode::STATE_WAITTING_PLAYER);
  EXPECT_NE(manager->MultiToken(), room.ticket.token);  // now the reconnect token
  EXPECT_EQ(std::count(ear.heard.begin(), ear.heard.end(), MultiEvent::CONNECTION_LOST), 0);
}

}  // namespace
}  // namespace tw
