// Two whole apps meet through the menus and play together: by room code and by quick join
// through the lobby and relay of the local services, and over the consoles' own local link.
// Each app runs under `drive` in its own process with its own data folder, as a returning
// player; the services run in the test's process. In play, player 1 presses START and player 2
// joins, and the two consoles must hold the same state after every frame both were seen at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "controls/DriveProcess.h"
#include "services/ServicesHarness.h"

namespace tw::test {
namespace {

using nlohmann::json;

// The game's variables at the start of work RAM: the mode (1: playing), and whether each
// player has joined.
constexpr size_t kModeAt = 0, kJoinedAt[2] = {28, 56};

std::filesystem::path Folder(const std::string& name) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(tmp ? tmp : "/tmp") /
         fmt::format("two-apps-{}-{}-{}", getpid(), test->name(), name);
}

// A player who has been through the first run: straight to the main menu.
std::filesystem::path ReturningPlayer(const std::string& name) {
  auto folder = Folder(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "settings.json") << R"({"KEY_USER_AGE": 30, "KEY_CONSENT_ACCEPTED": 1})";
  return folder;
}

int RamByte(const json& console, size_t at) {
  const std::string hex = console.value("ram", "");
  if (hex.size() < 2 * (at + 1)) return -1;
  return std::stoi(hex.substr(2 * at, 2), nullptr, 16);
}

bool HasControl(const json& state, const std::string& name) {
  for (const auto& c : state["controls"])
    if (c.value("name", "") == name) return true;
  return false;
}

// The text shown right after `hint`: the room code under its explanation.
std::string TextAfter(const json& state, const std::string& hint) {
  const auto& texts = state["texts"];
  for (size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i] == hint) return texts[i + 1];
  return "";
}

class App : public DriveProcess {
 public:
  App(const std::string& name, const std::filesystem::path& services)
      : DriveProcess({"--data-dir", ReturningPlayer(name).string(), "--services", services.string(),
                      "--lang", "en", "--country", "US", "--address", "127.0.0.1", "--size",
                      "1136x640"}),
        name_(name) {}

  // Into the main menu. Online, the services' country rules may ask once more for the
  // consent given under other rules: the player agrees again.
  void ToMenu() {
    for (int i = 0; i < 100; ++i) {
      const json state = Must("state");
      if (state["scene"] == "MainMenu") break;
      const json& dialogs = state["dialogs"];
      const std::string top = dialogs.empty() ? "" : dialogs.back().get<std::string>();
      // Each is answered once it takes taps.
      if (top == "DialogInitialDisclosure" && HasControl(state, "OK")) {
        Must("wait-dialog DialogInitialDisclosure");
        Must("tap OK");
      } else if (top == "DialogAdvertisingConsent" && HasControl(state, "Yes")) {
        Must("wait-dialog DialogAdvertisingConsent");
        Must("tap Yes");
      }
      Must("wait 0.5");
    }
    Must("wait-scene MainMenu");
    Must("wait 2");
  }
  // From the main menu through the rate-us prompt to the start-game dialog.
  void ToStartGame() {
    ToMenu();
    Must("tap Start");
    Must("wait 1");
    const json dialogs = Must("state")["dialogs"];
    if (!dialogs.empty() && dialogs.back() == "Dialog2Buttons") {
      Must("tap Close");
      Must("wait 1");
    }
    Must("wait-dialog DialogStartGame");
    Must("wait 0.6");
  }
  // The start-game dialog's online button, then online play in the choice of kinds.
  void ToOnlineChoice() {
    ToStartGame();
    Must("tap Online");
    Must("wait-dialog DialogMutiplayerTypeSelection");
    Must("wait 0.6");
    Must("tap Online");
    Must("wait-dialog DialogMultiplayer");
    Must("wait 0.6");
  }
  void Open(const std::string& button, const std::string& dialog) {
    Must("tap " + button);
    Must("wait-dialog " + dialog);
    Must("wait 0.6");
  }
  // The room code the host's dialog shows, once it shows one.
  std::string RoomCode() {
    for (int i = 0; i < 50; ++i) {
      std::string code = TextAfter(Must("state"), "Give this room code to the other player:");
      if (!code.empty()) return code;
      Must("wait 0.2");
    }
    ADD_FAILURE() << name_ << " shows no room code";
    return "";
  }
  void JoinWith(const std::string& code) {
    Must("tap Code");
    Must("type " + code);
    Must("wait 0.3");
    Must("tap Confirm");
  }
  // Into play, with the first-play hints out of the way.
  void IntoPlay() {
    Must("wait-scene Game");
    Must("wait 1");
    for (int quiet = 0, polls = 0; quiet < 4 && polls < 40; ++polls) {
      const bool hint = HasControl(Must("state"), "Overlay");
      quiet = hint ? 0 : quiet + 1;
      if (hint) Must("tap Overlay");
      Must("wait 0.3");
    }
  }
  // START on the keyboard, as a player presses it.
  void PressStart() { Must("key Return"); }
  // Seconds until the top dialog is `dialog` (with `control`, when given), or -1 after `limit`.
  double SecondsUntilDialog(const std::string& dialog, double limit,
                            const std::string& control = "") {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      const json state = Must("state");
      const json& dialogs = state["dialogs"];
      if (!dialogs.empty() && dialogs.back() == dialog &&
          (control.empty() || HasControl(state, control))) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Must("wait 0.6");  // done opening, so that its buttons can be tapped
        return seconds;
      }
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limit))
        return -1;
      Must("wait 0.2");
    }
  }
  // Whether no dialog is open within `limit` seconds.
  bool DialogsGoWithin(double limit) {
    for (double waited = 0; waited < limit; waited += 0.2) {
      if (Must("state")["dialogs"].empty()) return true;
      Must("wait 0.2");
    }
    return false;
  }
  // Pauses through the pause button and waits for the menu.
  void Pause() {
    Must("tap PauseButton");
    Must("wait-dialog DialogPause");
    Must("wait 0.6");
  }
  // Leaves play through the pause menu and its prompt.
  void LeaveThroughTheMenu() {
    Pause();
    Must("tap MainMenu");
    Must("wait 0.8");
    Must("tap Positive");
    Must("wait-scene MainMenu");
  }
  json Console() { return Must("state").value("console", json::object()); }

 private:
  std::string name_;
};

class TwoApps : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    services = std::make_unique<ServicesTest::RunningServer>(servicesData.Path());
    servicesFile = servicesData.Path() / "services.json";
    ASSERT_TRUE(std::filesystem::exists(servicesFile));
    one = std::make_unique<App>("one", servicesFile);
    two = std::make_unique<App>("two", servicesFile);
  }
  void TearDown() override {
    one.reset();
    two.reset();
    services.reset();
  }

  // Player 1 presses START on the title screen, player 2 joins, and both consoles see the same
  // game: both playing, both players in, and the same state after every frame both were seen at.
  void PlayTogether(double startDelaySeconds) {
    one->Must(fmt::format("wait {}", startDelaySeconds));
    one->PressStart();
    two->Must("wait 1.5");
    two->PressStart();
    for (App* app : {one.get(), two.get()}) app->Must("wait 1.5");
    ExpectInStep();
  }
  // Player 1 hosts a room, player 2 types its code; both go into play.
  void MeetByRoomCode() { Meet(&App::ToOnlineChoice, {}); }
  void MeetOverTheLocalLink() { Meet(&App::ToStartGame, "Multiplayer"); }
  void Meet(void (App::*toChoice)(), const std::string& choice) {
    for (App* app : {one.get(), two.get()}) {
      (app->*toChoice)();
      if (!choice.empty()) app->Open(choice, "DialogMultiplayer");
      if (app == one.get()) {
        app->Open("BtnCreate", "DiaLogCreateJoinHost");
        code_ = app->RoomCode();
        ASSERT_FALSE(code_.empty());
      } else {
        app->Open("BtnJoin", "DiaLogCreateJoinHost");
        app->JoinWith(code_);
      }
    }
    one->IntoPlay();
    two->IntoPlay();
  }
  void ExpectInStep() {
    json a = one->Console(), b = two->Console();
    for (int i = 0; i < 10 && !Overlap(a, b); ++i) a = one->Console(), b = two->Console();
    ASSERT_TRUE(a.contains("frame") && b.contains("frame")) << a << "\n" << b;
    for (const json* c : {&a, &b}) {
      EXPECT_EQ(RamByte(*c, kModeAt), 1) << "not playing: " << *c;
      EXPECT_EQ(RamByte(*c, kJoinedAt[0]), 1) << "player 1 not in: " << *c;
      EXPECT_EQ(RamByte(*c, kJoinedAt[1]), 1) << "player 2 not in: " << *c;
    }
    std::map<uint32_t, std::string> seen;
    for (const auto& d : a["digests"]) seen[d[0].get<uint32_t>()] = d[1];
    int compared = 0;
    for (const auto& d : b["digests"])
      if (auto it = seen.find(d[0].get<uint32_t>()); it != seen.end()) {
        ++compared;
        EXPECT_EQ(it->second, d[1].get<std::string>()) << "apart at frame " << it->first;
      }
    EXPECT_GT(compared, 0) << "no frame seen by both: " << a["frame"] << " and " << b["frame"];
  }
  static bool Overlap(const json& a, const json& b) {
    if (!a.contains("digests") || !b.contains("digests")) return false;
    std::map<uint32_t, bool> frames;
    for (const auto& d : a["digests"]) frames[d[0].get<uint32_t>()] = true;
    for (const auto& d : b["digests"])
      if (frames.count(d[0].get<uint32_t>())) return true;
    return false;
  }

  ServicesTest::TempDir servicesData;
  std::unique_ptr<ServicesTest::RunningServer> services;
  std::filesystem::path servicesFile;
  std::unique_ptr<App> one, two;
  std::string code_;
};

TEST_F(TwoApps, MeetByRoomCodeAndPlay) {
  MeetByRoomCode();
  PlayTogether(0);
}

TEST_F(TwoApps, MeetByQuickJoinAndPlay) {
  one->ToOnlineChoice();
  one->Open("BtnQuick", "DialogQuickJoinRoom");
  two->ToOnlineChoice();
  two->Must("tap BtnQuick");
  one->IntoPlay();
  two->IntoPlay();
  PlayTogether(0);
}

// Over the relay: a pause on one side shows the other the waiting dialog, the resume takes it
// away, and when one side dies the other is shown the room code with a way to the main menu.
TEST_F(TwoApps, OverTheRelayAPauseAndALostPlayerReachTheOtherSide) {
  MeetByRoomCode();
  PlayTogether(0);

  one->Pause();
  const double paused = two->SecondsUntilDialog("DialogWaitingMult", 3);
  EXPECT_GE(paused, 0) << "the other side shows no dialog while this one pauses";
  one->Must("tap Resume");
  EXPECT_TRUE(two->DialogsGoWithin(3)) << "still open: " << two->Must("state")["dialogs"]
                                       << " over " << one->Must("state")["dialogs"];

  one->Kill();
  const double lost = two->SecondsUntilDialog("DialogWaitingMult", 10, "Done");
  ASSERT_GE(lost, 0) << "the other side is left without a way out";
  two->Must("tap Done");
  two->Must("wait-scene MainMenu");
}

// Over the local link: a pause reaches the other side; a cut (the host's machine froze for
// longer than the link waits) ends in the retry dialog, whose Retry goes on in step; and
// leaving through the menu shows the other side a dialog with the way to the main menu.
TEST_F(TwoApps, OverTheLocalLinkAPauseACutAndALeaveReachTheOtherSide) {
  MeetOverTheLocalLink();
  PlayTogether(9);

  one->Pause();
  EXPECT_GE(two->SecondsUntilDialog("DialogWaitingMult", 3), 0)
      << "the guest shows no dialog while the host pauses";
  one->Must("tap Resume");
  EXPECT_TRUE(two->DialogsGoWithin(3)) << "still open: " << two->Must("state")["dialogs"]
                                       << " over " << one->Must("state")["dialogs"];

  one->Freeze(true);
  const double cut = two->SecondsUntilDialog("DialogWaitingMult", 10, "Retry");
  one->Freeze(false);
  ASSERT_GE(cut, 0) << "the guest is left frozen after the cut";
  EXPECT_GE(one->SecondsUntilDialog("DialogWaitingMult", 10), 0);
  two->Must("tap Retry");
  EXPECT_TRUE(two->DialogsGoWithin(10));
  EXPECT_TRUE(one->DialogsGoWithin(10));
  for (App* app : {one.get(), two.get()}) app->Must("wait 1.5");
  ExpectInStep();

  one->LeaveThroughTheMenu();
  ASSERT_GE(two->SecondsUntilDialog("DialogWaitingMult", 10, "Done"), 0)
      << "the guest is left without a way out";
  two->Must("tap Done");
  two->Must("wait-scene MainMenu");
}

TEST_F(TwoApps, MeetOverTheLocalLinkAndPlay) {
  MeetOverTheLocalLink();
  // The host's START is held back for its first seconds in play.
  PlayTogether(9);
}

}  // namespace
}  // namespace tw::test
