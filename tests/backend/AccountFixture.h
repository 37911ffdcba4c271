// The account managers as the app runs them: a menu scene with the real dialog templates and
// string table, GameManager, the backend client, AccountManager and ServicesManager with the
// desktop game services, on a real data folder, settings file and HTTPS client, talking to a
// real local-services on 127.0.0.1. Frames run on a stepped clock while the test waits in real
// time for the replies.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "backend/AccountManager.h"
#include "backend/BackendConfig.h"
#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "dialogs/DialogFixture.h"
#include "engine/ui/Text.h"
#include "frame/NetworkManager.h"
#include "platform/Log.h"
#include "platform/TempFolder.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/StandInGameServices.h"
#include "platform/desktop/XdgDataFolder.h"
#include "services/ServicesHarness.h"

namespace tw::test {

class AccountFixture : public DialogFixture {
 protected:
  AccountFixture() {
    auto& d = device.device();
    d.dataFolder = std::move(platform::desktop::XdgDataFolder::Open(folder.path()).value());
    d.settings = std::make_unique<platform::desktop::JsonSettingsStore>(folder / "settings.json",
                                                                        *device.clock);
    device.settings = nullptr;  // replaced by the file above
    d.http = std::make_unique<platform::desktop::CurlHttpClient>(*device.clock, *d.certificates);
    auto loaded = GameConfigs::LoadConfig();  // the services know the build's game key
    EXPECT_TRUE(loaded) << loaded.error();
    GameConfigs::ResetCountryState();
    rt->scenes().Register("Account", [this](engine::Scene& s) {
      if (withDialogs) BuildScene(s, true);
      engine::Object& account = s.CreateRoot("AccountManagers");
      account.Add<NetworkManager>();
      account.Add<CindralSDK>();
      account.Add<AccountManager>();
      account.Add<ServicesManager>();
    });
  }

 public:
  ~AccountFixture() override {
    StopApp();
    device.device().http.reset();  // closes the connections before the services stop
    services.reset();
  }

 protected:
  // (Re)starts local-services on its data folder, as a restart of the server would.
  void StartServices() {
    services.reset();
    services = std::make_unique<ServicesTest::RunningServer>(servicesDir.Path());
    auto config = BackendConfig::FromServicesFile(servicesDir.Path() / "services.json");
    ASSERT_TRUE(config) << config.error();
    backend = *config;
  }

  // A fresh run of the app on what the data folder holds.
  void StartApp() {
    StopApp();
    CindralSDK::Configure(backend);
    ServicesManager::UseGameServices(std::make_unique<platform::desktop::StandInGameServices>(
        *device.device().http, folder / "game-services-player", backend.gameServicesHost));
    StartMenu("Account");
    ASSERT_NE(sdk(), nullptr);
    ASSERT_NE(account(), nullptr);
    ASSERT_NE(servicesManager(), nullptr);
  }

  void StopApp() {
    bool any = false;
    for (engine::Lived* manager :
         std::initializer_list<engine::Lived*>{GameManager::instance(), CindralSDK::instance()}) {
      if (!manager) continue;
      engine::Object::Destroy(dynamic_cast<engine::Component*>(manager)->object());
      any = true;
    }
    if (any) rt.Frame();
    GameManager::mLoadingDialog.reset();
  }

  // Runs frames until `done`, letting replies arrive between them.
  template <class Done>
  bool Run(Done done, double realSeconds = 10) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      rt.Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Settle() {
    Run([] { return false; }, 0.3);
  }
  bool WaitForDialog(const std::string& templateName) {
    return Run([&] {
      auto s = Stack();
      return std::find(s.begin(), s.end(), templateName) != s.end();
    });
  }

  // The texts of the dialog on top, to tell which message it is.
  std::string TopText() {
    auto dialogs = scene().dialogs();
    if (dialogs.empty() || !dialogs.back()) return {};
    std::string all;
    CollectTexts(dialogs.back()->object(), all);
    return all;
  }
  static void CollectTexts(engine::Object& o, std::string& all) {
    if (auto* t = o.Get<engine::Text>(); t && o.activeInHierarchy()) all += t->text() + "\n";
    for (auto& child : o.children()) CollectTexts(*child, all);
  }
  static std::string L(const char* key) { return Utility::MyLocalizationManager::LoadKey(key); }

  platform::SettingsStore& settings() { return *device.device().settings; }
  CindralSDK* sdk() { return CindralSDK::instance(); }
  AccountManager* account() { return AccountManager::instance(); }
  ServicesManager* servicesManager() { return ServicesManager::instance(); }

  // Every byte of every file under `root`.
  static std::string AllBytes(const std::filesystem::path& root) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  }

  bool withDialogs = true;
  testing::TempFolder folder;
  ServicesTest::TempDir servicesDir;
  std::unique_ptr<ServicesTest::RunningServer> services;
  BackendConfig backend;
};

// Every log line, for tests that look for secrets in it. Any thread may log.
class LogCapture {
 public:
  LogCapture()
      : sink_([this](platform::LogLevel, std::string_view tag, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_ += std::string(tag) + ": " + std::string(text) + "\n";
        }) {}
  std::string lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::string lines_;
  platform::ScopedLogSink sink_;
};

}  // namespace tw::test
