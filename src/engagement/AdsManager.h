// The advertising layer: one manager that starts the ads service once with the identifiers that
// fit the player's age type and ad-type choice and hands it the consent metadata, and three
// controllers for the service's placements: the banner at the bottom of the screen, the
// interstitial "video" and the rewarded "rewardedVideo". The two full-screen controllers hide the
// service's waiting behind the shared loading dialog. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "platform/AdsService.h"

namespace tw {

class DialogLoading;
class AdsBannerController;
class AdsInterstitialController;
class AdsRewardedVideoController;

using AdsCallback = std::function<void()>;

// The ads service of the device, or none.
[[nodiscard]] platform::AdsService* AdsServiceOfDevice();

class AdsManager : public CindralSingleton<AdsManager> {
 public:
  engine::Ref<AdsBannerController> bannerController;
  engine::Ref<AdsInterstitialController> interstitialController;
  engine::Ref<AdsRewardedVideoController> rewardedVideoController;

  void Init();
  void ReInit();
  void SetConsent(bool consent);
  [[nodiscard]] bool isInited() const { return isInited_; }
  [[nodiscard]] const std::string& bannerPlacementID() const { return bannerPlacementID_; }

 protected:
  void Update() override;

 private:
  bool isInited_ = false;
  std::string bannerPlacementID_;
};

class AdsBannerController : public engine::Component {
 public:
  void SetUp(bool centre, int marginRight, AdsCallback onSetupFinished, AdsCallback onShow,
             AdsCallback onHide, AdsCallback onClick);
  void Show();
  void Hide();
  void Destroy();
  void SetMargin() { SetMarginForAndroid(); }
  [[nodiscard]] bool isSetUpped() const { return isSetUpped_; }

 protected:
  void OnDisable() override { StopAllTasks(); }

 private:
  engine::Task RunSetUp(AdsCallback onSetupFinished);
  void SetMarginForAndroid();
  void OnShowAdsCallback();
  void OnHideAdsCallback();
  void OnClickCallBack();

  bool isCenterOfScene = true;
  int marginRight = 0;
  AdsCallback onShow, onHide, onClick;
  platform::BannerOptions options_;
  bool isSetUpped_ = false;
};

// What the two full-screen controllers share: the loading dialog, the readiness task with its
// time-out, the watchdog over a shown placement, and the callbacks of one request. A request ends
// once: by the service's finish, by an error while the placement is shown, or by a time-out; a
// finish that comes after that is ignored.
class AdsFullScreenController : public engine::Component, public platform::AdsListener {
 public:
  // How long a shown placement may take before the request counts as failed.
  static constexpr double kShowWatchdogSeconds = 120;

  void ClearAction();
  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, platform::AdsShowResult result) override;

 protected:
  AdsFullScreenController(std::string placement, double timeout)
      : placement_(std::move(placement)), timeout_(timeout) {}
  void OnEnable() override;
  void OnDisable() override;
  // Opens the loading dialog when none is live, then (re)starts the readiness task.
  void Request();
  virtual void Finished(platform::AdsShowResult result) = 0;
  virtual void CloseLoadingDialog() = 0;

  AdsCallback onFinished, onSkipped, onFailed, onDone;
  engine::Ref<DialogLoading> loadingDialog;

 private:
  engine::Task WaitReady();
  std::string placement_;
  double timeout_;
  bool pending_ = false;  // a request has not ended yet
  bool showing_ = false;  // and the service was asked to show its placement
};

class AdsInterstitialController : public AdsFullScreenController {
 public:
  static inline const std::string interstitialPlacementID = "video";
  AdsInterstitialController() : AdsFullScreenController(interstitialPlacementID, 5) {}
  void ShowAdsInterstitial(AdsCallback finished, AdsCallback skipped, AdsCallback failed,
                           AdsCallback done);

 protected:
  void Finished(platform::AdsShowResult result) override;
  void CloseLoadingDialog() override;
};

class AdsRewardedVideoController : public AdsFullScreenController {
 public:
  static inline const std::string rewardedVideoPlacementID = "rewardedVideo";
  AdsRewardedVideoController() : AdsFullScreenController(rewardedVideoPlacementID, 10) {}
  void ShowAdsRewardedVideo(AdsCallback finished, AdsCallback skipped, AdsCallback failed,
                            AdsCallback done, AdsCallback didStart);
  void OnAdsDidStart(const std::string& placementId) override;
  void ClearAction();

 protected:
  void Finished(platform::AdsShowResult result) override;
  void CloseLoadingDialog() override;

 private:
  AdsCallback onDidStart;
};

}  // namespace tw
