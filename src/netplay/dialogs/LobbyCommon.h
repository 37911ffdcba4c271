// What the two-player dialogs share: the main menu's button lock, the "Connection" notice of a
// failed lobby request or connection, and the game's identity for the lobby and the login.
// Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"
#include "frame/GameManager.h"
#include "netplay/MultiEvent.h"

namespace tw {

namespace engine {
class Object;
}
class BaseGameDialog;
struct LoobyDataResult;

namespace lobby {

// The text of a string-table key in the player's language.
[[nodiscard]] std::string Key(std::string_view key);
// Shows or hides a part of a dialog that may be missing from its template.
void Show(const engine::Ref<engine::Object>& part, bool shown);

// Whether the main menu's button lock is set (no main menu: never).
[[nodiscard]] bool MenuLocked();
// Takes the lock and frees it 0.5 s later; false, with nothing done, when it was set.
bool TakeMenuLockBriefly();
// The "Connection" notice with `message` looked up, or the server-error text when it is empty.
// What the server wrote shows as plain text.
void ShowConnectionNotice(const std::string& message);
// Into play in two-player `mode`, through the main menu's way in; without a main menu only the
// mode is set.
void StartPlay(GameManager::PlayingMode mode);
// Whether a STATUS_CHANGED event's data says the machine is ready: both players are in.
[[nodiscard]] bool MachineReady(const EventData& data);
[[nodiscard]] std::string GameVersionText();
// A lobby answer's way onward: binds `listener` to `events` and connects to the machine it
// names; nothing when `dialog` was closed while the lobby answered.
void ConnectToMachine(const BaseGameDialog& dialog, const EventDelegate& listener,
                      std::span<const MultiEvent> events, const LoobyDataResult& result);
// Only the letters and digits of a room code, so that it carries no markup or placeholder into
// the rich texts it is put in.
[[nodiscard]] std::string PlainCode(const std::string& code);
// Sets rich text of the dialog's own making on every text under `label`.
void ShowRich(engine::Object* label, const std::string& text);

}  // namespace lobby
}  // namespace tw
