// The controller of the play scene "Game": the pause menu, the waiting dialogs of two-player play
// and the way back to the main menu, around the session driver of the same scene.
// This holds the operations that the session driver, the core's notices and the input controller
// call; each changes the session as the screen it opens needs. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

class CindralManager;

class PlayGameScene : public engine::Component {
 public:
  using DialogCallback = std::function<void(const std::string&)>;

  // Opens the pause menu: pauses the session. Refused while the session is already paused.
  void OnSettingButtonClicked();

  // The two-player waiting dialogs; each pauses the session while it shows, and closing resumes
  // it. `func` is the dialog's quit action, none for the default one.
  void ShowWaitingDialog(const std::string& customdata, DialogCallback func, bool enabletimeout,
                         int timeoutinsec);
  void ShowWaitingDialogWithCode(const std::string& roomCode, DialogCallback func, bool encode,
                                 bool enabletimeout, int timeoutinsec);
  void ShowWaitingDialogWithRetry(const std::string& customdata, DialogCallback funcQuit,
                                  DialogCallback funcRetry);
  void ShowWrongRomNameDialog(const std::string& customdata);
  void CloseWaitingDialog(const std::string& customdata);

  // Which waiting dialog shows now; none while play runs.
  enum class Waiting { None, Pause, ForGuest, LinkLost, WrongRom };
  [[nodiscard]] Waiting waiting() const { return waiting_; }
  [[nodiscard]] bool pauseMenuOpen() const { return pauseMenuOpen_; }

 protected:
  void Awake() override;

 private:
  [[nodiscard]] CindralManager* Driver();
  void Wait(Waiting kind);

  engine::Ref<CindralManager> cindralManager;
  Waiting waiting_ = Waiting::None;
  bool pauseMenuOpen_ = false;
};

}  // namespace tw
