// The whole app in real time from an empty data folder, steered as a player would: the logo, the
// splash, the age gate for an adult, the main menu, the start-game dialog, play, the way back to
// the menu and the exit, which writes the settings before the app ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "support/DriveCommand.h"
#include "support/Driver.h"

namespace tw::test {
namespace {

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* tmp = std::getenv("TEST_TMPDIR");
    data = std::filesystem::path(tmp ? tmp : "/tmp") / "journey-data";
    std::filesystem::remove_all(data);
  }

  void Launch(const std::string& country) {
    app::AppOptions options;
    options.dataDir = data.string();
    options.country = country;
    options.language = "en";
    auto created = app::App::Create(options);
    ASSERT_TRUE(created) << created.error();
    app = std::move(*created);
    driver = std::make_unique<Driver>(*app);
  }

  // Runs one drive command to its answer; false when the app ended first.
  nlohmann::json Do(const std::string& line, double timeoutSeconds = 30) {
    auto parsed = ParseDriveCommand(line);
    EXPECT_TRUE(parsed.command) << line;
    if (!parsed.command) return {};
    driver->Begin(*parsed.command);
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
      if (!app->Frame()) return {{"ended", true}};
      if (auto answer = driver->Step()) return nlohmann::json::parse(*answer);
      app->host().Pace();
    }
    ADD_FAILURE() << "no answer to " << line;
    return {};
  }
  void Ok(const std::string& line) {
    auto answer = Do(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
  }
  std::string Scene() { return Do("state").value("scene", ""); }
  void DismissHints() {
    for (int i = 0; i < 10 && HasControl("Overlay"); ++i) {
      Ok("tap Overlay");
      Ok("wait 0.6");
    }
  }
  bool HasControl(const std::string& name) {
    const nlohmann::json state = Do("state");
    for (auto& control : state.value("controls", nlohmann::json::array()))
      if (control.value("name", "") == name) return true;
    return false;
  }
  nlohmann::json StoredSettings() {
    std::ifstream in(data / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  std::filesystem::path data;
  std::unique_ptr<app::App> app;
  std::unique_ptr<Driver> driver;
};

TEST_F(Journey, AnAdultInGermanyGoesFromTheLogoToPlayAndBackToTheMenu) {
  Launch("DE");
  EXPECT_EQ(Scene(), "Logo");
  Ok("wait-scene Splash");
  Ok("wait-scene AgeGate");
  Ok("wait-dialog DialogAgeGate");
  Ok("wait 1");
  for (const char* key : {"Key3", "Key0", "OK"}) {
    Ok(std::string("tap ") + key);
    Ok("wait 0.3");
  }
  Ok("wait-dialog DialogInitialDisclosure");
  Ok("wait 1");
  Ok("tap OK");
  Ok("wait-dialog DialogAdvertisingConsent");
  Ok("wait 1");
  Ok("tap Yes");
  Ok("wait-scene MainMenu");
  Ok("wait 2");
  Ok("tap Start");
  Ok("wait-dialog DialogStartGame");
  Ok("wait 1");
  Ok("tap Single");
  Ok("wait-scene Game");
  Ok("wait 3");
  // The first-play hints go by taps; then back to the menu by the pause dialog's menu button.
  DismissHints();
  Ok("tap PauseButton");
  Ok("wait-dialog DialogPause");
  Ok("wait 1");
  DismissHints();
  Ok("tap MainMenu");
  Ok("wait 1");
  if (Scene() != "MainMenu") Ok("tap Negative");  // leave without saving
  Ok("wait-scene MainMenu");
  Ok("wait 1.5");
  // The exit prompt; its yes ends the app through its orderly stop.
  Ok("key Escape");
  Ok("wait-dialog Dialog2Buttons");
  Ok("wait 1");
  auto answer = Do("tap Positive");
  for (int i = 0; i < 100 && !answer.value("ended", false); ++i) answer = Do("wait 0.1");
  EXPECT_TRUE(answer.value("ended", false));
  app->Shutdown();
  auto settings = StoredSettings();
  ASSERT_TRUE(settings.is_object());
  EXPECT_EQ(settings.value("KEY_CONSENT_ACCEPTED", 0), 1);
  EXPECT_EQ(settings.value("KEY_USER_AGE", 0), 30);
  EXPECT_EQ(settings.value("key_age_avaliable", 1), 0);
}

TEST_F(Journey, TheSecondStartGoesStraightToTheMenu) {
  Launch("DE");
  Ok("wait-scene AgeGate");
  Ok("wait-dialog DialogAgeGate");
  Ok("wait 1");
  for (const char* key : {"Key3", "Key0", "OK"}) {
    Ok(std::string("tap ") + key);
    Ok("wait 0.3");
  }
  Ok("wait-dialog DialogInitialDisclosure");
  Ok("wait 1");
  Ok("tap OK");
  Ok("wait-dialog DialogAdvertisingConsent");
  Ok("wait 1");
  Ok("tap Yes");
  Ok("wait-scene MainMenu");
  driver.reset();
  app.reset();
  Launch("DE");
  Ok("wait-scene Splash");
  Ok("wait-scene MainMenu");
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace tw::test
