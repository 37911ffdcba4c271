// The two-player dialog: online it offers quick join, create room and join room; locally,
// create and join. Creating a local game opens the local-link server here; creating or
// quick-joining online goes through the lobby and the session client, and opens the room
// dialogs once logged in. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"
#include "netplay/MultiEvent.h"

namespace tw {

struct LoobyDataResult;

class DialogMultiplayer : public BaseGameDialog {
 public:
  // The close button.
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  enum class DialogMultiplayerType { ONLINE = 0, LOCAL = 1, NONE = 2 };
  struct ButtonDesign {
    std::string BtnName;     // "BtnQuick", "BtnCreate" or "BtnJoin"
    std::string Textid;      // the label's key
    std::string Background;  // sprite of the button, or "" to keep it
    std::string Image;       // sprite of its icon, or "" to keep it
  };

  std::string dialogCreateJoinTemplate = "DiaLogCreateJoinHost";
  std::string dialogQuickJoinRoomTemplate = "DialogQuickJoinRoom";
  std::string dialogHowToTemplate = "DialogConfirmation";
  engine::Ref<engine::Object> QuickButton, CreateButton, JoinButton, LoadingObject;
  std::vector<ButtonDesign> OnlineMultiplayerButtonDesignList, LocalMultiplayerButtonDesignList;
  bool IsQuickJoin = false;
  DialogMultiplayerType multiplayerType = DialogMultiplayerType::NONE;

  void OnOpen(const CustomData& data) override;
  void OnInfoClick();
  void OnQuickJoinClicked();
  void OnCreateHostClicked();
  void OnJoinHostClicked();
  void OnMultiEvent(MultiEvent e, const EventData& data);
  void OnCancelCreateHost(const std::string& data);
  // Template buttons that a design may wire; they have nothing to do here.
  void OnConfirmButtonClicked() {}
  void onButtonDoneClicked(engine::Object& /*sender*/) {}
  // Back, close and every other way out: nothing of a half-made session stays behind.
  void OnClose(const std::string& data) override;

 protected:
  void OnEnable() override;

 private:
  void Restyle();
  void ShowLoading(bool shown);
  void OnLobbyFailed(int32_t code, const std::string& message);
  void OnQuickJoinRoom(const LoobyDataResult& result);
  void OnCreatedRoom(const LoobyDataResult& result);
  [[nodiscard]] EventDelegate Listener();
};

}  // namespace tw
