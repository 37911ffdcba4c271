/*
 * Gives the save and load flows empty steps to override and two gates to pass before they go on:
 * the sign-in check and the overwrite question. An answer that has to be waited for comes back
 * through a callback wrapped by Guard, so one that arrives after the flow is destroyed does
 * nothing. Init must run first, since OnCompleteFlow reports only to the callback stored there.
 */
#include "emulation/DataGameFlow.h"

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "frame/BaseGameScene.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void DataGameFlow::Init(CBOnComplete cb) {
  cbOnComplete = std::move(cb);
  GameManager* gm = GameManager::instance();
  currentScene = gm ? gm->CurrenetScene() : nullptr;
}

void DataGameFlow::OnStartFlow(int32_t) {}

void DataGameFlow::OnCompleteFlow(bool status) {
  if (cbOnComplete) cbOnComplete(status);
}

void DataGameFlow::OnResetFlow() {}
void DataGameFlow::UpdateFlow() {}

int32_t DataGameFlow::FileSlot() const {
  // With three slots to a game, button 1 in the game of index 2 gives 1 + 3 * 2 = 7.
  return mCurSlotIndex + GameSave::totalSlot() * GameConfigs::indexGame();
}

void DataGameFlow::WhenSignedIn(const std::function<void()>& ready) {
  if (AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage) return ready();
  ServicesManager* services = ServicesManager::instance();
  if (!services) return;
  if (!AccountManager::IsAuthenticated()) return services->ShowRequiredSignIn();
  // An invalid token starts a new sign-in that is not given `ready`, so the step does not go on by
  // itself afterwards.
  auto checked = Guard(std::function<void(bool)>([ready](bool valid) {
    if (valid) return ready();
    if (ServicesManager* platform = ServicesManager::instance())
      platform->SignIn(engine::Bind(platform, &ServicesManager::SelfSignInCallBack), true);
  }));
  (void)services->isAccessTokenValid(checked);
}

void DataGameFlow::AskToOverwrite(int32_t slot, bool closeWithBackKey,
                                  const std::function<void()>& confirmed) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  auto key = [](std::string_view k) { return Utility::MyLocalizationManager::LoadKey(k); };
  // The closure holds its own copy of `confirmed`, because the reference may be gone when the
  // player answers.
  auto onSave = Guard(
      std::function<void(const std::string&)>([confirmed](const std::string&) { confirmed(); }));
  const std::string data = R"({"slot":")" + std::to_string(slot) + R"("})";
  Dialog2Buttons* question = gm->CreateYesNoDialog(
      CustomData{data}, key("_DIALOG_TITLE_SAVE_CONFIRMATION"),
      FormatComposite(key("_DIALOG_CONTENT_SAVE_CONFIRMATION"), {std::to_string(slot + 1)}),
      key("_DIALOG_BUTTON_SAVE"), key("_DIALOG_BUTTON_CANCEL"), onSave, nullptr, true,
      closeWithBackKey, nullptr);
  // Its close button closes only itself: the slots stay open.
  if (question) question->forceCloseAllDialogsWhenClose = false;
}

}  // namespace tw
