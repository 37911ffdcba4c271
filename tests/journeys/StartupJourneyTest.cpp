// Starts that do not go to plan, through the whole app in real time: a version that must be
// updated, a first run without a network, services that are down and services that never answer.
// None may hold the player: each ends where the player can go on or leave.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "journeys/JourneyFixture.h"
#include "services/Certificate.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class StartJourney : public Journey {
 protected:
  // The forced-update notice is on top, and nothing of the menu can be pressed.
  void ExpectTheUpdateNotice() {
    WaitDialog("DialogConfirmation");
    const auto texts = Texts();
    const std::string header = Utility::MyLocalizationManager::LoadKey("_FORCED_UPDATE_HEADER");
    EXPECT_NE(std::find(texts.begin(), texts.end(), header), texts.end()) << header;
    EXPECT_FALSE(HasControl("Start"));
  }
};

TEST_F(StartJourney, AnUnsupportedVersionIsBlockedAtTheMenuOnlineAndLaterOffline) {
  StartServices({{"minimumVersion", 1000000}});
  const std::string store = "market://details?id=net.tuskwarden.classic";
  Launch("DE");
  WaitScene("AgeGate");
  ConsentAsAnAdultInGermany();
  // The update notice covers the menu; its button opens the download page and it comes back.
  ExpectTheUpdateNotice();
  Tap("OK");
  EXPECT_EQ(linksOpened, std::vector<std::string>{store});
  ExpectTheUpdateNotice();
  // The back key leaves the app.
  ASSERT_TRUE(EndedByTheBackKey());
  auto stored = StoredSettings();
  EXPECT_EQ(stored.value("IS_NEW_VERSION_AVAILABLE", 0), 1);
  EXPECT_EQ(stored.value("KEY_URL_NEW_VERSION", ""), store);

  // Offline, the next start keeps the block that the last answer gave.
  offline = true;
  Launch("DE");
  WaitScene("MainMenu");
  ExpectTheUpdateNotice();
  ASSERT_TRUE(EndedByTheBackKey());
}

// Services on loopback that know only the update check, answered with what the test sets, and
// refuse everything else.
class UpdateCheckOnly {
 public:
  explicit UpdateCheckOnly(const fs::path& dir) {
    std::string error;
    files_ = Services::EnsureCertificate(dir, error);
    EXPECT_TRUE(error.empty()) << error;
    server_ = std::make_unique<httplib::SSLServer>(files_.certificate.c_str(), files_.key.c_str());
    server_->Get(R"(/api/common/update/force/\d+/\d+)", [this](const httplib::Request&,
                                                               httplib::Response& response) {
      std::lock_guard lock(mutex_);
      response.set_content(R"({"status":200,"code":0,"message":"","data":)" + data_ + "}",
                           "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ofstream(dir / "services.json") << nlohmann::json{
        {"host", "127.0.0.1:" + std::to_string(port_)},
        {"certificate",
         files_.certificate.string()}}.dump();
  }
  ~UpdateCheckOnly() {
    server_->stop();
    serving_.join();
  }
  // The "data" of the next answers.
  void Answer(const std::string& data) {
    std::lock_guard lock(mutex_);
    data_ = data;
  }

 private:
  Services::CertificateFiles files_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread serving_;
  std::mutex mutex_;
  std::string data_ = "null";
};

// Services that answer the update check without a yes or no, and nothing else: the check has
// failed, so the menu opens as usual and nothing is stored. A real no still blocks.
TEST_F(StartJourney, AnUpdateReplyWithoutAYesOrNoLeavesTheMenuOpen) {
  const fs::path dir = Folder("update-check");
  fs::remove_all(dir);
  fs::create_directories(dir);
  UpdateCheckOnly scripted(dir);
  servicesFile = (dir / "services.json").string();
  auto answer = [&](const std::string& data) { scripted.Answer(data); };
  const char* unanswered[] = {R"({"downloadUrl":""})", R"({"supported":"false","downloadUrl":""})",
                              R"({"supported":null})"};
  for (size_t i = 0; i < std::size(unanswered); ++i) {
    SCOPED_TRACE(unanswered[i]);
    answer(unanswered[i]);
    Launch("DE");
    if (i == 0) {
      WaitScene("AgeGate");
      ConsentAsAnAdultInGermany();
    } else {
      WaitScene("MainMenu");
    }
    Ok("wait 3");
    EXPECT_TRUE(Dialogs().empty()) << TopDialog();
    EXPECT_TRUE(HasControl("Start"));
    Close();
    const auto stored = StoredSettings();
    EXPECT_FALSE(stored.contains("IS_NEW_VERSION_AVAILABLE")) << stored.dump();
    EXPECT_FALSE(stored.contains("KEY_URL_NEW_VERSION")) << stored.dump();
  }
  answer(R"({"supported":false,"downloadUrl":"market://details?id=tw.next"})");
  Launch("DE");
  WaitScene("MainMenu");
  ExpectTheUpdateNotice();
}

// One value of the settings file that does not read costs that key alone: the player keeps the
// consent and goes straight to the menu, where the notice waits until it is pressed, whatever
// scene change the start makes on the way.
TEST_F(StartJourney, ADamagedSettingKeepsTheOthersAndItsNoticeStaysUntilPressed) {
  StartServices();
  Launch("DE");
  WaitScene("AgeGate");
  ConsentAsAnAdultInGermany();
  ASSERT_TRUE(ExitByTheMenu());
  auto stored = StoredSettings();
  ASSERT_TRUE(stored.is_object());
  stored["KEY_CONTROLLER_OPACITY"] = nullptr;  // what a NaN used to be written as
  std::ofstream(data / "settings.json") << stored.dump(2);

  Launch("DE");
  WaitScene("MainMenu");
  EXPECT_EQ(Loads("AgeGate"), 0) << "the consent was kept";
  WaitDialog("DialogConfirmation");
  const std::string title = Utility::MyLocalizationManager::LoadKey("_DIALOG_TITLE_SETTINGS_RESET");
  const std::string content =
      Utility::MyLocalizationManager::LoadKey("_DIALOG_CONTENT_SETTINGS_PARTLY_RESET");
  for (int look = 0; look < 2; ++look) {
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end()) << title;
    EXPECT_NE(std::find(texts.begin(), texts.end(), content), texts.end()) << content;
    EXPECT_EQ(Scene(), "MainMenu");
    Ok("wait 3");  // it stays
  }
  Tap("OK");
  Ok("wait 1");
  EXPECT_TRUE(Dialogs().empty()) << TopDialog();
  ASSERT_TRUE(ExitByTheMenu());
  stored = StoredSettings();
  EXPECT_EQ(stored.value("KEY_CONSENT_ACCEPTED", 0), 1);
  EXPECT_EQ(stored.value("KEY_USER_AGE", -1), 30);
  EXPECT_FALSE(stored.contains("KEY_CONTROLLER_OPACITY"));
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(data))
    keptAside |= entry.path().filename().string().starts_with("settings.json.damaged-");
  EXPECT_TRUE(keptAside);
}

TEST_F(StartJourney, AFirstRunOfflineWaitsForTheNetworkThenAsksTheAgeAndTheGermanChoice) {
  StartServices();
  offline = true;
  Launch("DE");
  WaitScene("AgeGate");
  EXPECT_EQ(Loads("Splash"), 1);
  // Without a network there is no consent to give: "try again" keeps the notice while offline.
  WaitDialog("DialogConfirmation");
  Tap("OK");
  WaitDialog("DialogConfirmation");
  EXPECT_EQ(Dialogs().size(), 1u);
  Ok("network on");
  Tap("OK");
  ConsentAsAnAdultInGermany();
  Ok("wait 3");
  EXPECT_TRUE(Dialogs().empty()) << TopDialog();  // no offline notice at the first launch
  PlayAndBackToTheMenu();
  ASSERT_TRUE(ExitByTheMenu());
  auto stored = StoredSettings();
  EXPECT_EQ(stored.value("KEY_CONSENT_ACCEPTED", 0), 1);
  EXPECT_EQ(stored.value("KEY_AD_TYPE_SELECTION", -99), 1);
  EXPECT_EQ(stored.value("KEY_SAVED_COUNTRY_TYPE", -99), 0);
  EXPECT_EQ(stored.value("KEY_SAVED_LIMIT_OVER_AGE", -99), 16);
}

TEST_F(StartJourney, ServicesThatAreDownAndALogoThatCannotPlayStillLeadToPlay) {
  // No video decoder: the logo is skipped.
  setenv("TW_VIDEO_MODULE", (Folder("no-such-module") / "libnone.so").c_str(), 1);
  UseServicesAt(ClosedPort());
  Launch("DE");
  WaitScene("AgeGate");
  ConsentAsAnAdultInGermany();
  // Well past the splash's limit: each scene of the way in opened once.
  EXPECT_EQ(Loads("Splash"), 1);
  EXPECT_EQ(Loads("AgeGate"), 1);
  EXPECT_EQ(Loads("MainMenu"), 1);
  PlayAndBackToTheMenu();
  ASSERT_TRUE(ExitByTheMenu());
  unsetenv("TW_VIDEO_MODULE");
}

TEST_F(StartJourney, ServicesThatNeverAnswerHoldTheSplashNoLongerThanItsLimit) {
  SilentListener silent;
  UseServicesAt(silent.port());
  Launch("DE");
  WaitScene("AgeGate");
  // The splash left by its limit, once, and the packaged German rules apply.
  ConsentAsAnAdultInGermany();
  EXPECT_EQ(Loads("AgeGate"), 1);
  PlayAndBackToTheMenu();
  // Requests still waiting on the silent services do not hold the exit.
  ASSERT_TRUE(ExitByTheMenu());
  EXPECT_EQ(StoredSettings().value("KEY_CONSENT_ACCEPTED", 0), 1);
}

TEST_F(StartJourney, AWaitInTheBackgroundEndsAndTheAppGoesOnInTheForeground) {
  offline = true;
  Launch("DE");
  WaitScene("AgeGate");
  Ok("background");
  // No frame runs in the background; the wait still ends, on the device's clock.
  Ok("wait 0.5");
  Ok("foreground");
  WaitScene("AgeGate");
  EXPECT_TRUE(HasControl("OK")) << "the age entry takes input again";
}

}  // namespace
}  // namespace tw::test
