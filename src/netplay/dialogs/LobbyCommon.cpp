/*
 * Holds the steps the lobby dialogs share: guarding menu buttons, showing texts and notices,
 * joining a machine and starting play. Most of them reach the scene or the session through
 * singletons and do nothing when these are absent. A lobby reply enters through ConnectToMachine,
 * and MachineReady later decides when StartPlay may run.
 */
#include "netplay/dialogs/LobbyCommon.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/DialogConfirmation.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "menu/MainMenuRegions.h"
#include "menu/MainMenuScene.h"
#include "netplay/MultiplayerManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw::lobby {

std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

void Show(const engine::Ref<engine::Object>& part, bool shown) {
  if (part) part->SetActive(shown);
}

bool MenuLocked() {
  auto* gm = GameManager::instance();
  auto* menu = gm ? gm->MainMenuScene() : nullptr;
  return menu && menu->lockAllButtons();
}

bool TakeMenuLockBriefly() {
  auto* gm = GameManager::instance();
  auto* menu = gm ? gm->MainMenuScene() : nullptr;
  // Without a main menu there is nothing to lock, and the press is let through.
  if (!menu) return true;
  if (menu->lockAllButtons()) return false;
  menu->SetLockAllButtons(true);
  // The delay runs on the menu, so closing the dialog does not leave the lock on. The reference
  // lets the callback notice a destroyed menu. After a press at 0.0 seconds, one at 0.3 is refused
  // and one at 0.6 passes.
  engine::Ref<MainMenuScene> held(menu);
  menu->CallActionDelay(
      [held] {
        if (held) held->SetLockAllButtons(false);
      },
      0.5);
  return true;
}

void StartPlay(GameManager::PlayingMode mode) {
  auto* gm = GameManager::instance();
  // The mode must be stored before the start, so that the game finds it when it begins.
  if (gm) gm->SetModePlay(mode);
  auto* menu = gm ? gm->MainMenuScene() : nullptr;
  if (menu && menu->regionStart()) menu->regionStart()->StartCindral("");
}

void ShowConnectionNotice(const std::string& message) {
  auto* gm = GameManager::instance();
  if (!gm) return;
  const std::string content = Key(message.empty() ? "_MESSAGE_MULTI_SERVER_ERROR" : message);
  DialogConfirmation* dialog =
      gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_TITLE_CONNECTION"), content, nullptr,
                                   engine::TextAnchor::UpperCenter);
  // The content is set once more as plain text, so that markup in a server message is shown and
  // not applied.
  if (dialog && dialog->txtContent)
    if (auto* text = dialog->txtContent->Get<engine::Text>()) text->SetPlainText(content);
}

std::string PlainCode(const std::string& code) {
  std::string out;
  // Keeps ASCII letters and digits alone: "AB-12{0}" becomes "AB120".
  for (char c : code)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += c;
  return out;
}

void ShowRich(engine::Object* label, const std::string& text) {
  if (!label) return;
  std::vector<engine::Text*> texts;
  // Inactive texts are included, so that one switched on later already has the current content.
  label->GetAllInChildren(texts, /*includeInactive=*/true);
  for (engine::Text* t : texts) t->SetText(text);
}

void ConnectToMachine(const BaseGameDialog& dialog, const EventDelegate& listener,
                      std::span<const MultiEvent> events, const LoobyDataResult& result) {
  auto* manager = MultiplayerManager::Instance();
  if (!manager || !dialog.IsOpen()) return;
  // The listener is registered before the result is handed over, so that no event it leads to is
  // missed.
  manager->addListeners(listener, events);
  manager->onLoobyResult(result);
}

bool MachineReady(const EventData& data) {
  // Another payload type gives null and counts as not ready.
  const auto* status = std::any_cast<msg_system::MachineStatus>(&data);
  return status && status->status == msg_system::MachineStatusCode::STATE_READY;
}

std::string GameVersionText() { return std::to_string(GameConfigs::GameClientVersion); }

}  // namespace tw::lobby
