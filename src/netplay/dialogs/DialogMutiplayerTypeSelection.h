// Chooses between online and local two-player play and opens the two-player dialog in that
// mode. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogMutiplayerTypeSelection : public BaseGameDialog {
 public:
  // The close button.
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  std::string dialogMultiplayerZarnTemplate = "DialogMultiplayer";
  engine::Ref<engine::Object> OnlineMulButton, LocalMulButton;

  void OnOnlineMultiplayerClicked();
  void OnLocalMultiplayerClicked();

 private:
  void Open(const char* mode);
};

}  // namespace tw
