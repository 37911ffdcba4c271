// The whole app in real time from an empty data folder, played with one device alone: a game pad
// or the keyboard. From the age entry and the consent dialogs to the menu, every settings page
// and its sub-dialogs, the remap dialog (a rebound button then works in play, the old one no
// longer), the two-player dialogs, the leaderboard's sign-in prompt, and a game with rewind,
// pause, save, and the load of that save from the menu. At every screen a control is selected, and
// the back button leaves every dialog but the age entry and the advertising choice, which the
// player must answer.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "frame/BaseGameDialog.h"
#include "frame/BaseGameScene.h"
#include "frame/SceneController.h"
#include "input/GameInputController.h"
#include "journeys/JourneyFixture.h"
#include "support/Steer.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

using json = nlohmann::json;

// How one device says each thing, in drive commands.
struct Hands {
  const char* name;
  bool pad;
  const char *up, *down, *left, *right, *confirm, *back;
};
constexpr Hands kPad{"Pad", true, "dpup", "dpdown", "dpleft", "dpright", "a", "b"};
void PrintTo(const Hands& hands, std::ostream* out) { *out << hands.name; }
constexpr Hands kKeyboard{"Keyboard", false, "Up", "Down", "Left", "Right", "Return", "Escape"};

class OneDevice : public Journey, public ::testing::WithParamInterface<Hands> {
 protected:
  void SetUp() override {
    Journey::SetUp();
    StartServices();
  }
  const Hands& hands() const { return GetParam(); }

  // One press and release of a pad button or a key.
  void Press(const std::string& what, double hold = 0.1) {
    if (HasFailure()) return;
    if (hands().pad) {
      Ok("pad " + what + " down");
      Ok("wait " + std::to_string(hold));
      Ok("pad " + what + " up");
    } else {
      Ok("key " + what);
    }
    Ok("wait 0.25");
  }

  static engine::Object* Selected() {
    auto* events = engine::EventSystem::current();
    return events ? events->selected() : nullptr;
  }
  // The root of what is at the front: the top dialog, or the scene.
  static engine::Object* Front() {
    auto* sc = SceneController::instance();
    BaseGameScene* scene = sc ? sc->CurrentGameScene() : nullptr;
    if (!scene) return nullptr;
    BaseGameDialog* top = scene->TopDialog();
    return top ? &top->object() : &scene->object();
  }
  // A control of the screen at the front is selected.
  void ExpectSelected(const std::string& where) {
    if (HasFailure()) return;
    engine::Object* selected = Selected();
    engine::Object* front = Front();
    ASSERT_NE(selected, nullptr) << "nothing selected at " << where << ": " << Do("state").dump();
    ASSERT_NE(front, nullptr) << where;
    EXPECT_TRUE(selected == front || selected->IsChildOf(*front))
        << where << ": the selection " << selected->name() << " is not on " << front->name();
  }

  // Moves the selection onto the control named `name`, towards it from wherever it is.
  void FocusOn(const std::string& name) {
    for (int step = 0; step < 24 && !HasFailure(); ++step) {
      engine::Object* at = Selected();
      if (at && at->name() == name) return;
      json target;
      for (auto& c : Do("state").value("controls", json::array()))
        if (c.value("name", "") == name) target = c;
      ASSERT_NE(at, nullptr) << "nothing selected on the way to " << name;
      if (target.is_null()) {
        // Further down a list: the list scrolls with the selection.
        ASSERT_LT(step, 16) << "no control " << name << ": " << Do("state").dump();
        Press(hands().down);
        continue;
      }
      switch (Toward(at->rect().world, target["rect"])) {
        case Way::Up:
          Press(hands().up);
          break;
        case Way::Down:
          Press(hands().down);
          break;
        case Way::Left:
          Press(hands().left);
          break;
        case Way::Right:
          Press(hands().right);
          break;
      }
    }
    engine::Object* at = Selected();
    FAIL() << hands().name << " did not reach " << name << ", it is on "
           << (at ? at->name() : "nothing");
  }
  void Choose(const std::string& name) {
    FocusOn(name);
    Press(hands().confirm);
    Ok("wait 0.6");
  }
  // The dialog is at the front and has a selection.
  void At(const std::string& dialog) {
    if (HasFailure()) return;
    WaitDialog(dialog);
    ASSERT_EQ(TopDialog(), dialog);
    ExpectSelected(dialog);
  }
  // The back button closes the top dialog and the one below (or the scene) has a selection.
  void Leave(const std::string& dialog) {
    if (HasFailure()) return;
    ASSERT_EQ(TopDialog(), dialog);
    const size_t depth = Dialogs().size();
    Press(hands().back);
    Ok("wait 0.8");
    EXPECT_EQ(Dialogs().size(), depth - 1) << "the back button did not leave " << dialog;
    // Play itself has no control to select.
    if (depth > 1 || Scene() != "Game") ExpectSelected("after leaving " + dialog);
  }
  // A question the player must answer: the back button leaves it standing.
  void StaysOnBack(const std::string& dialog) {
    Press(hands().back);
    Ok("wait 0.8");
    EXPECT_EQ(TopDialog(), dialog) << "the back button left " << dialog;
    ExpectSelected(dialog + " after the back button");
  }
  void EnterAge() {
    Choose("Key3");
    Choose("Key0");
    Choose("OK");
  }
  // Opens a dialog by one of the front screen's controls, then leaves it by the back button.
  void Visit(const std::string& control, const std::string& dialog) {
    Choose(control);
    At(dialog);
    Leave(dialog);
  }
  // The first-play hints, moved on by the confirm button.
  void DismissHints() {
    for (int i = 0; i < 10 && HasControl("Overlay"); ++i) {
      Press(hands().confirm);
      Ok("wait 0.6");
    }
  }
  // Whether the console sees `button` while the pad's button `what` is held.
  bool ReachesTheConsole(const std::string& what, int button) {
    Ok("pad " + what + " down");
    Ok("wait 0.3");
    const bool down = GameInputController::instance()->PlayerKeys()[0][button] != 0;
    Ok("pad " + what + " up");
    Ok("wait 0.3");
    return down;
  }
  bool HasText(const std::string& text) {
    for (const std::string& t : Texts())
      if (t == text) return true;
    return false;
  }
  // The frame the running game has reached, or -1 with no game running.
  int64_t ConsoleFrame() {
    return Do("state").value("console", json::object()).value("frame", int64_t{-1});
  }
  // Out of play by the pause menu, without saving.
  void BackToTheMenu() {
    Choose("MainMenu");
    if (TopDialog() == "Dialog2Buttons") Choose("Negative");
    WaitScene("MainMenu");
    Ok("wait 2");
  }
  // A long START (the pad's left trigger, the keyboard's back key) pauses play.
  void Pause() {
    if (hands().pad)
      Press("lefttrigger", 1.0);
    else
      Press("Escape");
    WaitDialog("DialogPause");
    DismissHints();  // the pause menu's own hint comes first, once
    At("DialogPause");
  }
};

TEST_P(OneDevice, FromTheFirstStartEveryScreenIsUsedAndLeft) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  // Each press is paced in real time for a frame rate the sanitized builds are far from under
  // load; what this walk runs is checked there by the other journeys, and the walk itself runs in
  // the optimised suite.
  GTEST_SKIP() << "paced for real frame rates";
#endif
  Launch("DE");
  WaitScene("AgeGate");
  WaitDialog("DialogAgeGate");
  // The first push of a device that was not in use yet selects the default key. (The first
  // command to the virtual pad plugs it in, and its press comes before the pad does.)
  if (hands().pad) Press(hands().down);
  Press(hands().down);
  At("DialogAgeGate");
  StaysOnBack("DialogAgeGate");
  EnterAge();
  for (int i = 0; i < 40 && !HasFailure() && Scene() != "MainMenu"; ++i) {
    const std::string top = TopDialog();
    if (top == "DialogInitialDisclosure" || top == "DialogGDPRLegalPrompt") {
      At(top);
      Choose("OK");
    } else if (top == "DialogAdvertisingConsent") {
      At(top);
      Choose("Yes");
    } else {
      Ok("wait 0.5");
    }
  }
  WaitScene("MainMenu");
  Ok("wait 2");
  ASSERT_TRUE(Dialogs().empty()) << TopDialog();
  ExpectSelected("the menu");

  // The settings and each of their pages.
  Choose("Settings");
  At("DialogSettings");
  Visit("GraphicSetting", "DialogGraphicsSettings");
  Visit("Information", "DialogInformation");
  // The advertising choice from the settings must be answered.
  Choose("InterestBasedAds");
  At("DialogAdvertisingConsent");
  StaysOnBack("DialogAdvertisingConsent");
  Choose("Yes");
  Ok("wait 0.8");
  if (TopDialog() == "DialogConfirmation") Leave("DialogConfirmation");
  ASSERT_EQ(TopDialog(), "DialogSettings");
  // With a device in hand the controls row opens the remap dialog; A's function goes to Y.
  Choose("ControlSettings");
  At("DialogControllerMapping");
  Choose("BTN_A-0");
  At("DialogButtonRecognition");
  Ok("wait 0.6");
  Press(hands().pad ? "y" : "a");  // the keyboard's A feeds the pad's Y slot
  Ok("wait 0.6");
  ASSERT_EQ(TopDialog(), "DialogControllerMapping");
  Choose("Confirm");
  Leave("DialogSettings");
  ASSERT_TRUE(Dialogs().empty()) << TopDialog();

  // The leaderboard asks a signed-out player to sign in; no leaves the question.
  Choose("Leaderboard");
  At("Dialog2Buttons");
  Leave("Dialog2Buttons");

  // The two-player dialogs.
  Choose("Start");
  if (TopDialog() == "Dialog2Buttons") Choose("Close");  // the rate-us prompt
  At("DialogStartGame");
  Visit("Multiplayer", "DialogMultiplayer");
  Visit("Online", "DialogMutiplayerTypeSelection");

  // A game: the rebound button plays, the old one no longer; pause, save, back to the menu.
  Choose("Single");
  WaitScene("Game");
  Ok("wait 3");
  DismissHints();
  EXPECT_EQ(GameInputController::CONTROLLER_Y_ACTION, GameInputController::BTN_A);
  EXPECT_EQ(GameInputController::CONTROLLER_A_ACTION, GameInputController::NO_ACTION);
  if (hands().pad) {
    EXPECT_TRUE(ReachesTheConsole("y", GameInputController::BTN_A));
    EXPECT_FALSE(ReachesTheConsole("a", GameInputController::BTN_A));
    EXPECT_TRUE(ReachesTheConsole("righttrigger", GameInputController::BTN_REWIND));
  }
  // Some play first, so that the saved frame lies well past the one a fresh game starts at.
  Ok("wait 2");
  Pause();
  const int64_t savedFrame = ConsoleFrame();
  ASSERT_GT(savedFrame, 0) << Do("state").dump();
  Choose("Save");
  At("DialogSaveLoad");
  // A signed-out player is asked to sign in first; the sign-in leaves the save undone, and the
  // slot is pressed again.
  Choose("Slot0");
  At("Dialog2Buttons");
  Choose("Positive");
  At("DialogConfirmation");
  ASSERT_TRUE(
      HasText(Utility::MyLocalizationManager::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS")));
  Press(hands().confirm);
  Ok("wait 0.8");
  At("DialogSaveLoad");
  Choose("Slot0");
  At("DialogConfirmation");
  ASSERT_TRUE(HasText("Saved on this device and in the cloud. Your progress is safe."));
  Press(hands().confirm);
  Ok("wait 0.8");
  if (TopDialog() == "DialogSaveLoad") Leave("DialogSaveLoad");
  ASSERT_EQ(TopDialog(), "DialogPause");
  // The back button resumes play, and the pause menu comes again.
  Leave("DialogPause");
  Pause();
  BackToTheMenu();
  ExpectSelected("the menu again");

  // The save is offered from the start-game dialog, and play goes on from it.
  Choose("Start");
  At("DialogStartGame");
  Choose("Load");
  At("DialogSaveLoad");
  Choose("Slot0");
  WaitScene("Game");
  const int64_t loadedFrame = ConsoleFrame();
  EXPECT_GE(loadedFrame, savedFrame) << "play did not go on from the save";
  Pause();
  BackToTheMenu();
  ExpectSelected("the menu after the loaded game");

  // Last, a new age from the settings: it must be answered, and its notice asks for a restart
  // and stays.
  Choose("Settings");
  At("DialogSettings");
  Choose("ChangeAge");
  At("DialogAgeGate");
  StaysOnBack("DialogAgeGate");
  EnterAge();
  Ok("wait 0.8");
  ASSERT_EQ(TopDialog(), "DialogConfirmation");
  Press(hands().back);
  Ok("wait 0.8");
  EXPECT_EQ(TopDialog(), "DialogConfirmation");
}

INSTANTIATE_TEST_SUITE_P(Devices, OneDevice, ::testing::Values(kPad, kKeyboard),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
