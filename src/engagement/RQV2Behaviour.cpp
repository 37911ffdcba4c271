#include "engagement/RQV2Behaviour.h"

#include "emulation/CindralManager.h"
#include "engagement/DialogChooseCharacter.h"
#include "frame/BaseGameDialog.h"
#include "frame/CindralDebug.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/TemplateRegistry.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

std::string RQV2Behaviour::CharacterName(uint32_t value) {
  auto found = CHARMAP.find(value);
  return found == CHARMAP.end() ? std::string() : Text(found->second);
}

void RQV2Behaviour::LoadConfigs() {
  ConfigsButtons =
      R"({"0":"_AP_MORE_LIFE,UI/Reward_MC","1":"_RQV2_CHEAT_SWITCH_CHARACTER,UI/Reward_MSA"})";
  const std::string_view path(dialogPath);
  const std::string name(path.substr(path.rfind('/') + 1));
  dialogChooseCharacterTemplate = TemplateRegistry::Find(name) ? name : std::string();
  if (dialogChooseCharacterTemplate.empty())
    CindralDebug::Log("ADS", "no template " + std::string(dialogPath));
}

void RQV2Behaviour::OnButtonClick(int position) {
  CindralManager* game = driver();
  if (!game) return;
  if (game->GetValueAtAddress(addressState, true, false) != kActionPhase) {
    ShowError("_MORE_LIVES_ACTION_PHASE_REQUIRED");
    return;
  }
  if (position == 1)
    ShowDiaLogChooseCharacter();
  else if (position == 0)
    ShowRewardVideotoGetMoreLife(kLifeAddress, 1, kRewardCap);
  else
    CindralDebug::Log("ADS", "no reward at position " + std::to_string(position));
}

void RQV2Behaviour::ShowDiaLogChooseCharacter() {
  CindralManager* game = driver();
  auto* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!game || !opener || dialogChooseCharacterTemplate.empty()) return;
  const int32_t current = game->GetValueAtAddress(addressChar, true, false);
  auto* dialog = dynamic_cast<DialogChooseCharacter*>(
      opener->OpenDialog(dialogChooseCharacterTemplate, CustomData{std::to_string(current / 2)}));
  dialogChooseCharacter = dialog;
  if (dialog)
    dialog->ChoosedCallBack = [alive = lifeToken(), this](int value) {
      if (alive.lock()) OnChoosedCharCallback(value);
    };
}

void RQV2Behaviour::OnChoosedCharCallback(int value) {
  if (value < 0 || !CHARMAP.count(static_cast<uint32_t>(value))) {
    CindralDebug::Log("ADS", "no character " + std::to_string(value));
    return;
  }
  charnew = static_cast<uint32_t>(value);
  AskForAdWatchConfirmation(kChangeCharacter);
}

void RQV2Behaviour::ShowRewardVideotoGetMoreLife(uint32_t address, int32_t increment, int32_t cap) {
  if (auto value = BelowCap(address, true, cap)) {
    lifeAddress = address;
    lifeCurrent = *value;
    lifeIncrement = increment;
    AskForAdWatchConfirmation(kLife);
  }
}

void RQV2Behaviour::AskForAdWatchConfirmation(const std::string& kind) {
  const std::string content =
      kind == kChangeCharacter
          ? FormatComposite(Text("_RQV2_CHEAT_SWITCH_CHARACTER_CONFIRM"), {CharacterName(charnew)})
          : Text("_DIALOG_IN_GAME_ADS_CONTENT");
  AskToWatch(kind, content, WhileAlive([this, kind] { ShowRewardVideo(kind); }));
}

void RQV2Behaviour::ShowRewardVideo(const std::string& kind) {
  void (RQV2Behaviour::*grant)() = nullptr;
  if (kind == kLife)
    grant = &RQV2Behaviour::AddLife;
  else if (kind == kChangeCharacter)
    grant = &RQV2Behaviour::ChangeCharacter;
  else
    return;
  RequestRewardedAd(kind, WhileAlive([this, grant] { (this->*grant)(); }),
                    WhileAlive([this, kind] { ShowRewardVideo(kind); }));
}

void RQV2Behaviour::AddLife() {
  Grant(lifeAddress, lifeCurrent + lifeIncrement, true, "_DIALOG_IN_GAME_ADS_REWARDED");
}

void RQV2Behaviour::ChangeCharacter() {
  CindralManager* game = driver();
  if (!game) return;
  ShowSuccess("_RQV2_CHEAT_SWITCH_CHARACTER_DONE", CharacterName(charnew));
  game->SetValueAtAddress(addressChar, charnew, true);
}

engine::Task RQV2Behaviour::ShowInterstitialAdsOnEndLevel() {
  co_await engine::Seconds(3);
  if (CindralManager* game = driver())
    currentRound = game->GetValueAtAddress(kRoundAddress, true, false);
  for (;;) {
    if (CindralManager* game = driver()) {
      const int32_t round = game->GetValueAtAddress(kRoundAddress, true, false);
      if (round == currentRound) {
        IsAlreadyShowAdsForThisLevel = false;
      } else if (!IsAlreadyShowAdsForThisLevel) {
        currentRound = round;
        shouldShowAds = true;
      }
    }
    ShowInterstitialAdsIfDue();
    co_await engine::Seconds(1);
  }
}

engine::Task RQV2Behaviour::SetEasyLevelOnLaunchGame() {
  co_await engine::Seconds(3);
  if (CindralManager* game = driver()) game->SetValueAtAddress(kEasyAddress, 2, true);
  co_await engine::Seconds(1);
}

}  // namespace tw
