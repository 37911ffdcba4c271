// The waiting room of online quick join: the room code and a countdown while the relay waits
// for a partner; then play. When the countdown runs out, or the connection or the login fails,
// a retry creates a new room and waits again as its host. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"
#include "netplay/MultiEvent.h"

namespace tw {

struct LoobyDataResult;

class DialogQuickJoinRoom : public BaseGameDialog {
 public:
  enum class DIALOGSTATE { WAITING_PLAYER = 0, RETRY = 1 };

  engine::Ref<engine::Object> txtContent, txtbtnNegative, btnRetry, ObLoading;
  DIALOGSTATE state = DIALOGSTATE::WAITING_PLAYER;
  int64_t MaxTimeWaiting = 30;
  int64_t startTime = 0;
  std::string formatWaitingClient;
  bool enableTimeOut = false;
  int64_t timeSpent = 0;
  std::string roomcode;

  void OnLoaded(const CustomData& data) override;
  void OnQuitClick();
  void OnRetryClick();
  void OnMultiEvent(MultiEvent e, const EventData& data);
  // The back key, like the negative button, leaves the session.
  void OnClose(const std::string& data) override;

 protected:
  void OnUpdateDialog() override;

 private:
  void StartWaiting();
  void ShowLoading(bool shown);
  void Unbind();
  void OnRoomCreated(const LoobyDataResult& result);
  [[nodiscard]] EventDelegate Listener();
  bool playing_ = false;
};

}  // namespace tw
