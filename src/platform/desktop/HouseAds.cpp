#include "platform/desktop/HouseAds.h"

#include <algorithm>

namespace tw::platform::desktop {

void HouseAds::Initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId.empty() ? "house" : gameId;
  record_.Append({{"call", "initialize"}, {"gameId", gameId}, {"testMode", testMode}});
}

void HouseAds::SetDebugMode(bool on) { record_.Append({{"call", "debugMode"}, {"on", on}}); }

void HouseAds::SetMetaData(const std::string& category,
                           const std::map<std::string, std::string>& values) {
  record_.Append({{"call", "metaData"}, {"category", category}, {"values", values}});
}

bool HouseAds::IsReady(const std::string& placementId) const {
  return IsInitialized() && !placementId.empty();
}

void HouseAds::Show(const std::string& placementId) {
  record_.Append({{"call", "show"}, {"placement", placementId}});
  // The house placement has nothing to play: it starts and finishes on the next poll.
  pending_.push_back([this, placementId] {
    for (AdsListener* l : std::vector<AdsListener*>(listeners_)) l->OnAdsDidStart(placementId);
    for (AdsListener* l : std::vector<AdsListener*>(listeners_))
      l->OnAdsDidFinish(placementId, AdsShowResult::Finished);
  });
}

void HouseAds::AddListener(AdsListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void HouseAds::RemoveListener(AdsListener* listener) {
  std::erase(listeners_, listener);
  // A removed listener hears nothing more, also from calls already queued.
}

void HouseAds::BannerShow(const std::string& placementId, BannerOptions options) {
  if (!IsReady(placementId)) return;
  record_.Append({{"call", "bannerShow"}, {"placement", placementId}});
  options_ = std::move(options);
  bannerLoaded_ = true;
  banner_.visible = true;
  banner_.placementId = placementId;
  if (options_.showCallback) pending_.push_back(options_.showCallback);
}

void HouseAds::BannerHide(bool destroy) {
  record_.Append({{"call", "bannerHide"}, {"destroy", destroy}});
  bool wasVisible = banner_.visible;
  banner_.visible = false;
  if (destroy) bannerLoaded_ = false;
  if (wasVisible && options_.hideCallback) pending_.push_back(options_.hideCallback);
}

void HouseAds::BannerSetPosition(BannerPosition) {}

void HouseAds::BannerSetParams(bool centre, int marginRight) {
  banner_.centre = centre;
  banner_.marginRight = std::max(0, marginRight);
}

void HouseAds::BannerClicked() {
  if (!banner_.visible) return;
  record_.Append({{"call", "bannerClick"}, {"placement", banner_.placementId}});
  if (options_.clickCallback) pending_.push_back(options_.clickCallback);
}

void HouseAds::Poll() {
  // An empty queue of its own allocates: a frame with nothing to run makes none.
  if (pending_.empty()) return;
  // Calls queued while these run wait for the next poll.
  std::deque<std::function<void()>> now;
  now.swap(pending_);
  for (auto& call : now) call();
}

}  // namespace tw::platform::desktop
