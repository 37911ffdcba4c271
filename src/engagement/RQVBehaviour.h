// The reward behaviour of another title of the publisher: during the action phase it sells a
// continue or a special attack (each up to five) for a rewarded ad, shows an interstitial when a
// round is cleared and makes the first stage easier. Nothing in this build creates it.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engagement/InGameAdsBehaviour.h"

namespace tw {

class RQVBehaviour : public InGameAdsBehaviour {
 public:
  // One counter of the game: where it lies, what it read when asked, what a reward adds.
  struct Counter {
    uint32_t address = 0;
    int32_t current = 0;
    int32_t increment = 0;
  };

  static constexpr uint32_t addressState = 0xFFFF00;
  static constexpr uint32_t addressRound = 0xFFFF02;
  static constexpr int32_t lastRound = 7;
  static constexpr uint32_t kContinueAddress = 0xFFFF1A;
  static constexpr uint32_t kSpecialAttackAddress = 0xFFFF21;
  static constexpr uint32_t kEasyAddress = 0xFFFFC6;
  static constexpr int32_t kActionPhase = 22;
  static constexpr int32_t kRoundCleared = 26;
  static constexpr int32_t kFirstStage = 18;

  void LoadConfigs() override;
  void OnButtonClick(int position) override;
  engine::Task ShowInterstitialAdsOnEndLevel() override;
  engine::Task SetEasyLevelOnLaunchGame() override;

  void ShowRewardVideotoGetMoreContinue(uint32_t address, int32_t increment, int32_t cap);
  void ShowRewardVideotoGetMoreSpecialAttack(uint32_t address, int32_t increment, int32_t cap);
  // The state address and stage are not used.
  void ShowRewardVideotoGetMoreLife(uint32_t stateAddress, int32_t stage, uint32_t address,
                                    int32_t increment, int32_t cap);
  void AskForAdWatchConfirmation(const std::string& kind);
  void ShowRewardVideo(const std::string& kind);
  void AddLife();
  void AddContinue();
  void AddSpecialAttack();

  Counter lives, specialAttacks, continues;
};

}  // namespace tw
