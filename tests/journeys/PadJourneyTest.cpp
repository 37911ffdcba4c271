// The whole app in real time, steered by a game pad and the keyboard only, against a real
// local-services: a returning adult signs in from the menu, plays, makes a score, saves, quits
// to the menu, loads the save, and finds the score on the leaderboard. The score reaches the
// leaderboard from the pause menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "backend/DialogLeaderBoards.h"
#include "backend/ServicesManager.h"
#include "emulation/PlayGameScene.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "services/ServicesHarness.h"
#include "support/DriveCommand.h"
#include "support/Driver.h"
#include "support/Steer.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

class PadJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    const char* tmp = std::getenv("TEST_TMPDIR");
    data = std::filesystem::path(tmp ? tmp : "/tmp") / "pad-journey-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A returning adult who gave consent before.
    std::ofstream(data / "settings.json") << R"({"KEY_USER_AGE":30,"KEY_CONSENT_ACCEPTED":1})";
    server = std::make_unique<ServicesTest::RunningServer>(servicesDir.Path());
  }
  void TearDown() override {
    driver.reset();
    if (app) app->Shutdown();
    app.reset();
    server.reset();
  }

  void Launch() {
    app::AppOptions options;
    options.dataDir = data.string();
    options.servicesFile = (servicesDir.Path() / "services.json").string();
    options.country = "DE";
    options.language = "en";
    auto created = app::App::Create(options);
    ASSERT_TRUE(created) << created.error();
    app = std::move(*created);
    driver = std::make_unique<Driver>(*app);
  }

  nlohmann::json Do(const std::string& line, double timeoutSeconds = 30) {
    // After the first failure the rest of the journey would only add noise.
    if (HasFailure()) return nlohmann::json::object();
    auto parsed = ParseDriveCommand(line);
    EXPECT_TRUE(parsed.command) << line;
    if (!parsed.command) return nlohmann::json::object();
    if (std::getenv("JOURNEY_TRACE")) std::cerr << "> " << line << "\n";
    driver->Begin(*parsed.command);
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
      if (!app->Frame()) return {{"ended", true}};
      if (auto answer = driver->Step()) return nlohmann::json::parse(*answer);
      app->host().Pace();
    }
    ADD_FAILURE() << "no answer to " << line;
    return nlohmann::json::object();
  }
  void Ok(const std::string& line) {
    if (HasFailure()) return;
    auto answer = Do(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
  }
  nlohmann::json State() {
    nlohmann::json state = Do("state");
    return state.is_object() ? state : nlohmann::json::object();
  }
  std::vector<std::string> Dialogs() {
    std::vector<std::string> out;
    for (auto& d : State().value("dialogs", nlohmann::json::array())) out.push_back(d);
    return out;
  }
  std::string TopDialog() {
    auto d = Dialogs();
    return d.empty() ? std::string() : d.back();
  }
  bool HasText(const std::string& text) {
    for (auto& t : State().value("texts", nlohmann::json::array()))
      if (t.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }

  // One press of a pad button.
  void Press(const std::string& button, double hold = 0.1) {
    Ok("pad " + button + " down");
    Ok("wait " + std::to_string(hold));
    Ok("pad " + button + " up");
    Ok("wait 0.25");
  }
  engine::Object* Selected() {
    auto* events = engine::EventSystem::current();
    return events ? events->selected() : nullptr;
  }
  // Moves the pad's selection onto the pressable control named `name`, by the direction pad,
  // towards it from wherever the selection is.
  void FocusOn(const std::string& name) {
    for (int step = 0; step < 16; ++step) {
      engine::Object* at = Selected();
      if (at && at->name() == name) return;
      nlohmann::json target;
      for (auto& c : State().value("controls", nlohmann::json::array()))
        if (c.value("name", "") == name) target = c;
      ASSERT_FALSE(target.is_null()) << "no control " << name << " to go to: " << State().dump();
      if (!at) {
        Press("dpdown");
        continue;
      }
      static constexpr const char* kButtons[] = {"dpup", "dpdown", "dpleft", "dpright"};
      Press(kButtons[static_cast<int>(Toward(at->rect().world, target["rect"]))]);
    }
    engine::Object* at = Selected();
    FAIL() << "the pad did not reach " << name << ", it is on " << (at ? at->name() : "nothing");
  }
  // Selects a control and presses the pad's confirm button on it.
  void Choose(const std::string& name) {
    FocusOn(name);
    Press("a");
    Ok("wait 0.6");
  }
  void WaitDialog(const std::string& name) {
    Ok("wait-dialog " + name);
    Ok("wait 0.8");
  }
  bool HasControl(const std::string& name) {
    for (auto& c : State().value("controls", nlohmann::json::array()))
      if (c.value("name", "") == name) return true;
    return false;
  }
  // The first-play hints, which the pad's confirm button moves on.
  void DismissHintsByPad() {
    for (int i = 0; i < 10 && HasControl("Overlay"); ++i) {
      Press("a");
      Ok("wait 0.6");
    }
  }
  // Plays by pad until the game's best score is above zero.
  int PlayForAScore() {
    Press("start");  // past the title
    Ok("wait 1");
    Press("start");
    // Holding its ground, the warden turns through the eight facings and fires a while at each.
    static const std::vector<std::vector<std::string>> kFacings = {
        {"dpup"},   {"dpup", "dpright"},  {"dpright"}, {"dpdown", "dpright"},
        {"dpdown"}, {"dpdown", "dpleft"}, {"dpleft"},  {"dpup", "dpleft"}};
    for (int round = 0; round < 64; ++round) {
      const auto& turn = kFacings[size_t(round) % kFacings.size()];
      Ok("pad a up");
      for (const auto& key : turn) Ok("pad " + key + " down");
      Ok("wait 0.05");
      for (const auto& key : turn) Ok("pad " + key + " up");
      Ok("pad a down");
      Ok("wait 0.4");
      if (Score() > 0) break;
    }
    Ok("pad a up");
    return Score();
  }
  // The game's best score of this session, as the pause menu reports it.
  static int Score() {
    auto* gm = GameManager::instance();
    auto* play = gm ? gm->PlayGameScene() : nullptr;
    return play ? play->GetKorvaneHighScore() : 0;
  }

  std::filesystem::path data;
  ServicesTest::TempDir servicesDir;
  std::unique_ptr<ServicesTest::RunningServer> server;
  std::unique_ptr<app::App> app;
  std::unique_ptr<Driver> driver;
};

TEST_F(PadJourney, AReturningAdultSignsInPlaysSavesLoadsAndFindsTheScoreOnTheLeaderboard) {
  Launch();
  Ok("wait-scene Splash");
  // The services' country rules are newer than the player's copy: the legal texts come again,
  // answered by pad.
  for (int i = 0; i < 60 && State().value("scene", "") != "MainMenu"; ++i) {
    const std::string top = TopDialog();
    if (top == "DialogInitialDisclosure" || top == "DialogGDPRLegalPrompt") {
      Ok("wait 1");
      Choose("OK");
    } else if (top == "DialogAdvertisingConsent") {
      Ok("wait 1");
      Choose("Yes");
    } else {
      Ok("wait 0.5");
    }
  }
  Ok("wait-scene MainMenu");
  Ok("wait 2");
  // Signed out, the leaderboard asks to sign in; signing in goes through to the backend.
  Choose("Leaderboard");
  WaitDialog("Dialog2Buttons");
  Choose("Positive");
  Ok("wait-dialog DialogConfirmation");
  Ok("wait 0.8");
  EXPECT_TRUE(HasText(Utility::MyLocalizationManager::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS")))
      << State().dump();
  Press("a");
  Ok("wait 0.8");
  ASSERT_TRUE(Dialogs().empty()) << State().dump();

  // Into play: Start, the rate-us prompt's close, Single.
  Choose("Start");
  if (TopDialog() == "Dialog2Buttons") Choose("Close");
  WaitDialog("DialogStartGame");
  Choose("Single");
  Ok("wait-scene Game");
  Ok("wait 3");
  DismissHintsByPad();
  const int score = PlayForAScore();
  ASSERT_GT(score, 0);

  // The back key pauses; the pause menu reports the score, and its save button saves.
  Ok("key Escape");
  WaitDialog("DialogPause");
  EXPECT_EQ(ServicesManager::MyHighScore(), score) << "the pause menu submits the score";
  DismissHintsByPad();
  Choose("Save");
  WaitDialog("DialogSaveLoad");
  Choose("Slot0");
  WaitDialog("DialogConfirmation");  // saved
  Press("a");
  Ok("wait 0.8");
  if (TopDialog() == "DialogSaveLoad") {
    Ok("key Escape");
    Ok("wait 0.8");
  }
  ASSERT_EQ(TopDialog(), "DialogPause") << State().dump();
  // Back to the menu without saving again.
  Choose("MainMenu");
  if (TopDialog() == "Dialog2Buttons") Choose("Negative");
  Ok("wait-scene MainMenu");
  Ok("wait 2");

  // Load the save.
  Choose("Start");
  if (TopDialog() == "Dialog2Buttons") Choose("Close");
  WaitDialog("DialogStartGame");
  Choose("Load");
  WaitDialog("DialogSaveLoad");
  Choose("Slot0");
  Ok("wait-scene Game");
  Ok("wait 3");
  DismissHintsByPad();
  Ok("key Escape");
  WaitDialog("DialogPause");
  // Play went on from the loaded state; the pause menu submits the best of the session.
  const int best = Score();
  EXPECT_GE(best, score);
  EXPECT_EQ(ServicesManager::MyHighScore(), best);
  DismissHintsByPad();
  Choose("MainMenu");
  if (TopDialog() == "Dialog2Buttons") Choose("Negative");
  Ok("wait-scene MainMenu");
  Ok("wait 2");

  // The leaderboard shows the score, in the player's own row and on the board.
  Choose("Leaderboard");
  WaitDialog("DialogLeaderBoards");
  Ok("wait 2");
  auto* board = engine::Runtime::Get().scenes().FindObjectOfType<DialogLeaderBoards>();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->myInfo && board->myInfo->object().activeSelf());
  EXPECT_EQ(board->myInfo->textRank->text(), "1");
  EXPECT_EQ(board->myInfo->textScore->text(), std::to_string(best));
  ASSERT_EQ(board->Rows().size(), 1u);
  EXPECT_EQ(board->Rows()[0]->textScore->text(), std::to_string(best));
  Ok("shot " + (data / "leaderboard.png").string());
  // Leaving by the back key.
  Ok("key Escape");
  Ok("wait 0.8");
  EXPECT_TRUE(Dialogs().empty()) << State().dump();
}

}  // namespace
}  // namespace tw::test
