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
  CindralManager* game = driver();
  if (!game) return;
  const int32_t value = game->GetValueAtAddress(address, true, false);
  if (value >= cap) {
    ShowError("_DIALOG_REWARDS_REACHEDLIMIT");
    return;
  }
  continues = {address, value, increment};
  AskForAdWatchConfirmation(kContinues);
}

void RQVBehaviour::ShowRewardVideotoGetMoreSpecialAttack(uint32_t address, int32_t increment,
                                                         int32_t cap) {
  CindralManager* game = driver();
  if (!game) return;
  if (game->GetValueAtAddress(addressRound, true, false) == lastRound) {
    ShowError("_DIALOG_REWARDS_DISABLE_SA");
    return;
  }
  const int32_t value = game->GetByteAtAddress(address);
  if (value >= cap) {
    ShowError("_DIALOG_REWARDS_REACHEDLIMIT");
    return;
  }
  specialAttacks = {address, value, increment};
  AskForAdWatchConfirmation(kSpecialAttack);
}

void RQVBehaviour::ShowRewardVideotoGetMoreLife(uint32_t, int32_t, uint32_t address,
                                                int32_t increment, int32_t cap) {
  CindralManager* game = driver();
  if (!game) return;
  const int32_t value = game->GetValueAtAddress(address, true, false);
  if (value >= cap) {
    ShowError("_DIALOG_REWARDS_REACHEDLIMIT");
    return;
  }
  lives = {address, value, increment};
  AskForAdWatchConfirmation(kLife);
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
  CindralManager* game = driver();
  if (!game) return;
  game->SetValueAtAddress(lives.address, static_cast<uint32_t>(lives.current + lives.increment),
                          true);
  MarkCheated();
  ShowSuccess("_DIALOG_IN_GAME_ADS_REWARDED",
              std::to_string(game->GetValueAtAddress(lives.address, true, false)));
}

void RQVBehaviour::AddContinue() {
  CindralManager* game = driver();
  if (!game) return;
  game->SetValueAtAddress(continues.address,
                          static_cast<uint32_t>(continues.current + continues.increment), true);
  MarkCheated();
  ShowSuccess("_DIALOG_REWARDS_MC_DONE",
              std::to_string(game->GetValueAtAddress(continues.address, true, false)));
}

void RQVBehaviour::AddSpecialAttack() {
  CindralManager* game = driver();
  if (!game) return;
  game->SetByteAtAddress(specialAttacks.address,
                         static_cast<uint32_t>(specialAttacks.current + specialAttacks.increment));
  MarkCheated();
  ShowSuccess("_DIALOG_REWARDS_MSA_DONE",
              std::to_string(game->GetByteAtAddress(specialAttacks.address)));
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
    if (shouldShowAds) {
      ShowInterstitialAds();
      IsAlreadyShowAdsForThisLevel = true;
      shouldShowAds = false;
    }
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
