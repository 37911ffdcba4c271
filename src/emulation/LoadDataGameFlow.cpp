/*
 * Runs a slot load as a small polled state machine: a step is requested through loadGameFlow, and
 * UpdateFlow moves the request to currentGameFlow and runs it. The first steps check the
 * connection and the sign-in; LOAD then points GameSave at the slot and opens play. UpdateFlow has
 * to keep being called, since the sign-in callback only files the LOAD request.
 */
#include "emulation/LoadDataGameFlow.h"

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/SceneController.h"
#include "menu/MainMenuRegions.h"

namespace tw {

void LoadDataGameFlow::OnStartFlow(int32_t index) {
  mCurSlotIndex = index;
  loadGameFlow = LoadGameFlow::START_LOAD;
}

void LoadDataGameFlow::OnResetFlow() {
  currentGameFlow = LoadGameFlow::NONE;
  loadGameFlow = LoadGameFlow::NONE;
}

void LoadDataGameFlow::UpdateFlow() {
  // A request equal to the step that ran last is ignored, so a second START_LOAD right after the
  // first does nothing until OnResetFlow clears currentGameFlow.
  if (loadGameFlow == LoadGameFlow::NONE || loadGameFlow == currentGameFlow) return;
  // The request is cleared before its step runs, so one filed during the step survives for the
  // next call.
  currentGameFlow = std::exchange(loadGameFlow, LoadGameFlow::NONE);
  switch (currentGameFlow) {
    case LoadGameFlow::START_LOAD:
    case LoadGameFlow::CHECKING_SIGNIN:
      return Validate({});
    case LoadGameFlow::LOAD:
      return ContinueSavedGame({});
    default:
      return;
  }
}

void LoadDataGameFlow::OnTryAgain(const std::string&) {
  // The step that ran last is forgotten, so that each press checks again.
  currentGameFlow = LoadGameFlow::NONE;
  loadGameFlow = LoadGameFlow::CHECKING_SIGNIN;
}

void LoadDataGameFlow::Validate(const std::string&) {
  if (!NetworkManager::IsConnect()) {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    auto retry = Guard(
        std::function<void(const std::string&)>([this](const std::string& d) { OnTryAgain(d); }));
    (void)gm->CreateNoInternetSignInRequiredDialog(retry, nullptr, CustomData{}, true);
    return;
  }
  WhenSignedIn([this] { loadGameFlow = LoadGameFlow::LOAD; });
}

void LoadDataGameFlow::ContinueSavedGame(const std::string&) {
  GameSave* store = GameSave::Instance();
  if (!store) return;
  const int32_t slot = FileSlot();
  store->mCurFilePath = store->GetSlotPath(slot);
  // The flag lives on in GameSave until PlayGameScene::OnDisable clears it.
  store->CheatEnabled = store->GetSlotCheatStatus(slot);
  if (GameManager* gm = GameManager::instance()) gm->SetModePlay(GameManager::PlayingMode::Single);
  // The main menu's start region leaves the menu as every way into play does; away from the menu
  // (a load offered elsewhere) the play scene is opened straight away.
  RegionStart* start = engine::Runtime::Exists()
                           ? engine::Runtime::Get().scenes().FindObjectOfType<RegionStart>()
                           : nullptr;
  if (start) return start->StartCindral("");
  if (SceneController* scenes = SceneController::instance()) scenes->ChangeScene("Game", {});
}

}  // namespace tw
