// The base of a title's in-game reward behaviour: it watches the emulated game's work RAM through
// the play-session driver, offers rewards (an extra life, a continue) for a rewarded ad, watches
// for the end of each level and can make the first level easier. The base does nothing; a title's
// own behaviour derives from it. It also holds what the titles share: the error and success
// notices, the ad-watch question and the rewarded-ad request. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw {

class CindralManager;

class InGameAdsBehaviour {
 public:
  // The reward kinds, as the ad-watch question hands them on.
  static constexpr const char* kLife = "Life";
  static constexpr const char* kContinues = "Continues";
  static constexpr const char* kSpecialAttack = "Special Attack";
  static constexpr const char* kChangeCharacter = "Change Character";
  static constexpr int32_t kRewardCap = 5;

  InGameAdsBehaviour() = default;
  virtual ~InGameAdsBehaviour() = default;
  InGameAdsBehaviour(const InGameAdsBehaviour&) = delete;
  InGameAdsBehaviour& operator=(const InGameAdsBehaviour&) = delete;

  // Stores the driver and loads the reward buttons.
  void Init(CindralManager* driver);
  // The interstitial at the end of a level; this build shows none.
  void ShowInterstitialAds() {}

  virtual void OnButtonClick(int position);
  // Sets ConfigsButtons: a JSON object {"0": "<text key>,<sprite path>", "1": ...}.
  virtual void LoadConfigs();
  // Both wait one frame and end in the base.
  virtual engine::Task ShowInterstitialAdsOnEndLevel();
  virtual engine::Task SetEasyLevelOnLaunchGame();

  [[nodiscard]] CindralManager* driver() const { return cindralManager.get(); }

  bool IsAlreadyShowAdsForThisLevel = false;
  bool shouldShowAds = false;
  std::string ConfigsButtons;

 protected:
  // The end-of-level watches' common step: when an ad is due, shows it once for this level.
  void ShowInterstitialAdsIfDue() {
    if (!shouldShowAds) return;
    ShowInterstitialAds();
    IsAlreadyShowAdsForThisLevel = true;
    shouldShowAds = false;
  }
  // A notice titled "_DIALOG_REWARDS_ERROR".
  static void ShowError(const char* contentKey);
  // A notice titled "_DIALOG_REWARDS_SUCCESS" whose text is `contentKey` with {0} = `value`.
  static void ShowSuccess(const char* contentKey, const std::string& value);
  // The yes/no question before the ad, with `kind` as its custom data; yes runs `onYes`.
  static void AskToWatch(const std::string& kind, const std::string& content,
                         std::function<void()> onYes);
  // Online: the rewarded ad, whose finishing alone runs `grant`. Offline: the no-internet
  // question, whose retry runs `retry`.
  static void RequestRewardedAd(const std::string& kind, std::function<void()> grant,
                                std::function<void()> retry);
  // The counter at `address` (16-bit, or one byte), when it is below `cap`; otherwise none, and
  // the notice that the limit is reached. None without a driver.
  [[nodiscard]] std::optional<int32_t> BelowCap(uint32_t address, bool isShort, int32_t cap) const;
  // Writes `value` at `address` (16-bit, or one byte), marks the running session as cheated
  // and says so with `doneKey` formatted with the value read back.
  void Grant(uint32_t address, int32_t value, bool isShort, const char* doneKey) const;
  // `call` wrapped so that it does nothing once this behaviour is gone: the dialogs and the ad
  // that take it may outlive the behaviour.
  [[nodiscard]] std::function<void()> WhileAlive(std::function<void()> call) const;
  [[nodiscard]] std::weak_ptr<bool> lifeToken() const { return alive_; }

  engine::Ref<CindralManager> cindralManager;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw
