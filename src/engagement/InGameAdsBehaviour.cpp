/*
 * Supplies the steps from which a title's behaviour builds a reward: BelowCap reads the counter,
 * AskToWatch puts the question, RequestRewardedAd runs the ad and Grant writes the new value. The
 * steps do not call one another; the deriving behaviour chains them through callbacks, which
 * WhileAlive can guard. The notices and questions need the GameManager and are dropped without it.
 */
#include "engagement/InGameAdsBehaviour.h"

#include "emulation/CindralManager.h"
#include "emulation/GameSave.h"
#include "engagement/AdsManager.h"
#include "frame/CindralDebug.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

void InGameAdsBehaviour::Init(CindralManager* driver) {
  // Stored before LoadConfigs, so an override can already use driver().
  cindralManager = driver;
  LoadConfigs();
}

void InGameAdsBehaviour::OnButtonClick(int) {}

// The base offers no rewards: with an empty configuration DialogRewards lists no buttons.
void InGameAdsBehaviour::LoadConfigs() { ConfigsButtons.clear(); }

engine::Task InGameAdsBehaviour::ShowInterstitialAdsOnEndLevel() { co_await engine::NextFrame(); }

engine::Task InGameAdsBehaviour::SetEasyLevelOnLaunchGame() { co_await engine::NextFrame(); }

void InGameAdsBehaviour::ShowError(const char* contentKey) {
  if (auto* gm = GameManager::instance())
    gm->CreateConfirmationDialog(CustomData{}, Text("_DIALOG_REWARDS_ERROR"), Text(contentKey), {},
                                 engine::TextAnchor::UpperCenter);
}

void InGameAdsBehaviour::ShowSuccess(const char* contentKey, const std::string& value) {
  if (auto* gm = GameManager::instance())
    gm->CreateConfirmationDialog(CustomData{}, Text("_DIALOG_REWARDS_SUCCESS"),
                                 FormatComposite(Text(contentKey), {value}), {},
                                 engine::TextAnchor::UpperCenter);
}

void InGameAdsBehaviour::AskToWatch(const std::string& kind, const std::string& content,
                                    std::function<void()> onYes) {
  auto* gm = GameManager::instance();
  if (!gm) return;
  gm->CreateYesNoDialog(CustomData{kind}, Text("_DIALOG_IN_GAME_ADS_TITLE"), content,
                        Text("_DIALOG_BUTTON_YES"), Text("_DIALOG_BUTTON_NO"),
                        [onYes = std::move(onYes)](const std::string&) {
                          if (onYes) onYes();
                        },
                        {}, false, true, {});
}

// Just one of the two callbacks is passed on: `retry` offline, `grant` online. Without a
// rewarded-ad controller neither runs, and only the log tells of it.
void InGameAdsBehaviour::RequestRewardedAd(const std::string& kind, std::function<void()> grant,
                                           std::function<void()> retry) {
  if (!NetworkManager::IsConnect()) {
    if (auto* gm = GameManager::instance())
      gm->CreateNoInternetDialog(
          CustomData{kind},
          [retry = std::move(retry)](const std::string&) {
            if (retry) retry();
          },
          {}, true);
    return;
  }
  auto* ads = AdsManager::instance();
  auto* rewarded = ads ? ads->rewardedVideoController.get() : nullptr;
  if (!rewarded) {
    CindralDebug::Log("ADS", "no rewarded-ad controller: no reward for " + kind);
    return;
  }
  rewarded->ShowAdsRewardedVideo(std::move(grant), {}, {}, {}, {});
}

std::function<void()> InGameAdsBehaviour::WhileAlive(std::function<void()> call) const {
  // The flag is held weakly because a shared copy would keep it alive and the test below would
  // pass even after the behaviour is gone.
  return [alive = std::weak_ptr<bool>(alive_), call = std::move(call)] {
    if (alive.lock() && call) call();
  };
}

// With a cap of 5, a counter at 4 is returned, while 5 brings the notice and none. A missing
// driver also gives none, but without a notice, so callers should just stop on an empty result.
std::optional<int32_t> InGameAdsBehaviour::BelowCap(uint32_t address, bool isShort,
                                                    int32_t cap) const {
  CindralManager* game = driver();
  if (!game) return std::nullopt;
  const int32_t value =
      isShort ? game->GetValueAtAddress(address, true, false) : game->GetByteAtAddress(address);
  if (value < cap) return value;
  ShowError("_DIALOG_REWARDS_REACHEDLIMIT");
  return std::nullopt;
}

// `value` is the new total, not an increment: to go from 3 to 4, pass 4. The cap is not checked
// here, so BelowCap has to come first.
void InGameAdsBehaviour::Grant(uint32_t address, int32_t value, bool isShort,
                               const char* doneKey) const {
  CindralManager* game = driver();
  if (!game) return;
  if (isShort)
    game->SetValueAtAddress(address, static_cast<uint32_t>(value), true);
  else
    game->SetByteAtAddress(address, static_cast<uint32_t>(value));
  if (auto* saves = GameSave::Instance()) saves->CheatEnabled = true;
  // Read back at the same width as the write, so the notice shows what the game's memory now
  // holds.
  const int32_t now =
      isShort ? game->GetValueAtAddress(address, true, false) : game->GetByteAtAddress(address);
  ShowSuccess(doneKey, std::to_string(now));
}

}  // namespace tw
