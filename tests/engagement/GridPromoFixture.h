// The grid promotion client against the real local services: real HTTPS on loopback, the real
// image codec, a real data folder, and a host handler that records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "engagement/PromoFixture.h"
#include "engagement/ZylPDownloadManager.h"
#include "engagement/ZylPResourceManager.h"
#include "engagement/ZylPromo.h"
#include "services/GridArt.h"

namespace tw::test {

// Test support that runs the static ZylPromo client against a local server and keeps what it tells
// its host. The fixture's constructor sets the screen and server origin, which must precede
// Initialise; a test may then edit the server's metadata, sync, and compare the local folder and
// the handler's lists. The handler's two flags are its answers to the client and can change
// mid-test.
class RecordingHandler final : public IZylPromoHandler {
 public:
  bool CanShowLaunchButton() override { return allowLaunchButton; }
  void OnShowLaunchButton(const ZylPromoAd& ad, int32_t n) override {
    // The ad and its impression number in one string, so the first showing of lantern_drift reads
    // "lantern_drift#0".
    launchShown.push_back(ad.Name + "#" + std::to_string(n));
  }
  bool OnFullScreenViewRequestedFromLaunchButton(const ZylPromoAd& ad) override {
    // Recorded before the answer, so a refused request is listed too.
    requested.push_back(ad.Name);
    return allowFullScreen;
  }
  void OnShowFullScreenView(const ZylPromoAd& ad) override { fullShown.push_back(ad.Name); }
  void OpenStorePage(const ZylPromoAd& ad) override { stores.push_back(ad.StoreURL); }
  void OnCloseFullScreenView() override { ++closed; }

  bool allowLaunchButton = true;
  bool allowFullScreen = true;
  std::vector<std::string> launchShown, requested, fullShown, stores;
  int closed = 0;
};

class GridPromoTest : public PromoTest {
 protected:
  GridPromoTest() {
    device.device().screen->SetSize(1280, 720);
    ZylPromo::productionHost = server.Origin();
  }

  ZylPromo::Configuration Config() {
    ZylPromo::Configuration config;
    config.AppHandler = handler;
    config.PersistentDataPath = folder.path();
    config.LanguageId = "fr";
    // Picks the router entry: a set under "1.0" serves this 1.5 client.
    config.AppVersion = *VersionNumber::Parse("1.5");
    config.RouterPropertyName = "GridRouter";
    return config;
  }
  // Starts the client and waits for its sync, images included.
  bool StartAndSync() {
    ZylPromo::Initialise(Config());
    return RunUntil([] { return !ZylPromo::SyncInProgress(); });
  }
  // True means only that no sync is running: while a placement shows, ServerSync starts none and
  // this still succeeds.
  bool Sync() {
    ZylPromo::ServerSync();
    return RunUntil([] { return !ZylPromo::SyncInProgress(); });
  }

  fs::path Local() const { return folder / "grid"; }
  fs::path ServerGrid() const { return serverDir.Path() / "content" / "grid"; }
  void WriteServerMetadata(const std::string& text) const {
    ASSERT_TRUE(platform::WriteFileAtomic(ServerGrid() / "metadata.json", text));
  }
  std::vector<std::string> LocalNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Local()))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

}  // namespace tw::test
