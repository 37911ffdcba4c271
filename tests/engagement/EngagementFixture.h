// The engagement managers on a device of fakes whose engagement services are the real local
// ones, recording into a temporary data folder, on a clock the test steps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engagement/AdsManager.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "platform/TempFolder.h"
#include "platform/desktop/HouseAds.h"
#include "platform/desktop/RecordedAnalytics.h"
#include "platform/desktop/RecordedAttribution.h"
#include "platform/desktop/RecordedNotifications.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace tw::test {

using Json = nlohmann::json;

class EngagementTest : public ::testing::Test {
 protected:
  EngagementTest() {
    auto& d = device.device();
    d.ads = std::make_unique<platform::desktop::HouseAds>(folder / "ads.jsonl", *device.clock);
    d.analytics =
        std::make_unique<platform::desktop::RecordedAnalytics>(folder.path(), *device.clock);
    d.attribution = std::make_unique<platform::desktop::RecordedAttribution>(
        folder / "attribution.jsonl", *device.clock);
    d.notifications = std::make_unique<platform::desktop::RecordedNotifications>(
        folder / "notifications.jsonl", *device.clock);
    GameConfigs::gameAlias = "Vuvu_Vavaru";
    GameConfigs::gameName = "Tusk Warden Classic";
    GameConfigs::GameCode = "TW";
    GameConfigs::AdNet_GameID_Android = "1000012";
    GameConfigs::AdNet_Banner_PlacementID = "banner_general";
    GameConfigs::AdNet_GameID_Android_COPPA = "1000022";
    GameConfigs::AdNet_Banner_PlacementID_COPPA = "banner_child";
    rt->scenes().Register("Empty", [](engine::Scene&) {});
    rt->scenes().LoadScene("Empty");
  }

 public:
  ~EngagementTest() override { rt->scenes().UnloadAll(); }

 protected:
  // The long-lived managers as the app makes them.
  void StartManagers() {
    auto& kept = rt->scenes().persistentScene();
    engine::Object& managers = kept.CreateRoot("Managers");
    managers.Add<GameManager>();
    analytics = &managers.Add<AnalyticsManager>();
    firebase = &managers.Add<FirebaseManager>();
    managers.Add<NotificationManager>();
    engine::Object& adsObject = kept.CreateRoot("Ads");
    ads = &adsObject.Add<AdsManager>();
    ads->bannerController = &adsObject.Add<AdsBannerController>();
    ads->interstitialController = &adsObject.Add<AdsInterstitialController>();
    ads->rewardedVideoController = &adsObject.Add<AdsRewardedVideoController>();
    Run(0.2);
  }

  // Frames of `step` seconds on both the frame clock and the wall clock.
  void Run(double seconds, double step = 0.1) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      device.clock->Advance(step);
      rt.Frame(step);
    }
  }

  // The records of one local service, one object a line.
  std::vector<Json> Records(const std::string& file) const {
    std::vector<Json> out;
    std::ifstream in(folder / file);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(Json::parse(line));
    return out;
  }
  // The records of `file` that have `key`, as that key's values.
  std::vector<Json> Values(const std::string& file, const std::string& key) const {
    std::vector<Json> out;
    for (const Json& r : Records(file))
      if (r.contains(key)) out.push_back(r[key]);
    return out;
  }
  // The analytics batch events sent, by parameter name (the event's name).
  std::vector<std::string> BatchEvents() const {
    std::vector<std::string> out;
    for (const Json& r : Records("analytics.jsonl"))
      if (r.contains("event")) out.push_back(r["parameter"]);
    return out;
  }
  std::vector<std::string> AttributionEvents() const {
    std::vector<std::string> out;
    for (const Json& r : Records("attribution.jsonl"))
      if (r.contains("event")) out.push_back(r["event"]);
    return out;
  }

  FakeDevice device;
  tw::testing::TempFolder folder;
  SteppedRuntime rt;
  AnalyticsManager* analytics = nullptr;
  FirebaseManager* firebase = nullptr;
  AdsManager* ads = nullptr;
};

}  // namespace tw::test
