/*
 * Starts the ads service and runs its banner and full-screen placements. The manager picks the
 * identifiers and polls the service on each update; the controllers fetch the service anew for
 * each step and take the banner's identifier from the manager. A full-screen request opens the
 * loading dialog, waits for readiness, shows the placement and then waits for an end. Its finish,
 * error and time-out paths all meet in OnAdsDidFinish, which closes the dialog, reports the result
 * and drops the callbacks.
 */
#include "engagement/AdsManager.h"

#include "backend/AccountManager.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "frame/DialogLoading.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
constexpr const char* kTag = "Ads";
using platform::AdsShowResult;
}  // namespace

// The device keeps hold of the service; callers get a plain pointer, null when there is no device
// or it has no ads.
platform::AdsService* AdsServiceOfDevice() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->ads.get() : nullptr;
}

// --- manager

void AdsManager::Init() {
  if (isInited_) return;
  // Either condition is enough: an underage player, or the generic ad type at any age, selects the
  // COPPA game and banner identifiers.
  bool childDirected = AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage ||
                       GameConfigs::IsAdTypeGeneric();
  const std::string& gameId =
      childDirected ? GameConfigs::AdNet_GameID_Android_COPPA : GameConfigs::AdNet_GameID_Android;
  bannerPlacementID_ = childDirected ? GameConfigs::AdNet_Banner_PlacementID_COPPA
                                     : GameConfigs::AdNet_Banner_PlacementID;
  // The consent metadata goes in before Initialize, so the service has it when it starts.
  SetConsent(!GameConfigs::IsAdTypeGeneric());
  if (platform::AdsService* ads = AdsServiceOfDevice()) {
    ads->SetDebugMode(false);
    ads->Initialize(gameId, false);
  }
  // Set even when the device has no service, so later calls return at the top until ReInit clears
  // the flag.
  isInited_ = true;
  if (auto* analytics = AnalyticsManager::instance()) analytics->AdInitialize();
}

// Repeats the whole start, so a changed age type or ad type takes effect in the identifiers and
// the consent.
void AdsManager::ReInit() {
  isInited_ = false;
  Init();
}

void AdsManager::SetConsent(bool consent) {
  // The metadata category follows the country type: "privacy" for ccpa, "gdpr" for every other
  // value.
  const char* category =
      GameConfigs::eCountryType == GameConfigs::TYPE_COUNTRY_INDEX::ccpa ? "privacy" : "gdpr";
  if (platform::AdsService* ads = AdsServiceOfDevice())
    ads->SetMetaData(category, {{"consent", consent ? "true" : "false"}});
}

void AdsManager::Update() {
  if (platform::AdsService* ads = AdsServiceOfDevice()) ads->Poll();
}

// --- banner

void AdsBannerController::SetUp(bool centre, int margin, AdsCallback onSetupFinished,
                                AdsCallback show, AdsCallback hide, AdsCallback click) {
  // Show does nothing from here until the new set-up completes.
  isSetUpped_ = false;
  isCenterOfScene = centre;
  marginRight = margin;
  onShow = std::move(show);
  onHide = std::move(hide);
  onClick = std::move(click);
  options_.showCallback = engine::Bind(this, &AdsBannerController::OnShowAdsCallback);
  options_.hideCallback = engine::Bind(this, &AdsBannerController::OnHideAdsCallback);
  options_.clickCallback = engine::Bind(this, &AdsBannerController::OnClickCallBack);
  // Drops a set-up that is still waiting, so its finished callback does not run and only the
  // latest one can complete.
  StopAllTasks();
  StartTask(RunSetUp(std::move(onSetupFinished)));
}

// Looks once per frame, with no time-out, until the service and the manager exist and the banner
// is ready or already loaded. Disabling the component ends the wait.
engine::Task AdsBannerController::RunSetUp(AdsCallback onSetupFinished) {
  for (;;) {
    platform::AdsService* ads = AdsServiceOfDevice();
    AdsManager* manager = AdsManager::instance();
    if (ads && manager && (ads->IsReady(manager->bannerPlacementID()) || ads->BannerIsLoaded()))
      break;
    co_await engine::NextFrame();
  }
  SetMarginForAndroid();
  if (platform::AdsService* ads = AdsServiceOfDevice())
    ads->BannerSetPosition(platform::BannerPosition::BottomCenter);
  // Set before the callback, so the callback may call Show directly.
  isSetUpped_ = true;
  if (onSetupFinished) onSetupFinished();
}

void AdsBannerController::SetMarginForAndroid() {
  if (platform::AdsService* ads = AdsServiceOfDevice())
    ads->BannerSetParams(isCenterOfScene, marginRight);
}

void AdsBannerController::Show() {
  if (!isSetUpped_) return;
  platform::AdsService* ads = AdsServiceOfDevice();
  AdsManager* manager = AdsManager::instance();
  if (ads && manager) ads->BannerShow(manager->bannerPlacementID(), options_);
}

void AdsBannerController::Hide() {
  platform::AdsService* ads = AdsServiceOfDevice();
  if (ads && ads->BannerIsLoaded()) ads->BannerHide(false);
}

// Unlike Hide, this also clears the set-up flag, so SetUp must run again before Show has an
// effect. With no loaded banner it changes nothing.
void AdsBannerController::Destroy() {
  platform::AdsService* ads = AdsServiceOfDevice();
  if (!ads || !ads->BannerIsLoaded()) return;
  isSetUpped_ = false;
  ads->BannerHide(true);
}

// Analytics counts both a completion and an impression when the banner appears, before the
// caller's own callback runs.
void AdsBannerController::OnShowAdsCallback() {
  if (auto* analytics = AnalyticsManager::instance()) {
    analytics->AdComplete();
    analytics->AdImpression(AnalyticsManager::EAdType::banner);
  }
  if (onShow) onShow();
}

void AdsBannerController::OnHideAdsCallback() {
  if (onHide) onHide();
}

void AdsBannerController::OnClickCallBack() {
  if (onClick) onClick();
}

// --- full-screen placements

void AdsFullScreenController::OnEnable() {
  if (platform::AdsService* ads = AdsServiceOfDevice()) ads->AddListener(this);
}

// The service holds a pointer to this listener, so it is taken off here, the counterpart of
// OnEnable.
void AdsFullScreenController::OnDisable() {
  if (platform::AdsService* ads = AdsServiceOfDevice()) ads->RemoveListener(this);
}

void AdsFullScreenController::ClearAction() {
  onFinished = onSkipped = onFailed = onDone = nullptr;
}

void AdsFullScreenController::Request() {
  // A dialog still open from an earlier request is used again instead of stacking a second one.
  if (!loadingDialog) {
    if (GameManager* gm = GameManager::instance()) {
      loadingDialog = gm->CreateLoadingDialog(
          CustomData{}, Utility::MyLocalizationManager::LoadKey("_DIALOG_ADS_LOADING"), nullptr);
      if (DialogLoading* dialog = loadingDialog.get()) {
        // The player can't dismiss the dialog by the back button or its own button;
        // CloseLoadingDialog takes it down when the request ends.
        dialog->SetCanBeClosedByPhysicalBackBtn(false);
        dialog->SetActiveButton(false);
      }
    }
  }
  // A new request replaces a running one: the old wait or watchdog stops, and the timing starts
  // from zero.
  StopAllTasks();
  pending_ = true;
  showing_ = false;
  StartTask(WaitReady());
}

engine::Task AdsFullScreenController::WaitReady() {
  double elapsed = 0;
  bool first = true;
  for (;;) {
    // The first pass tests readiness without counting time, so a ready placement shows at once.
    // Later passes add the frame time and test the limit before readiness: with a limit of 5 and
    // frames of 0.5 seconds, the tenth later pass fails the request. The 1e-9 absorbs rounding in
    // the sum.
    if (!first) {
      elapsed += engine::Runtime::Get().time().unscaledDeltaTime;
      if (elapsed >= timeout_ - 1e-9) {
        OnAdsDidFinish(placement_, AdsShowResult::Failed);
        co_return;
      }
    }
    first = false;
    platform::AdsService* ads = AdsServiceOfDevice();
    if (ads && ads->IsReady(placement_)) break;
    co_await engine::NextFrame();
  }
  // Set before Show, so an error reported during that call already counts against this request.
  showing_ = true;
  AdsServiceOfDevice()->Show(placement_);
  // A service that never reports the end would leave the loading dialog up for ever.
  co_await engine::RealSeconds(kShowWatchdogSeconds);
  // Reached only when no end was reported in time, since OnAdsDidFinish stops this task.
  platform::Log(platform::LogLevel::Warning, kTag, placement_ + " did not finish in time");
  OnAdsDidFinish(placement_, AdsShowResult::Failed);
}

void AdsFullScreenController::OnAdsReady(const std::string& placementId) {
  if (placementId == placement_)
    platform::Log(platform::LogLevel::Debug, kTag, placementId + " ready");
}

void AdsFullScreenController::OnAdsDidError(const std::string& message) {
  platform::Log(platform::LogLevel::Warning, kTag, message);
  // The service names no placement: the error belongs to the one it is showing.
  if (pending_ && showing_) OnAdsDidFinish(placement_, AdsShowResult::Failed);
}

void AdsFullScreenController::OnAdsDidStart(const std::string& placementId) {
  if (placementId == placement_)
    platform::Log(platform::LogLevel::Debug, kTag, placementId + " started");
}

void AdsFullScreenController::OnAdsDidFinish(const std::string& placementId, AdsShowResult result) {
  // A finish after the request ended (a late one after a time-out) counts nothing again.
  if (placementId != placement_ || !pending_) return;
  // Cleared before any callback runs, so a second report of the same end is turned away by the
  // check above.
  pending_ = showing_ = false;
  StopAllTasks();
  CloseLoadingDialog();
  Finished(result);
  // Moved out before ClearAction empties the member. Running it last lets it start a new request
  // without having that request's callbacks wiped.
  AdsCallback done = std::move(onDone);
  ClearAction();
  if (done) done();
}

void AdsInterstitialController::ShowAdsInterstitial(AdsCallback finished, AdsCallback skipped,
                                                    AdsCallback failed, AdsCallback done) {
  AdsManager* manager = AdsManager::instance();
  // Returns before the callbacks are stored, so in these cases none of the four is called.
  if (!manager || !manager->isInited() || !GameManager::instance()) return;
  onFinished = std::move(finished);
  onSkipped = std::move(skipped);
  onFailed = std::move(failed);
  onDone = std::move(done);
  Request();
}

void AdsInterstitialController::CloseLoadingDialog() {
  if (DialogLoading* dialog = loadingDialog.get()) {
    // The handlers are removed before the dialog is finished, so closing it from here does not run
    // them as if the player had cancelled.
    dialog->loadingCancelAction = nullptr;
    dialog->onCloseEvent.Clear();
    dialog->FinishedLoading("");
  }
  loadingDialog = nullptr;
}

void AdsInterstitialController::Finished(AdsShowResult result) {
  AnalyticsManager* analytics = AnalyticsManager::instance();
  auto request = [analytics] {
    if (analytics) analytics->AdRequest(AnalyticsManager::EAdType::interstitial);
  };
  // Each result counts one interstitial request; a skipped or finished one counts a completion
  // first, a failed one does not.
  switch (result) {
    case AdsShowResult::Failed:
      request();
      if (onFailed) onFailed();
      break;
    case AdsShowResult::Skipped:
      if (analytics) analytics->AdComplete();
      request();
      if (onSkipped) onSkipped();
      break;
    case AdsShowResult::Finished:
      if (analytics) analytics->AdComplete();
      request();
      if (onFinished) onFinished();
      break;
  }
}

void AdsRewardedVideoController::ShowAdsRewardedVideo(AdsCallback finished, AdsCallback skipped,
                                                      AdsCallback failed, AdsCallback done,
                                                      AdsCallback didStart) {
  onFinished = std::move(finished);
  onSkipped = std::move(skipped);
  onFailed = std::move(failed);
  onDone = std::move(done);
  onDidStart = std::move(didStart);
  Request();
}

// Replaces the shared handler, which only logs, and tells the caller that the video has begun.
void AdsRewardedVideoController::OnAdsDidStart(const std::string& placementId) {
  if (placementId == rewardedVideoPlacementID && onDidStart) onDidStart();
}

// Hides the base method, which is not virtual: a call through the base type clears the four shared
// callbacks but not onDidStart.
void AdsRewardedVideoController::ClearAction() {
  AdsFullScreenController::ClearAction();
  onDidStart = nullptr;
}

void AdsRewardedVideoController::CloseLoadingDialog() {
  if (DialogLoading* dialog = loadingDialog.get()) {
    dialog->onCloseEvent.Clear();
    dialog->FinishedLoading("");
  }
  loadingDialog = nullptr;
}

void AdsRewardedVideoController::Finished(AdsShowResult result) {
  switch (result) {
    case AdsShowResult::Failed:
      if (onFailed) onFailed();
      break;
    case AdsShowResult::Skipped:
      if (onSkipped) onSkipped();
      break;
    case AdsShowResult::Finished:
      if (onFinished) onFinished();
      break;
  }
  // OnAdsDidFinish calls the base ClearAction, which does not know this callback, so it is dropped
  // here.
  onDidStart = nullptr;
}

}  // namespace tw
