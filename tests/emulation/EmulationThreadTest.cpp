/*
 * Runs relayed two-player frames on the emulation thread against the real core. The relay keeps a
 * buffer of allowed frames: onCloudStart() sets the first one, and each message received allows
 * one more. The updater's thread runs the core up to the last allowed frame and then waits. The
 * shared atomic state decides whether it may run at all, while resets and backups are requests
 * kept in the relay until the thread takes them up. A test prepares the relay, starts the thread
 * with Run(), and has to Stop() it before using the core itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "emulation/CindralUpdateMultiPlayer.h"
#include "emulation/PlayFixture.h"
#include "emulation/ZarnKorvane.h"
#include "engine/core/Object.h"
#include "netplay/LoopbackPeer.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/SocketMessage.h"
#include "platform/desktop/AsioTcpClient.h"

namespace {

using tw::CindralUpdateMultiPlayer;
using tw::ConsoleState;
using tw::MultiplayerManager;

// Owns all that the emulation thread touches, and starts with the state at Initing, so that
// nothing runs until a test says so.
class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    auto library = tw::CoreLibrary::Open(TW_CORE_LIBRARY_PATH);
    ASSERT_TRUE(library) << library.error();
    core = std::make_unique<tw::ZarnKorvane>(*library);
    core->Init();
    std::string rom = tw::test::ReadText(tw::test::AssetsFolder() / "ROMs/R_EN");
    ASSERT_TRUE(core->StartGame(std::vector<uint8_t>(rom.begin(), rom.end())));
    device.fake.device().tcp = std::make_unique<tw::platform::desktop::AsioTcpClient>();
    relay = &holder.Add<MultiplayerManager>();
    updater = std::make_unique<CindralUpdateMultiPlayer>(state, *relay, *core);
  }
  void TearDown() override {
    // The thread must have ended before the core is destroyed, because it may be in the middle of
    // a frame.
    Stop();
    core->Destroyed();
  }
  void Run() {
    // To be called again only after Stop(): assigning to a thread that is still joinable ends the
    // process.
    thread = std::thread([this] { updater->Update(); });
  }
  void Stop() {
    // May be called twice. Tests stop the thread themselves to look at the results, and TearDown()
    // then finds nothing left to join.
    if (!thread.joinable()) return;
    updater->threadShouldStop = true;
    thread.join();
  }
  // Waits, up to two seconds, for the condition.
  template <class Fn>
  bool Eventually(Fn fn) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!fn()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // A frame update as the relay sends it, routed as the connection would route it.
  static void Relayed(MultiplayerManager& relay, std::vector<uint8_t> input1 = {},
                      std::vector<uint8_t> input2 = {}) {
    tw::msg_ingame::FrameInfo frame;
    if (!input1.empty()) frame.input1 = std::move(input1);
    if (!input2.empty()) frame.input2 = std::move(input2);
    std::optional<std::vector<uint8_t>> payload;
    // With neither input the message has no payload at all, which still allows one more frame with
    // unchanged input.
    if (frame.input1 || frame.input2) payload = *relay.Serializer().Serialize(frame);
    ASSERT_TRUE(relay.onNetworkReceive(0, 0, payload).ok());
  }

  tw::test::PlayDevice device;
  std::unique_ptr<tw::ZarnKorvane> core;
  tw::engine::Object holder{"Multiplayer"};
  MultiplayerManager* relay = nullptr;
  std::atomic<ConsoleState> state{ConsoleState::Initing};
  // Declared after the state, the holder and the core it was built on, so it is destroyed before
  // them.
  std::unique_ptr<CindralUpdateMultiPlayer> updater;
  std::thread thread;
};

// The updater keeps its budget between rows, so their order matters. A backlog of 3 is tolerated;
// a larger one takes off backlog*16667/180, so 60 gives 16667 - 5555 = 11112. A smaller backlog
// does not raise the budget again, as 5 after 10 shows; only 0 does. At 162 and 500 the floor of
// 1667 holds.
TEST(CatchUp, TheBudgetShrinksWithTheBacklogAndRecoversAtZero) {
  tw::test::PlayDevice device;
  tw::engine::Object holder{"Multiplayer"};
  auto& relay = holder.Add<MultiplayerManager>();
  auto library = tw::CoreLibrary::Open(TW_CORE_LIBRARY_PATH);
  ASSERT_TRUE(library);
  tw::ZarnKorvane core(*library);
  std::atomic<ConsoleState> state{ConsoleState::Playing};
  CindralUpdateMultiPlayer updater(state, relay, core);
  struct Step {
    int32_t backlog, budget;
  } steps[] = {{3, 16667},  {4, 16297}, {10, 15742}, {5, 15742},  {60, 11112},
               {100, 7408}, {1, 7408},  {0, 16667},  {162, 1667}, {500, 1667}};
  for (const auto& s : steps)
    EXPECT_EQ(updater.calculateSleepTimeMicro(s.backlog), s.budget) << "backlog " << s.backlog;
}

TEST_F(Online, RelayedFramesRunInStepAndOnlyWholeArraysCount) {
  ASSERT_TRUE(relay->onCloudStart(0, std::nullopt));
  Relayed(*relay, std::vector<uint8_t>(12, 1));
  for (int i = 0; i < 8; ++i) Relayed(*relay, {}, std::vector<uint8_t>(13, 1));
  state = ConsoleState::Playing;
  Run();
  // The start allows frame 0 and the nine messages allow frames 1 to 9, so ten cycles run. The
  // message with the short array counts as a frame too.
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 10; }));
  // At about 17 ms a frame, 50 ms would be enough for the thread to run on past its limit.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(updater->cycles(), 10);  // frame 10 is not allowed yet
  Stop();
}

TEST(RelayFrames, AnArrayOfAnotherLengthIsUnchangedInput) {
  tw::engine::Object holder{"Multiplayer"};
  auto& relay = holder.Add<MultiplayerManager>();
  ASSERT_TRUE(relay.onCloudStart(0, std::nullopt));
  EXPECT_EQ(relay.getAvailableFrame(1), nullptr);  // not allowed yet
  tw::msg_ingame::FrameInfo wire;
  wire.input1 = std::vector<uint8_t>(12, 1);
  wire.input2 = std::vector<uint8_t>(13, 1);
  ASSERT_TRUE(relay.onNetworkReceive(0, 0, *relay.Serializer().Serialize(wire)).ok());
  // The first message had 12 and 13 entries, and this one has 14 and none. Just the array of 13 is
  // kept; one too short or too long is treated as if it had not been sent.
  wire.input1 = std::vector<uint8_t>(14, 1);
  wire.input2.reset();
  ASSERT_TRUE(relay.onNetworkReceive(0, 0, *relay.Serializer().Serialize(wire)).ok());
  const tw::FrameInfo* zero = relay.getAvailableFrame(0);
  ASSERT_NE(zero, nullptr);
  // Frame 0 is allowed by the start alone, so it has no input; the first message becomes frame 1.
  EXPECT_FALSE(zero->input1 || zero->input2);
  const tw::FrameInfo* first = relay.getAvailableFrame(1);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->input1);
  EXPECT_TRUE(first->input2);
  const tw::FrameInfo* second = relay.getAvailableFrame(2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->input1);
  // The count is the distance from the given frame to the last allowed one: 2 - 1 = 1.
  EXPECT_EQ(relay.countBuffer(1), 1);
  EXPECT_EQ(relay.getAvailableFrame(3), nullptr);
}

TEST_F(Online, AResetLandsBeforeTheNextFrameAndWaitsForTheCore) {
  auto snapshot = core->GetGameState(true);
  ASSERT_TRUE(snapshot);
  ASSERT_TRUE(relay->onCloudStart(40, *snapshot));
  for (int i = 0; i < 5; ++i) Relayed(*relay);
  Run();
  // Before the session plays the reset is kept: nothing to apply it to yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // The thread is running, but the state is still Initing, so the request must stay in place
  // instead of being dropped.
  EXPECT_TRUE(relay->NeedResetState());
  EXPECT_EQ(updater->cycles(), 0);
  state = ConsoleState::Playing;
  // The reset moves the counter to 40, and the five messages allow frames up to 45, so it comes to
  // rest at 46.
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 46; }));
  EXPECT_FALSE(relay->NeedResetState());
  Stop();
}

TEST_F(Online, ABackupIsTakenOnlyFromAStartedSessionAndReachesTheRelay) {
  tw::test::LoopbackPeer peer(false);
  relay->Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(Eventually([&] { return relay->IsConnected(); }));
  // The request is raised by hand here. The thread lowers the flag once it has dealt with it.
  relay->needBackupState = true;
  Run();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(relay->needBackupState);
  // A paused session counts as started, so the backup can be taken without a frame being run.
  state = ConsoleState::Pausing;
  EXPECT_TRUE(Eventually([&] { return !relay->needBackupState; }));
  std::vector<tw::SocketMessage> frames;
  ASSERT_TRUE(Eventually([&] {
    tw::ReceiveBuffer cut;
    auto bytes = peer.received();
    frames.clear();
    std::copy(bytes.begin(), bytes.end(), cut.FreeSpace().begin());
    return cut.Commit(bytes.size(), [&](const tw::SocketMessage& m) { frames.push_back(m); })
               .ok() &&
           !frames.empty();
  }));
  Stop();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].groupId, 1);
  EXPECT_EQ(frames[0].command, 7);
  auto upload = relay->Serializer().Deserialize<tw::msg_system::UploadGameState>(*frames[0].buffer);
  ASSERT_TRUE(upload && upload->state);
  // The uploaded state is proven by giving it back to the core. This comes after Stop(), so the
  // two threads do not use the core at the same time.
  EXPECT_TRUE(core->SetGameState(*upload->state, true).ok());
  EXPECT_EQ(state.load(), ConsoleState::Shutdowning);
  relay->Disconnect(false);
}

// One frame update that does not decode: the connection ends as lost, which the main thread
// turns into the retry, and the thread stays to run the resumed game after it.
TEST_F(Online, AnUnreadableRelayedFrameEndsTheConnectionButNotTheThread) {
  tw::test::LoopbackPeer peer(false);
  relay->Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(Eventually([&] { return relay->IsConnected(); }));
  (void)relay->Connection()->TakeNetEvent();
  ASSERT_TRUE(relay->onCloudStart(0, std::nullopt));
  state = ConsoleState::Playing;
  Run();
  // Only frame 0 is allowed so far, so the thread is waiting for more when the bad message
  // arrives.
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 1; }));
  const uint8_t garbage[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Sent through the socket and not with Relayed(), so that the failure takes the connection's own
  // way of ending.
  peer.Send(tw::SocketMessage::ToArray(0, 0, garbage));
  EXPECT_TRUE(Eventually([&] { return !relay->IsConnected(); }));
  EXPECT_EQ(relay->Connection()->TakeNetEvent(), tw::NetworkEvent::CONNECTION_LOST);
  // The last allowed frame has gone back to -1, which leaves the thread nothing to run: after one
  // cycle the count is -1 - 1 = -2.
  EXPECT_EQ(relay->countBuffer(updater->cycles()), -1 - updater->cycles());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(state.load(), ConsoleState::Playing);
  // The run resumed after the retry goes on on the same thread.
  ASSERT_TRUE(relay->onCloudStart(5, std::nullopt));
  Relayed(*relay);
  // The new start allows frame 5 and the message frame 6, so the counter stops at 7.
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 7; }));
  Stop();
  EXPECT_EQ(state.load(), ConsoleState::Shutdowning);
}

TEST_F(Online, AnUnreadableResetEndsTheThread) {
  // Here the bad bytes are the state to start from. Without it there is no game to go on with, so
  // the thread ends, unlike after a bad frame.
  ASSERT_TRUE(relay->onCloudStart(5, std::vector<uint8_t>(64, 0xFF)));
  state = ConsoleState::Playing;
  Run();
  // Waited for before Stop(), so it is the thread itself that gave up and set the state.
  EXPECT_TRUE(Eventually([&] { return state.load() == ConsoleState::Shutdowning; }));
  Stop();
}

}  // namespace
