// Hosting and joining a two-player game, over the local link (a base-36 room code that stands
// for the link server's value) or online (the relay's room code, found through the lobby).
// Ends in the play scene once both players are linked; every way of closing before that tears
// the link or the session down. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/BaseGameDialog.h"
#include "netplay/MultiEvent.h"

namespace tw {

namespace engine {
class Material;
}

struct LoobyDataResult;

class DiaLogCreateJoinHost : public BaseGameDialog {
 public:
  enum class DialogHostType { CLIENT = 0, HOST = 1, NONE = 2 };
  enum class DialogMultiplayerType { ONLINE = 0, LOCAL = 1, NONE = 2 };
  static constexpr const char* CharList = "0123456789abcdefghijklmnopqrstuvwxyz";

  TextCallback confirmAction;
  std::string confirmData;
  engine::Ref<engine::Object> ObCreateHost, ObJoinHost, generatedRoomCode, inputRoomCode,
      btnConfirm, btnConfirmImg, ObbtnClose, ObLoading;
  // Marks the confirm button as disabled.
  std::shared_ptr<engine::Material> mtr;
  DialogHostType hostType = DialogHostType::NONE;
  DialogMultiplayerType multiplayerType = DialogMultiplayerType::NONE;

  void OnOpen(const CustomData& data) override;
  void OnConfirmButtonClicked(const std::string& data);
  // The template's confirm button.
  void OnConfirmClicked() { OnConfirmButtonClicked(confirmData); }
  void OnLocalJoinHostClicked(const std::string& data);
  void OnOnlineJoinHostClicked(const std::string& data);
  void OnInviteClick(const std::string& data);
  void OnCloseClicked(const std::string& data) override;
  void OnCloseButton() { OnCloseClicked(std::string()); }
  void DestroyedClientServer(const std::string& data);
  void OnMultiEvent(MultiEvent e, const EventData& data);
  // The back key, like every other close, tears down first.
  void OnClose(const std::string& data) override;

  [[nodiscard]] static std::string EncodeBase36(uint32_t value);
  [[nodiscard]] static uint32_t DecodeBase36(const std::string& text);
  // Whether a decoded room code names an address the local link may join: loopback, private
  // or link-local IPv4 (host byte order). A mistyped code names anything else.
  [[nodiscard]] static bool IsLinkAddress(uint32_t address);
  [[nodiscard]] std::string TypedCode() const;

 protected:
  void OnUpdateDialog() override;

 private:
  engine::Task LocalJoin(uint32_t value);
  void ShowLoading(bool shown);
  void SetConfirmLabel(const char* key);
  void OnFound(const LoobyDataResult& result);
  [[nodiscard]] EventDelegate Listener();
  bool tornDown_ = false;
};

}  // namespace tw
