// Saves as the app makes them: one run of the app on a data folder of its own (real files, a real
// settings file, real HTTPS), with the play scene and the real core, the long-lived managers,
// and the real local-services on loopback as the backend and the storage. A test may end a run
// and start another on the same folder (a restart) or on another folder (a second device).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/BackendConfig.h"
#include "backend/CindralSDK.h"
#include "backend/LocalServicesFixture.h"
#include "emulation/CindralManager.h"
#include "emulation/GameSave.h"
#include "emulation/PlayGameScene.h"
#include "emulation/Prefs.h"
#include "emulation/TutorialFlow.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Scene.h"
#include "engine/host/UiNavigation.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "frame/AudioController.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/SceneController.h"
#include "frame/TemplateRegistry.h"
#include "platform/FaultInjection.h"
#include "platform/desktop/AssetResources.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/XdgDataFolder.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MyUtilities.h"
#include "utility/ParseJson.h"

namespace tw::test {

namespace fs = std::filesystem;

// One run of the app on `dataDir`, talking to `backend`.
class AppRun {
 public:
  AppRun(const fs::path& dataDir, const BackendConfig& backend)
      : host_("https://" + backend.backendHost) {
    auto& d = fake.device();
    d.dataFolder = std::move(platform::desktop::XdgDataFolder::Open(dataDir).value());
    d.settings = std::make_unique<platform::desktop::JsonSettingsStore>(dataDir / "settings.json",
                                                                        *fake.clock);
    fake.settings = nullptr;
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    d.resources =
        std::make_unique<platform::desktop::AssetResources>(assets ? *assets : fs::path("assets"));
    d.http = std::make_unique<platform::desktop::CurlHttpClient>(*fake.clock, *d.certificates);
#ifdef TW_CORE_LIBRARY_PATH
    setenv("TW_CORE_LIBRARY", TW_CORE_LIBRARY_PATH, 1);
#endif
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    GameConfigs::selectedRomName = "ROMs/R_EN";
    RegisterFrameTemplates();
    RegisterEmulationTemplates();
    engine::Canvas::SetScreenSize(screen);
    rt->inputPhase.Add([this] { input.Update(); });
    auto& kept = rt->scenes().persistentScene();
    engine::Object& events = kept.CreateRoot("EventSystem");
    events.Add<EventSystemV2>();
    events.Add<engine::UiNavigation>();
    events.Add<engine::InputModule>();
    rt->scenes().Register("Boot",
                          [](engine::Scene& s) { s.CreateRoot("Canvas").Add<engine::Canvas>(); });
    rt->scenes().Register("Game", [](engine::Scene& s) { BuildGameScene(s); });
    rt->scenes().LoadScene("Boot");
    CindralSDK::Configure(backend);
    engine::Object& managers = kept.CreateRoot("Managers");
    managers.Add<GameManager>();
    managers.Add<SceneController>();
    managers.Add<AudioController>();
    managers.Add<CindralSDK>();
    managers.Add<AccountManager>();
    for (int step = 0; step < 4; ++step)
      Prefs::SetInt(TutorialFlow::TutorialPrefStruct + std::to_string(step), 1);
    Frames(0.05);
  }
  ~AppRun() {
    rt->scenes().UnloadAll();
    GameManager::mLoadingDialog.reset();
    fake.device().http.reset();
  }

  AccountManager& account() { return *AccountManager::instance(); }
  GameSave& store() { return account().GameSaveManager(); }
  CindralSDK& sdk() { return *CindralSDK::instance(); }
  CindralManager* driver() { return rt->scenes().FindObjectOfType<CindralManager>(); }
  PlayGameScene* play() { return rt->scenes().FindObjectOfType<PlayGameScene>(); }
  void SetOnline(bool on) { fake.reachability->reachable = on; }

  // Frames as the app runs them, while real time passes for the network and the core.
  template <class Done>
  bool RunUntil(Done done, double realSeconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
      rt.Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  void Frames(double realSeconds) {
    RunUntil([] { return false; }, realSeconds);
  }

  // Loads the play scene and waits until the core is playing and the scene is the current one,
  // which the scene controller makes it after its settling time (in frames, which a slow machine
  // runs fewer of each second).
  void Play(bool settle = true) {
    ASSERT_TRUE(rt->scenes().LoadScene("Game"));
    ASSERT_TRUE(
        RunUntil([this] { return driver() && driver()->State() == ConsoleState::Playing; }));
    if (!settle) return;
    Frames(1.2);
    ASSERT_TRUE(RunUntil([] {
      auto* scenes = SceneController::instance();
      return scenes && scenes->CurrentGameScene();
    }));
  }

  // A one-time code of the game-services stand-in, then the backend sign-in; SignIn adds what
  // the account manager does after a sign-in: the cell list and the sync, waited out.
  void SignInOnly(const std::string& identity) {
    using Method = platform::HttpRequest::Method;
    const std::string& host = host_;
    auto signedIn = Fetch({Method::Post, host + "/play/signin", {}, {{"playerId", identity}}});
    auto session = Utility::ParseJson(signedIn.body);
    ASSERT_TRUE(session && session->contains("data")) << signedIn.error << signedIn.body;
    const std::string token = (*session)["data"]["sessionToken"].get<std::string>();
    auto code =
        Fetch({Method::Post, host + "/play/authcode", {{"Authorization", "Bearer " + token}}, {}});
    auto reply = Utility::ParseJson(code.body);
    ASSERT_TRUE(reply && reply->contains("data")) << code.error << code.body;
    bool done = false, ok = false;
    sdk().AuthenticateGG((*reply)["data"]["authCode"].get<std::string>(),
                         [&](const TokenResult&) { done = ok = true; },
                         [&](int32_t, const std::string&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(ok);
  }
  // The sign-in as the app makes it: the account manager's own, which fetches the player's id
  // and the cell list and syncs; waited out (a list that fails leaves no list).
  void SignInAsPlayer(const std::string& identity, double listSeconds = 5) {
    const std::string code = AuthCode(identity);
    ASSERT_FALSE(code.empty());
    account().LoginGooglePlay(code);
    ASSERT_TRUE(RunUntil([this] { return AccountManager::IsAuthenticated(); }));
    // The id, then the list: give both their time, then wait out what the sync started.
    RunUntil([this] { return account().mListCell.has_value(); }, listSeconds);
    WaitForSync();
  }
  // A one-time code of the game-services stand-in for `identity`.
  std::string AuthCode(const std::string& identity) {
    using Method = platform::HttpRequest::Method;
    auto signedIn = Fetch({Method::Post, host_ + "/play/signin", {}, {{"playerId", identity}}});
    auto session = Utility::ParseJson(signedIn.body);
    if (!session || !session->contains("data")) return "";
    const std::string token = (*session)["data"]["sessionToken"].get<std::string>();
    auto code =
        Fetch({Method::Post, host_ + "/play/authcode", {{"Authorization", "Bearer " + token}}, {}});
    auto reply = Utility::ParseJson(code.body);
    if (!reply || !reply->contains("data")) return "";
    return (*reply)["data"]["authCode"].get<std::string>();
  }
  void SignIn(const std::string& identity) {
    SignInOnly(identity);
    FetchCellsAndSync();
  }
  void FetchCellsAndSync() {
    bool listed = false;
    sdk().GetGameCellList_New(
        [&](std::vector<GameCellDownloadDTO> cells) {
          account().mListCell = std::move(cells);
          listed = true;
          account().SyncSave();
        },
        [&](int32_t, const std::string&) { listed = true; });
    ASSERT_TRUE(RunUntil([&] { return listed; }));
    WaitForSync();
  }
  // Until no download runs and the list that follows them has come back.
  void WaitForSync() {
    RunUntil([this] { return !account().IsSaveSyncing() && !account().mIsNeedUpdateCellList; });
    Frames(0.3);
  }

  // A save through the account manager, waited out; none when it never reported.
  std::optional<bool> Save(int32_t slot) {
    std::optional<bool> outcome;
    account().SaveGame(slot, [&outcome](bool status) { outcome = status; });
    RunUntil([&] { return outcome.has_value(); });
    return outcome;
  }

  std::vector<GameCellDownloadDTO> Cells() {
    std::vector<GameCellDownloadDTO> cells;
    bool done = false;
    sdk().GetGameCellList_New(
        [&](std::vector<GameCellDownloadDTO> list) {
          cells = std::move(list);
          done = true;
        },
        [&](int32_t, const std::string&) { done = true; });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return cells;
  }
  platform::HttpResponse Fetch(platform::HttpRequest request) {
    auto transfer = fake.device().http->Start(std::move(request));
    EXPECT_TRUE(RunUntil([&] { return transfer->IsDone(); }));
    return transfer->response();
  }
  // Read past the fault seam, which counts only the app's own steps.
  static std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string SlotBytes(int32_t slot) { return FileBytes(store().GetSlotPath(slot)); }
  // Everything kept in "Replaced/", by content.
  std::vector<std::string> Replaced() {
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(fs::path(store().RootPath()) / "Replaced", error))
      out.push_back(FileBytes(entry.path()));
    return out;
  }
  // Taps a button by its object name, as a finger would.
  void Tap(std::string_view name) {
    engine::Object* control = nullptr;
    for (auto* b : rt->scenes().FindObjectsOfType<engine::Button>())
      if (b->object().name() == name && b->object().activeInHierarchy()) control = &b->object();
    ASSERT_NE(control, nullptr) << name;
    engine::UiLayout::Run(rt->scenes(), screen);
    const engine::Vec2 at = control->rect().world.Center();
    auto* events = engine::EventSystem::current();
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
    rt.Run(0.5);
  }

  std::string host_;
  FakeDevice fake;
  SteppedRuntime rt;
  engine::InputManager input;
  engine::Vec2 screen{1280, 720};
};

class Saves : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(ServicesProgram())) GTEST_SKIP() << "local-services is not built";
    auto loaded = GameConfigs::LoadConfig();
    ASSERT_TRUE(loaded) << loaded.error();
    platform::FaultInjection::Disarm();
    services = std::make_unique<ServicesProcess>(Folder("services"), 0);
    ASSERT_TRUE(services->ready());
    auto config = BackendConfig::FromServicesFile(Folder("services") / "services.json");
    ASSERT_TRUE(config) << config.error();
    backend = *config;
  }
  void TearDown() override {
    platform::FaultInjection::Disarm();
    run.reset();
  }

  static fs::path Folder(const std::string& name) {
    const char* tmp = std::getenv("TEST_TMPDIR");
    fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / name;
    fs::create_directories(dir);
    return dir;
  }
  // Ends the current run, if any, and starts one on the device folder `name`.
  AppRun& Start(const std::string& name) {
    run.reset();
    run = std::make_unique<AppRun>(Folder(name), backend);
    return *run;
  }

  std::unique_ptr<ServicesProcess> services;
  BackendConfig backend;
  std::unique_ptr<AppRun> run;
};

}  // namespace tw::test
