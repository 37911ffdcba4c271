/*
 * Runs whole play sessions on the emulator core and checks what a player or the rest of the game
 * would notice. The mode, the cartridge name and the save file to load are global settings that
 * have to be in place before Play(), which starts the session and returns its driver. RunFor()
 * then lets it run, and problems arrive in the fixture's list of reports. Leave() ends the session
 * and destroys the driver, so a pointer from Play() must not be used after it. Some tests also
 * join the session to a relay or to a silent link host.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "emulation/CoreLibrary.h"
#include "emulation/Emulator.h"
#include "emulation/JorvaneApi.h"
#include "emulation/SessionFixture.h"
#include "emulation/SilentLinkHost.h"
#include "emulation/ThreadPriority.h"
#include "netplay/LoopbackPeer.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/SocketMessage.h"
#include "platform/desktop/AsioTcpClient.h"

namespace {

using tw::CindralManager;
using tw::ConsoleState;
using tw::GameConfigs;
using tw::SessionReport;
using Mode = tw::GameManager::PlayingMode;

class SessionDriver : public tw::test::Session {};

// Tells a drawn frame from a zeroed buffer and no more: a single byte other than zero is enough.
bool AnyLit(std::span<const uint8_t> frame) {
  return std::any_of(frame.begin(), frame.end(), [](uint8_t b) { return b != 0; });
}

TEST_F(SessionDriver, PlaysShowsFramesAndLeavesNothingBehind) {
  SetMode(Mode::Single);
  CindralManager* driver = Play();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
  ASSERT_TRUE(driver->GetCurrentTexture());
  RunFor(0.6);
  EXPECT_TRUE(AnyLit(driver->GetRawImgData()));
  EXPECT_TRUE(tw::GameInputController::instance()->onInputChange);

  // Set to false by hand so that the check after Leave() proves that leaving turned it on again.
  GameConfigs::isInteractableStart = false;
  Leave();
  EXPECT_EQ(Driver(), nullptr);
  EXPECT_EQ(tw::GameManager::instance()->ModePlay(), Mode::None);
  EXPECT_TRUE(GameConfigs::isInteractableStart);
  // The input hook must be gone with the session, since a later key press would otherwise call
  // into a destroyed driver.
  EXPECT_FALSE(tw::GameInputController::instance()->onInputChange);
}

// Takes from this thread, and the threads it starts, the right to raise priorities, as a user's
// process lacks it; false when the system would not let it go.
bool DropPriorityRight() {
  // Process id 0 means the calling thread. Version 3 of this interface spreads each set over two
  // 32-bit words, hence the array of two.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // CAP_SYS_NICE is number 23, below 32, so its bit lies in the first word.
  const uint32_t nice = 1u << CAP_SYS_NICE;
  // The bit leaves the permitted set together with the effective one, as the kernel refuses an
  // effective right that is not permitted. A right that is no longer permitted cannot be taken
  // back, so this thread goes without it for the rest of the process.
  data[0].effective &= ~nice;
  data[0].permitted &= ~nice;
  data[0].inheritable &= ~nice;
  return syscall(SYS_capset, &header, data) == 0;
}

// Being refused the highest thread priority is no error: the session plays on without a report.
TEST_F(SessionDriver, ARefusedThreadPriorityIsNoError) {
  if (!DropPriorityRight()) GTEST_SKIP() << "cannot give up the right to raise priorities";
  // Dropping the right does not prove a refusal, because a resource limit may still allow a higher
  // priority. This makes sure that the session below really meets one.
  ASSERT_FALSE(tw::RaiseCurrentThreadPriority()) << "raised all the same";
  SetMode(Mode::Single);
  CindralManager* driver = Play();
  ASSERT_NE(driver, nullptr);
  RunFor(0.6);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
  EXPECT_TRUE(AnyLit(driver->GetRawImgData()));
}

// Neither call is a toggle: a second pause leaves the session paused and a second resume leaves it
// playing.
TEST_F(SessionDriver, PauseAndResumeFollowTheState) {
  SetMode(Mode::Single);
  CindralManager* driver = Play();
  driver->PauseGame();
  EXPECT_TRUE(driver->IsPauseGame());
  driver->PauseGame();
  EXPECT_EQ(driver->State(), ConsoleState::Pausing);
  driver->ResumeGame();
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
  driver->ResumeGame();
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
}

TEST_F(SessionDriver, AStartThatCannotProceedIsReportedAndNeverPlays) {
  struct Case {
    const char* rom;
    SessionReport::Problem problem;
  } cases[] = {{"ROMs/R_XX", SessionReport::Problem::CartridgeMissing},
               {"ROMs/R_BAD", SessionReport::Problem::CartridgeRefused}};
  // This file exists but holds no cartridge, so it gets past the missing-file case and is refused
  // by the core.
  device.fake.resources->files["ROMs/R_BAD"] = "not a cartridge";
  for (const auto& c : cases) {
    reports.clear();
    GameConfigs::selectedRomName = c.rom;
    CindralManager* driver = Play();
    ASSERT_EQ(reports.size(), 1u) << c.rom;
    EXPECT_EQ(reports[0].problem, c.problem);
    EXPECT_TRUE(reports[0].fatal());
    // A driver exists even after a fatal start, but it stays in its first state. Its other calls
    // must still answer: the high score is 0 and saving reports failure.
    EXPECT_EQ(driver->State(), ConsoleState::Initing);
    EXPECT_EQ(driver->GetLocalKorvaneHighScore(), 0);
    // It starts as true so that false can only come from the callback, which has to run before
    // SaveGame() returns.
    bool saved = true;
    driver->SaveGame((device.Root() / "x.sav").string(), [&](bool ok) { saved = ok; });
    EXPECT_FALSE(saved);
    RunFor(0.1);
    Leave();
  }
}

TEST_F(SessionDriver, ARefusedStateIsReportedLeftUntouchedAndLoadedOnlyOnce) {
  tw::GameSave& store = *tw::GameSave::Instance();
  tw::test::WriteText(store.GetSlotPath(0), "damaged state");
  // This path tells the next session which state to load, so it is set before Play().
  store.mCurFilePath = store.GetSlotPath(0);
  CindralManager* driver = Play();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].problem, SessionReport::Problem::StateRefused);
  // A state that is refused does not stop the session: the game plays on from its start.
  EXPECT_FALSE(reports[0].fatal());
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(0)), "damaged state");
  // The path is used up even when the load fails, so the next session does not try the damaged
  // file again.
  EXPECT_FALSE(store.mCurFilePath);
}

// The console's frame counter: its state block is a 16-byte header and then work RAM, whose system
// area holds the counter at 0xB100.
uint32_t ConsoleFrame(CindralManager& driver) {
  constexpr size_t kFrameAt = 16 + 0xB100;
  auto state = driver.emulator() ? driver.emulator()->GetGameState(false) : std::nullopt;
  // No emulator, no state or a block that is too short gives 0, which a caller cannot tell from a
  // console at frame 0. The save test therefore asserts a count above 20 before relying on it.
  if (!state || state->size() < kFrameAt + 4) return 0;
  const uint8_t* f = state->data() + kFrameAt;
  // The counter is stored lowest byte first, so the bytes 2C 01 00 00 read as 300.
  return uint32_t(f[0]) | uint32_t(f[1]) << 8 | uint32_t(f[2]) << 16 | uint32_t(f[3]) << 24;
}

TEST_F(SessionDriver, ASavedSlotLoadsInTheNextSession) {
  tw::GameSave& store = *tw::GameSave::Instance();
  CindralManager* first = Play();
  RunFor(1.0);
  const uint32_t before = ConsoleFrame(*first);
  ASSERT_GT(before, 20u) << "the console must have run well past its first frames";
  bool saved = false;
  EXPECT_TRUE(store.Save(1, [&](bool ok) { saved = ok; }));
  // The callback has to have run by the time Save() returns, as there is no frame in between.
  EXPECT_TRUE(saved);
  Leave();
  // Set after the first session has ended and before the second starts, since the load happens at
  // the start.
  store.mCurFilePath = store.GetSlotPath(1);
  CindralManager* driver = Play();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
  // A fresh console would be a few frames old; the loaded one goes on from where it was saved.
  const uint32_t loaded = ConsoleFrame(*driver);
  // Not an equality, because the console may run some frames between the load and this reading.
  EXPECT_GE(loaded, before);
}

TEST_F(SessionDriver, OnlineInputGoesToTheRelayAsPlayerOne) {
  // A real TCP client takes the place of the device's own before the relay connects, so the bytes
  // travel through a socket to the peer.
  device.fake.device().tcp = std::make_unique<tw::platform::desktop::AsioTcpClient>();
  tw::test::LoopbackPeer peer(false);
  auto& relayObject = rt->scenes().persistentScene().CreateRoot("Multiplayer");
  auto& relay = relayObject.Add<tw::MultiplayerManager>();
  relay.Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(tw::test::WaitUntil([&] { return relay.IsConnected(); }));
  SetMode(Mode::Multiplayer_Online);
  CindralManager* driver = Play();
  input.HandleKey({tw::engine::Key::Z, true, false});
  rt.Frame();
  // READY (group 0, command 1) first, then player 1's buttons with A held.
  std::vector<tw::SocketMessage> frames;
  // Each try cuts all the bytes received so far again from the beginning, hence the new buffer and
  // the cleared list. Messages may arrive in pieces, so one try can find fewer than two.
  ASSERT_TRUE(tw::test::WaitUntil([&] {
    tw::ReceiveBuffer cut;
    auto bytes = peer.received();
    frames.clear();
    std::copy(bytes.begin(), bytes.end(), cut.FreeSpace().begin());
    // The ping of the system group may come between them.
    return cut.Commit(bytes.size(),
                      [&](const tw::SocketMessage& m) {
                        if (m.groupId == 0) frames.push_back(m);
                      })
               .ok() &&
           frames.size() >= 2;
  }));
  EXPECT_EQ(frames[0], (tw::SocketMessage{0, 1, std::nullopt}));
  EXPECT_EQ(frames[1].command, 3);
  auto sent = relay.Serializer().Deserialize<tw::msg_ingame::MessageInput>(*frames[1].buffer);
  ASSERT_TRUE(sent && sent->input);
  // The message carries one entry for each of the 13 buttons, indexed by the controller's button
  // constants; key Z arrives as A.
  ASSERT_EQ(sent->input->size(), 13u);
  EXPECT_EQ((*sent->input)[tw::GameInputController::BTN_A], 1);
  relay.Disconnect(false);
  (void)driver;
}

TEST_F(SessionDriver, RewindPlaysBackAndResumes) {
  SetMode(Mode::Single);
  CindralManager* driver = Play();
  // The second of play gives the rewind something to show, and the pause comes before the
  // playback.
  RunFor(1.0);
  driver->PauseGame();
  driver->PlayReWindVideo();
  EXPECT_TRUE(driver->isPlayingRewindVideo());
  // The limit of 2000 frames turns a playback that never ends into a failed check instead of a
  // hanging test.
  for (int i = 0; i < 2000 && driver->isPlayingRewindVideo(); ++i) rt.Frame();
  EXPECT_FALSE(driver->isPlayingRewindVideo());
  // The session was paused before the rewind, yet it goes on playing afterwards without a call to
  // ResumeGame().
  EXPECT_EQ(driver->State(), ConsoleState::Playing);
}

// In two-player play the core's notices, raised on its link thread, reach the play scene on the
// main thread: a guest whose host never answers is told the link is lost. With no dialog
// templates here, the scene keeps the notice for when it can show it.
TEST_F(SessionDriver, InTwoPlayerPlayTheCoresNoticesReachThePlayScene) {
  auto library = tw::CoreLibrary::Shared();
  ASSERT_TRUE(library) << library.error();
  const tw::JorvaneApi& link = (*library)->api();
  tw::test::SilentLinkHost host;
  ASSERT_NE(host.port(), 0u);
  // The link is set up through the core's own interface before Play(), so the session starts with
  // a guest link already in place.
  ASSERT_TRUE(link.CreateClientJorvane(tw::test::SilentLinkHost::address(), host.port()));
  link.SetEmulatorForMultiPlayerJorvane();
  SetMode(Mode::Multiplayer_Local);
  ASSERT_EQ(Play()->State(), ConsoleState::Playing);
  auto* play = rt->scenes().FindObjectOfType<tw::PlayGameScene>();
  ASSERT_NE(play, nullptr);
  // Waits up to six seconds, 60 times 0.1, for the core to give up on its host.
  for (int i = 0; i < 60 && !play->HasPendingNotice(); ++i) RunFor(0.1);
  EXPECT_TRUE(play->HasPendingNotice()) << "the link's lost notice never reached the scene";
  // The session leaves first, so it no longer uses the link when the test takes down what it
  // created.
  Leave();
  link.DestroyedClientServerJorvane();
}

TEST_F(SessionDriver, FiftySessionsInARow) {
  for (int i = 0; i < 50; ++i) {
    // The modes alternate, so each session after the first follows one of the other mode and would
    // show anything that mode left behind. The reports are never cleared and are checked once at
    // the end.
    SetMode(i % 2 ? Mode::Single : Mode::Multiplayer_Local);
    CindralManager* driver = Play();
    ASSERT_EQ(driver->State(), ConsoleState::Playing) << i;
    rt.Frame();
    Leave();
  }
  EXPECT_TRUE(reports.empty());
}

// Each hex digit is read as a decimal one, so 0x47 gives 4*10 + 7 = 47. A digit above 9, as in
// 0x4A, makes the whole value 0. The last row has decimal digits only but is negative as an
// int32_t, and gives 0 too.
TEST(HighScore, HexDigitsReadAsDecimal) {
  struct Case {
    int32_t value, score;
  } cases[] = {{0x47, 47}, {0x1234, 1234}, {0, 0},
               {0x4A, 0},  {-1, 0},        {static_cast<int32_t>(0x99999999u), 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CindralManager::HexDigitsAsDecimal(c.value), c.score) << std::hex << c.value;
}

}  // namespace
