// A plain scene that leads into two-player play: it opens the choice between online and local
// play when it loads, and offers a button to open it again. The app starts here with
// --two-players until the main menu offers the way in. Main thread only.
#pragma once

#include <string>

#include "frame/BaseGameScene.h"

namespace tw {

class TwoPlayerScene : public BaseGameScene {
 public:
  std::string dialogTypeSelectionTemplate = "DialogMutiplayerTypeSelection";
  void OnLoaded(const CustomData& data) override;
  void OnTwoPlayersClicked();
};

}  // namespace tw
