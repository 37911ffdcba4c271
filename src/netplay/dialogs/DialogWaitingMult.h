// The dialog that covers the play scene while a two-player game cannot go on: the room waits
// for a partner (room code and, online, an invite), the other player paused, the link or the
// connection was lost (with a retry), or the two players run different cartridges. The play
// scene opens it, switches its state by loading it again, gives it its actions and finishes it;
// the dialog shows texts, runs an optional countdown and calls back. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogWaitingMult : public BaseGameDialog {
 public:
  enum class DIALOGWAITINSTATE { WAITING = 0, PAUSE = 1, INTERRUPT = 2, WRONGROM = 3 };
  static constexpr const char* CharList = "0123456789abcdefghijklmnopqrstuvwxyz";

  engine::Ref<engine::Object> titleText, IconLoading, btnDone, btnRetry, btnInvite, imgRetryLoading;
  bool isAllowRetry = true;
  std::string RoomCode;
  bool enableTimeOut = false;
  int64_t MaxTimeWaiting = 60;
  int64_t startTime = 0;
  std::string formatWaitingClient;
  TextCallback OnQuitClickCB, OnQuitServerClickCB, OnRetryClickCB;
  int64_t timeSpent = 0;

  [[nodiscard]] DIALOGWAITINSTATE CurrentStateDialog() const { return Statedialog; }
  void CurrentStateDialog(DIALOGWAITINSTATE state);
  void ChangetoWaitingDialog(const std::string& roomcode, bool encode, bool enabletimeout,
                             int timeoutinsec);
  void OnLoaded(const CustomData& data) override;
  void OnQuitClick();
  void OnQuitSeverClick();
  void OnRetryClick();
  void OnInviteClick();
  // The template's done button: the quit of the state shown.
  void OnDoneClick();
  void FinishWaiting();
  [[nodiscard]] static std::string EncodeBase36(uint32_t value);
  // The device's local clock in 100-nanosecond ticks.
  [[nodiscard]] static int64_t NowTicks();

 protected:
  void OnEnable() override;
  void OnUpdateDialog() override;
  void OnDestroy() override;

 private:
  enum class Done { None, Quit, QuitServer };
  void ShowMessage(const std::string& text);
  DIALOGWAITINSTATE Statedialog = DIALOGWAITINSTATE::WAITING;
  Done done_ = Done::None;
  bool retryShown_ = false;
  bool inviteShown_ = false;
};

}  // namespace tw
