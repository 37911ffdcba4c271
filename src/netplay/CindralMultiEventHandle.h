// The play scene's side of online two-player play: turns the session's events into the waiting
// dialog's states, the pause menu, error dialogs and the way back to the main menu, and the
// scene's menu and focus events into pause, resume and disconnect requests. Remembers the
// screen it last showed, so a repeated event does not open it twice. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "netplay/MultiEvent.h"

namespace tw {

class GameManager;
class MultiplayerManager;
class PlayGameScene;

class CindralMultiEventHandle : public engine::Lived {
 public:
  static constexpr const char* LOG_TAG = "CindralMultiEventHandle";
  enum class StateEvent {
    PLAYING = 0,
    PAUSE_MENU = 1,
    WAITING_MENU = 2,
    WAITTING_OTHER_PLAYER_DISCONECT_MENU = 3,
    RETRY_FROM_DISCONECT_MENU = 4,
  };
  enum class MenuEvent {
    ON_ENTER_PAUSE_MENU = 0,
    ON_EXIT_PAUSE_MENU = 1,
    ON_ENTER_BACKGROUND = 2,
    ON_ENTER_FOREGROUND = 3,
    ON_BACK_TO_MAINMENU = 4,
  };

  CindralMultiEventHandle(MultiplayerManager& manager, PlayGameScene* scene);

  void OnMultiConnectionEvent(MultiEvent event, const EventData& data);
  void OnMultiInterruptionEvent(MultiEvent event, const EventData& data);
  void SendRequest(MenuEvent menuEvent);
  void OnBacktoMainMenu(const std::string& text);
  void OnRetryConnection(const std::string& text);
  // What registering finds: a session that is already lost, paused or left, as if its event
  // had come now.
  void CatchUp();

  [[nodiscard]] StateEvent currentState() const { return currentState_; }

 private:
  [[nodiscard]] PlayGameScene* Scene();
  [[nodiscard]] bool Owner() const;

  engine::Ref<PlayGameScene> playgamescene;
  MultiplayerManager& multiplayerManager;
  StateEvent currentState_ = StateEvent::PLAYING;
};

}  // namespace tw
