#include "engagement/RQVBehaviour.h"

#include "emulation/CindralManager.h"
#include "frame/CindralDebug.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

void RQVBehaviour::LoadConfigs() {
  ConfigsButtons =
      R"({"0":"_DIALOG_REWARDS_MC,UI/Reward_MC","1":"_DIALOG_REWARDS_MSA,UI/Reward_MSA"})";
}

void RQVBehaviour::OnButtonClick(int position) {
  CindralManager* game = driver();
  if (!game) return;
  if (game->GetValueAtAddress(addressState, true, false) != kActionPhase) {
    ShowError("_MORE_LIVES_ACTION_PHASE_REQUIRED");
    return;
  }
  if (position == 1)
    ShowRewardVideotoGetMoreSpecialAttack(kSpecialAttackAddress, 1, kRewardCap);
  else if (position == 0)
    ShowRewardVideotoGetMoreContinue(kContinueAddress, 1, kRewardCap);
  else
    CindralDebug::Log("ADS", "no reward at position " + std::to_string(position));
}

void RQVBehaviour::ShowRewardVideotoGetMoreContinue(uint32_t address, int32_t increment,
                                                    int32_t cap) {
  if (auto value = BelowCap(address, true, cap)) {
    continues = {address, *value, increment};
    AskForAdWatchConfirmation(kContinues);
  }
}

void RQVBehaviour::ShowRewardVideotoGetMoreSpecialAttack(uint32_t address, int32_t increment,
                                                         int32_t cap) {
  CindralManager* game = driver();
  if (!game) return;
  if (game->GetValueAtAddress(addressRound, true, false) == lastRound) {
    ShowError("_DIALOG_REWARDS_DISABLE_SA");
    return;
  }
  if (auto value = BelowCap(address, false, cap)) {
    specialAttacks = {address, *value, increment};
    AskForAdWatchConfirmation(kSpecialAttack);
  }
}

void RQVBehaviour::ShowRewardVideotoGetMoreLife(uint32_t, int32_t, uint32_t address,
                                                int32_t increment, int32_t cap) {
  if (auto value = BelowCap(address, true, cap)) {
    lives = {address, *value, increment};
    AskForAdWatchConfirmation(kLife);
  }
}

void RQVBehaviour::AskForAdWatchConfirmation(const std::string& kind) {
  const char* content = kind == kContinues       ? "_DIALOG_REWARDS_MC_CONTENT"
                        : kind == kSpecialAttack ? "_DIALOG_REWARDS_MSA_CONTENT"
                                                 : "_DIALOG_IN_GAME_ADS_CONTENT";
  AskToWatch(kind, Text(content), WhileAlive([this, kind] { ShowRewardVideo(kind); }));
}

void RQVBehaviour::ShowRewardVideo(const std::string& kind) {
  void (RQVBehaviour::*grant)() = nullptr;
  if (kind == kLife)
    grant = &RQVBehaviour::AddLife;
  else if (kind == kContinues)
    grant = &RQVBehaviour::AddContinue;
  else if (kind == kSpecialAttack)
    grant = &RQVBehaviour::AddSpecialAttack;
  else
    return;
  RequestRewardedAd(kind, WhileAlive([this, grant] { (this->*grant)(); }),
                    WhileAlive([this, kind] { ShowRewardVideo(kind); }));
}

void RQVBehaviour::AddLife() {
  Grant(lives.address, lives.current + lives.increment, true, "_DIALOG_IN_GAME_ADS_REWARDED");
}

void RQVBehaviour::AddContinue() {
  Grant(continues.address, continues.current + continues.increment, true,
        "_DIALOG_REWARDS_MC_DONE");
}

void RQVBehaviour::AddSpecialAttack() {
  Grant(specialAttacks.address, specialAttacks.current + specialAttacks.increment, false,
        "_DIALOG_REWARDS_MSA_DONE");
}

engine::Task RQVBehaviour::ShowInterstitialAdsOnEndLevel() {
  co_await engine::Seconds(3);
  for (;;) {
    if (CindralManager* game = driver()) {
      if (game->GetValueAtAddress(addressState, true, false) != kRoundCleared)
        IsAlreadyShowAdsForThisLevel = false;
      else if (!IsAlreadyShowAdsForThisLevel)
        shouldShowAds = true;
    }
    ShowInterstitialAdsIfDue();
    co_await engine::Seconds(1);
  }
}

engine::Task RQVBehaviour::SetEasyLevelOnLaunchGame() {
  co_await engine::Seconds(3);
  for (;;) {
    CindralManager* game = driver();
    const bool firstStage =
        game && game->GetValueAtAddress(addressState, true, false) == kFirstStage;
    if (firstStage) game->SetValueAtAddress(kEasyAddress, 0, true);
    co_await engine::Seconds(1);
    if (firstStage) co_return;
  }
}

}  // namespace tw
