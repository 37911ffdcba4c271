#include "emulation/PlayGameScene.h"

#include "emulation/CindralManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

void PlayGameScene::Awake() { (void)Driver(); }

CindralManager* PlayGameScene::Driver() {
  if (!cindralManager && engine::Runtime::Exists())
    cindralManager = engine::Runtime::Get().scenes().FindObjectOfType<CindralManager>();
  return cindralManager.get();
}

void PlayGameScene::OnSettingButtonClicked() {
  CindralManager* driver = Driver();
  if (!driver || driver->IsPauseGame()) return;
  pauseMenuOpen_ = true;
  driver->PauseGame();
}

void PlayGameScene::Wait(Waiting kind) {
  waiting_ = kind;
  if (CindralManager* driver = Driver()) driver->PauseGame();
}

void PlayGameScene::ShowWaitingDialog(const std::string&, DialogCallback, bool, int) {
  Wait(Waiting::Pause);
}
void PlayGameScene::ShowWaitingDialogWithCode(const std::string&, DialogCallback, bool, bool, int) {
  Wait(Waiting::ForGuest);
}
void PlayGameScene::ShowWaitingDialogWithRetry(const std::string&, DialogCallback, DialogCallback) {
  Wait(Waiting::LinkLost);
}
void PlayGameScene::ShowWrongRomNameDialog(const std::string&) { Wait(Waiting::WrongRom); }

void PlayGameScene::CloseWaitingDialog(const std::string&) {
  if (waiting_ == Waiting::None) return;
  waiting_ = Waiting::None;
  pauseMenuOpen_ = false;
  if (CindralManager* driver = Driver()) driver->ResumeGame();
}

}  // namespace tw
