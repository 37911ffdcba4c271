// The advertising service: start-up with a game identifier, consent metadata, full-screen
// placements that report through listeners, and one banner at the bottom of the screen.
// Callbacks and listener calls are delivered from Poll, on the main thread. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tw::platform {

enum class AdsShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, AdsShowResult result) = 0;
};

struct BannerOptions {
  std::function<void()> showCallback;
  std::function<void()> hideCallback;
  std::function<void()> clickCallback;
};

enum class BannerPosition { BottomCenter };

// What the banner looks like now, for whoever draws it.
struct BannerState {
  bool visible = false;
  bool centre = true;
  int marginRight = 0;  // pixels from the right edge when not centred
  std::string placementId;
};

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  [[nodiscard]] virtual bool IsInitialized() const = 0;
  virtual void SetDebugMode(bool on) = 0;
  virtual void SetMetaData(const std::string& category,
                           const std::map<std::string, std::string>& values) = 0;
  [[nodiscard]] virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
  virtual void AddListener(AdsListener* listener) = 0;
  virtual void RemoveListener(AdsListener* listener) = 0;

  [[nodiscard]] virtual bool BannerIsLoaded() const = 0;
  virtual void BannerShow(const std::string& placementId, BannerOptions options) = 0;
  virtual void BannerHide(bool destroy) = 0;
  virtual void BannerSetPosition(BannerPosition position) = 0;
  // Centred, or offset from the right edge by `marginRight` pixels.
  virtual void BannerSetParams(bool centre, int marginRight) = 0;
  [[nodiscard]] virtual BannerState Banner() const = 0;
  // The player tapped the banner.
  virtual void BannerClicked() = 0;

  // Delivers what is pending: listener calls and banner callbacks.
  virtual void Poll() = 0;
};

}  // namespace tw::platform
