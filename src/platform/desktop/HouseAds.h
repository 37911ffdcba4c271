// The advertising service of this machine: a plain house banner of the app's own, which the
// engagement layer draws, and full-screen placements that show nothing and finish at once.
// Every call that would reach an ad network is written to "ads.jsonl" in the data folder instead;
// nothing leaves the machine. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/AdsService.h"
#include "platform/desktop/JsonLines.h"

namespace tw::platform::desktop {

class HouseAds final : public AdsService {
 public:
  HouseAds(std::filesystem::path file, const Clock& clock) : record_(std::move(file), clock) {}

  void Initialize(const std::string& gameId, bool testMode) override;
  [[nodiscard]] bool IsInitialized() const override { return !gameId_.empty(); }
  void SetDebugMode(bool on) override;
  void SetMetaData(const std::string& category,
                   const std::map<std::string, std::string>& values) override;
  [[nodiscard]] bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void AddListener(AdsListener* listener) override;
  void RemoveListener(AdsListener* listener) override;

  [[nodiscard]] bool BannerIsLoaded() const override { return bannerLoaded_; }
  void BannerShow(const std::string& placementId, BannerOptions options) override;
  void BannerHide(bool destroy) override;
  void BannerSetPosition(BannerPosition position) override;
  void BannerSetParams(bool centre, int marginRight) override;
  [[nodiscard]] BannerState Banner() const override { return banner_; }
  void BannerClicked() override;

  void Poll() override;

 private:
  JsonLines record_;
  std::string gameId_;
  std::vector<AdsListener*> listeners_;
  std::deque<std::function<void()>> pending_;
  BannerOptions options_;
  BannerState banner_;
  bool bannerLoaded_ = false;
};

}  // namespace tw::platform::desktop
