// The cross-promotion manager against the real local services on loopback, with real HTTPS, the
// real image codec and a real data folder; frames step the clock while the transfers run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engagement/AnalyticsManager.h"
#include "engagement/CrossPromoManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/theme/Theme.h"
#include "frame/GameConfigs.h"
#include "platform/AtomicFile.h"
#include "platform/TempFolder.h"
#include "platform/desktop/AssetResources.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopImageCodec.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/RecordedAttribution.h"
#include "platform/desktop/XdgDataFolder.h"
#include "services/ServicesHarness.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {

namespace fs = std::filesystem;

// Opens what the device would open, and remembers it.
class RecordingLinks final : public platform::LinkOpener {
 public:
  platform::Status Open(std::string_view link) override {
    auto checked = platform::CheckOpenableLink(link);
    if (checked) opened.emplace_back(link);
    return checked;
  }
  std::vector<std::string> opened;
};

class PromoTest : public ::testing::Test {
 protected:
  PromoTest() : server(serverDir.Path()) {
    auto& d = device.device();
    d.dataFolder = std::move(platform::desktop::XdgDataFolder::Open(folder.path()).value());
    d.settings = std::make_unique<platform::desktop::JsonSettingsStore>(folder / "settings.json",
                                                                        *device.clock);
    d.http = std::make_unique<platform::desktop::CurlHttpClient>(*device.clock, *d.certificates);
    d.images = std::make_unique<platform::desktop::DesktopImageCodec>();
    d.attribution = std::make_unique<platform::desktop::RecordedAttribution>(
        folder / "attribution.jsonl", *device.clock);
    auto links = std::make_unique<RecordingLinks>();
    opened = links.get();
    d.links = std::move(links);
    auto pem = platform::ReadWholeFile(serverDir.Path() / "certificate.pem");
    d.certificates->Add(std::string(pem->begin(), pem->end()));
    GameConfigs::xpromo_router = "radedidori_voveri";
    GameConfigs::gameName = "Tusk Warden Classic";
    GameConfigs::isUpdateCountryIndexCompleted = true;
    CrossPromoManager::urlRouterMeta = server.Origin() + CrossPromoManager::kRouterPath;
    rt->scenes().Register("Empty", [](engine::Scene&) {});
    rt->scenes().LoadScene("Empty");
  }

 public:
  ~PromoTest() override {
    rt->scenes().UnloadAll();
    device.device().http.reset();
  }

 protected:
  // The packaged resources and English texts, for tests that lay out and draw screens.
  void UseScreenAssets() {
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    device.device().resources =
        std::make_unique<platform::desktop::AssetResources>(assets ? *assets : fs::path("assets"));
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
  }

  // The size the screens are laid out for, on the canvas and on the device alike.
  void SetScreen(int w, int h) {
    screen = {static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(screen);
    device.device().screen->SetSize(w, h);
  }

  // A finger pressed and lifted at the middle of `control`, where the layout has put it.
  void Tap(engine::Object& control) {
    engine::UiLayout::Run(rt->scenes(), screen);
    auto at = control.rect().world.Center();
    auto* events = engine::EventSystem::current();
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
  }

  // A new process's manager: the old one goes first, as the frame store is renewed on start.
  CrossPromoManager& StartManager() {
    if (managers) {
      engine::Object::Destroy(*managers);
      rt.Frame();
    }
    managers = &rt->scenes().persistentScene().CreateRoot("Promo");
    if (!AnalyticsManager::instance()) managers->Add<AnalyticsManager>();
    auto& manager = managers->Add<CrossPromoManager>();
    rt.Frame();
    return manager;
  }

  // Frames until `done`, giving the server real time; false after `seconds` of real time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      device.clock->Advance(1.0 / 60);
      rt.Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Complete(CrossPromoManager& m) {
    return RunUntil([&] { return m.isCompleteDownloadGif() || m.isNotCompletedCrossPromo(); }) &&
           m.isCompleteDownloadGif();
  }
  // Frames for a while, for what must not happen.
  void RunFor(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      device.clock->Advance(1.0 / 60);
      rt.Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  fs::path Cache() const { return folder / "CrossPromo"; }
  fs::path Promo() const { return serverDir.Path() / "content" / "promo"; }
  nlohmann::ordered_json Router() const {
    std::ifstream in(Promo() / "router.json");
    return nlohmann::ordered_json::parse(in);
  }
  void WriteRouter(const nlohmann::ordered_json& router) const {
    ASSERT_TRUE(platform::WriteFileAtomic(Promo() / "router.json", router.dump()));
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  FakeDevice device;
  tw::testing::TempFolder folder;
  ServicesTest::TempDir serverDir;
  ServicesTest::RunningServer server;
  SteppedRuntime rt;
  RecordingLinks* opened = nullptr;
  engine::Object* managers = nullptr;
  engine::Vec2 screen;
};

}  // namespace tw::test
