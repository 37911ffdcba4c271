#include "emulation/SaveDataGameFlow.h"

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

SaveDataGameFlow::SaveDataGameFlow() = default;
SaveDataGameFlow::~SaveDataGameFlow() { *alive_ = false; }

void SaveDataGameFlow::OnStartFlow(int32_t index) {
  mCurSlotIndex = index;
  saveGameFlow = SaveGameFlow::START_SAVE;
}

void SaveDataGameFlow::OnResetFlow() { saveGameFlow = SaveGameFlow::NONE; }

void SaveDataGameFlow::UpdateFlow() {
  const SaveGameFlow step = std::exchange(saveGameFlow, SaveGameFlow::NONE);
  switch (step) {
    case SaveGameFlow::START_SAVE:
    case SaveGameFlow::CHECKING_SIGNIN:
      return Validate({});
    case SaveGameFlow::CHECKING_SHOW_ADS:
      return AskForSaveConfirmation({});
    case SaveGameFlow::SHOW_ADS:
      return ShowAdBeforeSavingGame({});
    case SaveGameFlow::SAVE:
      return Save();
    case SaveGameFlow::FORCE_SAVE:
      return ShowAdBeforeSavingGame("forceSave");
    case SaveGameFlow::NONE:
      return;
  }
}

void SaveDataGameFlow::Validate(const std::string&) {
  GameManager* gm = GameManager::instance();
  std::weak_ptr<bool> alive = alive_;
  if (!NetworkManager::IsConnect()) {
    if (!gm) return;
    auto confirm = [this, alive](const std::string& data) {
      if (alive.lock()) AskForSaveConfirmation(data);
    };
    (void)gm->CreateYesNoDialog(CustomData{""}, Key("_DIALOG_TITLE_SAVE_WITHOUT_INTERNET"),
                                Key("_DIALOG_CONTENT_SAVE_WITHOUT_INTERNET"),
                                Key("_DIALOG_BUTTON_OK"), Key("_DIALOG_BUTTON_CANCEL"), confirm,
                                nullptr, true, true, nullptr);
    return;
  }
  if (AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage) {
    saveGameFlow = SaveGameFlow::CHECKING_SHOW_ADS;
    return;
  }
  ServicesManager* services = ServicesManager::instance();
  if (!services) return;
  if (!AccountManager::IsAuthenticated()) return services->ShowRequiredSignIn();
  (void)services->isAccessTokenValid([this, alive](bool valid) {
    if (!alive.lock()) return;
    if (valid)
      saveGameFlow = SaveGameFlow::CHECKING_SHOW_ADS;
    else if (ServicesManager* platform = ServicesManager::instance())
      platform->SignIn(engine::Bind(platform, &ServicesManager::SelfSignInCallBack), true);
  });
}

void SaveDataGameFlow::AskForSaveConfirmation(const std::string&) {
  GameSave* store = GameSave::Instance();
  if (NetworkManager::IsConnect() && store && store->IsExist(FileSlot())) {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    std::weak_ptr<bool> alive = alive_;
    auto confirmed = [this, alive](const std::string&) {
      if (alive.lock()) saveGameFlow = SaveGameFlow::SHOW_ADS;
    };
    const std::string data = R"({"slot":")" + std::to_string(mCurSlotIndex) + R"("})";
    Dialog2Buttons* question =
        gm->CreateYesNoDialog(CustomData{data}, Key("_DIALOG_TITLE_SAVE_CONFIRMATION"),
                              FormatComposite(Key("_DIALOG_CONTENT_SAVE_CONFIRMATION"),
                                              {std::to_string(mCurSlotIndex + 1)}),
                              Key("_DIALOG_BUTTON_SAVE"), Key("_DIALOG_BUTTON_CANCEL"), confirmed,
                              nullptr, true, true, nullptr);
    if (question) question->forceCloseAllDialogsWhenClose = false;
    return;
  }
  saveGameFlow = SaveGameFlow::SHOW_ADS;
}

void SaveDataGameFlow::ShowAdBeforeSavingGame(const std::string&) {
  saveGameFlow = SaveGameFlow::SAVE;
}

void SaveDataGameFlow::Save() {
  if (GameManager* gm = GameManager::instance()) {
    dialogLoading = gm->CreateLoadingDialog(CustomData{""}, Key("_DIALOG_SAVING"), nullptr);
    if (dialogLoading) dialogLoading->SetActiveButton(false);
  }
  AccountManager* account = AccountManager::instance();
  std::weak_ptr<bool> alive = alive_;
  auto done = [this, alive](bool status) {
    if (alive.lock()) _OnSaveCompleted(status);
  };
  if (!account) return done(false);
  account->SaveGame(FileSlot(), done);
}

void SaveDataGameFlow::_OnSaveCompleted(bool status) {
  if (DialogLoading* loading = dialogLoading.get()) {
    dialogLoading.reset();
    loading->FinishedLoading("");
  }
  if (GameManager* gm = GameManager::instance()) gm->CloseAllLoadingDialogs("_OnSaveCompleted");
  OnCompleteFlow(status);
}

}  // namespace tw
