// The reward behaviour of the sequel of that title: during the action phase it sells an extra
// life (up to five) or a switch to another of the four playable characters for a rewarded ad,
// shows an interstitial whenever the round changes and makes the first round easier. Nothing in
// this build creates it. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engagement/InGameAdsBehaviour.h"
#include "engine/core/Lifetime.h"

namespace tw {

class DialogChooseCharacter;

class RQV2Behaviour : public InGameAdsBehaviour {
 public:
  static constexpr uint32_t addressState = 0xFFFC02;
  static constexpr uint32_t addressChar = 0xFFEF0C;
  static constexpr uint32_t kLifeAddress = 0xFFEF82;
  static constexpr uint32_t kRoundAddress = 0xFFFC42;
  static constexpr uint32_t kEasyAddress = 0xFFFD04;
  static constexpr int32_t kActionPhase = 0x8014;
  static constexpr const char* dialogPath = "UI/DialogChooseCharacter";
  // The title's characters by the value the game keeps for them, as name keys of the string
  // table.
  static inline const std::map<uint32_t, std::string> CHARMAP = {{0, "_CHARACTER_BRISK"},
                                                                 {2, "_CHARACTER_MOSSBACK"},
                                                                 {4, "_CHARACTER_SPARKTAIL"},
                                                                 {6, "_CHARACTER_GRANITE"}};

  void LoadConfigs() override;
  void OnButtonClick(int position) override;
  engine::Task ShowInterstitialAdsOnEndLevel() override;
  engine::Task SetEasyLevelOnLaunchGame() override;

  void ShowDiaLogChooseCharacter();
  void OnChoosedCharCallback(int value);
  void ShowRewardVideotoGetMoreLife(uint32_t address, int32_t increment, int32_t cap);
  void AskForAdWatchConfirmation(const std::string& kind);
  void ShowRewardVideo(const std::string& kind);
  void AddLife();
  void ChangeCharacter();
  // The localized name of a character value; empty for a value the title does not have.
  [[nodiscard]] static std::string CharacterName(uint32_t value);

  int32_t currentRound = 0;
  uint32_t lifeAddress = 0;
  int32_t lifeCurrent = 0;
  int32_t lifeIncrement = 0;
  // The registered template the resource path names (its last part); empty when there is none.
  std::string dialogChooseCharacterTemplate;
  engine::Ref<DialogChooseCharacter> dialogChooseCharacter;
  uint32_t charnew = 0;
};

}  // namespace tw
