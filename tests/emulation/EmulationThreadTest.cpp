#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "emulation/CindralUpdateMultiPlayer.h"
#include "emulation/PlayFixture.h"
#include "emulation/ZarnKorvane.h"
#include "engine/core/Object.h"
#include "netplay/MultiplayerManager.h"

namespace {

using tw::CindralUpdateMultiPlayer;
using tw::ConsoleState;
using tw::MultiplayerManager;

class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    auto library = tw::CoreLibrary::Open(TW_CORE_LIBRARY_PATH);
    ASSERT_TRUE(library) << library.error();
    core = std::make_unique<tw::ZarnKorvane>(*library);
    core->Init();
    std::string rom = tw::test::ReadText(tw::test::AssetsFolder() / "ROMs/R_EN");
    ASSERT_TRUE(core->StartGame(std::vector<uint8_t>(rom.begin(), rom.end())));
    relay = &holder.Add<MultiplayerManager>();
    updater = std::make_unique<CindralUpdateMultiPlayer>(state, *relay, *core);
  }
  void TearDown() override {
    Stop();
    core->Destroyed();
  }
  void Run() {
    thread = std::thread([this] { updater->Update(); });
  }
  void Stop() {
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
  static MultiplayerManager::RelayedFrame Frame(int32_t frame, int32_t maxFrame,
                                                std::vector<uint8_t> input1 = {}) {
    return {frame, 0, maxFrame, std::move(input1), {}};
  }

  tw::test::PlayDevice device;
  std::unique_ptr<tw::ZarnKorvane> core;
  tw::engine::Object holder{"Multiplayer"};
  MultiplayerManager* relay = nullptr;
  std::atomic<ConsoleState> state{ConsoleState::Initing};
  std::unique_ptr<CindralUpdateMultiPlayer> updater;
  std::thread thread;
};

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
  relay->ReceiveInGame(Frame(0, 9, std::vector<uint8_t>(12, 1)));
  relay->ReceiveInGame(Frame(3, 9, std::vector<uint8_t>(13, 1)));
  state = ConsoleState::Playing;
  Run();
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 10; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(updater->cycles(), 10);  // frame 10 is not allowed yet
  Stop();
}

TEST(RelayFrames, AnArrayOfAnotherLengthIsUnchangedInput) {
  tw::engine::Object holder{"Multiplayer"};
  auto& relay = holder.Add<MultiplayerManager>();
  relay.ReceiveInGame({0, 0, 2, std::vector<uint8_t>(12, 1), std::vector<uint8_t>(13, 1)});
  relay.ReceiveInGame({1, 0, 2, std::vector<uint8_t>(14, 1), {}});
  EXPECT_EQ(relay.getAvailableFrame(0), nullptr);  // nothing handled yet
  relay.CindralUpdate();
  const tw::FrameInfo* first = relay.getAvailableFrame(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->input1);
  EXPECT_TRUE(first->input2);
  const tw::FrameInfo* second = relay.getAvailableFrame(1);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->input1);
  EXPECT_EQ(relay.countBuffer(1), 1);
  EXPECT_EQ(relay.getAvailableFrame(3), nullptr);
}

TEST_F(Online, AResetLandsBeforeTheNextFrameAndWaitsForTheCore) {
  auto snapshot = core->GetGameState(true);
  ASSERT_TRUE(snapshot);
  relay->SetResetState(40, *snapshot);
  relay->ReceiveInGame(Frame(0, 45));
  Run();
  // Before the session plays the reset is kept: nothing to apply it to yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(relay->needResetState);
  EXPECT_EQ(updater->cycles(), 0);
  state = ConsoleState::Playing;
  EXPECT_TRUE(Eventually([&] { return updater->cycles() == 46; }));
  EXPECT_FALSE(relay->needResetState);
  Stop();
}

TEST_F(Online, ABackupIsTakenOnlyFromAStartedSession) {
  relay->RequestBackupState();
  Run();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(relay->needBackupState);
  EXPECT_TRUE(relay->TakeOutgoing().empty());
  state = ConsoleState::Pausing;
  EXPECT_TRUE(Eventually([&] { return !relay->needBackupState; }));
  Stop();
  auto sent = relay->TakeOutgoing();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, MultiplayerManager::Outgoing::Kind::UploadState);
  ASSERT_TRUE(sent[0].state);
  EXPECT_TRUE(core->SetGameState(*sent[0].state, true).ok());
  EXPECT_EQ(state.load(), ConsoleState::Shutdowning);
}

TEST_F(Online, AnUnreadableResetEndsTheThread) {
  relay->SetResetState(5, std::vector<uint8_t>(64, 0xFF));
  state = ConsoleState::Playing;
  Run();
  EXPECT_TRUE(Eventually([&] { return state.load() == ConsoleState::Shutdowning; }));
  Stop();
}

}  // namespace
