// CindralManager: pausing, sound and focus, input, the local link, and state files.
#include "emulation/CindralManager.h"
#include "emulation/Emulator.h"
#include "emulation/ILocalMultiplayerFeature.h"
#include "emulation/IReWindFeature.h"
#include "emulation/ISixButtonControll.h"
#include "emulation/ZarnKorvane.h"
#include "input/GameInputController.h"
#include "netplay/MultiplayerManager.h"

namespace tw {

namespace {
using Mode = GameManager::PlayingMode;
// Without a game manager sound counts as on, the same fallback Start uses.
bool SoundOn() {
  GameManager* manager = GameManager::instance();
  return manager ? manager->SOUND_ENABLE() : true;
}
}  // namespace

void CindralManager::PauseGame() {
  // Start and ResumeGame set Playing only when an emulator exists, and the unchecked use below
  // relies on that. Any other caller of SetState has to keep to it.
  if (State() != ConsoleState::Playing) return;
  SetState(ConsoleState::Pausing);
  emulator_->OnPause();
}

void CindralManager::ResumeGame() {
  if (!emulator_) return;
  if (State() == ConsoleState::Pausing) {
    SetState(ConsoleState::Playing);
    emulator_->OnResume();
  }
  // Done even when the session was not paused, so a call during play still applies the current
  // sound setting.
  emulator_->UpdateSoundContext(true);
  emulator_->EnableSound(SoundOn());
}

bool CindralManager::IsInMultiplayerMode() const {
  Mode mode = PlayMode();
  return mode == Mode::Multiplayer_Local || mode == Mode::Multiplayer_Online;
}

void CindralManager::PlayReWindVideo() {
  // Only raises the flag; Update shows the frames and resumes the game at the end. Without rewind
  // support or a started core the request is dropped.
  if (dynamic_cast<IReWindFeature*>(emulator_.get()) && CoreStarted()) isPlayingRewindVideo_ = true;
}

// Leaves the session state alone: a game that was Playing is still Playing when the app returns,
// and a paused one stays paused.
void CindralManager::OnEnterBackGround() {
  if (!emulator_) return;
  emulator_->OnEnterBackGround();
  emulator_->UpdateSoundContext(false);
}

void CindralManager::OnEnterForeGround() {
  if (!emulator_) return;
  emulator_->OnEnterForeGround();
  emulator_->UpdateSoundContext(true);
}

void CindralManager::OnApplicationFocus(bool focusStatus) {
  isPaused = !focusStatus;
  // A core with the local link is neither paused nor resumed by a change of focus; only `isPaused`
  // is updated for it.
  if (!emulator_ || dynamic_cast<ILocalMultiplayerFeature*>(emulator_.get())) return;
  // Regaining focus does not undo a pause made by PauseGame: with the state at Pausing the core
  // gets OnPause again, not OnResume.
  if (isPaused || State() != ConsoleState::Playing)
    emulator_->OnPause();
  else
    emulator_->OnResume();
}

void CindralManager::AudioSessionInterruptionBegan(const std::string&) {
  if (emulator_) emulator_->UpdateSoundContext(false);
}
void CindralManager::AudioSessionInterruptionEnd(const std::string&) {
  if (emulator_) emulator_->UpdateSoundContext(true);
}

void CindralManager::SetButtonLayout(int32_t buttonLayout) {
  // Only 6 turns the six-button pad on; every other number turns it off.
  if (auto* pad = dynamic_cast<ISixButtonControll*>(emulator_.get()))
    pad->EnableSixButtonControll(buttonLayout == 6);
}

void CindralManager::SendQuitMessage() {
  if (auto* link = dynamic_cast<ILocalMultiplayerFeature*>(emulator_.get()))
    link->SendQuitMessage();
}
void CindralManager::ClientReconnect() {
  if (auto* link = dynamic_cast<ILocalMultiplayerFeature*>(emulator_.get()))
    link->ClientReconnect();
}

void CindralManager::CBInputHasChange() {
  GameInputController* input = GameInputController::instance();
  if (!input || !emulator_) return;
  if (PlayMode() == Mode::Multiplayer_Online) {
    if (MultiplayerManager* relay = MultiplayerManager::Instance())
      relay->sendInput(input->PlayerKeys()[0]);
    // Returns even without a relay, so in online play local keys never go straight to the core
    // from here.
    return;
  }
  emulator_->UpdateInput(input->PlayerKeys());
}

void CindralManager::SetInputControllerStatus(bool status) {
  if (GameInputController* input = GameInputController::instance()) input->SetEnabled(status);
}

void CindralManager::SaveGame(const std::string& filePath, const SaveStateCompleted& callback) {
  bool saved = CoreStarted() && emulator_->SaveGame(filePath);
  if (callback) callback(saved);
}

// Asks only for an emulator, not for CoreStarted, because Start loads the chosen state while the
// session is still Initing.
bool CindralManager::LoadGame(const std::string& filePath) {
  if (!emulator_) return false;
  if (emulator_->LoadGame(filePath, ZarnKorvane::STATE_CRC)) return true;
  Report(SessionReport::Problem::StateRefused, "the state file " + filePath + " was refused");
  return false;
}

}  // namespace tw
